#include "games/rock_paper_scissors.h"

#include <cmath>

#include "core/numbers.h"

namespace tarnix {

int ComputerHand(float r) {
  // r x 3 is exact in double (a float has 24 bits); a float product could
  // round a value just below a third boundary up onto it.
  return static_cast<int>(std::floor(static_cast<double>(r) * 3.0)) + 1;
}

RoundOutcome DecideRound(int player_hand, int computer_hand) {
  if (player_hand == computer_hand) return RoundOutcome::Draw;
  // The hand that the player's hand beats is the next one round the circle.
  const int beaten = player_hand % 3 + 1;
  return computer_hand == beaten ? RoundOutcome::PlayerWins : RoundOutcome::ComputerWins;
}

const char* RoundOutcomeText(RoundOutcome outcome) {
  switch (outcome) {
    case RoundOutcome::Draw: return "平局";
    case RoundOutcome::PlayerWins: return "你赢了";
    case RoundOutcome::ComputerWins: return "你输了";
  }
  return "";
}

RockPaperScissors::Round RockPaperScissors::Play(int player_hand, float r) {
  Round round;
  round.computer_hand = ComputerHand(r);
  round.outcome = DecideRound(player_hand, round.computer_hand);
  if (round.outcome == RoundOutcome::PlayerWins) ++player_wins_;
  if (round.outcome == RoundOutcome::ComputerWins) ++computer_wins_;
  return round;
}

RockPaperScissors::TickResult RockPaperScissors::Tick() {
  TickResult result;
  ++verdict_seconds_;
  result.seconds_text = WholeNumberText(verdict_seconds_) + "  秒";
  if (verdict_seconds_ == kPeriodSeconds) {
    if (player_wins_ > computer_wins_) {
      result.verdict = "你很强啊！";
    } else if (player_wins_ == computer_wins_) {
      result.verdict = "不分胜负";
    } else {
      result.verdict = "你输给电脑了";
    }
    verdict_seconds_ = 0;
    player_wins_ = 0;
    computer_wins_ = 0;
  }
  return result;
}

std::string RockPaperScissors::PlayerTallyText() const {
  return "你胜利" + WholeNumberText(player_wins_) + "次";
}

std::string RockPaperScissors::ComputerTallyText() const {
  return "电脑胜利" + WholeNumberText(computer_wins_) + "次";
}

}  // namespace tarnix
