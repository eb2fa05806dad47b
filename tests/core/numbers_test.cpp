// Number reading, writing and rounding: box texts in, numbers or texts out.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

struct ParseCase {
  std::string text;
  double lenient;
  std::optional<double> strict;  // nullopt: StrictParse refuses the text
  bool overflows = false;        // refused as beyond the double range
};

constexpr bool kOverflows = true;

// Both readings of the same texts, side by side.
const std::vector<ParseCase>& ParseCases() {
  static const std::vector<ParseCase> cases = {
      {"", 0, std::nullopt},
      {" ", 0, std::nullopt},
      {"7018", 7018, 7018},
      {" 7018 ", 7018, 7018},
      {"-0.01114", -0.01114, -0.01114},
      {"+7", 7, 7},
      {".5", 0.5, 0.5},
      {"5.", 5, 5},
      {"1,5", 1, std::nullopt},
      {"12abc", 12, std::nullopt},
      {"abc", 0, std::nullopt},
      {"1 615", 1615, std::nullopt},
      {" - 2.5", -2.5, std::nullopt},
      {"1.2.3", 1.2, std::nullopt},
      {"+-5", 0, std::nullopt},
      {"1e", 1, std::nullopt},
      {"2e3x", 2000, std::nullopt},
      {"1.5E-05", 0.000015, 0.000015},
      {"1.23456789012346E+15", 1234567890123460, 1234567890123460},
      // Line ends: a line feed is dropped by the lenient reading, a carriage
      // return ends its number; both are white space around a strict number.
      {"7018.6\n", 7018.6, 7018.6},
      {"7018.6\r\n", 7018.6, 7018.6},
      {"\r\n\t7018.6\t\r\n", 0, 7018.6},
      {"70\r18", 70, std::nullopt},
      {"\n70\n18", 7018, std::nullopt},
      {"1\t615", 1615, std::nullopt},
      {"- 1 e - 2", -0.01, std::nullopt},
      {". 5", 0.5, std::nullopt},
      {"1e 5", 100000, std::nullopt},
      {"1e+\t5x", 100000, std::nullopt},
      {"2.5 ", 2.5, 2.5},
      {"2.5 e", 2.5, std::nullopt},
      // Exponents: a letter or sign with no digit after it is not part of
      // the number; there is no D exponent.
      {"1e+", 1, std::nullopt},
      {"1e-x", 1, std::nullopt},
      {"1E2", 100, 100},
      {"5.e3", 5000, 5000},
      {"-.5e-3", -0.0005, -0.0005},
      {"1D5", 1, std::nullopt},
      {"1e00000000000000000000000000005", 100000, 100000},
      // Nothing beyond a plain decimal number is accepted strictly.
      {"", 0, std::nullopt},
      {".", 0, std::nullopt},
      {"-", 0, std::nullopt},
      {"+.", 0, std::nullopt},
      {"1,000", 1, std::nullopt},
      {"5-", 5, std::nullopt},
      {"(5)", 0, std::nullopt},
      {"$5", 0, std::nullopt},
      {"0x10", 0, std::nullopt},
      {"inf", 0, std::nullopt},
      {"nan", 0, std::nullopt},
      {"1\xC2\xA0" "5", 1, std::nullopt},  // no-break space
      // Full-width forms, as a Chinese input method types them, read as
      // their ASCII forms wherever they stand; blanks, junk after the
      // number and the range stay as for ASCII.
      {"２７７４５６", 277456, 277456},
      {"－１．５", -1.5, -1.5},
      {"＋．５", 0.5, 0.5},
      {"１Ｅ＋３", 1000, 1000},
      {"２ｅ－３", 0.002, 0.002},
      {" ２１２ ", 212, 212},
      {"27７456.5", 277456.5, 277456.5},  // mixed with ASCII
      {"２ ７", 27, std::nullopt},         // a blank inside: strictly refused
      {"１２ａ", 12, std::nullopt},        // a full-width letter is junk
      {"１，５", 1, std::nullopt},         // so is the full-width comma
      {"１．２．３", 1.2, std::nullopt},
      {"１ｅ", 1, std::nullopt},
      {"&H１F", 31, std::nullopt},
      {"＆Ｈ１Ｆ", 0, std::nullopt},  // no full-width form beyond the number's is folded
      {"1ｅ3", 1000, 1000},           // ｅ alone is encoded EF BD 85, not EF BC ..
      {"1.5Ｅ2", 150, 150},
      {"\xEF", 0, std::nullopt},  // a lone lead byte
      {"１\xEF\xBC", 1, std::nullopt},
      {"１ｅ９９９", kMax, std::nullopt, kOverflows},
      {"－１ｅ９９９", -kMax, std::nullopt, kOverflows},
      // The full-width blank "　" (U+3000, E3 80 80), which the space bar
      // types in full-width mode, is a blank: dropped anywhere by the lenient
      // reading, allowed around a strict number but not inside it.
      {"　２７７４５６．２５", 277456.25, 277456.25},
      {"１２　", 12, 12},
      {"　　－１．５　\r\n", -1.5, -1.5},
      {"\t　 12.5 　", 12.5, 12.5},  // with ASCII white space and digits
      {"　", 0, std::nullopt},
      {"　 \t　", 0, std::nullopt},
      {"１　２", 12, std::nullopt},
      {"1　2.5", 12.5, std::nullopt},
      {"－　１ｅ　３", -1000, std::nullopt},
      {"&H　1F", 31, std::nullopt},
      {"　１ｅ９９９　", kMax, std::nullopt, kOverflows},
      {"\r　12", 0, 12},  // a carriage return still ends a lenient number
      // A full-width form or blank is found wherever it stands in a short
      // text: after its last whole eight bytes, at the start of a five- to
      // seven-byte text, in the second half of an eight-byte one.
      {"277456.25　", 277456.25, 277456.25},
      {"277456.2５", 277456.25, 277456.25},
      {"　1234", 1234, 1234},
      {"12345　", 12345, 12345},
      {"1234５6", 123456, 123456},
      // Nothing else of its neighbours is a blank: the ideographic comma
      // U+3001, a cut-off blank and "む" (U+3080, E3 82 80, ending in the
      // blank's last byte) are junk.
      {"１\xE3\x80\x81" "２", 1, std::nullopt},
      {"12む", 12, std::nullopt},
      {"12\xE3\x80", 12, std::nullopt},
      {"\xE3\x80" "12", 0, std::nullopt},
      // Hexadecimal and octal: lenient only, unsigned, at most 16 digits
      // after leading zeros.
      {"&H1F", 31, std::nullopt},
      {"&hff", 255, std::nullopt},
      {"& H 1 0", 16, std::nullopt},
      {"&HFFFF", 65535, std::nullopt},
      {"&HFFFFFFFF", 4294967295.0, std::nullopt},
      {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0, std::nullopt},
      {"&H10000000000000000", 1152921504606846976.0, std::nullopt},  // 17th digit not read
      {"&H0000000000000000FF", 255, std::nullopt},
      {"&HG", 0, std::nullopt},
      {"&O17", 15, std::nullopt},
      {"&o78", 7, std::nullopt},
      {"&X1", 0, std::nullopt},
      {"&", 0, std::nullopt},
      {"-&H10", 0, std::nullopt},
      // Beyond the double range: the largest double of the sign (lenient) or
      // an overflow (strict), not a text that is no number; below the
      // smallest subnormal: 0.
      {"1e400", kMax, std::nullopt, kOverflows},
      {"-1e400", -kMax, std::nullopt, kOverflows},
      {"1e999", kMax, std::nullopt, kOverflows},
      {" -1e999 ", -kMax, std::nullopt, kOverflows},
      {std::string(100'000, '9'), kMax, std::nullopt, kOverflows},
      {"1.7976931348623159e308", kMax, std::nullopt, kOverflows},
      {"1.7976931348623157e308", kMax, kMax},
      {"1e-400", 0, 0},
      {"0.0000000000000000000000000000001e-300", 0, 0},
      {"4.9e-324", 4.9406564584124654e-324, 4.9406564584124654e-324},
      {"123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890",
       1.2345678901234568e89, 1.2345678901234568e89},
  };
  return cases;
}

TEST(ParseTest, LenientAndStrictReadTheTable) {
  for (const ParseCase& c : ParseCases()) {
    SCOPED_TRACE("text: \"" + c.text.substr(0, 60) + "\"");
    EXPECT_EQ(LenientParse(c.text), c.lenient);
    if (c.strict) {
      try {
        EXPECT_EQ(StrictParse(c.text), *c.strict);
      } catch (const NumberError& e) {  // reported with its row; the other rows still run
        ADD_FAILURE() << "refused: " << e.what();
      }
    } else if (c.overflows) {
      EXPECT_THROW(StrictParse(c.text), OverflowError);
    } else {
      EXPECT_THROW(StrictParse(c.text), ConversionError);
    }
  }
}

TEST(ParseTest, ZeroIsNeverNegative) {
  for (const char* text : {"-0", "-0.000", "-1e-400", " - 0 "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(std::signbit(LenientParse(text)));
  }
  for (const char* text : {"-0", "-0.000", "-1e-400"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(std::signbit(StrictParse(text)));
  }
}

TEST(ParseTest, ConversionErrorNamesTheText) {
  const auto message = [](std::string_view text) -> std::string {
    try {
      StrictParse(text);
    } catch (const ConversionError& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message("abc"), "类型不匹配：“abc”不是一个数字");
  EXPECT_EQ(message(" 12abc\r\n"), "类型不匹配：“12abc”不是一个数字");
  EXPECT_EQ(message("１２ａ"), "类型不匹配：“１２ａ”不是一个数字");  // as typed
  // Full-width blanks around the text are left out as ASCII ones are; one
  // inside is shown as typed.
  EXPECT_EQ(message("　 １２ａ　\r\n"), "类型不匹配：“１２ａ”不是一个数字");
  EXPECT_EQ(message("１２ａ　　"), "类型不匹配：“１２ａ”不是一个数字");
  EXPECT_EQ(message("１　２"), "类型不匹配：“１　２”不是一个数字");
  EXPECT_EQ(message("　\t　"), "类型不匹配：空白不是一个数字");
  EXPECT_EQ(message(""), "类型不匹配：空白不是一个数字");
  EXPECT_EQ(message(" \t\r\n"), "类型不匹配：空白不是一个数字");
  // A long text is cut at a whole character: 13 three-byte characters make
  // 39 bytes, the 14th would cross the 40-byte limit.
  std::string long_text;
  for (int i = 0; i < 20; ++i) long_text += "数";
  std::string shown;
  for (int i = 0; i < 13; ++i) shown += "数";
  EXPECT_EQ(message(long_text), "类型不匹配：“" + shown + "…”不是一个数字");
  EXPECT_EQ(message(std::string(50, 'a')), "类型不匹配：“" + std::string(40, 'a') + "…”不是一个数字");
}

TEST(ParseTest, WholeNumbers16) {
  EXPECT_EQ(StrictParseWhole16("0.4"), 0);
  EXPECT_EQ(StrictParseWhole16("2.5"), 2);
  EXPECT_EQ(StrictParseWhole16(" 3.5 "), 4);
  EXPECT_EQ(StrictParseWhole16("-32768"), -32768);
  EXPECT_THROW(StrictParseWhole16(""), ConversionError);
  EXPECT_THROW(StrictParseWhole16("4x"), ConversionError);
  EXPECT_THROW(StrictParseWhole16("32767.5"), OverflowError);
  EXPECT_THROW(StrictParseWhole16("1e400"), OverflowError);
}

// The texts read and written must not follow a locale whose decimal point is
// a comma.
TEST(ParseTest, DecimalPointIsAPointInEveryLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8",
                           "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::string(std::localeconv()->decimal_point) == ",") {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const double lenient = LenientParse("7018.6");
  const double strict = StrictParse("-0.01114");
  const std::string text = PlainNumberText(277455.152);
  const std::string fixed = FixedText2(12.5);
  const std::string pair = CoordinatePairText(1.5, -2.25);
  const std::string single = PlainNumberText(7059.1f);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(lenient, 7018.6) << chosen;
  EXPECT_EQ(strict, -0.01114);
  EXPECT_EQ(text, "277455.152");
  EXPECT_EQ(fixed, "12.50");
  EXPECT_EQ(pair, "1.5,-2.25");
  EXPECT_EQ(single, "7059.1");
}

struct TextCase {
  double value;
  const char* text;
};

TEST(PlainNumberTextTest, DoubleTable) {
  const std::vector<TextCase> cases = {
      {7063, "7063"},
      {RoundHalfEven(277455.151952, 4), "277455.152"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {31.7 * 31.7 / 10000, "0.100489"},
      {0.0001, "0.0001"},
      {0.00005, "5E-05"},
      {123456789012345, "123456789012345"},
      {999999999999999.5, "1E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {12345678901.23456, "12345678901.2346"},
      {-0.0, "0"},
      {0.0, "0"},
      // Exponent form and its borders.
      {1.5e-7, "1.5E-07"},
      {-1.5e-7, "-1.5E-07"},
      {1e-100, "1E-100"},
      {1e15, "1E+15"},
      {-1e15, "-1E+15"},
      {1e21, "1E+21"},
      {100000000000000, "100000000000000"},
      {-0.00012345, "-0.00012345"},
      {0.000099999999999999995, "0.0001"},  // 15 digits round up to 1E-04
      {0.0000999999999999, "9.99999999999E-05"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
      {kMax, "1.79769313486232E+308"},
      {-kMax, "-1.79769313486232E+308"},
      // Whole numbers and trailing zeros.
      {10, "10"},
      {-7000, "-7000"},
      {100.5, "100.5"},
      {7092.1422, "7092.1422"},
      {0.1, "0.1"},
      {1.0000000000000002, "1"},
      {-497331.2221, "-497331.2221"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainNumberText(c.value), c.text);
    std::string appended = "K";
    AppendPlainNumberText(appended, c.value);
    EXPECT_EQ(appended, std::string("K") + c.text);
  }
}

TEST(PlainNumberTextTest, SingleTable) {
  const std::vector<std::pair<float, const char*>> cases = {
      {12345678.0f, "1.234568E+07"},
      {7059.1f, "7059.1"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"},
      {-2.5f, "-2.5"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {-0.0f, "0"},
      {123456.78f, "123456.8"},
      {100.125f, "100.125"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(PlainNumberText(value), text);
    std::string appended;
    AppendPlainNumberText(appended, value);
    EXPECT_EQ(appended, text);
  }
}

TEST(PlainNumberTextTest, NonFiniteIsAnArithmeticError) {
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(PlainNumberText(v), ArithmeticError);
    EXPECT_THROW(PlainNumberText(static_cast<float>(v)), ArithmeticError);
    EXPECT_THROW(TextRoundTrip(v), ArithmeticError);
    EXPECT_THROW(CoordinatePairText(v, 0), ArithmeticError);
    EXPECT_THROW(CoordinatePairText(0, v), ArithmeticError);
    EXPECT_THROW(FixedText2(v), ArithmeticError);
    EXPECT_THROW(Finite(v), ArithmeticError);
  }
  EXPECT_EQ(Finite(-2.5), -2.5);
  EXPECT_STREQ(ArithmeticError().what(), "算术错误：除数为零或结果超出范围");
  EXPECT_STREQ(OverflowError().what(), "溢出");
}

TEST(WholeNumberTextTest, Table) {
  EXPECT_EQ(WholeNumberText(-32768), "-32768");
  EXPECT_EQ(WholeNumberText(0), "0");
  EXPECT_EQ(WholeNumberText(2147483647), "2147483647");
  EXPECT_EQ(WholeNumberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  std::string out = "n=";
  AppendWholeNumberText(out, 45);
  EXPECT_EQ(out, "n=45");
  EXPECT_EQ(PaddedNumberText(10), " 10");
  EXPECT_EQ(PaddedNumberText(0), " 0");
  EXPECT_EQ(PaddedNumberText(-5), "-5");
  EXPECT_EQ(PaddedNumberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(RoundingTest, RoundHalfEvenTable) {
  struct Case {
    double x;
    int decimals;
    double rounded;
  };
  const std::vector<Case> cases = {
      {2.5, 0, 2},
      {3.5, 0, 4},
      {-2.5, 0, -2},
      {-3.5, 0, -4},
      {0.125, 2, 0.12},
      {0.375, 2, 0.38},
      {7092.14215, 4, 7092.1422},  // scaled exactly to 70921421.5
      {1.015, 2, 1.01},            // stored below the half
      {277455.151952, 4, 277455.152},
      {100.125, 2, 100.12},
      {-0.00004, 4, 0},
      {1e300, 10, 1e300},  // scaling leaves the range: already rounded
      {-1e300, 22, -1e300},
      {123.456, 22, 123.456},
      // Around 2^52, where doubles become whole.
      {0.49999999999999994, 0, 0},
      {2251799813685248.5, 0, 2251799813685248},
      {4503599627370495.5, 0, 4503599627370496},
      {-4503599627370495.5, 0, -4503599627370496},
      {4503599627370497.0, 0, 4503599627370497},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
    const double r = RoundHalfEven(c.x, c.decimals);
    EXPECT_EQ(r, c.rounded);
    EXPECT_FALSE(r == 0 && std::signbit(r));
  }
  EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::quiet_NaN(), 2), ArithmeticError);
  EXPECT_THROW(RoundHalfEven(std::numeric_limits<double>::infinity(), 0), ArithmeticError);
  EXPECT_THROW(RoundHalfEven(1, -1), std::invalid_argument);
  EXPECT_THROW(RoundHalfEven(1, 23), std::invalid_argument);
}

TEST(RoundingTest, RoundHalfEvenAgreesWithNearbyint) {
  // The rounding step is nearbyint in the default rounding mode.
  std::uint64_t state = 88172645463325252u;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double x = std::ldexp(static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5,
                                static_cast<int>(state % 70) - 20);
    const int decimals = static_cast<int>((state >> 7) % 8);
    const double scale = std::pow(10.0, decimals);
    const double expected = std::nearbyint(x * scale) / scale;
    ASSERT_EQ(RoundHalfEven(x, decimals), expected == 0 ? 0.0 : expected) << x << " " << decimals;
  }
}

TEST(RoundingTest, FloorAndWholeNumbers) {
  EXPECT_EQ(Floor(-2.5), -3);
  EXPECT_EQ(Floor(7058.142), 7058);
  EXPECT_EQ(Floor(-0.2), -1);
  EXPECT_EQ(-0.2 - Floor(-0.2), 0.8);

  EXPECT_EQ(WholeNumber32(7019.5), 7020);
  EXPECT_EQ(WholeNumber32(7020.5), 7020);
  EXPECT_EQ(WholeNumber32(2147483647.4), 2147483647);
  EXPECT_EQ(WholeNumber32(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW(WholeNumber32(2147483647.5), OverflowError);
  EXPECT_THROW(WholeNumber32(-2147483649.0), OverflowError);

  EXPECT_EQ(WholeNumber16(32766.5), 32766);
  EXPECT_EQ(WholeNumber16(-32768.5), -32768);
  EXPECT_THROW(WholeNumber16(32767.5), OverflowError);
  EXPECT_THROW(WholeNumber16(-32769), OverflowError);

  EXPECT_EQ(FloorWhole16(-0.5), -1);
  EXPECT_EQ(FloorWhole16(32767.9), 32767);
  EXPECT_EQ(FloorWhole16(-32768), -32768);
  EXPECT_THROW(FloorWhole16(-32768.1), OverflowError);
  EXPECT_THROW(FloorWhole16(32768), OverflowError);

  for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(WholeNumber32(v), OverflowError);
    EXPECT_THROW(WholeNumber16(v), OverflowError);
    EXPECT_THROW(FloorWhole16(v), OverflowError);
  }
}

TEST(RoundingTest, FixedText2HalvesAwayFromZero) {
  const std::vector<TextCase> cases = {
      {2.675, "2.67"},  // stored below the half
      {0.125, "0.13"},  // exactly half
      {0.375, "0.38"},
      {9.875, "9.88"},
      {-0.125, "-0.13"},
      {59.995, "59.99"},  // stored below the half
      {59.999, "60.00"},
      {12.5, "12.50"},
      {5, "5.00"},
      {0, "0.00"},
      {-0.001, "0.00"},
      {-0.0, "0.00"},
      {0.005, "0.01"},  // stored above the half
      {1e20, "100000000000000000000.00"},
      {1234567.875, "1234567.88"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FixedText2(c.value), c.text);
  }
}

TEST(RoundTripTest, FifteenAndSevenDigits) {
  EXPECT_EQ(TextRoundTrip(0.1 + 0.2), 0.3);
  EXPECT_EQ(TextRoundTrip(1234567890123456.0), 1234567890123460.0);
  EXPECT_EQ(TextRoundTrip(kMax), kMax);  // its 15 digits lie beyond the range
  EXPECT_EQ(TextRoundTrip(-kMax), -kMax);
  EXPECT_EQ(TextRoundTrip(7059.1f), 7059.1f);
  EXPECT_EQ(TextRoundTrip(1.0f / 3), 0.3333333f);
  EXPECT_FALSE(std::signbit(TextRoundTrip(-0.0)));
  // The same as writing the text and reading it back.
  for (double v : {1.0 / 3, -2.0 / 3, 0.00005123456789012345, 277455.151952, 1e-310, 9.9999999999999999e14,
                   -123456789012345678.0}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(TextRoundTrip(v), LenientParse(PlainNumberText(v)));
    EXPECT_EQ(TextRoundTrip(static_cast<float>(v)),
              static_cast<float>(LenientParse(PlainNumberText(static_cast<float>(v)))));
  }
}

TEST(CoordinatePairTextTest, Table) {
  EXPECT_EQ(CoordinatePairText(277433.950748123, 497331.222100456), "277433.9507,497331.2221");
  EXPECT_EQ(CoordinatePairText(12.3, -7), "12.3,-7");
  EXPECT_EQ(CoordinatePairText(-1.49999, 0.00004), "-1.5,0");
  EXPECT_EQ(CoordinatePairText(-0.00004, -0.00006), "0,-0.0001");
  EXPECT_EQ(CoordinatePairText(-0.00005, 0.00025), "0,0.0002");  // scaled to -0.5 and 2.5: ties to even
}

}  // namespace
}  // namespace tarnix
