#include "rings/ring_distances.h"

#include <cmath>

#include "core/numbers.h"
#include "rings/quick_round_trip.h"
#include "rings/skip_on_failure.h"

namespace tarnix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The first four comma-separated fields of a line; MissingFieldError when
// it has fewer. Fields after the fourth are ignored.
struct FourFields {
  std::string_view field[4];
};

FourFields FirstFourFields(std::string_view line) {
  FourFields out;
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) throw MissingFieldError();
    out.field[i] = line.substr(from, comma - from);
    from = comma + 1;
  }
  const std::size_t comma = line.find(',', from);
  out.field[3] = line.substr(from, comma == std::string_view::npos ? std::string_view::npos
                                                                    : comma - from);
  return out;
}

// Piece `index` of a text cut at every CR LF; MissingFieldError when the
// text has fewer pieces.
std::string_view PieceAt(std::string_view text, int index) {
  std::size_t from = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t end = text.find(kLineEnd, from);
    if (end == std::string_view::npos) throw MissingFieldError();
    from = end + kLineEnd.size();
  }
  const std::size_t end = text.find(kLineEnd, from);
  return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

}  // namespace

namespace ring_distances_detail {

RingCentre ReadRingCentre(std::string_view measured_list, int ring) {
  const FourFields f = FirstFourFields(PieceAt(measured_list, ring - 1));
  RingCentre centre;
  centre.x = RoundHalfEven(StrictParse(f.field[1]), 3);
  centre.y = RoundHalfEven(StrictParse(f.field[2]), 3);
  centre.z = CheckedSingle(RoundHalfEven(StrictParse(f.field[3]), 3));
  return centre;
}

RingDistanceRow DistanceRow(std::string_view line, const RingCentre& centre) {
  const FourFields f = FirstFourFields(line);
  RingDistanceRow row;
  row.chainage = CheckedSingle(RoundHalfEven(StrictParse(f.field[0]), 2));
  row.x = RoundHalfEven(StrictParse(f.field[1]), 3);
  row.y = RoundHalfEven(StrictParse(f.field[2]), 3);
  const float design_z = CheckedSingle(StrictParse(f.field[3]));
  // The coordinate differences keep the 15 digits of their texts.
  const double dx = QuickTextRoundTrip(Finite(centre.x - row.x));
  const double dy = QuickTextRoundTrip(Finite(centre.y - row.y));
  row.distance = CheckedSingle(RoundHalfEven(std::sqrt(Finite(dx * dx + dy * dy)), 3));
  const float dz = centre.z - design_z;  // single-precision difference
  row.dz = CheckedSingle(RoundHalfEven(CheckedSingle(dz), 3));
  return row;
}

bool Succeeds(RingCentre& centre, std::string_view measured_list, int ring) {
  return RunStatement([&] { centre = ReadRingCentre(measured_list, ring); });
}

bool Succeeds(RingDistanceRow& row, std::string_view line, const RingCentre& centre) {
  return RunStatement([&] { row = DistanceRow(line, centre); });
}


}  // namespace ring_distances_detail

namespace {

// The distance as the list's text gives it back.
float ListedValue(float value) { return QuickTextRoundTrip(value); }

// Fields 0 to 2 of list line `line`, with the line feed that stands before
// every line but the first when the list is cut at CR.
void AppendPoint(std::string& out, const RingDistanceRow& row, std::size_t line) {
  if (line > 0) out += '\n';
  AppendPlainNumberText(out, row.chainage);
  out += ',';
  AppendPlainNumberText(out, row.x);
  out += ',';
  AppendPlainNumberText(out, row.y);
}

}  // namespace


std::vector<RingDistanceRow> ComputeRingDistances(std::string_view design_list,
                                                  std::string_view measured_list, int ring) {
  std::vector<RingDistanceRow> rows;
  ForEachRingDistance(design_list, measured_list, ring,
                      [&rows](const RingDistanceRow& row) { rows.push_back(row); });
  return rows;
}

std::string RingDistanceListText(const std::vector<RingDistanceRow>& rows) {
  std::string text;
  text.reserve(rows.size() * 48);
  for (const RingDistanceRow& row : rows) {
    AppendPlainNumberText(text, row.chainage);
    text += ',';
    AppendPlainNumberText(text, row.x);
    text += ',';
    AppendPlainNumberText(text, row.y);
    text += ',';
    AppendPlainNumberText(text, row.distance);
    text += ',';
    AppendPlainNumberText(text, row.dz);
    text += kLineEnd;
  }
  return text;
}

std::optional<std::string> FindNearestPair(const std::vector<RingDistanceRow>& rows) {
  NearestPairSearch search;
  for (const RingDistanceRow& row : rows) search.Add(row);
  return search.Record();
}

void NearestPairSearch::Add(const RingDistanceRow& row) {
  // The listed value never falls as the distance grows, so a line no nearer
  // than the second nearest cannot move up; most lines end here.
  if (lines_ >= 2 && row.distance >= second_.row.distance) {
    ++lines_;
    return;
  }
  const Point point{row, lines_, ListedValue(row.distance)};
  ++lines_;
  if (point.line == 0) {
    nearest_ = point;
  } else if (point.line == 1) {
    // An equal distance makes line 1 the nearest.
    if (point.listed_distance > nearest_.listed_distance) {
      second_ = point;
    } else {
      second_ = nearest_;
      nearest_ = point;
    }
  } else if (point.listed_distance < nearest_.listed_distance) {
    second_ = nearest_;
    nearest_ = point;
  } else if (point.listed_distance < second_.listed_distance) {
    second_ = point;
  }
}

std::optional<std::string> NearestPairSearch::Record() const {
  if (lines_ < 2) return std::nullopt;
  std::string record;
  AppendPoint(record, nearest_.row, nearest_.line);
  record += ',';
  AppendPlainNumberText(record, nearest_.listed_distance);
  record += ',';
  AppendPlainNumberText(record, ListedValue(nearest_.row.dz));
  record += kLineEnd;
  AppendPoint(record, second_.row, second_.line);
  record += ',';
  AppendPlainNumberText(record, second_.listed_distance);
  return record;
}

}  // namespace tarnix
