/*
 * Builds the one-sheet workbook for second-class levelling: headings, eight four-row station
 * blocks from row 7, sample readings, then protection. Block k's row r holds the backsight
 * readings, r+1 the foresight readings, r+2 the back-minus-fore differences, and K of r+3 the
 * elevation reached; merged J holds the mean difference. Blocks 1, 2 and 5 get formulas written
 * out in full, the others nested IF chains built by DifferenceChain and ElevationChain. The whole
 * area is unlocked first, then the title and formula cells are locked, and protection is switched
 * on last.
 */
#include "tools/sheet/levelling_book.h"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

using sheet::Rgb;
using sheet::Sheet;

// Blocks 1 to 8 fill rows 7 to 38; row 39 holds the signature line.
constexpr int kBlocks = 8;
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBrightGreen{0, 255, 0};
constexpr const char* kSix = "0.000000_ ";
constexpr const char* kFive = "0.00000_ ";

// Single-letter columns only: Cell('G', 11) is "G11".
std::string Cell(char column, int row) { return column + std::to_string(row); }
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// First row of block k (1..8).
int FirstRow(int k) { return 7 + 4 * (k - 1); }

// The difference of column `c` (G or H) of block k >= 2: one IF case per
// candidate set-up j, the last earlier block whose backsight in this column
// is present; block 1 when none of blocks 2..k has one.
std::string DifferenceChain(char c, int k) {
  const int fore = FirstRow(k) + 1;
  std::string chain;
  int open = 0;
  for (int j = 1; j <= k; ++j) {
    std::string conditions;
    auto add = [&](const std::string& condition) {
      if (!conditions.empty()) conditions += ",";
      conditions += condition;
    };
    // Case j needs its own backsight to be present. Starting later at max(j+1, 2) keeps block 1's
    // backsight out of every test.
    if (j > 1) add(Cell(c, FirstRow(j)) + ">0");
    for (int later = std::max(j + 1, 2); later <= k; ++later) add(Cell(c, FirstRow(later)) + "=0");
    // AND is used only for two or more conditions; a single condition stands alone as IF's test.
    const bool several = conditions.find(',') != std::string::npos;
    chain += "IF(" + (several ? "AND(" + conditions + ")" : conditions) + "," + Cell(c, FirstRow(j)) + "-" +
             Cell(c, fore);
    if (j < k) chain += ",";
    ++open;
  }
  // Example for k = 3 (rows 7, 11, 15, foresight row 16):
  // =IF(AND(G11=0,G15=0),G7-G16,IF(AND(G11>0,G15=0),G11-G16,IF(G15>0,G15-G16))).
  return "=" + chain + std::string(static_cast<std::size_t>(open), ')');
}

// The elevation of the point reached by block k >= 2, by the same cases on
// the first readings: the start elevation for block 1's set-up, else the
// elevation of the point the block before the set-up reached.
std::string ElevationChain(int k) {
  const std::string mean = Cell('J', FirstRow(k));
  std::string chain;
  for (int j = 1; j <= k; ++j) {
    std::string conditions;
    auto add = [&](const std::string& condition) {
      if (!conditions.empty()) conditions += ",";
      conditions += condition;
    };
    if (j > 1) add(Cell('G', FirstRow(j)) + ">0");
    for (int later = std::max(j + 1, 2); later <= k; ++later) add(Cell('G', FirstRow(later)) + "=0");
    const bool several = conditions.find(',') != std::string::npos;
    // Case j starts from the elevation reached by block j-1, in K of its last row: K14 for j = 3.
    const std::string start = j == 1 ? "K7" : Cell('K', FirstRow(j - 1) + 3);
    chain += "IF(" + (several ? "AND(" + conditions + ")" : conditions) + "," + start + "+" + mean;
    if (j < k) chain += ",";
  }
  // One ')' for each of the k IFs. For k = 3:
  // =IF(AND(G11=0,G15=0),K7+J15,IF(AND(G11>0,G15=0),K10+J15,IF(G15>0,K14+J15))).
  return "=" + chain + std::string(static_cast<std::size_t>(k), ')');
}

void PutHeadings(Sheet& s) {
  s.Put("A1", "第一页" + Blanks(12) + "二等水准测量计算  2.0");
  s.Put("J1", "黄色部分为计算结果不可更改");
  s.Merge("J1:K1");
  s.Put("A2", "日期：");
  s.Put("E2", "仪器编号：");
  s.Put("H2", "天气：");
  s.Put("I2", "计算时只能后视2前视3然后再后视3前视4或者后视2前视3，4，5等这样的形式，");
  const struct {
    const char* range;
    const char* text;
  } headings[] = {
      {"A3:A6", "测站编号"}, {"B3:B4", "后尺"},   {"C3", "下丝"},          {"C4", "上丝"},
      {"D3:D4", "前尺"},     {"E3", "下丝"},     {"E4", "上丝"},          {"B5:C5", "后视距"},
      {"D5:E5", "前视距"},   {"B6:C6", "视距差d"}, {"D6:E6", "∑d"},          {"F3:F6", "方向及尺号"},
      {"G3:H4", "水准尺读数"}, {"G5:G6", "一次读数"}, {"H5:H6", "二次读数"}, {"I3:I6", "K + 一次- 二次"},
      {"J3:J6", "高差中数"}, {"K3:K6", "备注"},
  };
  // The text goes into the top-left cell, the part before ':'; single cells are not merged.
  for (const auto& h : headings) {
    const std::string range = h.range;
    s.Put(range.substr(0, range.find(':')), h.text);
    if (range.find(':') != std::string::npos) s.Merge(range);
  }
  s.Put("A39", "测量：" + Blanks(7) + "记录:" + Blanks(8) + "计算：" + Blanks(7) + "后视：" + Blanks(8) + "前视：" +
                   Blanks(8) + "复核：");
  s.Merge("A39:K39");
}

void PutBlockLayout(Sheet& s, int k) {
  const int r = FirstRow(k);
  // B:C and D:E are merged on every row to match the merged headings; J spans all four rows so
  // that the mean shows once.
  for (int row = r; row < r + 4; ++row) {
    s.Merge(Cell('B', row) + ":" + Cell('C', row));
    s.Merge(Cell('D', row) + ":" + Cell('E', row));
  }
  s.Merge(Cell('J', r) + ":" + Cell('J', r + 3));
  s.Put(Cell('F', r), "后视");
  s.Put(Cell('F', r + 1), "前视");
  s.Put(Cell('F', r + 2), "后-前");
}

void PutFormulas(Sheet& s, int k) {
  const int r = FirstRow(k);
  for (int row : {r, r + 1}) {
    const std::string g = Cell('G', row), h = Cell('H', row);
    const std::string check = g + "+3.0155-" + h;
    // Block 1 always shows the check. Block 2's IF falls to an empty argument and shows 0 when G
    // is blank or 0, because an empty cell compares as 0. Later blocks show a space instead.
    if (k == 1) {
      s.Put(Cell('I', row), "=" + check);
    } else if (k == 2) {
      s.Put(Cell('I', row), "=IF(" + g + ">0," + check + ",)");
    } else {
      s.Put(Cell('I', row), "=IF(" + g + ">0," + check + ",\" \")");
    }
  }
  const std::string g_diff = Cell('G', r + 2), h_diff = Cell('H', r + 2);
  // With block 1's sample: G9 = 1.66136-1.23212 = 0.42924 and H9 = 1.66132-1.23202 = 0.4293, so J7
  // = 0.42927.
  s.Put(Cell('J', r), "=(" + g_diff + "+" + h_diff + ")/2");
  switch (k) {
    case 1:
      s.Put("G9", "=G7-G8");
      s.Put("H9", "=H7-H8");
      s.Put("K10", "=K7+J7");
      break;
    case 2:
      // Builds the same text that DifferenceChain('G', 2) would.
      s.Put("G13", "=IF(G11=0,G7-G12,IF(G11>0,G11-G12))");
      s.Put("H13", "=IF(H11=0,H7-H12,IF(H11>0,H11-H12))");
      s.Put("K14", "=IF(G11=0,K7+J11,K10+J11)");
      break;
    case 5:
      s.Put("G25",
            "=IF(AND(G15=0,G19=0,G23=0,G11=0),G7-G24,IF(AND(G15>0,G19=0,G23=0),G15-G24,IF(AND(G19>0,G23=0),G19-G24,"
            "IF(AND(G11>0,G15=0,G19=0,G23=0),G11-G24,IF(G23>0,G23-G24)))))");
      s.Put("H25",
            "=IF(AND(H15=0,H19=0,H23=0,H11=0),H7-H24,IF(AND(H15>0,H19=0,H23=0),H15-H24,IF(AND(H19>0,H23=0),H19-H24,"
            "IF(AND(H11>0,H15=0,H19=0,H23=0),H11-H24,IF(H23>0,H23-H24)))))");
      s.Put("K26",
            "=IF(AND(G15=0,G19=0,G23=0,G11=0),K7+J23,IF(AND(G15>0,G19=0,G23=0),K14+J23,IF(AND(G19>0,G23=0),K18+J23,"
            "IF(AND(G11>0,G15=0,G19=0,G23=0),K10+J23,IF(G23>0,K22+J23)))))");
      break;
    default:
      // Blocks 3, 4, 6, 7 and 8.
      s.Put(g_diff, DifferenceChain('G', k));
      s.Put(h_diff, DifferenceChain('H', k));
      s.Put(Cell('K', r + 3), ElevationChain(k));
      break;
  }
  // Every formula cell is locked; the check and difference cells show fixed
  // decimals, the others General.
  for (const std::string& cell :
       {Cell('I', r), Cell('I', r + 1), g_diff, h_diff, Cell('J', r), Cell('K', r + 3)}) {
    s.SetLocked(cell, true);
  }
  // Five decimals for every block here; LevellingBook later gives I7 six, so that call must come
  // after the block loop.
  s.SetFormat(Cell('I', r) + ":" + Cell('I', r + 1), kFive);
  s.SetFill(g_diff + ":" + h_diff, kYellow);
  s.SetFill(Cell('K', r + 3), kYellow);
}

struct SampleBlock {
  const char* reached;
  const char* back_first;
  const char* back_second;
  const char* fore_first;
  const char* fore_second;
};

constexpr SampleBlock kSample[kBlocks] = {
    {"ZD", "1.66136", "1.66132", "1.23212", "1.23202"},    {"Z5", "1.40177", "1.40171", "1.49028", "1.49026"},
    {"Z10", "1.69487", "1.69487", "1.54514", "1.54509"},   {"Z20", "1.68137", "1.6814", "1.5309", "1.53099"},
    {"Z25", "1.63724", "1.63722", "1.50599", "1.50601"},   {"390-4", "1.51515", "1.51511", "1.38928", "1.38931"},
    {"Z35", "1.79119", "1.79138", "1.82796", "1.82813"},   {"Z40", "", "", "1.24667", "4.63153"},
};

}  // namespace

sheet::Workbook LevellingBook() {
  sheet::Workbook book;
  Sheet& s = book.AddSheet("Sheet1");
  // Everything the user may type in is unlocked, headings included; the
  // formulas, the title and the notice above the results are locked.
  s.SetLocked("A1:L39", false);
  PutHeadings(s);
  // Must follow the blanket unlock of A1:L39, or that unlock would undo it.
  s.SetLocked("A1", true);
  s.SetLocked("J1:K1", true);
  for (int k = 1; k <= kBlocks; ++k) {
    PutBlockLayout(s, k);
    PutFormulas(s, k);
  }
  // Overrides the five-decimal format that PutFormulas gave I7.
  s.SetFormat("I7", kSix);
  s.SetFormat("G9", kFive);
  for (const char* cell : {"K14", "K18", "K22", "G37", "H37"}) s.SetFormat(cell, kSix);
  s.SetFill("K7", kBrightGreen);
  // The three results of the first set-up in one text, for copying.
  s.Put("L9", "=G9&\",\"&H9&\",\"&K10");

  // Sample entries are put as text, as a user would type them: the start point, its elevation, and
  // each block's readings and reached point. Block 8 has only foresight readings.
  s.Put("A7", "Z2");
  s.Put("K7", "1894.5384");
  for (int k = 1; k <= kBlocks; ++k) {
    const SampleBlock& b = kSample[k - 1];
    const int r = FirstRow(k);
    s.Put(Cell('G', r), b.back_first);
    s.Put(Cell('H', r), b.back_second);
    s.Put(Cell('G', r + 1), b.fore_first);
    s.Put(Cell('H', r + 1), b.fore_second);
    s.Put(Cell('A', r + 3), b.reached);
  }
  // Last, after every value, format and lock state is set.
  s.SetProtected(true);
  return book;
}

}  // namespace tarnix
