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

// Calls add(row) for each design point read, in list order, with the
// distances of ring `ring` (1..4); a line that cannot be read ends the list.
// A click needs no list text: it hands each row straight to the nearest pair
// search. The design list may also be given in UTF-16, as a window's text
// box holds it, so that a list of a million lines is read where it stands.
template <class Add>
void ForEachRingDistance(std::string_view design_list, std::string_view measured_list, int ring,
                         Add&& add);
template <class Add>
void ForEachRingDistance(std::u16string_view design_list, std::string_view measured_list, int ring,
                         Add&& add);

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
  // The record of the lines added so far; nothing with fewer than two.
  std::optional<std::string> Record() const;

 private:
  struct Point {
    RingDistanceRow row;
    std::size_t line = 0;
    float listed_distance = 0;  // the distance as the list text gives it
  };
  std::size_t lines_ = 0;
  Point nearest_;
  Point second_;
};

// ---- Implementation --------------------------------------------------------

namespace ring_distances_detail {

struct RingCentre {
  double x = 0;
  double y = 0;
  float z = 0;
};

// Reads ring `ring`'s centre from the measured list, and one design line
// against the centre; false when the line is missing or not four usable
// values.
bool Succeeds(RingCentre& centre, std::string_view measured_list, int ring);
bool Succeeds(RingDistanceRow& row, std::string_view line, const RingCentre& centre);

template <class Add>
void ForEachDesignLine(std::string_view design_list, std::string_view measured_list, int ring,
                       Add& add) {
  RingCentre centre;
  if (!Succeeds(centre, measured_list, ring)) return;
  std::size_t from = 0;
  while (from < design_list.size()) {
    std::size_t end = design_list.find("\r\n", from);
    if (end == std::string_view::npos) end = design_list.size();  // last line without CR LF
    RingDistanceRow row;
    if (!Succeeds(row, design_list.substr(from, end - from), centre)) return;
    add(row);
    from = end + 2;
  }
}

// The UTF-16 list is read line by line through a narrow copy of the line: a
// character beyond ASCII is never part of a number or of the white space
// around one, so it stands in as a character that no number holds either.
template <class Add>
void ForEachDesignLine(std::u16string_view design_list, std::string_view measured_list, int ring,
                       Add& add) {
  RingCentre centre;
  if (!Succeeds(centre, measured_list, ring)) return;
  std::string line;
  std::size_t from = 0;
  while (from < design_list.size()) {
    std::size_t end = design_list.find(u"\r\n", from);
    if (end == std::u16string_view::npos) end = design_list.size();  // last line without CR LF
    const std::size_t length = end - from;
    if (line.size() < length) line.resize(length);
    const char16_t* const chars = design_list.data() + from;
    for (std::size_t i = 0; i < length; ++i) {
      line[i] = chars[i] < 0x80 ? static_cast<char>(chars[i]) : '\x01';
    }
    RingDistanceRow row;
    if (!Succeeds(row, std::string_view(line.data(), length), centre)) return;
    add(row);
    from = end + 2;
  }
}

}  // namespace ring_distances_detail

template <class Add>
void ForEachRingDistance(std::string_view design_list, std::string_view measured_list, int ring,
                         Add&& add) {
  ring_distances_detail::ForEachDesignLine(design_list, measured_list, ring, add);
}

template <class Add>
void ForEachRingDistance(std::u16string_view design_list, std::string_view measured_list, int ring,
                         Add&& add) {
  ring_distances_detail::ForEachDesignLine(design_list, measured_list, ring, add);
}

}  // namespace tarnix
