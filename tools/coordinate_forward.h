// The forward problem: the point reached from a known point along an azimuth
// and a distance, as the coordinate window computes it.
//
// Contract:
// - The azimuth arrives as decimal degrees in the window's scratch box (the
//   DmsToDecimal text of its three angle boxes) and is read back strictly;
//   the distance is read strictly; the known point's coordinates leniently.
// - Radians are a * 3.1415926 / 180, multiplying first. The steps s*cos r and
//   s*sin r each pass through their 15-digit text before they are added to
//   the known point; the sums are rounded half-even to 4 decimals.
// - A negative distance gives the point in the opposite direction.
// - Errors are those of core/numbers.h; a value beyond the double range is
//   an ArithmeticError, never "inf" or "nan".
#pragma once

#include <string>
#include <string_view>

namespace tarnix {

// The azimuth in radians and the distance of one forward computation.
struct ForwardLeg {
  double radians;
  double distance;
};

// Reads the azimuth's decimal degrees, then the distance, both strictly.
ForwardLeg ReadForwardLeg(std::string_view azimuth_degrees, std::string_view distance);

// The computed X from the known X, and the computed Y from the known Y.
std::string ForwardXText(std::string_view known_x, const ForwardLeg& leg);
std::string ForwardYText(std::string_view known_y, const ForwardLeg& leg);

}  // namespace tarnix
