/*
 * Checks BallGame's arithmetic without any window. Each test builds a fresh game, drives it
 * through Key, Start, Tick, Clock and SetBall, and reads positions, score and timing back through
 * the accessors. Positions are in the game's own units: the paddle line sits at kPaddleY and the
 * ball moves 100 sideways per tick. A deciding Tick reports the end in its TickResult. The tests
 * then call PrepareWin and ResetAfterWin, in that order, for a win, or ResetAfterLoss for a loss.
 */
#include "games/ball_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnix {
namespace {

// Key codes as the game reads them; a case below shows that other codes, such as 38, leave the
// paddle alone.
constexpr int kLeft = BallGame::kKeyLeft;
constexpr int kRight = BallGame::kKeyRight;

// Ticks until the game ends (or `limit` ticks), returning how it ended.
BallGame::TickEnd RunUntilEnd(BallGame& game, int limit = 100000) {
  for (int i = 0; i < limit; ++i) {
    const BallGame::TickEnd end = game.Tick().end;
    if (end != BallGame::TickEnd::None) return end;
  }
  return BallGame::TickEnd::None;
}

// A new game has the ball's left at the paddle's midpoint, (1320 + 3000) / 2 = 2160. The score
// starts at -10, so the first hit brings it to 0.
TEST(BallGameTest, RestsOnTheStartPaddleAfterAReset) {
  BallGame game;
  EXPECT_EQ(game.ball_left(), 2160.0f);
  EXPECT_EQ(game.ball_top(), 2385.0f);
  EXPECT_EQ(game.paddle_x1(), 1320.0f);
  EXPECT_EQ(game.paddle_x2(), 3000.0f);
  EXPECT_EQ(game.tick_interval(), 100);
  EXPECT_EQ(game.score(), -10);
  EXPECT_EQ(game.vertical_step(), 0.0);  // no start yet
}

// Key(kRight) before Start shows that Start leaves the paddle where the key put it. The vertical
// step 57.73519 agrees with 100 * tan(0.5236), the sideways step scaled by the slant.
TEST(BallGameTest, StartSetsTheSlantOnly) {
  BallGame game;
  game.Key(kRight);
  game.Start();
  EXPECT_DOUBLE_EQ(game.launch_angle(), 0.5236);
  EXPECT_NEAR(game.vertical_step(), 57.73519, 5e-6);
  EXPECT_EQ(game.paddle_x1(), 1410.0f);  // nothing else moved
  EXPECT_EQ(game.ball_left(), 2160.0f);
  EXPECT_EQ(game.score(), -10);
}

// The ball starts on the paddle line, so the very first tick counts as a hit. The score goes -10 +
// 10 = 0, each paddle end moves 20 inward and the interval drops from 100 to 97. Meanwhile the
// ball moves 100 right and one vertical step up (direction 0).
TEST(BallGameTest, FirstTickFromRestScoresAndSpeedsUp) {
  BallGame game;
  game.Start();
  const BallGame::TickResult tick = game.Tick();
  EXPECT_TRUE(tick.hit);
  EXPECT_EQ(tick.end, BallGame::TickEnd::None);
  EXPECT_EQ(game.score(), 0);
  EXPECT_EQ(game.ScoreText(), " 0分");
  EXPECT_EQ(game.paddle_x1(), 1340.0f);
  EXPECT_EQ(game.paddle_x2(), 2980.0f);
  EXPECT_EQ(game.tick_interval(), 97);
  EXPECT_EQ(game.ball_left(), 2260.0f);
  EXPECT_EQ(game.ball_top(), static_cast<float>(2385.0 - game.vertical_step()));
  EXPECT_EQ(game.vertical_direction(), 0);
}

// With a zero vertical step the ball only moves sideways, 100 a tick from 2160. It reaches 4260 =
// 2160 + 21 * 100 on one side and -40 = 2160 - 22 * 100 on the other before turning.
TEST(BallGameTest, SidesTurnAfterOvershootingByAStep) {
  BallGame game;  // vertical step 0: the ball runs along the paddle line
  float most = game.ball_left();
  float least = game.ball_left();
  for (int i = 0; i < 70; ++i) {
    game.Tick();
    most = std::max(most, game.ball_left());
    least = std::min(least, game.ball_left());
  }
  EXPECT_EQ(most, 4260.0f);
  EXPECT_EQ(least, -40.0f);
  EXPECT_EQ(game.ball_top(), 2385.0f);
}

// After Start the ball rises by the vertical step each tick. The lowest top lies between -step and
// 0, so the turn comes on the first tick that takes the top below zero and not earlier.
TEST(BallGameTest, TopTurnsAfterPassingZero) {
  BallGame game;
  game.Start();
  float least = game.ball_top();
  for (int i = 0; i < 60; ++i) {
    game.Tick();
    least = std::min(least, game.ball_top());
  }
  EXPECT_LT(least, 0.0f);
  EXPECT_GT(least, -game.vertical_step());
  EXPECT_EQ(game.vertical_direction(), 1);
}

// Each press moves the paddle 90, so 15 left presses give 1320 - 1350 = -30: one end may go past
// the edge once. The next press pins x1 at 0 and leaves x2 at 1650. To the right, 18 presses reach
// 4620, and the 19th pins x2 at 4575 without moving x1.
TEST(BallGameTest, PaddleKeysOvershootThenPinOneEnd) {
  struct Case {
    int key;
    int presses;
    float x1;
    float x2;
  };
  const Case cases[] = {
      {kLeft, 15, -30.0f, 1650.0f},
      {kLeft, 16, 0.0f, 1650.0f},
      {kLeft, 17, 0.0f, 1650.0f},
      {kRight, 18, 2940.0f, 4620.0f},
      {kRight, 19, 2940.0f, 4575.0f},
      {38, 5, 1320.0f, 3000.0f},  // up arrow: nothing
  };
  for (const Case& c : cases) {
    BallGame game;
    for (int i = 0; i < c.presses; ++i) game.Key(c.key);
    EXPECT_EQ(game.paddle_x1(), c.x1) << c.key << " x" << c.presses;
    EXPECT_EQ(game.paddle_x2(), c.x2) << c.key << " x" << c.presses;
  }
}

// A negative top makes the next tick turn the ball down, which the ASSERT confirms. A ball
// straddling the paddle line above the paddle then counts as a hit and turns up again.
TEST(BallGameTest, FallingBallIsTurnedUpByThePaddle) {
  BallGame game;
  game.Start();
  game.SetBall(2000.0f, -10.0f);
  game.Tick();
  ASSERT_EQ(game.vertical_direction(), 1);  // falling
  game.SetBall(2000.0f, 2400.0f);           // bottom below the line, top above it
  const BallGame::TickResult tick = game.Tick();
  EXPECT_TRUE(tick.hit);
  EXPECT_EQ(tick.end, BallGame::TickEnd::None);
  EXPECT_EQ(game.vertical_direction(), 0);
}

// Moving the paddle right to 1410 .. 3090 leaves x = 300 beside it, so the falling ball misses.
// Calling Clock before the deciding tick makes the seconds reset in ResetAfterLoss visible.
TEST(BallGameTest, BallPassingBesideThePaddleLosesAndResets) {
  BallGame game;
  game.Start();
  game.Key(kRight);
  game.SetBall(300.0f, -10.0f);
  game.Tick();  // turns down at the top
  game.SetBall(300.0f, 2740.0f);
  game.Clock();
  const BallGame::TickResult tick = game.Tick();
  EXPECT_FALSE(tick.hit);
  ASSERT_EQ(tick.end, BallGame::TickEnd::Loss);
  EXPECT_GT(game.ball_top(), BallGame::kPaddleY);

  game.ResetAfterLoss();
  EXPECT_EQ(game.paddle_x1(), 1320.0f);
  EXPECT_EQ(game.paddle_x2(), 3000.0f);
  EXPECT_EQ(game.ball_left(), 2160.0f);
  EXPECT_EQ(game.ball_top(), 2385.0f);
  EXPECT_EQ(game.tick_interval(), 100);
  EXPECT_EQ(game.score(), -10);
  EXPECT_EQ(game.elapsed_seconds(), 0);
  EXPECT_EQ(game.vertical_direction(), 1);  // directions are never reset
}

// Running to the end with no slant, the score climbs from -10 to 580. The interval falls 3 per
// speed-up, 100 - 30 * 3 = 10. Each speed-up takes 20 off each paddle end: 1320 + 600 = 1920 and
// 3000 - 600 = 2400.
TEST(BallGameTest, WinAtFiveHundredEightyKeepsThePaddle) {
  BallGame game;  // vertical step 0: every pass over the paddle scores
  int speed_ups = 0;
  int interval = game.tick_interval();
  BallGame::TickEnd end = BallGame::TickEnd::None;
  for (int i = 0; i < 100000 && end == BallGame::TickEnd::None; ++i) {
    end = game.Tick().end;
    // Counts the ticks whose interval differs from the one before, which are the speed-ups.
    if (game.tick_interval() != interval) ++speed_ups;
    interval = game.tick_interval();
  }
  ASSERT_EQ(end, BallGame::TickEnd::Win);
  EXPECT_EQ(game.score(), 580);
  EXPECT_EQ(speed_ups, 30);
  EXPECT_EQ(game.tick_interval(), 10);
  const float x1 = game.paddle_x1();
  const float x2 = game.paddle_x2();
  EXPECT_EQ(x1, 1920.0f);
  EXPECT_EQ(x2, 2400.0f);

  // PrepareWin puts the ball back at 2160. ResetAfterWin then keeps the shrunk paddle, rests the
  // ball on its middle and restores interval and score.
  game.PrepareWin();
  EXPECT_EQ(game.ball_left(), 2160.0f);
  game.ResetAfterWin();
  EXPECT_EQ(game.paddle_x1(), x1);
  EXPECT_EQ(game.paddle_x2(), x2);
  EXPECT_EQ(game.ball_left(), (x1 + x2) / 2.0f);
  EXPECT_EQ(game.ball_top(), 2385.0f);
  EXPECT_EQ(game.tick_interval(), 100);
  EXPECT_EQ(game.score(), -10);
}

// Three left presses shift the paddle by 270. The win still shrinks it to at most 480 wide, and
// the ball must be centred on this shifted paddle, not on the start position.
TEST(BallGameTest, WinWithAMovedPaddleRestsOnItsMiddle) {
  BallGame game;
  for (int i = 0; i < 3; ++i) game.Key(kLeft);  // 1050 .. 2730, still under the ball
  ASSERT_EQ(RunUntilEnd(game), BallGame::TickEnd::Win);
  EXPECT_LE(game.paddle_x2() - game.paddle_x1(), 480.0f);
  game.PrepareWin();
  game.ResetAfterWin();
  EXPECT_EQ(game.ball_left(), (game.paddle_x1() + game.paddle_x2()) / 2.0f);
  EXPECT_NE(game.paddle_x1(), 1320.0f);
}

// Seconds count on in an int: 32767 + 1 gives 32768 and its text. ResetAll brings them back to 0.
TEST(BallGameTest, SecondsCountOnPastSixteenBits) {
  BallGame game;
  EXPECT_EQ(game.SecondsText(), " 0秒");
  game.SetElapsedSeconds(32767);
  game.Clock();
  EXPECT_EQ(game.elapsed_seconds(), 32768);
  EXPECT_EQ(game.SecondsText(), " 32768秒");
  game.ResetAll();
  EXPECT_EQ(game.elapsed_seconds(), 0);
}

}  // namespace
}  // namespace tarnix
