// Click handlers of the main window's transition-curve panel: each reads the panel's
// boxes once, calls the route computations and writes the boxes back.
#pragma once

#include "core/ui/click_toggle.h"

namespace Ui {
class Form1;
}
class QWidget;

namespace tarnix {

class TransitionCurvePanel {
 public:
  TransitionCurvePanel(Ui::Form1& ui, QWidget& window);

  void Command8_Click();
  void Command5_Click();
  void Command7_Click();
  void Command4_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();

 private:
  Ui::Form1& ui_;
  QWidget& window_;
};

}  // namespace tarnix
