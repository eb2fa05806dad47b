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

  // Range check of the query chainage (hidden button, run by Command1_Click).
  void Command14_Click();
  // Elements and the elevation at the query chainage; alternates with
  // emptying the elevation box, beginning with emptying.
  void Command1_Click();
  // Full-line listing into Text8; alternates with emptying Text8, beginning
  // with emptying.
  void Command3_Click();
  // Grade judgement: caption of Label46 and one of the four sketches.
  void Command13_Click();
  // Grade judgement of the label itself: caption only.
  void Label46_Click();

 private:
  Ui::Form1& ui_;
  ClickToggle command1_toggle_;  // set: the next click computes
  ClickToggle command3_toggle_;  // set: the next click lists
};

}  // namespace tarnix
