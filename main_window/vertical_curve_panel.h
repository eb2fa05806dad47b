// Click handlers of the main window's vertical-curve panel: each reads the panel's
// boxes once, calls the route computations and writes the boxes back.
#pragma once

#include "core/ui/click_toggle.h"

namespace Ui {
class Form1;
}
class QWidget;

namespace tarnix {

class VerticalCurvePanel {
 public:
  VerticalCurvePanel(Ui::Form1& ui, QWidget& window);

  void Command14_Click();
  void Command1_Click();
  void Command3_Click();
  void Command13_Click();
  void Label46_Click();

 private:
  Ui::Form1& ui_;
  QWidget& window_;
};

}  // namespace tarnix
