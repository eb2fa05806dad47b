#include "main_window/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

#include "core/numbers.h"
#include "core/ui/focus_order.h"
#include "core/ui/keyboard.h"
#include "core/ui/secondary_window.h"
#include "core/ui/services.h"
#include "core/ui/twips.h"
#include "games/form7.h"
#include "games/form8.h"
#include "main_window/banner.h"
#include "main_window/form9.h"
#include "main_window/pictures.h"
#include "main_window/skin.h"
#include "main_window/straight_line_panel.h"
#include "main_window/transition_curve_panel.h"
#include "main_window/vertical_curve_panel.h"
#include "rings/form5.h"
#include "tools/sheet/windows/form10.h"
#include "tools/form11.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/sheet/windows/form6.h"
#include "ui_form1.h"

namespace tarnix {
namespace {

// The client area below the menu bar: 15585 x 9345 twips.
constexpr int kClientWidth = 15585 / kTwipsPerPixel;
constexpr int kClientHeight = 9345 / kTwipsPerPixel;
// Picture5's client area as the layout places it: 15375 x 10695 twips
// inside a sunken panel frame 2 pixels wide.
constexpr QSize kPicture5Inner(15375 / kTwipsPerPixel - 4, 10695 / kTwipsPerPixel - 4);

// Header captions of the results box Text8, one per route panel.
const char* const kTransitionHeader = "里程      X        Y     计算结果";
const char* const kVerticalHeader = "里程    竖曲线高程";
const char* const kStraightHeader = "里程      X        Y";

const char* const kCloseQuestion = "你确认要关闭吗,数据是否保存?";
const char* const kNoCalculator = "没有找到计算器程序，请先安装一个计算器（例如 gnome-calculator 或 galculator）";

// Desktop calculators tried in this order; the first that starts is used.
const char* const kCalculators[] = {"gnome-calculator", "kcalc",  "galculator",
                                    "mate-calc",        "qalculate-gtk", "xcalc"};

// The window system's defaults and the keyboard rules are in place before
// the first window, the main window itself included, takes its face.
QWidget* AfterWindowSystemDefaults(QWidget* parent) {
  ApplyWindowSystemDefaults();
  InstallKeyboardRules();
  return parent;
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(AfterWindowSystemDefaults(parent)), ui_(std::make_unique<Ui::Form1>()) {
  // The paper under the client area and the route sketch are drawn on
  // worker threads while the window is built (a sketch drawn for another
  // size than Picture5 ends up with is drawn again at the first paint).
  PreparedPicture paper(0, QSize(kClientWidth, kClientHeight), devicePixelRatioF());
  PreparedPicture sketch(5, kPicture5Inner, devicePixelRatioF());
  ui_->setupUi(this);
  ui_->centralwidget->Prepare(std::move(paper));
  ui_->Picture5->Prepare(std::move(sketch));
  setWindowIcon(ProgramIcon());

  // Front to back: Frame2, Text8, Frame4, Frame1, Frame3, Picture5, Picture6.
  for (QWidget* w : {static_cast<QWidget*>(ui_->Picture6), static_cast<QWidget*>(ui_->Picture5),
                     static_cast<QWidget*>(ui_->Frame3), static_cast<QWidget*>(ui_->Frame1),
                     static_cast<QWidget*>(ui_->Frame4), static_cast<QWidget*>(ui_->Text8),
                     static_cast<QWidget*>(ui_->Frame2)}) {
    w->raise();
  }

  straight_ = std::make_unique<StraightLinePanel>(*ui_);
  transition_ = std::make_unique<TransitionCurvePanel>(*ui_);
  vertical_ = std::make_unique<VerticalCurvePanel>(*ui_);

  // The banner's timers live in Picture5, enabled in the layout.
  timer1_ = new QTimer(ui_->Picture5);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
  timer2_ = new QTimer(ui_->Picture5);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(1000);
  connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
  timer1_->start();
  timer2_->start();
  PlaceBanner();

  // Menu bar.
  connect(ui_->pqx, &QAction::triggered, this, &Form1::pqx_Click);
  connect(ui_->sqxjs, &QAction::triggered, this, &Form1::sqxjs_Click);
  connect(ui_->zxjs, &QAction::triggered, this, &Form1::zxjs_Click);
  connect(ui_->gpjs, &QAction::triggered, this, &Form1::gpjs_Click);
  connect(ui_->szjs, &QAction::triggered, this, &Form1::szjs_Click);
  connect(ui_->zbzfs, &QAction::triggered, this, &Form1::zbzfs_Click);
  connect(ui_->kw, &QAction::triggered, this, &Form1::kw_Click);
  connect(ui_->jhtx, &QAction::triggered, this, &Form1::jhtx_Click);
  connect(ui_->jdzh, &QAction::triggered, this, &Form1::jdzh_Click);
  connect(ui_->jsq, &QAction::triggered, this, &Form1::jsq_Click);
  connect(ui_->sjb, &QAction::triggered, this, &Form1::sjb_Click);
  connect(ui_->dz, &QAction::triggered, this, &Form1::dz_Click);
  connect(ui_->mj2, &QAction::triggered, this, &Form1::mj2_Click);

  // Buttons: each runs its own handler.
  const auto on_click = [this](QPushButton* button, void (Form1::*handler)()) {
    connect(button, &QPushButton::clicked, this, handler);
  };
  on_click(ui_->Command2, &Form1::Command2_Click);
  on_click(ui_->Command6, &Form1::Command6_Click);
  on_click(ui_->Command16, &Form1::Command16_Click);
  on_click(ui_->Command17, &Form1::Command17_Click);
  on_click(ui_->Command8, &Form1::Command8_Click);
  on_click(ui_->Command5, &Form1::Command5_Click);
  on_click(ui_->Command7, &Form1::Command7_Click);
  on_click(ui_->Command4, &Form1::Command4_Click);
  on_click(ui_->Command9, &Form1::Command9_Click);
  on_click(ui_->Command10, &Form1::Command10_Click);
  on_click(ui_->Command11, &Form1::Command11_Click);
  on_click(ui_->Command12, &Form1::Command12_Click);
  on_click(ui_->Command14, &Form1::Command14_Click);
  on_click(ui_->Command1, &Form1::Command1_Click);
  on_click(ui_->Command3, &Form1::Command3_Click);
  on_click(ui_->Command13, &Form1::Command13_Click);
  connect(ui_->Label46, &ClickLabel::clicked, this, &Form1::Label46_Click);

  // The main window is the first loaded window of the process.
  AddLoadedWindow(this);
  Form_Load();

  // Client area of 15585 x 9345 twips under the menu bar, now that the look
  // (and with it the menu bar's height) is settled.
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

Form1::~Form1() { RemoveLoadedWindow(this); }

// ---- Start-up and banner ------------------------------------------------------

void Form1::Form_Load() {
  SkinH_Attach();  // the look is a nicety: its result is not used
  timer1_->setInterval(80);
  if (!timer2_->isActive()) timer2_->start();
}

void Form1::Timer2_Timer() { ui_->Label54->setText(BannerText(Now())); }

void Form1::Timer1_Timer() {
  // Picture5's client width in its own scale, twips.
  const float inner_width = static_cast<float>(ui_->Picture5->contentsRect().width() * kTwipsPerPixel);
  banner_left_ = BannerScrollStep(banner_left_, banner_width_, inner_width);
  PlaceBanner();
}

void Form1::PlaceBanner() {
  const QRect inner = ui_->Picture5->contentsRect();
  const int x = WholeNumber32(static_cast<double>(banner_left_) / kTwipsPerPixel);
  ui_->Label54->move(inner.left() + x, ui_->Label54->y());
  // What lies outside Picture5's client area is cut off: the banner never
  // paints over the picture's border.
  ui_->Label54->setMask(QRegion(inner.translated(-ui_->Label54->pos())));
}

// ---- Panel switching ---------------------------------------------------------

void Form1::HideForm11() { SetSecondaryWindowVisible(form11_, false); }

// Hiding a panel that holds the caret makes Qt pass the caret on down the
// focus chain, which may end in a box of a panel that another one covers,
// where typing would change a value unseen. So after every switch the caret
// goes to the first box of the panel in front, or to the window.
void Form1::FocusShownPanel() {
  // Front to back; Frame4 covers Frame1 and Frame3 wholly.
  for (QWidget* panel : {static_cast<QWidget*>(ui_->Frame2), static_cast<QWidget*>(ui_->Frame4),
                         static_cast<QWidget*>(ui_->Frame3), static_cast<QWidget*>(ui_->Frame1)}) {
    if (!panel->isVisibleTo(this)) continue;
    if (QWidget* first = FirstInFocusOrder(*panel)) {
      first->setFocus(Qt::OtherFocusReason);
      return;
    }
    break;
  }
  setFocus(Qt::OtherFocusReason);
}

// The panels stay shown behind the one in front (Frame1 behind Frame4), so
// Qt's focus chain runs through them too: Tab passes over what is covered.
// Hiding a panel that holds the caret passes it on by the same step; that
// step stays Qt's own, since FocusShownPanel places the caret after every
// switch, as a click would (a box entered by Tab would select its text).
bool Form1::focusNextPrevChild(bool next) {
  const QWidget* focus = focusWidget();
  if (focus != nullptr && !focus->isVisible()) return QMainWindow::focusNextPrevChild(next);
  return StepFocusPastCovered(*this, next);
}

void Form1::pqx_Click() { Command2_Click(); }

void Form1::sqxjs_Click() { Command6_Click(); }

void Form1::Command2_Click() {
  if (!command2_toggle_.IsSet()) {
    ui_->Frame2->hide();
    HideForm11();
    ui_->Frame3->show();
    ui_->Frame4->hide();
    ui_->Frame1->show();
    ui_->Text8->show();
    ui_->Label3->show();
    ui_->Label3->setText(QString::fromUtf8(kTransitionHeader));
    command2_toggle_.Set();
  } else {
    ui_->Frame3->hide();
    ui_->Frame1->hide();
    ui_->Text8->hide();
    ui_->Label3->hide();
    command2_toggle_.Clear();
  }
  FocusShownPanel();
}

void Form1::Command6_Click() {
  if (!command6_toggle_.IsSet()) {
    HideForm11();
    ui_->Frame2->hide();
    ui_->Frame4->show();
    ui_->Frame3->hide();
    ui_->Text8->show();
    ui_->Label3->show();
    ui_->Label3->setText(QString::fromUtf8(kVerticalHeader));
    command6_toggle_.Set();
  } else {
    ui_->Frame4->hide();
    ui_->Frame3->hide();
    ui_->Frame1->hide();
    ui_->Text8->hide();
    ui_->Label3->hide();
    command6_toggle_.Clear();
  }
  FocusShownPanel();
}

void Form1::zxjs_Click() {
  if (!zxjs_toggle_.IsSet()) {
    ui_->Frame2->show();
    ui_->Text8->show();
    ui_->Label3->show();
    ui_->Label3->setText(QString::fromUtf8(kStraightHeader));
    HideForm11();
    ui_->Frame3->hide();
    ui_->Frame4->hide();
    ui_->Frame1->hide();
    zxjs_toggle_.Set();
  } else {
    ui_->Frame2->hide();
    ui_->Text8->hide();
    ui_->Label3->hide();
    zxjs_toggle_.Clear();
  }
  FocusShownPanel();
}

void Form1::mj2_Click() {
  if (mj2_toggle_.IsSet()) {
    ShowSecondaryWindow(form11_);
    ui_->Frame3->hide();
    ui_->Frame4->hide();
    ui_->Frame2->hide();
    ui_->Label3->hide();
    ui_->Frame1->hide();
    mj2_toggle_.Clear();
    ui_->Text8->hide();
    FocusShownPanel();
  } else {
    HideForm11();
    mj2_toggle_.Set();
  }
}

// ---- Secondary windows -------------------------------------------------------

void Form1::gpjs_Click() { ShowSecondaryWindow(form5_); }
void Form1::szjs_Click() { ShowSecondaryWindow(form6_); }
void Form1::zbzfs_Click() { ShowSecondaryWindow(form3_); }
void Form1::kw_Click() { ShowSecondaryWindow(form9_); }
void Form1::jhtx_Click() { ShowSecondaryWindow(form10_); }
void Form1::jdzh_Click() { ShowSecondaryWindow(form4_); }
void Form1::sjb_Click() { ShowSecondaryWindow(form7_); }
void Form1::dz_Click() { ShowSecondaryWindow(form8_); }

void Form1::jsq_Click() {
  // Each use starts one more calculator; none is watched or reused.
  for (const char* program : kCalculators) {
    if (StartProgram(QString::fromUtf8(program))) return;
  }
  MessageBox(QString::fromUtf8(kNoCalculator));
}

// ---- Route panels ------------------------------------------------------------

void Form1::Command16_Click() { straight_->Command16_Click(); }
void Form1::Command17_Click() { straight_->Command17_Click(); }

void Form1::Command8_Click() { transition_->Command8_Click(); }
void Form1::Command5_Click() { transition_->Command5_Click(); }
void Form1::Command7_Click() { transition_->Command7_Click(); }
void Form1::Command4_Click() { transition_->Command4_Click(); }
void Form1::Command9_Click() { transition_->Command9_Click(); }
void Form1::Command10_Click() { transition_->Command10_Click(); }
void Form1::Command11_Click() { transition_->Command11_Click(); }
void Form1::Command12_Click() { transition_->Command12_Click(); }

void Form1::Command14_Click() { vertical_->Command14_Click(); }
void Form1::Command1_Click() { vertical_->Command1_Click(); }
void Form1::Command3_Click() { vertical_->Command3_Click(); }
void Form1::Command13_Click() { vertical_->Command13_Click(); }
void Form1::Label46_Click() { vertical_->Label46_Click(); }

// ---- Shut-down ---------------------------------------------------------------

void Form1::closeEvent(QCloseEvent* event) {
  if (closing_) {  // the main window's own step of the Yes branch
    event->accept();
    return;
  }
  ui_->Frame3->hide();
  if (MessageBox(QString::fromUtf8(kCloseQuestion), MsgButtons::YesNo) != MsgResult::Yes) {
    event->ignore();
    return;
  }
  closing_ = true;
  // Every loaded window, the last loaded first; the list is read once, and a
  // window that fails to close is passed over.
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : LoadedWindows()) windows.append(window);
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    QWidget* window = windows[i].data();
    if (window == nullptr || window == this) continue;
    try {
      window->close();
    } catch (...) {
      // Closing runs the window's own close handling; whatever fails there,
      // shut-down goes on with the next window and still ends the process.
    }
  }
  event->accept();
  EndProcess();
}

}  // namespace tarnix
