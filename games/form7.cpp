/*
 * Builds the rock-paper-scissors window's controls, links the three hand buttons to PlayRound and
 * starts a one-second clock that feeds the game's verdict period. A round shows the player's hand,
 * draws the computer's hand from NextRandom through the game, and shows both hands, the outcome
 * and the winner's tally. Each clock tick shows the period's seconds and, when a period ends, the
 * verdict. The handlers check ui() first, as they can be reached after the controls are gone.
 */
#include "games/form7.h"

#include <QTimer>

#include "core/ui/services.h"

namespace tarnix {

void Form7::ControlsCreated(FormWindow& window) {
  QFont tally(QStringLiteral("黑体"));
  tally.setPointSizeF(14.25);
  ui()->Label2->setFont(tally);
  ui()->Label3->setFont(tally);
  QFont hint(QStringLiteral("宋体"));
  hint.setPointSizeF(26.25);
  ui()->Label5->setFont(hint);

  QObject::connect(ui()->Command1, &QPushButton::clicked, &window, [this] { Command1_Click(); });
  QObject::connect(ui()->Command2, &QPushButton::clicked, &window, [this] { Command2_Click(); });
  QObject::connect(ui()->Command3, &QPushButton::clicked, &window, [this] { Command3_Click(); });

  // The clock runs from loading to closing, whether anybody plays or not.
  timer1_ = new QTimer(&window);
  // The connections use the window as context, so they end when the window is destroyed.
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);
  QObject::connect(timer1_, &QTimer::timeout, &window, [this] { Timer1_Timer(); });
  timer1_->start();
}

void Form7::Form_Load() {
  ui()->Command1->setText(QStringLiteral("石头"));
  ui()->Command2->setText(QStringLiteral("剪刀"));
  ui()->Command3->setText(QStringLiteral("布"));
}

void Form7::ControlsDiscarded() {
  // Stops the clock before the base class discards the controls; the QPointer reads null once the
  // timer has gone with its window.
  if (timer1_) timer1_->stop();
  DesignedWindow::ControlsDiscarded();
}

void Form7::ShowHand(int side, int hand) {
  QWidget* const pictures[2][3] = {
      {ui()->Picture1_0, ui()->Picture2_0, ui()->Picture3_0},
      {ui()->Picture1_1, ui()->Picture2_1, ui()->Picture3_1},
  };
  // Row `side`, column hand - 1: ShowHand(1, 2) shows Picture2_1 and hides Picture1_1 and
  // Picture3_1; a hand outside 1 to 3 hides all three.
  for (int h = 1; h <= 3; ++h) pictures[side][h - 1]->setVisible(h == hand);
}

void Form7::PlayRound(int player_hand) {
  if (!ui()) return;
  ShowHand(0, player_hand);
  const RockPaperScissors::Round round = game_.Play(player_hand, NextRandom());
  ShowHand(1, round.computer_hand);
  ui()->Label1->setText(QString::fromUtf8(RoundOutcomeText(round.outcome)));
  // A draw leaves both tally labels as they were, and each label keeps the count from that side's
  // last win, even after a verdict has reset the tallies.
  if (round.outcome == RoundOutcome::PlayerWins) {
    ui()->Label2->setText(QString::fromStdString(game_.PlayerTallyText()));
  } else if (round.outcome == RoundOutcome::ComputerWins) {
    ui()->Label3->setText(QString::fromStdString(game_.ComputerTallyText()));
  }
}

void Form7::Timer1_Timer() {
  if (!ui()) return;
  const RockPaperScissors::TickResult tick = game_.Tick();
  ui()->Label4->setText(QString::fromStdString(tick.seconds_text));
  if (!tick.verdict.empty()) ui()->Label5->setText(QString::fromStdString(tick.verdict));
}

}  // namespace tarnix
