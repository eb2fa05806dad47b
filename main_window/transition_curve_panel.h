// Click handlers of the main window's transition-curve panel: each reads the panel's
// boxes once, calls the route computations and writes the boxes back.
//
// - Command8_Click ("全线计算") runs the left-turn (Command7) or right-turn
//   (Command5) full-line listing by the chosen turn direction.
// - Command4_Click ("计算") checks the chainage against ZH..HZ of the results
//   table and runs one of the point handlers: Command9 (left, ZH..YH),
//   Command10 (right, ZH..YH), Command11 (left, YH..HZ), Command12 (right,
//   YH..HZ).
// - The listing and ZH..YH handlers each keep their own alternating flag:
//   a click with the flag cleared (or incomplete inputs) only warns and arms
//   it, the next one computes and clears it.
#pragma once

#include <string>

#include "alignment/transition_curve.h"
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
  TransitionCurveInput ReadInput() const;
  void WriteElements(const TransitionCurveElementTexts& elements);
  void ListFullLine(Turn turn, ClickToggle& toggle);
  void PointOnFirstSection(Turn turn, ClickToggle& toggle);
  void PointOnSecondTransition(Turn turn, const TransitionCurveInput& input,
                               const std::string& tangent_length_text,
                               const std::string& hz_chainage_text);

  Ui::Form1& ui_;
  ClickToggle command5_toggle_;   // right-turn listing
  ClickToggle command7_toggle_;   // left-turn listing
  ClickToggle command9_toggle_;   // left-turn point, ZH..YH
  ClickToggle command10_toggle_;  // right-turn point, ZH..YH
};

}  // namespace tarnix
