#include "tools/form10.h"

#include "ui_form10.h"

namespace tarnix {

Form10::Form10() = default;
Form10::~Form10() = default;

void Form10::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form10>();
  ui_->setupUi(&window);
}

void Form10::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
