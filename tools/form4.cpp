#include "tools/form4.h"

#include "ui_form4.h"

namespace tarnix {

Form4::Form4() = default;
Form4::~Form4() = default;

void Form4::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form4>();
  ui_->setupUi(&window);
}

void Form4::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
