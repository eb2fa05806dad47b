/*
 * Runs the ball-and-paddle window: it colours and wires the controls, drives BallGame from two
 * timers and mirrors the game's positions in pixels. Timer1 ticks the game at the game's own
 * interval and Timer2 counts seconds; "开始" switches both on, the pause button switches them by its
 * caption, and "结束" and loading reset the game with both off. A tick that ends the game stops the
 * ticks, shows its message and then makes the game's reset calls in the order BallGame lays down
 * for a loss or a win.
 */
#include "games/form8.h"

#include <QTimer>
#include <cmath>

#include "core/ui/services.h"
#include "core/ui/twips.h"
#include "games/game_widgets.h"

namespace tarnix {
namespace {

// Twips to the nearest pixel.
int Pixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// The paddle line is drawn 5 pixels thick, centred on its y.
constexpr int kPaddleThickness = 5;

// A null timer, as after the window has closed, is skipped.
void SwitchTimer(QTimer* timer, bool on) {
  if (!timer) return;
  // Switching on a running timer leaves its count alone.
  if (on && !timer->isActive()) timer->start();
  if (!on) timer->stop();
}

}  // namespace

void Form8::ControlsCreated(FormWindow& window) {
  // Autofill is set so the widgets actually paint the Window colour of their palettes as their
  // ground.
  QPalette field = ui()->Picture1->palette();
  field.setColor(QPalette::Window, QColor(255, 255, 128));
  ui()->Picture1->setPalette(field);
  ui()->Picture1->setAutoFillBackground(true);
  QPalette paddle = ui()->Line1->palette();
  paddle.setColor(QPalette::Window, QColor(0, 0, 192));
  ui()->Line1->setPalette(paddle);
  ui()->Line1->setAutoFillBackground(true);
  // Puts the ball above its sibling controls, so it is drawn over the paddle line.
  ui()->Shape1->raise();
  // The pause indicator has no caption; its face shows it.
  ui()->Label5->setPixmap(PauseBars(ui()->Label5->size() - QSize(8, 8)));

  QObject::connect(ui()->Command1, &QPushButton::clicked, &window, [this] { Command1_Click(); });
  QObject::connect(ui()->Command2, &QPushButton::clicked, &window, [this] { Command2_Click(); });
  QObject::connect(ui()->Command3, &QPushButton::clicked, &window, [this] { Command3_Click(); });
  QObject::connect(ui()->Picture1, &Playfield::keyDown, &window,
                   [this](int key_code) { Picture1_KeyDown(key_code); });

  // Neither timer is started here; "开始" or the continue caption starts them.
  timer1_ = new QTimer(&window);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);
  QObject::connect(timer1_, &QTimer::timeout, &window, [this] { Timer1_Timer(); });
  timer2_ = new QTimer(&window);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(1000);
  QObject::connect(timer2_, &QTimer::timeout, &window, [this] { Timer2_Timer(); });

  // The pause button is first in the tab order and holds the focus at opening.
  ui()->Command3->setFocus();
}

void Form8::Form_Load() { ResetGame(QString()); }

void Form8::ControlsDiscarded() {
  // The timers go with the controls; no tick may reach them afterwards.
  SetTimers(false, false);
  DesignedWindow::ControlsDiscarded();
}

void Form8::SetTimers(bool timer1_on, bool timer2_on) {
  SwitchTimer(timer1_, timer1_on);
  SwitchTimer(timer2_, timer2_on);
}

void Form8::ApplyTickInterval() {
  // Only a changed interval is set, because setInterval on a running QTimer restarts it and would
  // otherwise put off the next tick at every tick.
  if (timer1_ && timer1_->interval() != game_.tick_interval()) {
    timer1_->setInterval(game_.tick_interval());
  }
}

void Form8::PlacePaddleAndBall() {
  const int x1 = Pixels(game_.paddle_x1());
  const int x2 = Pixels(game_.paddle_x2());
  // The width is kept at least 1 pixel even when speed-ups have brought X2 to or past X1; 5 / 2 is
  // 2, so the line covers its y and 2 pixels above and below.
  ui()->Line1->setGeometry(x1, Pixels(BallGame::kPaddleY) - kPaddleThickness / 2, std::max(x2 - x1, 1),
                           kPaddleThickness);
  const int size = Pixels(BallGame::kBallSize);
  ui()->Shape1->setGeometry(Pixels(game_.ball_left()), Pixels(game_.ball_top()), size, size);
}

void Form8::ResetGame(const QString& score_text) {
  // Timers go off first, so no tick or second runs against a half-reset game; Timer1 then gets the
  // start interval back.
  SetTimers(false, false);
  game_.ResetAll();
  ApplyTickInterval();
  ui()->Label1->setText(score_text);
  ui()->Label4->clear();
  PlacePaddleAndBall();
}

void Form8::Command1_Click() {
  if (!ui()) return;
  // The playfield takes the focus so the arrow keys reach Picture1_KeyDown and not the buttons.
  ui()->Picture1->setFocus();
  SetTimers(true, true);
  ReseedRandom();
  // Start only sets the launch angle and vertical step; the ball goes on from where it stands.
  game_.Start();
}

void Form8::Command2_Click() {
  if (!ui()) return;
  ResetGame(QStringLiteral("0"));
}

void Form8::Command3_Click() {
  if (!ui()) return;
  // Decided by the caption alone, not by whether the game runs.
  if (ui()->Command3->text() == QStringLiteral("暂停")) {
    SetTimers(false, false);
    ui()->Label5->show();
    // Start and end are disabled while paused, so only continue can restart the timers.
    ui()->Command1->setEnabled(false);
    ui()->Command2->setEnabled(false);
    ui()->Command3->setText(QStringLiteral("继续"));
  } else {
    ui()->Picture1->setFocus();
    SetTimers(true, true);
    ui()->Label5->hide();
    ui()->Command1->setEnabled(true);
    ui()->Command2->setEnabled(true);
    ui()->Command3->setText(QStringLiteral("暂停"));
  }
}

void Form8::Picture1_KeyDown(int key_code) {
  if (!ui()) return;
  game_.Key(key_code);
  PlacePaddleAndBall();
}

void Form8::Timer2_Timer() {
  if (!ui()) return;
  game_.Clock();
  ui()->Label4->setText(QString::fromStdString(game_.SecondsText()));
}

void Form8::Timer1_Timer() {
  if (!ui()) return;
  const BallGame::TickResult tick = game_.Tick();
  // The label changes only on a hit, when the game's score has changed.
  if (tick.hit) ui()->Label1->setText(QString::fromStdString(game_.ScoreText()));
  ApplyTickInterval();
  PlacePaddleAndBall();

  if (tick.end == BallGame::TickEnd::Loss) {
    // The clock keeps counting behind the message; the game ticks do not.
    SwitchTimer(timer1_, false);
    // The controls are checked again after the message, as they may have been discarded while it
    // was up.
    MessageBox(QStringLiteral("你输了！"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("结果"));
    if (!ui()) return;
    SetTimers(false, false);
    game_.ResetAfterLoss();
    ApplyTickInterval();
    // The game's score is -10 after the reset, so "0" shows until the first hit brings it to 0.
    ui()->Label1->setText(QStringLiteral("0"));
    ui()->Label4->clear();
    PlacePaddleAndBall();
  } else if (tick.end == BallGame::TickEnd::Win) {
    // Both timers stop and the labels are reset before the message, so it shows over a still field
    // with the ball centred on the paddle.
    SetTimers(false, false);
    game_.PrepareWin();
    PlacePaddleAndBall();
    ui()->Label1->setText(QStringLiteral("0"));
    ui()->Label4->clear();
    MessageBox(QStringLiteral("祝贺你，游戏完成！！！"));
    if (!ui()) return;
    // Unlike a loss, the paddle keeps its place and shortened length.
    game_.ResetAfterWin();
    ApplyTickInterval();
    PlacePaddleAndBall();
  }
}

}  // namespace tarnix
