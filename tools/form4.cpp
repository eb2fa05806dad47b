/*
 * Runs the angle tools window's six buttons. Command1 joins three angle boxes into decimal
 * degrees, and Command2 splits decimal degrees into three boxes. The other four buttons share
 * ConvertUnit, which reads Text7 and writes Text10 and its unit caption. Every click runs inside
 * GuardedClick, and the focus chain is set up on each load.
 */
#include "tools/form4.h"

#include "core/dms_angle.h"
#include "core/ui/click_guard.h"
#include "core/ui/focus_order.h"
#include "core/ui/services.h"
#include "tools/dms_boxes.h"

namespace tarnix {

void Form4::ControlsCreated(FormWindow&) {
  Ui::Form4& ui = *this->ui();
  // Designer fonts hold whole points only.
  QFont font = ui.Text5->font();
  // A 14.25-point font is used because Designer fonts store whole points only.
  font.setPointSizeF(14.25);
  ui.Text5->setFont(font);

  QObject::connect(ui.Command1, &QPushButton::clicked, ui.Command1, [this] { Command1_Click(); });
  QObject::connect(ui.Command2, &QPushButton::clicked, ui.Command2, [this] { Command2_Click(); });
  QObject::connect(ui.Command3, &QPushButton::clicked, ui.Command3, [this] { Command3_Click(); });
  QObject::connect(ui.Command4, &QPushButton::clicked, ui.Command4, [this] { Command4_Click(); });
  QObject::connect(ui.Command5, &QPushButton::clicked, ui.Command5, [this] { Command5_Click(); });
  QObject::connect(ui.Command6, &QPushButton::clicked, ui.Command6, [this] { Command6_Click(); });
}

void Form4::Form_Load() {
  Ui::Form4& ui = *this->ui();
  SetFocusOrder({ui.Text1, ui.Command2, ui.Text9, ui.Text8, ui.Text6, ui.Text5, ui.Command1, ui.Text4, ui.Text3,
                 ui.Text2, ui.Text7, ui.Text10, ui.Command3, ui.Command4, ui.Command5, ui.Command6});
  ui.Text1->setFocus();
}

void Form4::Command1_Click() {
  GuardedClick([this] {
    Ui::Form4& ui = *this->ui();
    // Text1, Text2 and Text3 hold degrees, minutes and seconds, and their decimal sum goes to
    // Text4.
    SetBoxText(ui.Text4, DmsToDecimal(BoxText(ui.Text1), BoxText(ui.Text2), BoxText(ui.Text3)));
  });
}

void Form4::Command2_Click() {
  GuardedClick([this] {
    Ui::Form4& ui = *this->ui();
    // Text5's decimal degrees are split into Text6, Text8 and Text9.
    DecimalToDmsBoxes(ui.Text5, ui.Text6, ui.Text8, ui.Text9);
  });
}

// Each of the four unit buttons differs only in the conversion it passes.
void Form4::Command3_Click() { ConvertUnit(AngleUnitConversion::DegreesToRadians); }
void Form4::Command4_Click() { ConvertUnit(AngleUnitConversion::RadiansToDegrees); }
void Form4::Command5_Click() { ConvertUnit(AngleUnitConversion::GonToDegrees); }
void Form4::Command6_Click() { ConvertUnit(AngleUnitConversion::DegreesToGon); }

void Form4::ConvertUnit(AngleUnitConversion conversion) {
  GuardedClick([this, conversion] {
    Ui::Form4& ui = *this->ui();
    const auto result = ConvertAngleUnit(conversion, BoxText(ui.Text7));
    // When the input reads as zero, only the prompt for the conversion's input unit appears.
    // Text10 and Label11 keep their earlier contents.
    if (!result) {
      MessageBox(QString::fromUtf8(AngleUnitPrompt(conversion)));
      return;
    }
    SetBoxText(ui.Text10, result->value);
    // The caption changes with every result, so it always names Text10's unit. For example,
    // degrees to radians on 180 shows 3.1415926 with the radian caption.
    ui.Label11->setText(QString::fromUtf8(result->unit));
  });
}

}  // namespace tarnix
