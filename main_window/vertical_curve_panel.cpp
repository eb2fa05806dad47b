#include "main_window/vertical_curve_panel.h"

#include "ui_form1.h"

namespace tarnix {

VerticalCurvePanel::VerticalCurvePanel(Ui::Form1& ui, QWidget& window) : ui_(ui), window_(window) {}

void VerticalCurvePanel::Command14_Click() {}
void VerticalCurvePanel::Command1_Click() {}
void VerticalCurvePanel::Command3_Click() {}
void VerticalCurvePanel::Command13_Click() {}
void VerticalCurvePanel::Label46_Click() {}

}  // namespace tarnix
