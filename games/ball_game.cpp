#include "games/ball_game.h"

#include <cmath>

#include "core/numbers.h"

namespace tarnix {

void BallGame::PlaceBallAtRest() {
  // Left edge at the paddle's middle, bottom edge on the paddle line.
  ball_left_ = (x1_ + x2_) / 2.0f;
  ball_top_ = kPaddleY - kBallSize;
}

void BallGame::ResetAll() {
  x1_ = kStartX1;
  x2_ = kStartX2;
  tick_interval_ = kStartInterval;
  score_ = -10;
  elapsed_seconds_ = 0;
  PlaceBallAtRest();
}

void BallGame::Start() {
  launch_angle_ = 94.248 / 180.0;
  vertical_step_ = std::fabs(std::tan(launch_angle_)) * 100.0;
}

BallGame::TickResult BallGame::Tick() {
  TickResult result;
  // Side bounces, tested before the move: Left overshoots an edge by up to
  // one step before it turns.
  if (ball_left_ < 0.0f) horizontal_direction_ = 0;
  if (ball_left_ > 4200.0f) horizontal_direction_ = 1;
  ball_left_ = horizontal_direction_ == 0 ? ball_left_ + 100.0f : ball_left_ - 100.0f;

  // Paddle hit, with the new Left and the Top of the previous tick, whatever
  // the direction of travel.
  if (ball_top_ + kBallSize >= kPaddleY && x2_ - 175.0f >= ball_left_ && x1_ - 200.0f <= ball_left_) {
    result.hit = true;
    vertical_direction_ = 0;
    score_ += 10;
    if (score_ % 20 == 0 && tick_interval_ >= 10) {
      // Speed-up: a shorter paddle and a faster tick.
      x1_ += 20.0f;
      x2_ -= 20.0f;
      tick_interval_ -= 3;
    }
  }

  if (ball_top_ < 0.0f) vertical_direction_ = 1;
  const double top = ball_top_;
  ball_top_ = static_cast<float>(vertical_direction_ == 0 ? top - vertical_step_ : top + vertical_step_);

  if (ball_top_ > kPaddleY) {
    result.end = TickEnd::Loss;
  } else if (tick_interval_ <= 10) {
    // A loss resets the interval to 100 before the win test, so the two
    // never come together.
    result.end = TickEnd::Win;
  }
  return result;
}

void BallGame::PrepareWin() { ball_left_ = (x1_ + x2_) / 2.0f; }

void BallGame::ResetAfterWin() {
  tick_interval_ = kStartInterval;
  score_ = -10;
  elapsed_seconds_ = 0;
  PlaceBallAtRest();
}

void BallGame::Key(int key_code) {
  if (key_code == kKeyLeft) {
    if (x1_ <= 0.0f) {
      x1_ = 0.0f;
    } else {
      x1_ -= 90.0f;
      x2_ -= 90.0f;
    }
  } else if (key_code == kKeyRight) {
    if (x2_ >= kFieldWidth) {
      x2_ = kFieldWidth;
    } else {
      x1_ += 90.0f;
      x2_ += 90.0f;
    }
  }
}

std::string BallGame::ScoreText() const { return PaddedNumberText(score_) + "分"; }

std::string BallGame::SecondsText() const { return PaddedNumberText(elapsed_seconds_) + "秒"; }

}  // namespace tarnix
