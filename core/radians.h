// Degrees and radians as the program's computations convert them.
//
// Contract:
// - kPi, 3.1415926, is the program's pi: the straight line, the angle units,
//   the coordinate tools and the inward offset of the transition curve use
//   it. Results and listings depend on its eight digits, so it is not the
//   closer value of the standard library.
// - DegreesToRadians is (degrees * pi) / 180: the product first, rounded to
//   a double, then the quotient. degrees * (pi / 180) differs from it in the
//   last bit for many angles, so the order is part of every result.
//   RadiansToDegrees is (radians * 180) / pi in the same way.
// - pi is a parameter because the transition curve's azimuths and deflection
//   have literals of their own (alignment/transition_curve.h).
#pragma once

namespace tarnix {

inline constexpr double kPi = 3.1415926;

constexpr double DegreesToRadians(double degrees, double pi = kPi) { return (degrees * pi) / 180; }

constexpr double RadiansToDegrees(double radians, double pi = kPi) { return (radians * 180) / pi; }

}  // namespace tarnix
