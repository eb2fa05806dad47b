#include "main_window/transition_curve_panel.h"

#include "ui_form1.h"

namespace tarnix {

TransitionCurvePanel::TransitionCurvePanel(Ui::Form1& ui, QWidget& window) : ui_(ui), window_(window) {}

void TransitionCurvePanel::Command8_Click() {}
void TransitionCurvePanel::Command5_Click() {}
void TransitionCurvePanel::Command7_Click() {}
void TransitionCurvePanel::Command4_Click() {}
void TransitionCurvePanel::Command9_Click() {}
void TransitionCurvePanel::Command10_Click() {}
void TransitionCurvePanel::Command11_Click() {}
void TransitionCurvePanel::Command12_Click() {}

}  // namespace tarnix
