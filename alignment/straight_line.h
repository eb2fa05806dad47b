// The straight line of the route: the full-line listing and the point at one
// chainage.
//
// Contract:
// - Inputs are the straight-line panel's box texts; each computation reads
//   them its own way (leniently, where an empty box counts as 0, or strictly,
//   where it is a ConversionError), as noted at each function.
// - Metres for chainages, coordinates and lengths. The azimuth is in decimal
//   degrees from +X towards +Y and becomes radians as degrees * 3.1415926 / 180
//   in that order (that value of pi, not a closer one), so a step of d metres
//   moves a point by d*cos in X and d*sin in Y.
// - Coordinates are rounded half-even to 4 decimals and written with
//   PlainNumberText; chainages of the listing are 32-bit whole numbers.
// - Errors are the number errors of core/numbers.h plus LoopRefusedError
//   (core/counting_loop.h) for a spacing that would not let the listing end.
#pragma once

#include <cstddef>
#include <string>

namespace tarnix {

// The panel's boxes.
struct StraightLineInput {
  std::string start_chainage = "7018";  // Text9, A
  std::string start_x = "277456";       // Text10, X0
  std::string start_y = "497345";       // Text11, Y0
  std::string start_azimuth = "212";    // Text12, decimal degrees
  std::string line_length = "45";       // Text46, L
  std::string spacing = "1";            // Text45
  std::string query_chainage = "7044";  // Text47, P
};

// Full-line listing. A double counter i runs from 1 to floor(L) by the
// spacing; the record of i lies i - frac(A) metres from the start point, at
// chainage floor(A) + i (rounded half-even to a whole number when the spacing
// is not whole). The start point itself is not listed.
// Record: chainage "," X "," Y CR LF; every record ends with CR LF.
//
// Reads: L strictly (its whole part), the spacing strictly when the loop
// begins, A strictly for its whole part and leniently for its fraction (at the
// first record), X0, Y0 and the azimuth leniently.
//
// Appends the records to `out` and returns how many it appended. On an error
// it throws; the records appended before the failing one stay in `out`:
// - ConversionError of L or the spacing, LoopRefusedError for a spacing that
//   could not end the loop, ConversionError of A: nothing appended;
// - OverflowError of a chainage beyond the 32-bit range: the records before
//   it stay.
std::size_t AppendStraightLineListing(const StraightLineInput& input, std::string& out);

// Shown when the query chainage lies outside the line.
inline constexpr const char* kStraightChainageOutOfRangeMessage = "亲！里程超限了";

// True when A <= P <= A + L (both ends included), all read leniently.
bool StraightChainageInRange(const StraightLineInput& input);

// The point at the query chainage P, as CoordinatePairText "X,Y" (no line
// end). The azimuth is read strictly (ConversionError when it is no number);
// A, P, X0 and Y0 leniently. The offsets (P - A) * cos and (P - A) * sin pass
// through their 15-digit text before they are added to the start point.
std::string StraightPointAtChainage(const StraightLineInput& input);

}  // namespace tarnix
