// Rock-paper-scissors against the computer: the rounds, the tallies of the
// current 30-second verdict period and the verdict itself.
//
// A hand is a whole number: 1 rock, 2 scissors, 3 paper; each hand beats the
// next one round the circle (rock beats scissors, scissors beat paper, paper
// beats rock). The tallies and the period's seconds belong to the game for
// the whole run; nothing here resets them except the verdict.
#pragma once

#include <string>

namespace tarnix {

enum class RoundOutcome { Draw, PlayerWins, ComputerWins };

// The computer's hand for a random value r in [0, 1): floor(r x 3) + 1,
// computed exactly (a value just below 1/3 or 2/3 stays in the lower hand).
int ComputerHand(float r);

// The outcome for the player's hand against the computer's (both 1 to 3).
RoundOutcome DecideRound(int player_hand, int computer_hand);

// The outcome as the window shows it: "平局", "你赢了", "你输了".
const char* RoundOutcomeText(RoundOutcome outcome);

class RockPaperScissors {
 public:
  // Ticks in one verdict period.
  static constexpr int kPeriodSeconds = 30;

  struct Round {
    int computer_hand = 0;
    RoundOutcome outcome = RoundOutcome::Draw;
  };

  // Plays the player's hand against the computer's hand drawn from r and
  // counts the win.
  Round Play(int player_hand, float r);

  // One tick of the clock: the period's seconds text and, at the 30th tick,
  // the verdict on the two tallies, after which the seconds and both tallies
  // start again from 0.
  struct TickResult {
    std::string seconds_text;  // "7  秒"
    std::string verdict;       // empty unless the period ended
  };
  TickResult Tick();

  // "你胜利N次" and "电脑胜利N次" with the current tallies.
  std::string PlayerTallyText() const;
  std::string ComputerTallyText() const;

  int player_wins() const { return player_wins_; }
  int computer_wins() const { return computer_wins_; }
  int verdict_seconds() const { return verdict_seconds_; }

 private:
  int player_wins_ = 0;
  int computer_wins_ = 0;
  int verdict_seconds_ = 0;
};

}  // namespace tarnix
