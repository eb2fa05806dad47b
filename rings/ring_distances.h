// The first two steps of a ring click: the distances from a measured ring
// centre to every design point, and the record of the two nearest points.
//
// Texts (lines separated by CR LF, fields by ","):
// - Design point list: chainage, X, Y, Z per line. Chainage is rounded
//   half-even to 2 decimals and kept in single precision, X and Y to 3
//   decimals in double, Z is kept in single precision unrounded. Every line
//   ended by CR LF is read, and so is a non-empty text after the last CR LF
//   (users paste a listing and leave its last line end off). Reading stops at
//   the first line that is empty or not four numbers; the lines before it
//   count.
// - Measured ring list: ring number, X, Y, Z per line; ring k (1..4) takes
//   line k - 1. X and Y are rounded to 3 decimals, Z to 3 decimals and single
//   precision. A missing or bad line gives no distances at all.
// - Ring distance list: chainage, X, Y, D, dZ per design point read, each
//   line ended by CR LF, D the horizontal distance and dZ the measured minus
//   design elevation, both to 3 decimals in single precision.
// - Nearest pair record: "ch1,X1,Y1,d1,dZ1" CR LF "ch2,X2,Y2,d2" for the
//   nearest design point P1 and the second nearest P2, with dZ1 the dZ of P1
//   (the vertical offset of the ring). A point from the second or a later
//   list line carries a line feed before its chainage, as the list text cut
//   at CR would give it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

// One line of a ring distance list, as the values its fields are written
// from.
struct RingDistanceRow {
  float chainage = 0;
  double x = 0;
  double y = 0;
  float distance = 0;
  float dz = 0;
};

// Distances of ring `ring` (1..4) to the design points. The list starts
// empty at every call; a line that cannot be read ends it.
std::vector<RingDistanceRow> ComputeRingDistances(std::string_view design_list,
                                                  std::string_view measured_list, int ring);

// The text of a ring distance list.
std::string RingDistanceListText(const std::vector<RingDistanceRow>& rows);

// The nearest pair record of a distance list, compared by the distances as
// the list's 7-digit texts give them; nothing with fewer than two lines.
// Ties: between lines 0 and 1 an equal distance makes line 1 the nearest;
// from line 2 on a distance must be strictly smaller to move up.
std::optional<std::string> FindNearestPair(const std::vector<RingDistanceRow>& rows);

}  // namespace tarnix
