// The coordinate inverse and forward window "坐标正反算": distance and
// azimuth between two points (inverse mode), and the point reached along an
// azimuth and a distance (forward mode). The two modes share one strip of the
// window; a mode is only which set of controls shows. Opened from the main
// window's menu bar as a single-instance window: its controls are created
// from form3.ui at every opening, in inverse mode, and discarded when it
// closes.
#pragma once

#include <QList>

#include "core/ui/secondary_window.h"
#include "ui_form3.h"

namespace tarnix {

class Form3 final : public DesignedWindow<Ui::Form3> {
 public:
  void Command1_Click();  // "反算": show inverse mode
  void Command2_Click();  // "正算": show forward mode
  void Command3_Click();  // inverse computation
  void Command4_Click();  // forward computation

 protected:
  void ControlsCreated(FormWindow& window) override;
  void Form_Load() override;

 private:
  QList<QWidget*> InverseSet() const;
  QList<QWidget*> ForwardSet() const;
  static void SetShown(const QList<QWidget*>& widgets, bool shown);
};

}  // namespace tarnix
