// Click handlers of the main window's straight-line panel: each reads the panel's
// boxes once, calls the route computations and writes the boxes back.
#pragma once

#include "core/ui/click_toggle.h"

namespace Ui {
class Form1;
}
class QWidget;

namespace tarnix {

class StraightLinePanel {
 public:
  StraightLinePanel(Ui::Form1& ui, QWidget& window);

  void Command16_Click();
  void Command17_Click();

 private:
  Ui::Form1& ui_;
  QWidget& window_;
};

}  // namespace tarnix
