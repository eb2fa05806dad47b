// The levelling record book: its sample run, the set-up rule of the chains,
// the checks, and which cells the user may change.
#include "tools/sheet/levelling_book.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace tarnix {
namespace {

using sheet::CellRef;
using sheet::ParseRef;
using sheet::Sheet;
using sheet::Value;

class LevellingBookTest : public ::testing::Test {
 protected:
  LevellingBookTest() : book(LevellingBook()), s(book.SheetAt(0)) {}

  double Number(std::string_view a1) const {
    const Value v = s.ValueAt(ParseRef(a1));
    EXPECT_TRUE(std::holds_alternative<double>(v)) << a1 << " shows " << s.Shown(ParseRef(a1));
    return std::holds_alternative<double>(v) ? std::get<double>(v) : NAN;
  }
  // A reading: an empty cell counts as 0.
  double Reading(std::string_view a1) const {
    const Value v = s.ValueAt(ParseRef(a1));
    return std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0;
  }
  std::string Shown(std::string_view a1) const { return s.Shown(ParseRef(a1)); }
  void Type(std::string_view a1, std::string_view typed) { ASSERT_TRUE(s.Edit(ParseRef(a1), typed)) << a1; }

  sheet::Workbook book;
  Sheet& s;
};

TEST_F(LevellingBookTest, SampleRunGivesTheRecordedValues) {
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(s.Name(), "Sheet1");
  const struct {
    const char* cell;
    double value;
  } cases[] = {
      {"J7", 0.42927},     {"K10", 1894.96767},  {"J11", -0.08853},    {"K14", 1894.87914},
      {"J15", 0.149755},   {"K18", 1895.028895}, {"J19", 0.15044},     {"K22", 1895.179335},
      {"J23", 0.13123},    {"K26", 1895.310565}, {"J27", 0.125835},    {"K30", 1895.4364},
      {"J31", -0.03676},   {"K34", 1895.39964},  {"G37", 0.54452},     {"H37", -2.84015},
      {"J35", -1.147815},  {"K38", 1894.288585}, {"G13", -0.08851},    {"H13", -0.08855},
      {"G25", 0.13125},    {"H25", 0.13121},     {"I36", -0.36936},    {"I7", 3.0155 + 1.66136 - 1.66132},
  };
  for (const auto& c : cases) EXPECT_NEAR(Number(c.cell), c.value, 5e-10) << c.cell;
  // As the book shows them: General without binary noise, fixed decimals
  // with the blank after, and the first set-up's results joined with 15 digits.
  EXPECT_EQ(Shown("G13"), "-0.08851");
  EXPECT_EQ(Shown("J11"), "-0.08853");
  EXPECT_EQ(Shown("K10"), "1894.96767");
  EXPECT_EQ(Shown("K38"), "1894.288585");
  EXPECT_EQ(Shown("K14"), "1894.879140 ");
  EXPECT_EQ(Shown("G37"), "0.544520 ");
  EXPECT_EQ(Shown("H37"), "-2.840150 ");
  EXPECT_EQ(Shown("G9"), "0.42924 ");
  EXPECT_EQ(Shown("I7"), "3.015540 ");
  EXPECT_EQ(Shown("I36"), "-0.36936 ");
  EXPECT_EQ(Shown("L9"), "0.42924,0.4293,1894.96767");
  // Block 8 has no backsight: its checks show a blank, its differences count
  // from block 7's set-up.
  EXPECT_EQ(Shown("I35"), " ");
}

TEST_F(LevellingBookTest, TextsAndLayout) {
  EXPECT_EQ(Shown("A1"), "第一页            二等水准测量计算  2.0");
  EXPECT_EQ(Shown("J1"), "黄色部分为计算结果不可更改");
  EXPECT_EQ(Shown("I3"), "K + 一次- 二次");
  EXPECT_EQ(Shown("D6"), "∑d");
  EXPECT_EQ(Shown("A39"), "测量：       记录:        计算：       后视：        前视：        复核：");
  EXPECT_EQ(Shown("A30"), "390-4");
  EXPECT_EQ(Shown("F29"), "后-前");
  ASSERT_TRUE(s.MergedRangeOf(ParseRef("J34")));
  EXPECT_EQ(s.MergedRangeOf(ParseRef("J34"))->first, ParseRef("J31"));
  EXPECT_EQ(s.MergedRangeOf(ParseRef("C20"))->first, ParseRef("B20"));
  EXPECT_EQ(s.MergedRangeOf(ParseRef("H4"))->first, ParseRef("G3"));
  EXPECT_EQ(s.RowCount(), 39);
  EXPECT_EQ(s.ColumnCount(), 12);
  const sheet::Rgb yellow{255, 255, 0};
  for (const char* cell : {"G9", "H9", "K10", "G37", "H37", "K38"}) EXPECT_EQ(s.Fill(ParseRef(cell)), yellow) << cell;
  EXPECT_EQ(s.Fill(ParseRef("K7")), (sheet::Rgb{0, 255, 0}));
  EXPECT_FALSE(s.Fill(ParseRef("J7")));
}

// Formulas, the title and the notice are locked; everything else takes input.
TEST_F(LevellingBookTest, OnlyFormulasTitleAndNoticeRefuseEdits) {
  ASSERT_TRUE(s.Protected());
  int locked = 0;
  for (int row = 1; row <= 39; ++row) {
    for (int column = 1; column <= 12; ++column) {
      const CellRef cell{row, column};
      const std::string name = sheet::RefText(cell);
      const bool formula = s.Typed(cell).starts_with("=");
      const bool expect_locked = (formula && name != "L9") || name == "A1" || name == "J1" || name == "K1";
      EXPECT_EQ(s.Locked(cell), expect_locked) << name;
      locked += expect_locked ? 1 : 0;
    }
  }
  EXPECT_EQ(locked, 3 + 8 * 6);
  const std::string before = Shown("K38");
  EXPECT_FALSE(s.Edit(ParseRef("K38"), "1"));
  EXPECT_FALSE(s.Edit(ParseRef("J7"), ""));
  EXPECT_FALSE(s.Edit(ParseRef("A1"), "x"));
  EXPECT_EQ(Shown("K38"), before);
  Type("A3", "站");
  Type("B7", "35.2");
  Type("K7", "1900");
  EXPECT_NEAR(Number("K10"), 1900.42927, 5e-10);
  Type("L9", "");
  EXPECT_EQ(Shown("L9"), "");
}

TEST_F(LevellingBookTest, ZeroBacksightInBlock2CountsFromBlock1) {
  Type("G11", "0");
  Type("H11", "0");
  EXPECT_NEAR(Number("G13"), 1.66136 - 1.49028, 1e-12);
  EXPECT_NEAR(Number("H13"), 1.66132 - 1.49026, 1e-12);
  EXPECT_NEAR(Number("K14"), Number("K7") + Number("J11"), 1e-9);
  // A check of block 2 without a first reading shows 0; typed 0 and empty alike.
  EXPECT_EQ(Shown("I11"), "0.00000 ");
  Type("G11", "");
  EXPECT_EQ(Shown("I11"), "0.00000 ");
  EXPECT_NEAR(Number("G13"), 1.66136 - 1.49028, 1e-12);
}

TEST_F(LevellingBookTest, NoBacksightInBlock3) {
  Type("G15", "");
  Type("H15", "");
  EXPECT_EQ(Shown("I15"), " ");
  // Block 3's foresight was read from block 2's set-up, which stood on the
  // point block 1 reached.
  EXPECT_NEAR(Number("G17"), 1.40177 - 1.54514, 1e-12);
  EXPECT_NEAR(Number("K18"), Number("K10") + Number("J15"), 1e-9);
  EXPECT_NEAR(Number("G21"), 1.68137 - 1.5309, 1e-12);  // block 4 has its own
  EXPECT_NEAR(Number("K22"), Number("K18") + Number("J19"), 1e-9);
}

// Column H follows the second readings: a missing second backsight sends H
// to the earlier set-up while G keeps its own.
TEST_F(LevellingBookTest, SecondReadingsDecideColumnH) {
  Type("H15", "0");
  EXPECT_NEAR(Number("G17"), 1.69487 - 1.54514, 1e-12);
  EXPECT_NEAR(Number("H17"), 1.40171 - 1.54509, 1e-12);
  EXPECT_NEAR(Number("K18"), Number("K14") + Number("J15"), 1e-9);
}

// The set-up rule for every pattern of present and missing backsights in
// blocks 2 to 8: each block counts from the last set-up with a backsight, and
// each elevation from the point the block before that set-up reached.
TEST_F(LevellingBookTest, ChainsFollowTheLastSetUpForEveryPattern) {
  for (int mask = 0; mask < (1 << 7); ++mask) {
    for (int k = 2; k <= 8; ++k) {
      const bool present = (mask >> (k - 2)) & 1;
      const int r = 7 + 4 * (k - 1);
      Type("G" + std::to_string(r), present ? std::to_string(1.5 + k / 100.0) : "");
      Type("H" + std::to_string(r), present ? std::to_string(4.5 + k / 100.0) : "0");
    }
    std::array<double, 9> reached{};  // elevation of the point block k reached
    int setup = 1;
    for (int k = 1; k <= 8; ++k) {
      const int r = 7 + 4 * (k - 1);
      const auto row = [](int n) { return std::to_string(n); };
      if (k > 1 && Reading("G" + row(r)) > 0) setup = k;
      const int b = 7 + 4 * (setup - 1);
      const double g = Reading("G" + row(b)) - Reading("G" + row(r + 1));
      const double h = Reading("H" + row(b)) - Reading("H" + row(r + 1));
      const double start = setup == 1 ? Number("K7") : reached[static_cast<std::size_t>(setup - 1)];
      reached[static_cast<std::size_t>(k)] = start + (g + h) / 2;
      SCOPED_TRACE("pattern " + std::to_string(mask) + ", block " + std::to_string(k));
      EXPECT_NEAR(Number("G" + row(r + 2)), g, 1e-12);
      EXPECT_NEAR(Number("H" + row(r + 2)), h, 1e-12);
      EXPECT_NEAR(Number("K" + row(r + 3)), reached[static_cast<std::size_t>(k)], 1e-9);
    }
  }
}

TEST_F(LevellingBookTest, EmptyBlocksAndNegativeReadings) {
  // Block 8 emptied: its differences are block 7's backsight readings.
  Type("G36", "");
  Type("H36", "");
  EXPECT_NEAR(Number("G37"), 1.79119, 1e-12);
  EXPECT_NEAR(Number("H37"), 1.79138, 1e-12);
  EXPECT_NEAR(Number("K38"), Number("K30") + (1.79119 + 1.79138) / 2, 1e-9);
  // A negative backsight lies outside the book: no case of the chains holds.
  Type("G31", "-1");
  EXPECT_EQ(Shown("G33"), "FALSE");
  EXPECT_EQ(Shown("K34"), "FALSE");
  // Nor in block 8: its empty backsight is no set-up, and the negative one
  // before it is not a missing one.
  Type("G35", "");
  EXPECT_EQ(Shown("G37"), "FALSE");
}

TEST(LevellingBook, EachCallGivesTheStoredBook) {
  sheet::Workbook first = LevellingBook();
  ASSERT_TRUE(first.SheetAt(0).Edit(ParseRef("G7"), "2"));
  EXPECT_EQ(LevellingBook().SheetAt(0).Shown(ParseRef("K10")), "1894.96767");
}

}  // namespace
}  // namespace tarnix
