#include "games/form7.h"

#include "ui_form7.h"

namespace tarnix {

Form7::Form7() = default;
Form7::~Form7() = default;

void Form7::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form7>();
  ui_->setupUi(&window);
}

void Form7::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
