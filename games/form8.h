// The ball-and-paddle game window "弹珠", opened from the main window's menu
// bar as a single-instance window: its controls are created from form8.ui at
// every opening and discarded when it closes. The game itself (BallGame)
// stays with the window object, so the launch angle, the vertical step and
// the ball's directions carry over to the next opening; the load handler
// resets the rest.
//
// Timer1 runs the game ticks, Timer2 the seconds clock; both are children of
// the window while it is open.
#pragma once

#include <QPointer>

#include "core/ui/secondary_window.h"
#include "games/ball_game.h"
#include "ui_form8.h"

class QTimer;

namespace tarnix {

class Form8 final : public DesignedWindow<Ui::Form8> {
 public:
  void Command1_Click();  // "开始"
  void Command2_Click();  // "结束"
  void Command3_Click();  // pause button, "继续" / "暂停"
  // A key press on the playfield, by key code (37 left arrow, 39 right).
  void Picture1_KeyDown(int key_code);
  void Timer1_Timer();  // one game tick
  void Timer2_Timer();  // one second of play

  BallGame& game() { return game_; }

 protected:
  void ControlsCreated(FormWindow& window) override;
  void Form_Load() override;
  void ControlsDiscarded() override;

 private:
  void SetTimers(bool timer1_on, bool timer2_on);
  // Timer1's interval from the game's tick interval.
  void ApplyTickInterval();
  // Moves Line1 and Shape1 to the game's stored positions.
  void PlacePaddleAndBall();
  // The reset of loading and of "结束", with the score label's text.
  void ResetGame(const QString& score_text);

  BallGame game_;
  QPointer<QTimer> timer1_;
  QPointer<QTimer> timer2_;
};

}  // namespace tarnix
