#include "tools/form11.h"

#include "ui_form11.h"

namespace tarnix {

Form11::Form11() = default;
Form11::~Form11() = default;

void Form11::CreateControls(FormWindow& window) {
  ui_ = std::make_unique<Ui::Form11>();
  ui_->setupUi(&window);
}

void Form11::ControlsDiscarded() { ui_.reset(); }

}  // namespace tarnix
