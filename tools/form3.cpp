/*
 * Builds the coordinate window's buttons and fonts, then switches between inverse and forward mode
 * by hiding one control set and showing the other. Both computations run inside GuardedClick. Each
 * writes its results box by box, so an error stops it partway. Inverse mode writes the decimal
 * azimuth to Text13 and splits it into Text6, Text8 and Text9. Forward mode joins Text1, Text2 and
 * Text3 into Text20, which it then reads back as the azimuth.
 */
#include "tools/form3.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/dms_angle.h"
#include "core/ui/click_guard.h"
#include "core/ui/focus_order.h"
#include "tools/coordinate_forward.h"
#include "tools/coordinate_inverse.h"
#include "tools/dms_boxes.h"

namespace tarnix {
namespace {

// The compute buttons' picture: a north arrow over a bearing circle, with
// the line to a target point.
QIcon BearingIcon() {
  // The icon is painted at 32 by 32 on a transparent ground and shown at 24 by 24.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 70, 140), 2));
  painter.setBrush(QColor(225, 235, 250));
  painter.drawEllipse(QRectF(3, 3, 26, 26));
  QPainterPath arrow;
  // The arrow is a triangle with its tip at the top of the circle and its base at the centre
  // height.
  arrow.moveTo(16, 4);
  arrow.lineTo(20, 16);
  arrow.lineTo(12, 16);
  arrow.closeSubpath();
  // Without a pen the arrow is fill only, with no blue outline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 30, 30));
  painter.drawPath(arrow);
  painter.setPen(QPen(QColor(20, 110, 40), 2));
  // The target line runs from the centre to a dot at (26, 22).
  painter.drawLine(QPointF(16, 16), QPointF(26, 22));
  painter.setBrush(QColor(20, 110, 40));
  painter.drawEllipse(QPointF(26, 22), 2, 2);
  return QIcon(pixmap);
}

}  // namespace

void Form3::ControlsCreated(FormWindow&) {
  Ui::Form3& ui = *this->ui();
  // The casts give the braced list one element type, so it forms a single list of widgets.
  for (QWidget* widget : {static_cast<QWidget*>(ui.Text6), static_cast<QWidget*>(ui.Text8),
                          static_cast<QWidget*>(ui.Text9), static_cast<QWidget*>(ui.Label1),
                          static_cast<QWidget*>(ui.Label4), static_cast<QWidget*>(ui.Label25)}) {
    // Designer fonts hold whole points only.
    QFont font = widget->font();
    font.setPointSizeF(14.25);
    widget->setFont(font);
  }
  // One pixmap serves both compute buttons.
  const QIcon icon = BearingIcon();
  ui.Command3->setIcon(icon);
  ui.Command4->setIcon(icon);
  ui.Command3->setIconSize(QSize(24, 24));
  ui.Command4->setIconSize(QSize(24, 24));

  QObject::connect(ui.Command1, &QPushButton::clicked, ui.Command1, [this] { Command1_Click(); });
  QObject::connect(ui.Command2, &QPushButton::clicked, ui.Command2, [this] { Command2_Click(); });
  QObject::connect(ui.Command3, &QToolButton::clicked, ui.Command3, [this] { Command3_Click(); });
  QObject::connect(ui.Command4, &QToolButton::clicked, ui.Command4, [this] { Command4_Click(); });
}

// Text13 is in neither set, so mode switches leave its visibility as loaded.
QList<QWidget*> Form3::InverseSet() const {
  const Ui::Form3& ui = *this->ui();
  return {ui.Label5_0, ui.Text7, ui.Text10, ui.Label5_1, ui.Text11, ui.Text12, ui.Label6,
          ui.Text6,    ui.Text8, ui.Text9,  ui.Label7,   ui.Text14, ui.Label20, ui.Command3};
}

QList<QWidget*> Form3::ForwardSet() const {
  const Ui::Form3& ui = *this->ui();
  return {ui.Label5_2, ui.Text15, ui.Text17, ui.Label5_3, ui.Text16, ui.Text18, ui.Label5_5,
          ui.Text1,    ui.Text2,  ui.Text3,  ui.Label5_6, ui.Text19, ui.Label25, ui.Command4};
}

void Form3::SetShown(const QList<QWidget*>& widgets, bool shown) {
  for (QWidget* widget : widgets) widget->setVisible(shown);
}

void Form3::Form_Load() {
  Ui::Form3& ui = *this->ui();
  // Hiding the forward set here is what makes every opening start in inverse mode.
  SetShown(ForwardSet(), false);
  // One chain for both modes: each mode's hidden controls drop out of it.
  SetFocusOrder({ui.Text7, ui.Command3, ui.Text14, ui.Text12, ui.Text11, ui.Text10, ui.Text9, ui.Text8, ui.Text6,
                 ui.Command4, ui.Text19, ui.Text18, ui.Text17, ui.Text16, ui.Text15, ui.Text3, ui.Text2, ui.Text1,
                 ui.Command1, ui.Command2});
  ui.Text7->setFocus();
}

void Form3::Command1_Click() {
  // Hiding first means the two sets, which share one strip, never show together.
  SetShown(ForwardSet(), false);
  SetShown(InverseSet(), true);
}

void Form3::Command2_Click() {
  SetShown(InverseSet(), false);
  SetShown(ForwardSet(), true);
}

void Form3::Command3_Click() {
  GuardedClick([this] {
    Ui::Form3& ui = *this->ui();
    const InverseInput input{BoxText(ui.Text7), BoxText(ui.Text10), BoxText(ui.Text11), BoxText(ui.Text12)};
    // The distance reads leniently and is written first. A strict-read error in the azimuth below
    // therefore leaves the new distance beside the old azimuth. For example, 0, 0, 1, 1 gives
    // 1.4142 here and 45.0000007676 in Text13.
    SetBoxText(ui.Text14, InverseDistanceText(input));
    const auto azimuth = InverseAzimuthText(input);
    if (!azimuth) {
      // Two equal points have no direction: no azimuth of an earlier pair
      // may stand beside their distance.
      for (TextBox* box : {ui.Text13, ui.Text6, ui.Text8, ui.Text9}) SetBoxText(box, "");
      return;
    }
    SetBoxText(ui.Text13, *azimuth);
    // Text13 is the decimal source that the three angle boxes are split from.
    DecimalToDmsBoxes(ui.Text13, ui.Text6, ui.Text8, ui.Text9);
  });
}

void Form3::Command4_Click() {
  GuardedClick([this] {
    Ui::Form3& ui = *this->ui();
    // Text20 keeps the joined decimal degrees even when reading the distance below fails.
    SetBoxText(ui.Text20, DmsToDecimal(BoxText(ui.Text1), BoxText(ui.Text2), BoxText(ui.Text3)));
    const ForwardLeg leg = ReadForwardLeg(BoxText(ui.Text20), BoxText(ui.Text19));
    // X comes from Text15 and goes to Text16. Y comes from Text17 and goes to Text18.
    SetBoxText(ui.Text16, ForwardXText(BoxText(ui.Text15), leg));
    SetBoxText(ui.Text18, ForwardYText(BoxText(ui.Text17), leg));
  });
}

}  // namespace tarnix
