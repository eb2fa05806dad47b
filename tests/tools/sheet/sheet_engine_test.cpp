// The workbook engine: formulas, recalculation, number formats, merges,
// protection and copies.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/sheet/number_format.h"
#include "tools/sheet/workbook.h"

namespace tarnix::sheet {
namespace {

CellRef At(std::string_view a1) { return ParseRef(a1); }

// A1 2, A2 3, A3 a text, A4 empty, A5 -4; each case puts its formula in C1.
class FormulaTest : public ::testing::Test {
 protected:
  FormulaTest() : sheet("S") {
    sheet.Put("A1", "2");
    sheet.Put("A2", "3");
    sheet.Put("A3", "abc");
    sheet.Put("A5", "-4");
  }
  std::string ShownOf(std::string_view formula) {
    sheet.Put("C1", formula);
    return sheet.Shown(At("C1"));
  }
  Sheet sheet;
};

TEST_F(FormulaTest, OperatorsFunctionsAndKinds) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=1+2*3", "7"},
      {"=(1+2)*3", "9"},
      {"=10-2-3", "5"},
      {"=12/3/2", "2"},
      {"=-2^2", "4"},  // the sign binds before ^
      {"=2^3^2", "64"},  // ^ goes left to right
      {"=2^-1", "0.5"},
      {"=-A1*-A2", "6"},
      {"= A1 * A2 ", "6"},
      {"=a1+$A$2", "5"},
      {"=A4+1", "1"},  // an empty cell counts as 0
      {"=A4", "0"},
      {"=0.1+0.2", "0.3"},
      {"=1+2&\"a\"", "3a"},
      {"=A4&\"x\"&A1", "x2"},
      {"=1/3&\"\"", "0.333333333333333"},  // & writes 15 digits, not what a cell shows
      {"=1E20&\"\"", "1E+20"},
      {"=\"a\"\"b\"", "a\"b"},
      {"=1<2", "TRUE"},
      {"=A1>=2", "TRUE"},
      {"=A1<>2", "FALSE"},
      {"=\"abc\"=\"ABC\"", "TRUE"},
      {"=A3=\"ABC\"", "TRUE"},
      {"=A4=0", "TRUE"},
      {"=A4=\"\"", "TRUE"},
      {"=1=\"1\"", "FALSE"},
      {"=\"abc\">5", "TRUE"},  // texts sort after numbers
      {"=1+2>2", "TRUE"},
      {"=if(A1>1,\"big\",\"small\")", "big"},
      {"=IF(A1>5,1)", "FALSE"},
      {"=IF(A1>5,1,)", "0"},
      {"=IF(A4,1,2)", "2"},
      {"=IF(TRUE,1,1/0)", "1"},
      {"=AND(A1>1,A2>1)", "TRUE"},
      {"=AND(A4,TRUE)", "TRUE"},  // an empty cell is passed over
      {"=(1&\"\")+1", "2"},  // a text that reads as a number counts as that number
      {"=And(A1>1,A2>5,TRUE)", "FALSE"},
      {"=POWER(A1,3)", "8"},
      {"=POWER((A1^2+5),0.5)", "3"},
      {"=SQRT(16)", "4"},
      {"=PI()", "3.141592654"},
      {"=sin(PI()/2)", "1"},
      {"=COS(0)+TAN(0)", "1"},
      {"=ASIN(1)*2-PI()", "0"},
      {"=ACOS(-1)", "3.141592654"},
      {"=ATAN(1)*4", "3.141592654"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownOf(c.formula), c.shown) << c.formula;
}

TEST_F(FormulaTest, Errors) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=1/0", "#DIV/0!"},
      {"=1/A4", "#DIV/0!"},
      {"=0^-1", "#DIV/0!"},
      {"=SQRT(A5)", "#NUM!"},
      {"=ACOS(2)", "#NUM!"},
      {"=ASIN(-1.5)", "#NUM!"},
      {"=(-8)^(1/3)", "#NUM!"},
      {"=10^400", "#NUM!"},
      {"=A3+1", "#VALUE!"},
      {"=-A3", "#VALUE!"},
      {"=IF(A3,1,2)", "#VALUE!"},
      {"=IF(1/0>1,1,2)", "#DIV/0!"},
      {"=(1/0)&\"x\"", "#DIV/0!"},
      {"=SQRT(-1)+1/0", "#NUM!"},  // the left error wins
      {"=AND(TRUE,1/0)", "#DIV/0!"},
      {"=1E999", "#NUM!"},  // a number beyond the double range
      {"=-1E999+1", "#NUM!"},
      {"=\"1e999\"+1", "#VALUE!"},  // a text that reads as such a number is no number
  };
  for (const auto& c : cases) EXPECT_EQ(ShownOf(c.formula), c.shown) << c.formula;
}

TEST_F(FormulaTest, UnreadableFormulasAreRefusedAndChangeNothing) {
  sheet.Put("C1", "=A1+1");
  for (const char* bad : {"=", "=1+", "=(1", "=FOO(1)", "=IF(1)", "=PI(1)", "=SQRT(1,2)", "=\"abc", "=A0", "=1 2",
                          "=ZZZZ1"}) {
    EXPECT_THROW(sheet.Put("C1", bad), std::invalid_argument) << bad;
    sheet.SetProtected(false);
    EXPECT_FALSE(sheet.Edit(At("C1"), bad)) << bad;
    EXPECT_EQ(sheet.Typed(At("C1")), "=A1+1");
    EXPECT_EQ(sheet.Shown(At("C1")), "3");
  }
}

TEST_F(FormulaTest, RefusalsNameTheProblem) {
  const std::string functions = "（可用的函数：IF、AND、POWER、SQRT、SIN、COS、TAN、ASIN、ACOS、ATAN、PI）";
  const struct {
    std::string typed;
    std::string refusal;
  } cases[] = {
      {"=SUM(G7:G8)", "公式有误：不支持函数“SUM”" + functions},
      {"=abs(-1)", "公式有误：不支持函数“ABS”" + functions},
      {"=1+", "公式有误：公式末尾缺少数值、单元格或函数"},
      {"=1+*2", "公式有误：第4个字符“*”处缺少数值、单元格或函数"},
      {"=(1", "公式有误：公式末尾缺少右括号“)”"},
      {"=1 2", "公式有误：第4个字符“2”处无法识别"},
      {"=\"高\"+高", "公式有误：第6个字符“高”处缺少数值、单元格或函数"},  // characters, not bytes
      {"=.+1", "公式有误：第2个字符“.”处的数字无法识别"},
      {"=\"abc", "公式有误：文本缺少结尾的双引号"},
      {"=A0+1", "公式有误：无法识别的名称“A0”"},
      {"=IF(1)", "公式有误：函数“IF”需要2到3个参数"},
      {"=SQRT(1,2)", "公式有误：函数“SQRT”需要1个参数"},
      {"=PI(1)", "公式有误：函数“PI”不需要参数"},
      {"1e999", "溢出：输入的数值太大，单元格无法存放"},
      {"-1e999", "溢出：输入的数值太大，单元格无法存放"},
      {"1" + std::string(400, '0'), "溢出：输入的数值太大，单元格无法存放"},
  };
  sheet.SetLocked("C1", false);
  sheet.SetProtected(true);
  sheet.Put("C1", "=A1+1");
  for (const auto& c : cases) {
    const EditResult result = sheet.Edit(At("C1"), c.typed);
    EXPECT_FALSE(result.accepted) << c.typed;
    EXPECT_EQ(result.refusal, c.refusal) << c.typed;
    EXPECT_THROW(sheet.Put("C1", c.typed), EntryError) << c.typed;
    EXPECT_EQ(sheet.Typed(At("C1")), "=A1+1");
  }
  // A locked cell refuses without a word: the grid opens no editor on it.
  const EditResult locked = sheet.Edit(At("B1"), "1");
  EXPECT_FALSE(locked.accepted);
  EXPECT_EQ(locked.refusal, "");
  EXPECT_TRUE(sheet.Edit(At("C1"), "1e-999").accepted);  // below the smallest number: 0
  EXPECT_EQ(sheet.ValueAt(At("C1")), Value(0.0));
}

// Formulas and texts up to the bounds are taken and computed; one character
// or level more is refused. None of them may exhaust the stack.
TEST(SheetBounds, FormulasAndTextsUpToTheBounds) {
  Sheet s("S");
  auto repeat = [](std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  auto refusal = [&](const std::string& typed) {
    s.SetProtected(false);
    return s.Edit(At("A1"), typed).refusal;
  };
  const std::string too_long = "公式太长：一个公式最多8192个字符";
  const std::string too_deep = "公式嵌套太深：括号和函数最多嵌套64层";
  // 4,096 terms: the longest chain that fits.
  const std::string sum = "=1" + repeat("+1", 4095);
  ASSERT_EQ(sum.size(), 8192u);
  s.Put("A1", sum);
  EXPECT_EQ(s.Shown(At("A1")), "4096");
  EXPECT_EQ(refusal(sum + " "), too_long);
  s.Put("A1", "=" + repeat("-", 8190) + "1");
  EXPECT_EQ(s.Shown(At("A1")), "1");
  s.Put("A1", "=" + repeat("2^", 4095) + "1");
  EXPECT_EQ(s.Shown(At("A1")), "#NUM!");
  s.Put("A1", "=1" + repeat("&1", 4095));
  EXPECT_EQ(CharacterCount(s.Shown(At("A1"))), 4096u);
  s.Put("A1", "=" + repeat("(", 64) + "1" + repeat(")", 64));
  EXPECT_EQ(s.Shown(At("A1")), "1");
  EXPECT_EQ(refusal("=" + repeat("(", 65) + "1" + repeat(")", 65)), too_deep);
  s.Put("A1", "=(1)" + repeat("+(1)", 64));  // brackets side by side do not nest
  EXPECT_EQ(s.Shown(At("A1")), "65");
  s.Put("A1", "=" + repeat("SQRT(", 64) + "1" + repeat(")", 64));
  EXPECT_EQ(s.Shown(At("A1")), "1");
  EXPECT_EQ(refusal("=" + repeat("SQRT(", 65) + "1" + repeat(")", 65)), too_deep);
  s.Put("A1", "=" + repeat("IF(1,", 63) + "-(2)" + repeat(")", 63));
  EXPECT_EQ(s.Shown(At("A1")), "-2");
  EXPECT_EQ(refusal("=" + repeat("IF(1,", 64) + "(2)" + repeat(")", 64)), too_deep);
  // Every precedence at every one of the 64 levels: the deepest tree the
  // sheet takes.
  std::string deepest = "1";
  for (int level = 0; level < 64; ++level) deepest = "1=1&1+1*1^-(" + deepest + ")";
  s.Put("A1", "=" + deepest);
  EXPECT_EQ(s.Shown(At("A1")), "FALSE");
  // Far beyond the bounds, as pasted: refused at once.
  EXPECT_EQ(refusal("=" + repeat("(", 9469) + "1" + repeat(")", 9469)), too_long);
  EXPECT_EQ(refusal("=" + repeat("IF(1,", 5000) + "1" + repeat(")", 5000)), too_long);

  // Texts count characters, not bytes.
  s.Put("B1", repeat("高", 32767));
  EXPECT_EQ(CharacterCount(s.Shown(At("B1"))), 32767u);
  s.SetProtected(false);
  EXPECT_EQ(s.Edit(At("B2"), repeat("高", 32768)).refusal, "文本太长：一个单元格最多存放32767个字符");
  EXPECT_THROW(s.PutText("B2", repeat("x", 40000)), EntryError);
  EXPECT_EQ(s.Typed(At("B2")), "");
  // A join longer than a cell holds is #VALUE!, and so is what reads it.
  s.Put("B3", "=B1&\"x\"");
  s.Put("B4", "=B1&\"\"");
  s.Put("B5", "=B3&\"\"");
  EXPECT_EQ(s.Shown(At("B3")), "#VALUE!");
  EXPECT_EQ(s.Shown(At("B4")), s.Shown(At("B1")));
  EXPECT_EQ(s.Shown(At("B5")), "#VALUE!");
}

// Joined nines are a text; read as a number by another cell it is #VALUE!
// once it lies beyond the double range, as the levelling book's difference
// cell shows it.
TEST(SheetBounds, JoinedDigitsBeyondTheDoubleRange) {
  Sheet s("S");
  std::string nines = "=9";
  for (int i = 1; i < 343; ++i) nines += "&9";
  s.Put("G7", nines);
  s.Put("G8", "1");
  s.Put("G9", "=G7-G8");
  EXPECT_EQ(s.Shown(At("G9")), "#VALUE!");
  s.Put("G7", "=9&9");
  EXPECT_EQ(s.Shown(At("G9")), "98");
}

TEST(SheetContent, TypedKinds) {
  Sheet s("S");
  s.Put("A1", "1.6814");
  s.Put("A2", "Z2");
  s.Put("A3", "=A1*2");
  s.PutText("A4", "=A1");
  s.PutText("A5", "12");
  s.Put("A6", " ");
  EXPECT_EQ(s.ValueAt(At("A1")), Value(1.6814));
  EXPECT_EQ(s.Typed(At("A1")), "1.6814");
  EXPECT_EQ(s.ValueAt(At("A2")), Value(std::string("Z2")));
  EXPECT_EQ(s.Typed(At("A3")), "=A1*2");
  EXPECT_EQ(s.Shown(At("A3")), "3.3628");
  EXPECT_EQ(s.Shown(At("A4")), "=A1");
  EXPECT_EQ(s.ValueAt(At("A5")), Value(std::string("12")));
  EXPECT_EQ(s.Shown(At("A6")), " ");
  s.Put("A1", "");
  EXPECT_EQ(s.ValueAt(At("A1")), Value());
  EXPECT_EQ(s.Shown(At("A3")), "0");
  EXPECT_EQ(s.Typed(At("B9")), "");
  // Full-width digits, signs, point and exponent read as the number they
  // spell; a full-width text that is no number stays as typed.
  s.Put("B1", "－１．５Ｅ＋２");
  EXPECT_EQ(s.ValueAt(At("B1")), Value(-150.0));
  s.Put("B2", "１２ａ");
  EXPECT_EQ(s.ValueAt(At("B2")), Value(std::string("１２ａ")));
  s.Put("B5", "12む");  // む is E3 82 80: no full-width blank after the 12
  EXPECT_EQ(s.ValueAt(At("B5")), Value(std::string("12む")));
  s.Put("B4", "1ｅ3");  // only the exponent letter full-width
  EXPECT_EQ(s.ValueAt(At("B4")), Value(1000.0));
  EXPECT_THROW(s.Put("B3", "１ｅ９９９"), EntryError);
}

TEST(SheetRecalculation, ErrorsPassOnAndClearAgain) {
  Sheet s("S");
  s.Put("B1", "=1/A1");
  s.Put("B2", "=B1+1");
  s.Put("B3", "=B2&\"m\"");
  s.Put("B4", "=IF(B2>1,1,0)");
  for (const char* cell : {"B1", "B2", "B3", "B4"}) EXPECT_EQ(s.Shown(At(cell)), "#DIV/0!") << cell;
  s.Put("A1", "4");
  EXPECT_EQ(s.Shown(At("B2")), "1.25");
  EXPECT_EQ(s.Shown(At("B3")), "1.25m");
  EXPECT_EQ(s.Shown(At("B4")), "1");
  s.Put("A1", "x");
  EXPECT_EQ(s.Shown(At("B3")), "#VALUE!");
}

TEST(SheetRecalculation, EditsReachEveryDependantAfterItsInputs) {
  Sheet s("S");
  // Formulas before their inputs, a diamond (D1 reads B1 directly and via C1).
  s.Put("D1", "=C1+B1");
  s.Put("C1", "=A1+B1");
  s.Put("B1", "=A1*2");
  s.Put("A1", "5");
  EXPECT_EQ(s.Shown(At("D1")), "25");
  // Replacing a formula drops what it read before.
  s.Put("C1", "=7");
  s.Put("A1", "1");
  EXPECT_EQ(s.Shown(At("C1")), "7");
  EXPECT_EQ(s.Shown(At("D1")), "9");
}

TEST(SheetRecalculation, EachDependantIsComputedOnce) {
  // A ladder in which every rung reads both cells of the rung above: a
  // recomputation that follows every path would need 2^60 steps.
  Sheet s("S");
  s.Put("A1", "1");
  s.Put("B1", "1");
  for (int r = 2; r <= 60; ++r) {
    const std::string up = std::to_string(r - 1);
    s.Put("A" + std::to_string(r), "=A" + up + "+B" + up);
    s.Put("B" + std::to_string(r), "=A" + up + "-B" + up + "+1");
  }
  // Each of the 118 formulas once; a recalculation that took every path
  // stops at the bound instead of running for ever.
  int computed = 0;
  s.SetComputeObserver([&computed](CellRef) {
    if (++computed > 1000) throw std::runtime_error("a formula computed once per path");
  });
  EXPECT_NO_THROW(s.Put("A1", "2"));
  EXPECT_EQ(computed, 118);
  s.SetComputeObserver({});
  EXPECT_EQ(s.Shown(At("A2")), "3");
  EXPECT_EQ(s.Shown(At("B2")), "2");
  EXPECT_EQ(s.Shown(At("A3")), "5");
  EXPECT_EQ(s.Shown(At("B3")), "2");
}

TEST(SheetRecalculation, CircularReferencesGiveZeroAndEnd) {
  Sheet s("S");
  s.Put("A1", "=B1+1");
  s.Put("B1", "=A1+1");
  EXPECT_EQ(s.Shown(At("A1")), "0");
  EXPECT_EQ(s.Shown(At("B1")), "0");
  s.Put("B1", "3");
  EXPECT_EQ(s.Shown(At("A1")), "4");
}

TEST(NumberFormats, ShownTexts) {
  const char* red_negative = "0.000_);[Red]\\(0.000\\)";
  const char* degrees = "#0.000\"°\"";
  const struct {
    double value;
    const char* format;
    const char* shown;
    bool red;
  } cases[] = {
      {0, "General", "0", false},
      {-0.0885100000000001, "General", "-0.08851", false},
      {1894.288585, "General", "1894.288585", false},
      {1.0 / 3, "General", "0.333333333", false},
      {-1.0 / 3, "", "-0.33333333", false},
      {2.0 / 3, "General", "0.666666667", false},
      {12345678901, "General", "12345678901", false},
      {123456789012, "General", "1.23457E+11", false},
      {-123456789012, "General", "-1.2346E+11", false},
      {99999999999.9, "General", "1E+11", false},
      {0.00001234, "General", "0.00001234", false},
      {0.0000001234, "General", "1.234E-07", false},
      {1e-300, "General", "1E-300", false},
      {0.42927, "0.000000_ ", "0.429270 ", false},
      {-0.08853, "0.000000_ ", "-0.088530 ", false},
      {0, "0.00000_ ", "0.00000 ", false},
      {-0.36936, "0.00000_ ", "-0.36936 ", false},
      {7.2, red_negative, "7.200 ", false},
      {0, red_negative, "0.000 ", false},
      {-1.5, red_negative, "(1.500)", true},
      {1234.56789, red_negative, "1234.568 ", false},
      {0.0005, red_negative, "0.001 ", false},  // halves away from zero
      {36.33605714, degrees, "36.336°", false},
      {0.5, degrees, "0.500°", false},
      {-2.25, degrees, "-2.250°", false},
  };
  for (const auto& c : cases) {
    const ShownNumber shown = FormatNumber(c.value, c.format);
    EXPECT_EQ(shown.text, c.shown) << c.value << " " << c.format;
    EXPECT_EQ(shown.red, c.red) << c.value << " " << c.format;
  }
}

TEST(NumberFormats, OnlyNumbersFollowTheFormat) {
  Sheet s("S");
  s.SetFormat("A1:A4", "0.000_);[Red]\\(0.000\\)");
  s.Put("A1", "=IF(1>0,\" \")");
  s.Put("A2", "=1>0");
  s.Put("A3", "=-1/8");
  s.Put("A4", "=SQRT(-1)");
  EXPECT_EQ(s.Shown(At("A1")), " ");
  EXPECT_EQ(s.Shown(At("A2")), "TRUE");
  EXPECT_EQ(s.Shown(At("A3")), "(0.125)");
  EXPECT_TRUE(s.ShownRed(At("A3")));
  EXPECT_EQ(s.Shown(At("A4")), "#NUM!");
  EXPECT_FALSE(s.ShownRed(At("A4")));
}

TEST(SheetLayout, MergesFillsNotesAndExtent) {
  Sheet s("S");
  s.Put("J1", "heading");
  s.Merge("J1:K1");
  s.Put("A3", "=J1");
  s.SetFill("B7", Rgb{255, 255, 0});
  s.SetNote("E2", "note\nline");
  EXPECT_EQ(s.Shown(At("J1")), "heading");
  EXPECT_EQ(s.Shown(At("K1")), "");
  ASSERT_TRUE(s.MergedRangeOf(At("K1")));
  EXPECT_EQ(s.MergedRangeOf(At("K1"))->first, At("J1"));
  EXPECT_FALSE(s.MergedRangeOf(At("L1")));
  EXPECT_THROW(s.Merge("K1:K2"), std::invalid_argument);
  EXPECT_EQ(s.Fill(At("B7")), (Rgb{255, 255, 0}));
  EXPECT_FALSE(s.Fill(At("B8")));
  EXPECT_EQ(s.Note(At("E2")), "note\nline");
  EXPECT_EQ(s.RowCount(), 7);
  EXPECT_EQ(s.ColumnCount(), 11);
  s.SetFormat("Z100", "0.00");  // a format alone does not widen the sheet
  EXPECT_EQ(s.RowCount(), 7);
}

// A formula text with raised and lowered characters keeps them as runs
// while it stands; the cell shows and copies the plain characters.
TEST(SheetLayout, TextInRunsShowsItsCharactersAndAnEditDropsTheRuns) {
  Sheet s("S");
  const TextRuns runs = {{TextPlacement::Plain, "V=πh(r"},
                         {TextPlacement::Lowered, "1"},
                         {TextPlacement::Raised, "2"},
                         {TextPlacement::Plain, ")/3"}};
  s.PutRuns("G53", runs);
  EXPECT_EQ(s.Shown(At("G53")), "V=πh(r12)/3");
  EXPECT_EQ(s.Typed(At("G53")), "V=πh(r12)/3");
  EXPECT_EQ(s.Runs(At("G53")), runs);
  s.PutRuns("G54", {{TextPlacement::Raised, "12"}});  // digits in runs stay a text
  EXPECT_EQ(s.ValueAt(At("G54")), Value(std::string("12")));
  EXPECT_EQ(s.Runs(At("G55")), TextRuns{});
  s.Put("A1", "=2^3");
  EXPECT_EQ(s.Runs(At("A1")), (TextRuns{{TextPlacement::Plain, "8"}}));
  EXPECT_TRUE(s.Edit(At("G53"), "x2"));
  EXPECT_EQ(s.Runs(At("G53")), (TextRuns{{TextPlacement::Plain, "x2"}}));
}

TEST(SheetProtection, LockedCellsRefuseEditsOnlyWhenProtected) {
  Sheet s("S");
  s.Put("A1", "1");
  s.Put("B1", "=A1+1");
  s.SetLocked("A1", false);
  EXPECT_TRUE(s.Locked(At("B1")));
  EXPECT_TRUE(s.Locked(At("Q99")));  // every cell starts locked
  EXPECT_TRUE(s.Edit(At("B1"), "=A1+2"));
  s.SetProtected(true);
  EXPECT_FALSE(s.Editable(At("B1")));
  EXPECT_FALSE(s.Edit(At("B1"), "5"));
  EXPECT_FALSE(s.Edit(At("Q99"), "5"));
  EXPECT_EQ(s.Typed(At("B1")), "=A1+2");
  EXPECT_TRUE(s.Edit(At("A1"), "10"));
  EXPECT_EQ(s.Shown(At("B1")), "12");
  s.Put("B1", "7");  // building the document ignores protection
  EXPECT_EQ(s.Shown(At("B1")), "7");
}

TEST(WorkbookCopies, AreIndependent) {
  Workbook book;
  Sheet& first = book.AddSheet("one");
  Sheet& second = book.AddSheet("two");
  first.Put("A1", "1");  // still valid after the second sheet came
  first.Put("A2", "=A1*10");
  second.Put("A1", "x");
  book.Select(1);
  Workbook copy = book;
  copy.SheetAt(0).Put("A1", "2");
  copy.SheetAt(0).Merge("C1:D1");
  EXPECT_EQ(copy.SheetAt(0).Shown(At("A2")), "20");
  EXPECT_EQ(book.SheetAt(0).Shown(At("A2")), "10");
  EXPECT_TRUE(book.SheetAt(0).MergedRanges().empty());
  EXPECT_EQ(copy.Selected(), 1);
  EXPECT_EQ(copy.SheetAt(1).Name(), "two");
  EXPECT_THROW(book.Select(2), std::out_of_range);
}

// ---- The user's edits, taken back and made again ----

// Sheet "S" (protected): A1 2, A2 3 and the text A3 "h" with a raised "2"
// are inputs, C1 the input formula =A1+1, B1 the locked =A1*A2. Sheet "T":
// A1 1 an input, B1 =A1+1.
Workbook HistoryBook() {
  Workbook book;
  Sheet& s = book.AddSheet("S");
  s.Put("A1", "2");
  s.Put("A2", "3");
  s.PutRuns("A3", {{TextPlacement::Plain, "h"}, {TextPlacement::Raised, "2"}});
  s.Put("C1", "=A1+1");
  s.SetLocked("A1:A3", false);
  s.SetLocked("C1", false);
  s.Put("B1", "=A1*A2");
  s.SetProtected(true);
  Sheet& t = book.AddSheet("T");
  t.Put("A1", "1");
  t.SetLocked("A1", false);
  t.Put("B1", "=A1+1");
  t.SetProtected(true);
  return book;
}

// The cells of both sheets as shown, raised runs after "^".
std::string Snapshot(const Workbook& book) {
  std::string text;
  for (const auto& [sheet, a1] : std::initializer_list<std::pair<int, const char*>>{
           {0, "A1"}, {0, "A2"}, {0, "A3"}, {0, "B1"}, {0, "C1"}, {1, "A1"}, {1, "B1"}}) {
    if (!text.empty()) text += ' ';
    if (sheet == 1) text += "T!";
    text += std::string(a1) + '=';
    for (const TextRun& run : book.SheetAt(sheet).Runs(At(a1))) {
      text += (run.placement == TextPlacement::Raised ? "^" : "") + run.text;
    }
  }
  return text;
}

std::string StepText(const std::optional<EditStep>& step) {
  if (!step) return "none";
  std::string text = step->sheet == 0 ? "S" : "T";
  for (const CellRef cell : step->cells) text += ' ' + RefText(cell);
  return text;
}

// Each case plays the user's actions: "A1=5" types 5 into A1 of "S",
// "T!A1=5" into sheet "T"; "del A1 A2" empties a selection; "undo" and
// "redo". It checks both sheets after the last action and the step the
// last undo or redo gave.
TEST(EditHistory, UndoAndRedoPutInputsBackAndRecompute) {
  const std::string start = "A1=2 A2=3 A3=h^2 B1=6 C1=3 T!A1=1 T!B1=2";
  const struct {
    const char* name;
    std::vector<std::string> actions;
    std::string shown;
    std::string step;
  } cases[] = {
      {"typed value undone", {"A1=5", "undo"}, start, "S A1"},
      {"typed value redone", {"A1=5", "undo", "redo"}, "A1=5 A2=3 A3=h^2 B1=15 C1=6 T!A1=1 T!B1=2", "S A1"},
      {"steps undone last first", {"A1=5", "A2=4", "undo"}, "A1=5 A2=3 A3=h^2 B1=15 C1=6 T!A1=1 T!B1=2", "S A2"},
      {"all steps undone", {"A1=5", "A2=4", "undo", "undo"}, start, "S A1"},
      {"nothing left to undo", {"A1=5", "undo", "undo"}, start, "none"},
      {"redo after two undos", {"A1=5", "A2=4", "undo", "undo", "redo"},
       "A1=5 A2=3 A3=h^2 B1=15 C1=6 T!A1=1 T!B1=2", "S A1"},
      {"a new edit drops what was undone", {"A1=5", "undo", "A2=4", "redo"},
       "A1=2 A2=4 A3=h^2 B1=8 C1=3 T!A1=1 T!B1=2", "none"},
      {"a text typed over runs", {"A3=x", "undo"}, start, "S A3"},
      {"many cells emptied as one step", {"del A1 B1 A2 A3 C1"}, "A1= A2= A3= B1=0 C1= T!A1=1 T!B1=2", ""},
      {"many cells put back as one step", {"A2=4", "del A1 B1 A2 A3 C1", "undo"},
       "A1=2 A2=4 A3=h^2 B1=8 C1=3 T!A1=1 T!B1=2", "S A1 B1 A2 A3 C1"},
      {"many cells emptied again", {"del A1 A2 A3 C1", "undo", "redo"}, "A1= A2= A3= B1=0 C1= T!A1=1 T!B1=2",
       "S A1 A2 A3 C1"},
      {"a formula put back recomputes", {"del C1", "undo", "A1=7"}, "A1=7 A2=3 A3=h^2 B1=21 C1=8 T!A1=1 T!B1=2",
       ""},
      {"locked cells make no step", {"del B1", "B1=5", "undo"}, start, "none"},
      {"a refused text makes no step", {"A1==1+", "undo"}, start, "none"},
      {"steps on both sheets", {"T!A1=7", "A1=5", "undo"}, "A1=2 A2=3 A3=h^2 B1=6 C1=3 T!A1=7 T!B1=8", "S A1"},
      {"back on the other sheet", {"T!A1=7", "A1=5", "undo", "undo"}, start, "T A1"},
  };
  for (const auto& c : cases) {
    Workbook book = HistoryBook();
    std::optional<EditStep> step;
    for (const std::string& action : c.actions) {
      if (action == "undo") {
        step = book.Undo();
      } else if (action == "redo") {
        step = book.Redo();
      } else if (action.starts_with("del")) {
        std::istringstream words(action.substr(3));
        std::vector<CellRef> cells;
        for (std::string a1; words >> a1;) cells.push_back(At(a1));
        book.Empty(0, cells);
      } else {
        const bool other = action.starts_with("T!");
        const std::string_view edit = std::string_view(action).substr(other ? 2 : 0);
        const std::size_t equals = edit.find('=');
        book.Edit(other ? 1 : 0, At(edit.substr(0, equals)), edit.substr(equals + 1));
      }
    }
    EXPECT_EQ(Snapshot(book), c.shown) << c.name;
    if (!c.step.empty()) {
      EXPECT_EQ(StepText(step), c.step) << c.name;
    }
  }
}

// Ctrl and the moving keys, from each cell of a small sheet:
//      A  B  C  D  E
//   1  x  x  x  .  x
//   2  x  .  .  .  [E2:E4 v]
//   3  x  [B3:C3 m]  .
//   4  .  .  .  .
//   5  x  .  .  [D5:E5 y]
// A wrong step within a range merged over rows would walk on the spot; the
// walk ends all the same, on a wrong cell.
TEST(Moves, CtrlAndAKeyJumpAsInASpreadsheet) {
  Sheet s("S");
  for (const char* a1 : {"A1", "B1", "C1", "E1", "A2", "A3", "A5"}) s.Put(a1, "x");
  s.Put("B3", "m");
  s.Merge("B3:C3");
  s.Put("D5", "y");
  s.Merge("D5:E5");
  s.Put("E2", "v");
  s.Merge("E2:E4");
  const CellRef extent{5, 5};
  const struct {
    const char* from;
    Jump jump;
    const char* to;
  } cases[] = {
      {"A1", Jump::Right, "C1"},  // to the end of the run
      {"C1", Jump::Right, "E1"},  // over the empty D1 to the next filled cell
      {"E1", Jump::Right, "E1"},  // at the sheet's edge
      {"D1", Jump::Right, "E1"},
      {"A1", Jump::Down, "A3"},
      {"A3", Jump::Down, "A5"},
      {"A5", Jump::Down, "A5"},
      {"A5", Jump::Up, "A3"},
      {"A3", Jump::Up, "A1"},
      {"D1", Jump::Down, "D5"},  // into a filled merged range, at its top-left
      {"D2", Jump::Down, "D5"},
      {"B2", Jump::Down, "B3"},
      {"C1", Jump::Down, "B3"},  // C3 lies in B3:C3
      {"B3", Jump::Right, "E2"},  // past the range, over the empty D3 into E2:E4, at its top-left
      {"E3", Jump::Left, "B3"},
      {"C4", Jump::Down, "C5"},  // over empty cells to the edge
      {"E1", Jump::Down, "D5"},  // along the run through E2:E4 into D5:E5
      {"E2", Jump::Down, "D5"},  // from the range merged over rows
      {"E2", Jump::Up, "E1"},
      {"B3", Jump::Down, "B5"},
      {"A5", Jump::Right, "D5"},
      {"D5", Jump::Left, "A5"},
      {"B2", Jump::Left, "A2"},
      {"E1", Jump::Left, "C1"},
      {"E4", Jump::Home, "A1"},
      {"A1", Jump::End, "D5"},  // E5 lies in D5:E5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefText(JumpTarget(s, At(c.from), c.jump, extent)), c.to) << c.from << " " << static_cast<int>(c.jump);
  }
}

TEST(CellReferences, ReadAndWritten) {
  EXPECT_EQ(ParseRef("B12"), (CellRef{12, 2}));
  EXPECT_EQ(ParseRef("aa3"), (CellRef{3, 27}));
  EXPECT_EQ(ParseRef("XFD1048576"), (CellRef{1048576, 16384}));
  const CellRange range = ParseRange("K1:J1");
  EXPECT_EQ(range.first, (CellRef{1, 10}));
  EXPECT_EQ(range.last, (CellRef{1, 11}));
  EXPECT_EQ(ParseRange("K7").last, (CellRef{7, 11}));
  for (const char* bad : {"", "B", "12", "B0", "B012", "B1x", "XFE1", "A1048577", "A-1", "A1:", " A1"}) {
    EXPECT_THROW(ParseRange(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(RefText({39, 11}), "K39");
  EXPECT_EQ(RefText({1, 26}), "Z1");
  EXPECT_EQ(RefText({5, 27}), "AA5");
  EXPECT_EQ(RefText({1, 16384}), "XFD1");
}

}  // namespace
}  // namespace tarnix::sheet
