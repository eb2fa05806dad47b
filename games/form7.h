// The rock-paper-scissors window "Form7", opened from the main window's menu
// bar as a single-instance window: its controls are created from form7.ui at
// every opening and discarded when it closes, while the game's tallies and
// the seconds of the verdict period stay with the window object.
#pragma once

#include <QPointer>

#include "core/ui/secondary_window.h"
#include "games/rock_paper_scissors.h"
#include "ui_form7.h"

class QTimer;

namespace tarnix {

class Form7 final : public DesignedWindow<Ui::Form7> {
 public:
  // The three hand buttons: rock, scissors, paper.
  void Command1_Click() { PlayRound(1); }
  void Command2_Click() { PlayRound(2); }
  void Command3_Click() { PlayRound(3); }
  // One tick of the clock (every 1000 ms while the window is open).
  void Timer1_Timer();

  const RockPaperScissors& game() const { return game_; }

 protected:
  void ControlsCreated(FormWindow& window) override;
  void Form_Load() override;
  void ControlsDiscarded() override;

 private:
  void PlayRound(int player_hand);
  // Shows the given hand's picture on one side (0 player, 1 computer) and
  // hides that side's other two.
  void ShowHand(int side, int hand);

  RockPaperScissors game_;
  QPointer<QTimer> timer1_;
};

}  // namespace tarnix
