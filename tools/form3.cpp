#include "tools/form3.h"

#include "ui_form3.h"

namespace tarnix {

Form3::Form3() = default;
Form3::~Form3() = default;

void Form3::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form3>();
  ui_->setupUi(&window);
}

void Form3::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
