#include "main_window/straight_line_panel.h"

#include "ui_form1.h"

namespace tarnix {

StraightLinePanel::StraightLinePanel(Ui::Form1& ui, QWidget& window) : ui_(ui), window_(window) {}

void StraightLinePanel::Command16_Click() {}
void StraightLinePanel::Command17_Click() {}

}  // namespace tarnix
