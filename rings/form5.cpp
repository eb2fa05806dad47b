#include "rings/form5.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "core/ui/focus_order.h"
#include "core/ui/text_box.h"
#include "rings/ring_deviation.h"

namespace tarnix {
namespace {

// The scratch texts of rings 1 to 4 as the window is laid out: ring 1's
// record box holds a sample record, the others hold their own names.
const Form5::RingScratch kStartScratch[4] = {
    {"7022,2774933.8569,497606.4724,0.3019,1894\r\n7021,2774933.0927,497605.8228,0.7227\r\n",
     "Text5", "Text6"},
    {"Text10", "Text14", "Text13"},
    {"Text16", "Text20", "Text19"},
    {"Text22", "Text25", "Text24"},
};

// The start texts of the two lists, each line ended by CR LF (a form file
// cannot hold a CR).
const char* const kMeasuredRingStart = "1,2774933.577,497606.3625,6\r\n2,54,6,34\r\n";
const char* const kDesignPointStart = "1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n";

// The window's icon: a lining ring of six segments around a tunnel axis.
QIcon RingIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 5));
  for (int segment = 0; segment < 6; ++segment) {
    painter.drawArc(QRectF(4, 4, 24, 24), segment * 60 * 16 + 4 * 16, 52 * 16);
  }
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.drawLine(QPointF(16, 11), QPointF(16, 21));
  painter.drawLine(QPointF(11, 16), QPointF(21, 16));
  return QIcon(pixmap);
}

}  // namespace

void Form5::ControlsCreated(FormWindow& window) {
  std::copy(std::begin(kStartScratch), std::end(kStartScratch), scratch_.begin());
  window.setWindowIcon(RingIcon());
  Ui::Form5& form = *ui();
  QObject::connect(form.Command2, &QPushButton::clicked, &window, [this] { Command2_Click(); });
  QObject::connect(form.Command5, &QPushButton::clicked, &window, [this] { Command5_Click(); });
  QObject::connect(form.Command8, &QPushButton::clicked, &window, [this] { Command8_Click(); });
  QObject::connect(form.Command9, &QPushButton::clicked, &window, [this] { Command9_Click(); });
  SetBoxText(form.Text2, kMeasuredRingStart);
  SetBoxText(form.Text1, kDesignPointStart);
  // The tab order of the form, applied to the editors inside the text boxes
  // (Tab in the two lists moves on, as in every multi-line box).
  SetFocusOrder({form.Text1, form.Text2, form.Command2, form.Text4, form.Text8, form.Command5,
                 form.Text11, form.Text12, form.Text17, form.Text21, form.Command8, form.Text23,
                 form.Text26, form.Command9});
  form.Text1->setFocus();
}

void Form5::RingClick(int ring) {
  Ui::Form5& form = *ui();
  // Ring k's OffsetPairText and FootPoint boxes.
  TextBox* const offset[4] = {form.Text4, form.Text12, form.Text21, form.Text26};
  TextBox* const foot[4] = {form.Text8, form.Text11, form.Text17, form.Text23};
  RingScratch& scratch = scratch_[ring - 1];
  RingBoxes boxes{std::move(scratch.nearest_pair_record), std::move(scratch.line_azimuth),
                  std::move(scratch.centre_azimuth), BoxText(offset[ring - 1]),
                  BoxText(foot[ring - 1])};
  // The design list is read in the box's own UTF-16 text: a list of a
  // million lines need not be copied for each click.
  const QString design = form.Text1->text();
  RunRingClick(std::u16string_view(reinterpret_cast<const char16_t*>(design.utf16()),
                                   static_cast<std::size_t>(design.size())),
               BoxText(form.Text2), ring, boxes);
  scratch.nearest_pair_record = std::move(boxes.nearest_pair_record);
  scratch.line_azimuth = std::move(boxes.line_azimuth);
  scratch.centre_azimuth = std::move(boxes.centre_azimuth);
  SetBoxText(offset[ring - 1], boxes.offset_pair);
  SetBoxText(foot[ring - 1], boxes.foot_point);
}

}  // namespace tarnix
