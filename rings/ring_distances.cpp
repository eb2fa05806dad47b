#include "rings/ring_distances.h"

#include <cmath>

#include "core/numbers.h"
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

struct RingCentre {
  double x = 0;
  double y = 0;
  float z = 0;
};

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
  const double dx = TextRoundTrip(Finite(centre.x - row.x));
  const double dy = TextRoundTrip(Finite(centre.y - row.y));
  row.distance = CheckedSingle(RoundHalfEven(std::sqrt(Finite(dx * dx + dy * dy)), 3));
  const float dz = centre.z - design_z;  // single-precision difference
  row.dz = CheckedSingle(RoundHalfEven(CheckedSingle(dz), 3));
  return row;
}

// The distance as the list's text gives it back.
float ListedValue(float value) { return TextRoundTrip(value); }

void AppendPoint(std::string& out, const std::vector<RingDistanceRow>& rows, std::size_t i) {
  if (i > 0) out += '\n';
  AppendPlainNumberText(out, rows[i].chainage);
  out += ',';
  AppendPlainNumberText(out, rows[i].x);
  out += ',';
  AppendPlainNumberText(out, rows[i].y);
}

}  // namespace


std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find(separator, from);
    if (end == std::string_view::npos) break;
    parts.push_back(text.substr(from, end - from));
    from = end + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

std::vector<RingDistanceRow> ComputeRingDistances(std::string_view design_list,
                                                  std::string_view measured_list, int ring) {
  std::vector<RingDistanceRow> rows;
  RingCentre centre;
  if (!RunStatement([&] { centre = ReadRingCentre(measured_list, ring); })) return rows;
  std::size_t from = 0;
  while (from < design_list.size()) {
    std::size_t end = design_list.find(kLineEnd, from);
    if (end == std::string_view::npos) end = design_list.size();  // last line without CR LF
    const std::string_view line = design_list.substr(from, end - from);
    if (!RunStatement([&] { rows.push_back(DistanceRow(line, centre)); })) break;
    from = end + kLineEnd.size();
  }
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
  if (rows.size() < 2) return std::nullopt;
  std::size_t nearest = 0;
  std::size_t second = 1;
  float d1 = ListedValue(rows[0].distance);
  float d2 = ListedValue(rows[1].distance);
  if (!(d2 > d1)) {
    std::swap(d1, d2);
    std::swap(nearest, second);
  }
  for (std::size_t j = 2; j < rows.size(); ++j) {
    const float d = ListedValue(rows[j].distance);
    if (d < d1) {
      d2 = d1;
      second = nearest;
      d1 = d;
      nearest = j;
    } else if (d < d2) {
      d2 = d;
      second = j;
    }
  }
  std::string record;
  AppendPoint(record, rows, nearest);
  record += ',';
  AppendPlainNumberText(record, d1);
  record += ',';
  AppendPlainNumberText(record, ListedValue(rows[nearest].dz));
  record += kLineEnd;
  AppendPoint(record, rows, second);
  record += ',';
  AppendPlainNumberText(record, d2);
  return record;
}

}  // namespace tarnix
