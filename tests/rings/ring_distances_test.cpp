// Ring distance lists and nearest pair records: design and measured texts
// in, list and record texts out.
#include "rings/ring_distances.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"

namespace tarnix {
namespace {

const std::string kFourPoints =
    "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,11\r\n103,3,0,11.5\r\n";
const std::string kFourRows =
    "100,0,0,1.3,1.2\r\n101,1,0,0.539,0.7\r\n102,2,0,0.943,0.2\r\n103,3,0,1.868,-0.3\r\n";
const std::string kCentre = "1,1.2,0.5,11.2";

std::string List(const std::string& design, const std::string& measured = kCentre, int ring = 1) {
  return RingDistanceListText(ComputeRingDistances(design, measured, ring));
}

TEST(RingDistances, DesignListLines) {
  struct Case {
    const char* name;
    std::string design;
    std::string expected;
  };
  const Case cases[] = {
      {"every line ended", kFourPoints, kFourRows},
      {"last line without its line end is read",
       "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,11\r\n103,3,0,11.5", kFourRows},
      {"a second line end at the end", kFourPoints + "\r\n", kFourRows},
      {"one line without a line end", "100,0,0,10", "100,0,0,1.3,1.2\r\n"},
      {"empty", "", ""},
      {"LF alone is no line end", "100,0,0,10\n101,1,0,10.5\n", ""},
      {"CR alone is no line end", "100,0,0,10\r101,1,0,10.5\r", ""},
      {"empty line stops the list",
       "100,0,0,10\r\n101,1,0,10.5\r\n\r\n102,2,0,11\r\n103,3,0,11.5\r\n",
       "100,0,0,1.3,1.2\r\n101,1,0,0.539,0.7\r\n"},
      {"short line stops the list", "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0\r\n103,3,0,11.5\r\n",
       "100,0,0,1.3,1.2\r\n101,1,0,0.539,0.7\r\n"},
      {"letters stop the list", "100,0,0,10\r\n101,1,0,10.5\r\n102,2,x,11\r\n",
       "100,0,0,1.3,1.2\r\n101,1,0,0.539,0.7\r\n"},
      {"elevation beyond single precision stops the list", "100,0,0,10\r\n101,1,0,1E39\r\n",
       "100,0,0,1.3,1.2\r\n"},
      {"blanks around the fields", " 100 , 0 , 0 , 10 \r\n", "100,0,0,1.3,1.2\r\n"},
      {"fields after the fourth ignored", "100,0,0,10,abc,\r\n", "100,0,0,1.3,1.2\r\n"},
      {"negative design elevation", "100,0,0,-5\r\n", "100,0,0,1.3,16.2\r\n"},
      {"chainage ties to even", "100.125,0,0,10\r\n", "100.12,0,0,1.3,1.2\r\n"},
      {"chainage in single precision", "123456.78,0,0,10\r\n", "123456.8,0,0,1.3,1.2\r\n"},
      {"centre on a design point", "100,1.2,0.5,11.2\r\n", "100,1.2,0.5,0,0\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.design), c.expected) << c.name;
}

TEST(RingDistances, MeasuredLine) {
  // The ring number is never read; a bad centre lists nothing.
  EXPECT_EQ(List(kFourPoints, "A,1.2,0.5,11.2"), kFourRows);
  EXPECT_EQ(List(kFourPoints, "9,9,9,9\r\n1,1.2,0.5,11.2", 2), kFourRows);
  EXPECT_EQ(List(kFourPoints, "1,1.2,0.5"), "");
  EXPECT_EQ(List(kFourPoints, "1,1.2,,11.2"), "");
  EXPECT_EQ(List(kFourPoints, ""), "");
  EXPECT_EQ(List(kFourPoints, kCentre + "\r\n", 2), "");
  EXPECT_EQ(List(kFourPoints, kCentre, 4), "");
  // The measured Z is rounded to millimetres before the design Z is taken away.
  EXPECT_EQ(List("100,0,0,10.0004", "1,0,0,11.2006"), "100,0,0,0,1.201\r\n");
}

TEST(RingDistances, StartTexts) {
  const std::string design = "1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n";
  const std::string measured = "1,2774933.577,497606.3625,6\r\n2,54,6,34\r\n";
  EXPECT_EQ(List(design, measured, 1),
            "1,23,43,2819166,-48\r\n2,43,6,2819153,-71\r\n3,4,6,2819192,-68\r\n");
  EXPECT_EQ(List(design, measured, 2), "1,23,43,48.27,-20\r\n2,43,6,11,-43\r\n3,4,6,50,-40\r\n");
  EXPECT_EQ(List(design, measured, 3), "");
  EXPECT_EQ(List(design, measured, 4), "");
}

TEST(RingDistances, AnyLengthIsRead) {
  // Beyond 32767 lines every line is still listed.
  std::string design;
  for (int i = 0; i < 40000; ++i) design += std::to_string(i) + ",0,0,0\r\n";
  EXPECT_EQ(ComputeRingDistances(design, "1,0,0,0", 1).size(), 40000u);
}

TEST(RingDistances, Utf16ListReadsAlike) {
  // The window reads the design list in its box's UTF-16 text; a character
  // beyond ASCII reads there as it does in UTF-8: a full-width digit as its
  // digit, a full-width blank as a blank, a no-break space spoils its line.
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {kFourPoints, u"100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,11\r\n103,3,0,11.5\r\n"},
      {"100,0,0,10\r\n101,1,0,10.5\r\n102,\xEF\xBC\x92,0,11\r\n",
       u"100,0,0,10\r\n101,1,0,10.5\r\n102,\uFF12,0,11\r\n"},
      // The list's very last character full-width, no line end after it.
      {"100,0,0,10\r\n101,1,0,10.\xEF\xBC\x95", u"100,0,0,10\r\n101,1,0,10.\uFF15"},
      {"100,0,0,10\r\n101,1,0,\xC2\xA0" "10.5\r\n", u"100,0,0,10\r\n101,1,0,\u00A010.5\r\n"},
      {"\xE3\x80\x80" "100\xE3\x80\x80,0,0,10\r\n101,1,0,10.5\xE3\x80\x80",
       u"\u3000100\u3000,0,0,10\r\n101,1,0,10.5\u3000"},
      {"100,0,0,10\r\n101,1,0,10\xE3\x80\x80.5\r\n", u"100,0,0,10\r\n101,1,0,10\u3000.5\r\n"},
      {"100,0,0," + std::string(80, ' ') + "10\r\n101,1,0,10.5",
       u"100,0,0," + std::u16string(80, u' ') + u"10\r\n101,1,0,10.5"},
  };
  for (const Case& c : cases) {
    std::vector<RingDistanceRow> rows;
    ForEachRingDistance(std::u16string_view(c.utf16), kCentre, 1,
                        [&rows](const RingDistanceRow& row) { rows.push_back(row); });
    EXPECT_EQ(RingDistanceListText(rows), List(c.utf8)) << c.utf8;
  }
  EXPECT_EQ(List("100,0,0,10\r\n101,1,0,\xC2\xA0" "10.5\r\n"), "100,0,0,1.3,1.2\r\n");
}

// `ascii` with every digit, sign, point and exponent letter in the
// full-width form a Chinese input method types, and every comma too when
// `commas`; in UTF-16, as the window's box holds it.
std::u16string FullWidth(std::string_view ascii, bool commas) {
  std::u16string out;
  for (const char c : ascii) {
    const bool number_char = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                             c == 'E' || c == 'e';
    out += number_char || (commas && c == ',') ? static_cast<char16_t>(0xFF00 + (c - 0x20))
                                               : static_cast<char16_t>(c);
  }
  return out;
}

// `list` with a full-width blank, as the space bar types it in full-width
// mode, before and after every field of every line.
std::u16string FullWidthBlanksAround(std::u16string_view list) {
  std::u16string out = u"\u3000";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char16_t c = list[i];
    if (c == u',' || c == u'\uFF0C' || c == u'\r') out += u'\u3000';
    out += c;
    if ((c == u',' || c == u'\uFF0C' || c == u'\n') && i + 1 < list.size()) out += u'\u3000';
  }
  return out;
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {  // the full-width forms only: three bytes
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(RingDistances, FullWidthListsGiveTheSameRings) {
  // Lists typed wholly or partly in full-width forms, commas included, give
  // the rows and the nearest pair of the ASCII lists, in UTF-8 and UTF-16.
  const std::string design = "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,+11\r\n103,3,0,1.15E1\r\n";
  const std::string measured = "1,1.2,0.5,112e-1\r\n";
  const std::string rows = RingDistanceListText(ComputeRingDistances(design, measured, 1));
  ASSERT_EQ(rows, kFourRows);
  const std::string pair = NearestPairRecord(design, measured, 1).value_or("none");
  const std::u16string wholly = FullWidth(design, true);
  const std::u16string numbers_only = FullWidth(design, false);
  const std::u16string partly =
      u"100,0,0,10\r\n" + FullWidth("101,1,0,10.5", true) + u"\r\n102,2,0,+11\r\n" +
      FullWidth("103,3,0", false) + u",1.15" + FullWidth("E1", false) + u"\r\n";
  const std::u16string spaced = FullWidthBlanksAround(wholly);
  const std::u16string ascii_spaced = FullWidthBlanksAround(std::u16string(design.begin(), design.end()));
  for (const std::u16string& list : {wholly, numbers_only, partly, spaced, ascii_spaced}) {
    // A full-width comma after an ASCII one in the same line is a separator
    // in its turn.
    for (const std::string& ring_list :
         {measured, Utf8(FullWidth(measured, true)), std::string("1,1.2\xEF\xBC\x8C" "0.5,112e-1\r\n"),
          Utf8(FullWidthBlanksAround(FullWidth(measured, true)))}) {
      SCOPED_TRACE(Utf8(list) + " / " + ring_list);
      EXPECT_EQ(RingDistanceListText(ComputeRingDistances(Utf8(list), ring_list, 1)), rows);
      std::vector<RingDistanceRow> wide_rows;
      ForEachRingDistance(std::u16string_view(list), ring_list, 1,
                          [&](const RingDistanceRow& row) { wide_rows.push_back(row); });
      EXPECT_EQ(RingDistanceListText(wide_rows), rows);
      EXPECT_EQ(NearestPairRecord(Utf8(list), ring_list, 1).value_or("none"), pair);
      EXPECT_EQ(NearestPairRecord(std::u16string_view(list), ring_list, 1).value_or("none"), pair);
    }
  }
  // A full-width character that is no number character still ends the list
  // (the full-width "x" and the ideographic comma "、").
  EXPECT_EQ(List(Utf8(u"100,0,0,10\r\n101,1,\uFF58,10.5\r\n")), "100,0,0,1.3,1.2\r\n");
  EXPECT_EQ(List(Utf8(u"100,0,0,10\r\n101\u30011,0,10.5\r\n")), "100,0,0,1.3,1.2\r\n");
  // So does a full-width blank inside a number, as an ASCII one does.
  EXPECT_EQ(List(Utf8(u"100,0,0,10\r\n101,1,0,10\u3000.5\r\n")), "100,0,0,1.3,1.2\r\n");
}

TEST(RingDistances, Utf16BlocksSplitLinesAnywhere) {
  // Narrowed a few characters at a time, the lines are those of the whole
  // text, CR LF split between blocks and lines longer than a block included;
  // full-width characters are narrowed wherever they fall in a block, its
  // first and last characters and the list's last included.
  const std::u16string list = u"100,0,0,1\uFF10\r\n101\uFF0C1,\u00E9,\u300010.5\r\n\r102,2\r\n\r\n" +
                              std::u16string(40, u'7') + u"\r\nend\uFF15";
  const std::string narrow = "100,0,0,10\r\n101,1,\x01, 10.5\r\n\r102,2\r\n\r\n" +
                             std::string(40, '7') + "\r\nend5";
  std::vector<std::string> expected;
  ForEachListLine(std::string_view(narrow), [&](std::string_view line) {
    expected.emplace_back(line);
    return true;
  });
  ASSERT_EQ(expected.size(), 6u);
  for (std::size_t block : {1, 2, 3, 5, 13, 1 << 14}) {
    std::vector<std::string> lines;
    ForEachListLine(
        std::u16string_view(list),
        [&](std::string_view line) {
          lines.emplace_back(line);
          return true;
        },
        block);
    EXPECT_EQ(lines, expected) << block;
  }
}

std::vector<RingDistanceRow> Rows(std::initializer_list<std::pair<float, float>> distances_dz) {
  std::vector<RingDistanceRow> rows;
  float chainage = 5;
  for (const auto& [d, dz] : distances_dz) rows.push_back({chainage++, 0, 0, d, dz});
  return rows;
}

TEST(NearestPair, Records) {
  struct Case {
    const char* name;
    std::vector<RingDistanceRow> rows;
    std::string expected;
  };
  const Case cases[] = {
      // The vertical offset is the dZ of the nearest point, not the smallest.
      {"worked list", ComputeRingDistances(kFourPoints, kCentre, 1),
       "\n101,1,0,0.539,0.7\r\n\n102,2,0,0.943"},
      {"second nearest is line 0",
       ComputeRingDistances("1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n", "2,54,6,34", 1),
       "\n2,43,6,11,-43\r\n1,23,43,48.27"},
      {"equal on lines 0 and 1: line 1 first", Rows({{5, 0.5f}, {5, -0.2f}, {5, 1.3f}}),
       "\n6,0,0,5,-0.2\r\n5,0,0,5"},
      {"equal later: earlier stays", Rows({{5, 0.5f}, {7, -0.2f}, {5, 1.3f}}),
       "5,0,0,5,0.5\r\n\n7,0,0,5"},
      {"two lines", Rows({{2, 0}, {1, 0}}), "\n6,0,0,1,0\r\n5,0,0,2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNearestPair(c.rows).value_or("none"), c.expected) << c.name;
  EXPECT_FALSE(FindNearestPair(Rows({{1, 0}})).has_value());
  EXPECT_FALSE(FindNearestPair({}).has_value());
}

TEST(NearestPair, ComparesDistancesAsListed) {
  // 1234.5678 is listed as 1234.568 and so ties with the next line, which
  // then becomes the nearest.
  EXPECT_EQ(FindNearestPair(Rows({{1234.5678f, 0}, {1234.568f, 0}, {9999, 0}})).value_or("none"),
            "\n6,0,0,1234.568,0\r\n5,0,0,1234.568");
  // From line 2 on the same tie leaves the earlier line in place.
  EXPECT_EQ(FindNearestPair(Rows({{1, 0}, {1234.568f, 0}, {1234.5678f, 0}})).value_or("none"),
            "5,0,0,1,0\r\n\n6,0,0,1234.568");
}

// The record a click finds straight from the design list, UTF-8 and UTF-16
// alike, against the record of the full distance list.
std::string ClickRecord(const std::string& design, const std::string& measured) {
  const std::string record = NearestPairRecord(design, measured, 1).value_or("none");
  const std::u16string wide(design.begin(), design.end());  // ASCII only
  EXPECT_EQ(NearestPairRecord(std::u16string_view(wide), measured, 1).value_or("none"), record);
  EXPECT_EQ(FindNearestPair(ComputeRingDistances(design, measured, 1)).value_or("none"), record);
  return record;
}

// Design points on the X axis, the centre at the origin: each point's
// distance is its X.
std::string AxisPoints(std::initializer_list<const char*> xs) {
  std::string design;
  int chainage = 1;
  for (const char* x : xs) design += std::to_string(chainage++) + "," + x + ",0,0\r\n";
  return design;
}

TEST(NearestPair, ClickSkipsOnlyLinesThatCannotEnter) {
  // Lines after the first two are left unmeasured when they lie clearly
  // beyond the second nearest; a line a millimetre nearer, or tying with it
  // as listed, must still be weighed in full.
  struct Case {
    const char* name;
    std::string design;
    std::string expected;
  };
  const Case cases[] = {
      {"a millimetre nearer than the second", AxisPoints({"5", "2", "9", "4.999", "5.001", "5"}),
       "\n2,2,0,2,0\r\n\n4,4.999,0,4.999"},
      {"equal to the second: earlier stays", AxisPoints({"5", "2", "9", "5", "5.0004"}),
       "\n2,2,0,2,0\r\n1,5,0,5"},
      // 4.9995 is read as 5 (half-even), 5.0005 as 5.
      {"half a millimetre off rounds to a tie", AxisPoints({"5", "2", "4.9995", "5.0005"}),
       "\n2,2,0,2,0\r\n1,5,0,5"},
      // 12345.68 as listed: 12345.675 lies below it in single precision and
      // is listed 12345.67; 12345.676 ties as listed and stays out.
      {"listed to 7 digits", AxisPoints({"12345.678", "1", "20000", "12345.676", "12345.675"}),
       "\n2,1,0,1,0\r\n\n5,12345.675,0,12345.67"},
      {"ties at the second from far out",
       AxisPoints({"3", "1", "100", "3.001", "3", "2.9995", "3.0005", "3.0004"}),
       "\n2,1,0,1,0\r\n1,3,0,3"},
      {"a new nearest from far out", AxisPoints({"5", "6", "100", "0.001", "7", "0"}),
       "\n6,0,0,0,0\r\n\n4,0.001,0,0.001"},
      {"equal to the nearest later: second behind it",
       AxisPoints({"5", "2", "9", "2", "2.0004"}), "\n2,2,0,2,0\r\n\n4,2,0,2"},
      // Beyond a 1e15 difference a point is measured in full and its
      // overflow ends the list as before.
      {"overflow far out still ends the list", AxisPoints({"5", "2", "1E200", "1"}),
       "\n2,2,0,2,0\r\n1,5,0,5"},
      {"elevation overflow far out ends the list", "1,5,0,0\r\n2,2,0,0\r\n3,9,0,1E39\r\n4,1,0,0\r\n",
       "\n2,2,0,2,0\r\n1,5,0,5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClickRecord(c.design, "1,0,0,0"), c.expected) << c.name;
}

TEST(NearestPair, ClickMatchesFullListOnCrowdedLines) {
  // Many points within a few millimetres of one another around the second
  // nearest, on a surveyed grid far from the origin and in both orders.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> millimetres(-6, 6);
  std::uniform_int_distribution<int> metres(0, 3);
  for (int list = 0; list < 300; ++list) {
    std::string design;
    for (int i = 0; i < 40; ++i) {
      const double x = 2774933.5 + metres(random) + millimetres(random) / 1000.0;
      const double y = 497606.25 + millimetres(random) / 1000.0;
      design += std::to_string(7000 + i) + ",";
      AppendPlainNumberText(design, x);
      design += ",";
      AppendPlainNumberText(design, y);
      design += ",50\r\n";
    }
    ClickRecord(design, "1,2774933.5,497606.25,50");
    ClickRecord(design, "1,2774936.5,497608.25,50");
  }
}

// The distance, bit for bit, or "fails" when a step of it fails.
std::string DistanceOutcome(float (*distance)(double, double), double dx, double dy) {
  try {
    return std::to_string(std::bit_cast<std::uint32_t>(distance(dx, dy)));
  } catch (const NumberError&) {
    return "fails";
  }
}

TEST(RingDistances, ListedDistanceShortcutMatchesEveryStep) {
  using ring_distances_detail::ListedDistance;
  using ring_distances_detail::ListedDistanceInFull;
  std::vector<std::pair<double, double>> cases = {
      {0, 0}, {-0.0, 0}, {3, 4}, {-3, -4}, {0.0005, 0}, {0.0015, 0}, {0.0025, 0},
      {-0.0025, 0}, {0.9995, 0}, {0, 999.9995}, {1e-320, 0}, {1e-160, 1e-160},
      {1e14, 1e14}, {7e14, 7e14}, {1e15, 0}, {1e16, 1}, {1e200, 1}, {1e-6, 1e-6}};
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> ulps(-3, 3);
  const auto nudged = [&](double x) {
    for (int n = ulps(random); n != 0; n += n > 0 ? -1 : 1) {
      x = std::nextafter(x, n > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return x;
  };
  for (int i = 0; i < 200000; ++i) {
    // Differences of surveyed coordinates far from the origin.
    const double cx = RoundHalfEven(2774000 + 2000 * unit(random), 3);
    const double cy = RoundHalfEven(497000 + 2000 * unit(random), 3);
    const double px = RoundHalfEven(cx + 300 * (unit(random) - 0.5), 3);
    const double py = RoundHalfEven(cy + 300 * (unit(random) - 0.5), 3);
    cases.emplace_back(cx - px, cy - py);
    // Distances at, just off and a hair off a half millimetre, from 1 mm to
    // 1000 km, along the axes and at any bearing.
    const double half = (std::floor(std::pow(10.0, 9 * unit(random))) + 0.5) / 1000;
    const double bearing = 6.283185307179586 * unit(random);
    cases.emplace_back(nudged(half), 0);
    cases.emplace_back(0, -nudged(half));
    cases.emplace_back(nudged(half * std::cos(bearing)), nudged(half * std::sin(bearing)));
    cases.emplace_back(half * (1 + 1e-13 * (unit(random) - 0.5)), 0);
    // Any magnitude, from 1e-12 to 1e16.
    const double scale = std::pow(10.0, 28 * unit(random) - 12);
    cases.emplace_back(scale * (unit(random) - 0.5), scale * (unit(random) - 0.5));
  }
  for (const auto& [dx, dy] : cases) {
    ASSERT_EQ(DistanceOutcome(ListedDistance, dx, dy), DistanceOutcome(ListedDistanceInFull, dx, dy))
        << std::hexfloat << dx << " " << dy;
  }
}

TEST(NearestPair, ClearlyBelowOnlyWhereListedBelow) {
  // Distances a few units of the 7th digit apart, from millimetres to
  // 1e15 m, at the top and the bottom of their decades: whenever the
  // shortcut calls one below the other, their listed values say so too.
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> units(0, 40);
  int decided = 0;
  for (int i = 0; i < 400000; ++i) {
    const double decade = std::pow(10.0, std::floor(19 * unit(random)) - 3);
    const double mantissa = i % 3 == 0 ? 9.99999 : i % 3 == 1 ? 1.0 : 1 + 9 * unit(random);
    const auto a = static_cast<float>(RoundHalfEven(decade * mantissa, 3));
    const auto b = static_cast<float>(a + decade * 1e-6 * units(random) / 10 * (1 + unit(random)));
    if (!ring_distances_detail::ListedClearlyBelow(a, b)) continue;
    ++decided;
    ASSERT_LT(TextRoundTrip(a), TextRoundTrip(b)) << std::hexfloat << a << " " << b;
  }
  EXPECT_GT(decided, 100000);
}

}  // namespace
}  // namespace tarnix
