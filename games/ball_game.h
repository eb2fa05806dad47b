// The ball-and-paddle game, without its window.
//
// Geometry is in twips, origin at the top left corner of the playfield (4575
// wide, 3495 high), y growing downwards; positions are single precision, as
// the window keeps its controls' positions. The paddle is a horizontal line
// at Y1 = 2760 from X1 to X2; the ball is a 375 x 375 circle described by its
// bounding square's Left and Top.
//
// The game's values live as long as the game object (the window keeps one
// for the whole run): a reset puts the score, the seconds, the tick interval,
// the paddle and the ball back, while the launch angle, the vertical step and
// both directions of travel are never reset.
//
// The window drives the game: it calls Tick() from its game timer, Clock()
// from its clock, Key() for key presses, and carries out the resets around
// its messages in the order given by each reset's steps.
#pragma once

#include <cstdint>
#include <string>

namespace tarnix {

class BallGame {
 public:
  static constexpr float kPaddleY = 2760.0f;
  static constexpr float kBallSize = 375.0f;
  static constexpr float kStartX1 = 1320.0f;
  static constexpr float kStartX2 = 3000.0f;
  static constexpr float kFieldWidth = 4575.0f;
  static constexpr int kStartInterval = 100;
  static constexpr int kKeyLeft = 37;
  static constexpr int kKeyRight = 39;

  enum class TickEnd { None, Loss, Win };

  BallGame() { ResetAll(); }

  // The full reset of loading the window and of "结束": start paddle, tick
  // interval 100, score -10, seconds 0, ball at rest on the paddle.
  void ResetAll();

  // "开始": the launch angle (30 degrees with pi as 3.1416) and the
  // ball's vertical move per tick. Nothing else changes.
  void Start();

  // One game tick: side bounces, sideways move, paddle hit with speed-up,
  // top bounce, vertical move, then the loss and win tests. Returns whether
  // the tick scored a hit (the score text changed) and how it ended. The
  // game's own part of a loss or a win is left to the calls below, which the
  // window makes around its message.
  struct TickResult {
    bool hit = false;
    TickEnd end = TickEnd::None;
  };
  TickResult Tick();

  // The rest of the reset after the loss message: start paddle, interval
  // 100, score -10, seconds 0, ball at rest on the start paddle.
  void ResetAfterLoss() { ResetAll(); }
  // Before the win message: the ball's Left to the paddle's middle.
  void PrepareWin();
  // After the win message: interval 100, score -10, seconds 0, the ball at
  // rest on the paddle as it stands (the paddle keeps its place and length).
  void ResetAfterWin();

  // A key press on the playfield, by key code: 37 moves the paddle 90 left,
  // 39 moves it 90 right. Each end is tested before the move, so an end can
  // overshoot the edge by up to 89; a press towards an edge that an end has
  // already reached pins that end only. Other keys do nothing. Works in any
  // state of the game.
  void Key(int key_code);

  // One tick of the clock: the seconds of the current game count on.
  void Clock() { ++elapsed_seconds_; }

  // " 10分": the score with a blank before it when not negative.
  std::string ScoreText() const;
  // " 7秒": the seconds, in the same form.
  std::string SecondsText() const;

  float ball_left() const { return ball_left_; }
  float ball_top() const { return ball_top_; }
  float paddle_x1() const { return x1_; }
  float paddle_x2() const { return x2_; }
  int score() const { return score_; }
  std::int32_t elapsed_seconds() const { return elapsed_seconds_; }
  int tick_interval() const { return tick_interval_; }
  double launch_angle() const { return launch_angle_; }
  double vertical_step() const { return vertical_step_; }
  int horizontal_direction() const { return horizontal_direction_; }
  int vertical_direction() const { return vertical_direction_; }

  // For tests and set-ups that need a given position.
  void SetBall(float left, float top) {
    ball_left_ = left;
    ball_top_ = top;
  }
  void SetPaddle(float x1, float x2) {
    x1_ = x1;
    x2_ = x2;
  }
  void SetElapsedSeconds(std::int32_t seconds) { elapsed_seconds_ = seconds; }

 private:
  void PlaceBallAtRest();

  float ball_left_ = 0.0f;
  float ball_top_ = 0.0f;
  float x1_ = kStartX1;
  float x2_ = kStartX2;
  int score_ = -10;
  // Counts on past 32767 seconds of play instead of wrapping.
  std::int32_t elapsed_seconds_ = 0;
  int tick_interval_ = kStartInterval;
  double launch_angle_ = 0.0;
  double vertical_step_ = 0.0;  // 0 until the first start
  int horizontal_direction_ = 0;  // 0 right, 1 left
  int vertical_direction_ = 0;    // 0 up, 1 down
};

}  // namespace tarnix
