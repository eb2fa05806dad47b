#include "rings/form5.h"

#include "ui_form5.h"

namespace tarnix {

Form5::Form5() = default;
Form5::~Form5() = default;

void Form5::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form5>();
  ui_->setupUi(&window);
}

void Form5::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
