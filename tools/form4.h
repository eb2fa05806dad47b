// The angle conversion window "角度转换": degrees, minutes and seconds to
// decimal degrees and back, and one value at a time between degrees and
// radians and between gon and degrees. Opened from the main window's menu
// bar as a single-instance window: its controls are created from form4.ui at
// every opening and discarded when it closes; it keeps nothing else.
#pragma once

#include "core/ui/secondary_window.h"
#include "tools/angle_units.h"
#include "ui_form4.h"

namespace tarnix {

class Form4 final : public DesignedWindow<Ui::Form4> {
 public:
  void Command1_Click();  // "转换": degrees, minutes, seconds to decimal
  void Command2_Click();  // "转换": decimal to degrees, minutes, seconds
  void Command3_Click();  // "度转弧度"
  void Command4_Click();  // "弧度转角度"
  void Command5_Click();  // "gon转度"
  void Command6_Click();  // "度转gon"

 protected:
  void ControlsCreated(FormWindow& window) override;
  void Form_Load() override;

 private:
  // Text7 into Text10, the unit into Label11; the prompt when Text7 reads 0.
  void ConvertUnit(AngleUnitConversion conversion);
};

}  // namespace tarnix
