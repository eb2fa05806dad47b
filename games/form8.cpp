#include "games/form8.h"

#include "ui_form8.h"

namespace tarnix {

Form8::Form8() = default;
Form8::~Form8() = default;

void Form8::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form8>();
  ui_->setupUi(&window);
}

void Form8::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
