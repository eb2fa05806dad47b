// Shared types of the symmetric transition curve (clothoid - circle -
// clothoid): the panel's input texts, the texts of the results table, the
// turn direction and the three pi literals of the route computations.
//
// Contract:
// - Lengths, chainages and coordinates in metres; angles typed in decimal
//   degrees; azimuths run from +X towards +Y, so a right turn makes them grow.
// - Lateral offsets are positive to the right of the direction of increasing
//   chainage, negative to the left, 0 for none, on both turns.
// - Every value that the computations carry from one step to the next
//   through a results box travels as the box's text (written with
//   PlainNumberText, read back with LenientParse or StrictParse), exactly as
//   the window does; the structures below therefore hold texts.
#pragma once

#include <string>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

// The three literals of pi used by the route computations. None of them is
// the exact value, and surveyors' listings depend on every one of them.
// Deflection angle in the tangent length, curve length and external distance.
inline constexpr double kPiDeflection = 3.14159265358;
// Every azimuth of the transition curve.
inline constexpr double kPiAzimuth = 3.14159265458;
// The inward circular offset of the full-line listing and of the right-turn
// point: the program's pi, as the straight line has it.
inline constexpr double kPiInward = kPi;

enum class Turn { Left, Right };

// s: +1 for a right turn, -1 for a left turn.
inline double TurnSign(Turn turn) { return turn == Turn::Right ? 1.0 : -1.0; }

// The texts of the panel's input boxes, read once per click.
struct TransitionCurveInput {
  std::string zh_chainage = "7058.142";    // Text16, chainage of ZH
  std::string tangent_azimuth = "216";     // Text15, entry tangent, degrees
  std::string deflection = "21";           // Text32, deflection angle, degrees
  std::string zh_x = "12";                 // Text13
  std::string zh_y = "24";                 // Text14
  std::string transition_length = "34";    // Text17, lo
  std::string radius = "444";              // Text18, R
  std::string offset_angle = "90";         // Text19, angle between chord and offset
  std::string first_offset = "0.045";      // Text34, e1
  std::string circular_offset = "0.045";   // Text30, e2
  std::string second_offset = "0.045";     // Text35, e3
  std::string spacing = "1";               // Text21, listing interval
  std::string query_chainage = "0";        // Text22, K
};

// The texts of the results table that later steps read back.
struct TransitionCurveElementTexts {
  std::string tangent_length = "0";     // Text1, T
  std::string curve_length = "0";       // Text2, L
  std::string external_distance = "0";  // Text7, E0
  std::string hy_chainage = "0";        // Text4
  std::string yh_chainage = "0";        // Text5
  std::string hz_chainage = "0";        // Text6
};

// A lateral offset box: its branch is chosen by the sign of the text read
// leniently, its size is the text read strictly (the two reads agree whenever
// the strict one succeeds).
struct LateralOffset {
  double sign_value = 0;  // LenientParse of the box
  double value = 0;       // StrictParse of the box
};

// An offset box read both ways: leniently first, then strictly, so that a
// box that holds no number throws ConversionError.
inline LateralOffset ReadLateralOffset(const std::string& text) {
  LateralOffset e;
  e.sign_value = LenientParse(text);
  e.value = StrictParse(text);
  return e;
}

}  // namespace tarnix
