// The deviation of a measured lining-ring centre M from the design line, and
// the whole computation behind a ring button.
//
// From the nearest pair record (P1 nearest, P2 second nearest, see
// ring_distances.h) and M:
// - LineAzimuth: azimuth of the chord P1 -> P2 in radians from +X towards
//   +Y, written with 7 digits when it is the single-precision acute angle
//   itself, else with 15; CentreAzimuth: azimuth of M -> P1, 15 digits.
//   Both are written to the ring's hidden boxes and read back.
// - OffsetPairText "h,v": h the distance of M from the line P1P2 by Heron's
//   formula on the millimetre distances d1, d2 and the chord, single
//   precision, rounded half-even to 4 decimals, positive to the right of
//   increasing chainage and negative to the left; v the vertical offset of
//   the record (measured minus design elevation at P1).
// - FootPoint "X,Y": the foot of the perpendicular from M on the line P1P2,
//   4 decimals.
// Where the pair gives no line (no record from this click, equal chainages,
// or P1 and P2 at one point) the offset and foot boxes are emptied.
#pragma once

#include <string>
#include <string_view>

namespace tarnix {

// The texts of one ring's boxes that a click reads and writes.
struct RingBoxes {
  std::string nearest_pair_record;  // hidden
  std::string line_azimuth;         // hidden
  std::string centre_azimuth;       // hidden
  std::string offset_pair;          // shown: "h,v"
  std::string foot_point;           // shown: "X,Y"
};

// The deviation of ring `ring` (1..4) from the record in
// boxes.nearest_pair_record, run statement by statement (skip_on_failure.h).
// Writes the azimuth, offset and foot texts of `boxes`.
void ComputeRingDeviation(std::string_view measured_list, int ring, RingBoxes& boxes);

// One click of ring `ring`: the distance list from scratch, the nearest pair
// record (kept from before when fewer than two design points are read; the
// offset and foot are then emptied) and the deviation.
void RunRingClick(std::string_view design_list, std::string_view measured_list, int ring,
                  RingBoxes& boxes);
// The same with the design list in UTF-16, as the window's box holds it.
void RunRingClick(std::u16string_view design_list, std::string_view measured_list, int ring,
                  RingBoxes& boxes);

}  // namespace tarnix
