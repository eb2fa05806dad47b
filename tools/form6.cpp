#include "tools/form6.h"

#include "ui_form6.h"

namespace tarnix {

Form6::Form6() = default;
Form6::~Form6() = default;

void Form6::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form6>();
  ui_->setupUi(&window);
}

void Form6::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
