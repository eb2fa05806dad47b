/*
 * Checks the rock-paper-scissors rules apart from any window. The free functions DecideRound,
 * RoundOutcomeText and ComputerHand map hands and a random value to results. RockPaperScissors
 * keeps the two win tallies and a seconds counter. Play takes the player's hand and the random
 * value that picks the computer's hand. Tick advances the counter; on the thirtieth tick it judges
 * the tallies, returns a verdict and clears tallies and counter.
 */
#include "games/rock_paper_scissors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// Hand 1 beats 2, 2 beats 3 and 3 beats 1; all nine pairs are checked through the outcome text.
TEST(RockPaperScissorsTest, EveryPairOfHands) {
  // Rows: the player's hand; columns: the computer's (1 rock, 2 scissors, 3 paper).
  const char* const expected[3][3] = {
      {"平局", "你赢了", "你输了"},
      {"你输了", "平局", "你赢了"},
      {"你赢了", "你输了", "平局"},
  };
  for (int p = 1; p <= 3; ++p) {
    for (int c = 1; c <= 3; ++c) {
      EXPECT_STREQ(RoundOutcomeText(DecideRound(p, c)), expected[p - 1][c - 1]) << p << " vs " << c;
    }
  }
}

// ComputerHand splits [0, 1) into thirds: below 1/3 is rock, below 2/3 scissors, the rest paper.
// The float just under each boundary is checked against the boundary itself.
TEST(RockPaperScissorsTest, ComputerHandAtTheThirds) {
  struct Case {
    float r;
    int hand;
  };
  const Case cases[] = {
      {0.0f, 1},
      {std::nextafter(1.0f / 3.0f, 0.0f), 1},
      {1.0f / 3.0f, 2},  // the float third lies just above 1/3
      {std::nextafter(2.0f / 3.0f, 0.0f), 2},
      {2.0f / 3.0f, 3},
      {std::nextafter(1.0f, 0.0f), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputerHand(c.r), c.hand) << c.r;
}

// r = 0.5 picks scissors, so playing scissors draws and neither tally moves.
TEST(RockPaperScissorsTest, DrawCountsForNobody) {
  RockPaperScissors game;
  const auto round = game.Play(2, 0.5f);
  EXPECT_EQ(round.computer_hand, 2);
  EXPECT_EQ(round.outcome, RoundOutcome::Draw);
  EXPECT_EQ(game.player_wins(), 0);
  EXPECT_EQ(game.computer_wins(), 0);
}

// The seconds text runs from 1 to 30, and the 31st tick starts again at 1.
TEST(RockPaperScissorsTest, SecondsCountToThirtyAndStartAgain) {
  RockPaperScissors game;
  std::vector<std::string> texts;
  for (int i = 0; i < 31; ++i) texts.push_back(game.Tick().seconds_text);
  EXPECT_EQ(texts[0], "1  秒");
  EXPECT_EQ(texts[6], "7  秒");
  EXPECT_EQ(texts[29], "30  秒");
  EXPECT_EQ(texts[30], "1  秒");
}

// Against rock, paper wins and scissors loses. So {3, 3, 2} is 2 to 1 for the player, {3, 2} is 1
// to 1 and {2, 2, 3, 1} is 1 to 2. No verdict comes on ticks 1 to 29.
TEST(RockPaperScissorsTest, VerdictOnTheTalliesAtTheThirtiethTick) {
  struct Case {
    std::vector<int> player_hands;  // each played against a computer's rock (r = 0)
    const char* verdict;
  };
  // Paper beats rock, scissors lose to it, rock draws.
  const Case cases[] = {
      {{}, "不分胜负"},
      {{3, 3, 2}, "你很强啊！"},
      {{3, 2}, "不分胜负"},
      {{2, 2, 3, 1}, "你输给电脑了"},
  };
  for (const Case& c : cases) {
    RockPaperScissors game;
    for (int hand : c.player_hands) game.Play(hand, 0.0f);
    for (int i = 1; i < 30; ++i) EXPECT_TRUE(game.Tick().verdict.empty()) << i;
    EXPECT_EQ(game.Tick().verdict, c.verdict);
    EXPECT_EQ(game.verdict_seconds(), 0);
    EXPECT_EQ(game.player_wins(), 0);
    EXPECT_EQ(game.computer_wins(), 0);
  }
}

// After the verdict's reset, a paper win shows a tally of 1 and the computer's text shows 0.
TEST(RockPaperScissorsTest, TalliesCountAgainFromOneAfterAVerdict) {
  RockPaperScissors game;
  game.Play(3, 0.0f);
  game.Play(3, 0.0f);
  game.Play(2, 0.0f);
  EXPECT_EQ(game.PlayerTallyText(), "你胜利2次");
  EXPECT_EQ(game.ComputerTallyText(), "电脑胜利1次");
  for (int i = 0; i < 30; ++i) game.Tick();
  game.Play(3, 0.0f);
  EXPECT_EQ(game.PlayerTallyText(), "你胜利1次");
  EXPECT_EQ(game.ComputerTallyText(), "电脑胜利0次");
}

}  // namespace
}  // namespace tarnix
