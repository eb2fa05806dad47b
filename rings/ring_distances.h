// The first two steps of a ring click: the distances from a measured ring
// centre to every design point, and the record of the two nearest points.
//
// Texts (lines separated by CR LF, fields by "," or the full-width "，"; numbers
// may be typed in full-width forms too, with blanks, ASCII or full-width,
// around them):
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
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rings/list_text.h"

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

// Calls add(row) for each design point read, in list order, with the
// distances of ring `ring` (1..4); a line that cannot be read ends the list.
// The design list may also be given in UTF-16, as a window's text box holds
// it, so that a list of a million lines is read where it stands.
template <class Add>
void ForEachRingDistance(std::string_view design_list, std::string_view measured_list, int ring,
                         Add&& add);
template <class Add>
void ForEachRingDistance(std::u16string_view design_list, std::string_view measured_list, int ring,
                         Add&& add);

// The nearest pair record of ring `ring` straight from the design list, as a
// click needs it: the record FindNearestPair gives for the ring's distance
// list, without the list. Lines that lie clearly farther out than the second
// nearest point found so far are read and checked like every other line but
// get no exact distance (see NearestPairSearch::FarSquared).
std::optional<std::string> NearestPairRecord(std::string_view design_list,
                                             std::string_view measured_list, int ring);
std::optional<std::string> NearestPairRecord(std::u16string_view design_list,
                                             std::string_view measured_list, int ring);

// The distance list of ring `ring`, started empty at every call.
std::vector<RingDistanceRow> ComputeRingDistances(std::string_view design_list,
                                                  std::string_view measured_list, int ring);

// The text of a ring distance list.
std::string RingDistanceListText(const std::vector<RingDistanceRow>& rows);

// The nearest pair record of a distance list, compared by the distances as
// the list's 7-digit texts give them; nothing with fewer than two lines.
// Ties: between lines 0 and 1 an equal distance makes line 1 the nearest;
// from line 2 on a distance must be strictly smaller to move up.
std::optional<std::string> FindNearestPair(const std::vector<RingDistanceRow>& rows);

// The nearest pair search fed one list line at a time.
class NearestPairSearch {
 public:
  void Add(const RingDistanceRow& row);
  // Counts a line whose distance is known to be no smaller than the second
  // nearest's, without its distance.
  void AddFartherLine() { ++lines_; }
  // The record of the lines added so far; nothing with fewer than two.
  std::optional<std::string> Record() const;

  // A squared horizontal distance, taken straight from a point's coordinate
  // differences, beyond which the point's listed distance cannot come below
  // the second nearest's: such a point cannot enter the pair. Infinite until
  // two lines are in.
  double FarSquared() const { return far_squared_; }

 private:
  struct Point {
    RingDistanceRow row;
    std::size_t line = 0;
    // The distance as the list text gives it, worked out when a comparison
    // first needs it.
    float listed_distance = 0;
    bool listed = false;
  };
  // Whether a's listed distance is below b's.
  static bool ListedBelow(Point& a, Point& b);
  std::size_t lines_ = 0;
  Point nearest_;
  Point second_;
  double far_squared_ = std::numeric_limits<double>::infinity();
};

// ---- Implementation --------------------------------------------------------

namespace ring_distances_detail {

struct RingCentre {
  double x = 0;
  double y = 0;
  float z = 0;
};

// A design line read against a ring centre. A point farther out than
// `far_squared` (see NearestPairSearch::FarSquared; infinite to measure every
// point) is read and checked in full but not measured: `far` is then set and
// the row's distance is left at 0.
struct DesignPoint {
  RingDistanceRow row;
  bool far = false;
};

// Ring `ring`'s centre read from the measured list, and one design line
// read against the centre; nothing when the line is missing or not four
// usable values.
std::optional<RingCentre> ReadRingCentre(std::string_view measured_list, int ring);
std::optional<DesignPoint> ReadDesignPoint(std::string_view line, const RingCentre& centre,
                                           double far_squared);

// The horizontal distance of a design point from a ring centre, as the
// distance list gives it, from the plain coordinate differences dx and dy:
// the differences through their 15-digit texts, the root of their squares
// rounded half-even to 3 decimals, in single precision; the number errors
// of those steps. ListedDistanceInFull takes every step; ListedDistance
// gives the same value, taking the text round trips only where they can
// change it.
float ListedDistance(double dx, double dy);
float ListedDistanceInFull(double dx, double dy);

// Whether distance a is listed below distance b, decided without their
// listed values where the two lie too far apart for their 7-digit texts to
// meet; false where it cannot be decided so.
bool ListedClearlyBelow(float a, float b);

// Calls visit(point) for each design line read against ring `ring`'s
// centre, in list order, until a line cannot be read; nothing when the
// centre cannot be read. Each line is read with the bound far_squared()
// gives at that moment (see ReadDesignPoint).
template <class DesignText, class FarSquared, class Visit>
void ForEachDesignPoint(DesignText design_list, std::string_view measured_list, int ring,
                        FarSquared&& far_squared, Visit&& visit) {
  const std::optional<RingCentre> centre = ReadRingCentre(measured_list, ring);
  if (!centre) return;
  ForEachListLine(design_list, [&](std::string_view line) {
    const std::optional<DesignPoint> point = ReadDesignPoint(line, *centre, far_squared());
    if (!point) return false;
    visit(*point);
    return true;
  });
}

// Every design line measured in full, handed on as a row.
template <class DesignText, class Add>
void ForEachMeasuredPoint(DesignText design_list, std::string_view measured_list, int ring,
                          Add& add) {
  ForEachDesignPoint(
      design_list, measured_list, ring, [] { return std::numeric_limits<double>::infinity(); },
      [&add](const DesignPoint& point) { add(point.row); });
}

}  // namespace ring_distances_detail

template <class Add>
void ForEachRingDistance(std::string_view design_list, std::string_view measured_list, int ring,
                         Add&& add) {
  ring_distances_detail::ForEachMeasuredPoint(design_list, measured_list, ring, add);
}

template <class Add>
void ForEachRingDistance(std::u16string_view design_list, std::string_view measured_list, int ring,
                         Add&& add) {
  ring_distances_detail::ForEachMeasuredPoint(design_list, measured_list, ring, add);
}

}  // namespace tarnix
