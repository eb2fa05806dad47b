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

  // Full-line listing into Text8; the click after a listing that wrote a
  // record empties Text8 instead.
  void Command16_Click();
  // The point at the chainage of Text47, into Text48.
  void Command17_Click();

 private:
  Ui::Form1& ui_;
  // Set once a listing has appended a record: the next click empties Text8.
  ClickToggle command16_toggle_;
};

}  // namespace tarnix
