// Straight line: box texts in, listing records and coordinate pairs out.
#include "alignment/straight_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/counting_loop.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

// Records of a listing, each without its CR LF; fails when the text does not
// end with CR LF or holds a bare line end.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> records;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    EXPECT_NE(end, std::string::npos) << "record without CR LF at " << from;
    // A failed EXPECT does not stop the test; without this break the substr below would take the
    // rest of the text and from would wrap past npos, so the loop would not end.
    if (end == std::string::npos) break;
    const std::string record = text.substr(from, end - from);
    // A CR, LF or blank inside a record means a bare line end or padding in the listing.
    EXPECT_EQ(record.find_first_of("\r\n "), std::string::npos) << record;
    records.push_back(record);
    from = end + 2;
  }
  return records;
}

std::vector<std::string> List(const StraightLineInput& input) {
  std::string out;
  // The listing returns how many records it wrote, and that count must match the CR LF pairs
  // found.
  const std::size_t count = AppendStraightLineListing(input, out);
  auto records = Records(out);
  EXPECT_EQ(records.size(), count);
  return records;
}

TEST(StraightLineListing, DefaultInputs) {
  const auto records = List(StraightLineInput{});
  // The default inputs list whole chainages 7019 to 7063, 45 records; the start chainage 7018,
  // whose point the query test gives as 277456,497345, is not among them.
  ASSERT_EQ(records.size(), 45u);
  EXPECT_EQ(records[0], "7019,277455.152,497344.4701");
  EXPECT_EQ(records[1], "7020,277454.3039,497343.9402");
  EXPECT_EQ(records[2], "7021,277453.4559,497343.4102");
  EXPECT_EQ(records[25], "7044,277433.9507,497331.2221");
  EXPECT_EQ(records[44], "7063,277417.8378,497321.1536");
  // The first five characters of each record are its chainage 7019 + i and a comma; this holds
  // because every default chainage has four digits.
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].substr(0, 5), std::to_string(7019 + i) + ",");
  }
}

TEST(StraightLineListing, AppendsAfterEarlierText) {
  // A transition-curve listing ends without a line end: the first straight
  // record continues its last line.
  std::string out = "7100.5,1.2,3.4";
  AppendStraightLineListing(StraightLineInput{}, out);
  // Nothing is put between the old text and the first record, so "3.4" and "7019" run together
  // into "3.47019".
  const std::string joined = "7100.5,1.2,3.47019,277455.152,497344.4701\r\n7020,";
  EXPECT_EQ(out.substr(0, joined.size()), joined);
}

struct ListingCase {
  const char* name;
  StraightLineInput input;
  std::size_t count;
  std::vector<std::pair<std::size_t, std::string>> records;  // index, record
};

// Coordinates stay tied to the start point: with start chainage 7018.6 the first record, 7019,
// lies 0.4 m along from 277456,497345, and with -5.3 the first record, -5, lies 0.3 m along.
TEST(StraightLineListing, ChangedInputs) {
  auto with = [](auto change) {
    StraightLineInput input;
    change(input);
    return input;
  };
  // With spacing 0.5 the coordinates step 0.5 m but the chainages are listed as whole numbers
  // matching half-even rounding: 7019.5 and 7020.5 both show 7020, and 7021.5 shows 7022.
  const std::vector<ListingCase> cases = {
      {"spacing 0.5", with([](auto& in) { in.spacing = "0.5"; }), 89,
       {{0, "7019,277455.152,497344.4701"},
        {1, "7020,277454.7279,497344.2051"},
        {2, "7020,277454.3039,497343.9402"},
        {3, "7020,277453.8799,497343.6752"},
        {4, "7021,277453.4559,497343.4102"},
        {5, "7022,277453.0318,497343.1453"},
        {86, "7062,277418.6859,497321.6836"},
        {88, "7063,277417.8378,497321.1536"}}},
      {"spacing 2", with([](auto& in) { in.spacing = "2"; }), 23,
       {{0, "7019,277455.152,497344.4701"},
        {1, "7021,277453.4559,497343.4102"},
        {22, "7063,277417.8378,497321.1536"}}},
      {"fractional start chainage", with([](auto& in) { in.start_chainage = "7018.6"; }), 45,
       {{0, "7019,277455.6608,497344.788"}, {44, "7063,277418.3467,497321.4716"}}},
      {"negative start chainage", with([](auto& in) { in.start_chainage = "-5.3"; }), 45,
       {{0, "-5,277455.7456,497344.841"}, {44, "39,277418.4315,497321.5246"}}},
      {"fractional length", with([](auto& in) { in.line_length = "45.9"; }), 45,
       {{44, "7063,277417.8378,497321.1536"}}},
      {"length below 1", with([](auto& in) { in.line_length = "0.9"; }), 0, {}},
      {"counting down", with([](auto& in) {
         // Length 0.5 with spacing -1 gives two records, 7019 and then 7018 at the start point.
         in.line_length = "0.5";
         in.spacing = "-1";
       }),
       2, {{0, "7019,277455.152,497344.4701"}, {1, "7018,277456,497345"}}},
      {"empty azimuth runs along +X", with([](auto& in) { in.start_azimuth = ""; }), 45,
       {{0, "7019,277457,497345"}, {44, "7063,277501,497345"}}},
      {"spacing 0 with no pass", with([](auto& in) {
         // With length 0.9 no record is due, so spacing 0 gives an empty listing here, while with
         // length 45 the next test expects it refused.
         in.line_length = "0.9";
         in.spacing = "0";
       }),
       0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = List(c.input);
    ASSERT_EQ(records.size(), c.count);
    // Only the listed indices are checked; the count is asserted first so that they are in range.
    for (const auto& [index, record] : c.records) EXPECT_EQ(records[index], record) << index;
  }
}

TEST(StraightLineListing, FailuresBeforeTheFirstRecordWriteNothing) {
  struct Case {
    const char* name;
    const char* length;
    const char* spacing;
    const char* start;
    bool refused;  // else a conversion error
  };
  const std::vector<Case> cases = {
      {"empty spacing", "45", "", "7018", false},
      {"empty length", "", "1", "7018", false},
      {"start chainage without a number", "45", "1", "abc", false},
      {"spacing 0", "45", "0", "7018", true},
      {"spacing too small to move the counter", "45", "1E-20", "7018", true},
      {"more records than a box can hold", "45", "0.000001", "7018", true},
      {"length beyond any listing", "1E+300", "1", "7018", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StraightLineInput input;
    input.line_length = c.length;
    input.spacing = c.spacing;
    input.start_chainage = c.start;
    // The text already in out shows that a failure before the first record appends nothing, not
    // even part of a record.
    std::string out = "before";
    if (c.refused) {
      EXPECT_THROW(AppendStraightLineListing(input, out), LoopRefusedError);
    } else {
      EXPECT_THROW(AppendStraightLineListing(input, out), ConversionError);
    }
    EXPECT_EQ(out, "before");
  }
}

TEST(StraightLineListing, ChainageBeyond32BitsKeepsTheRecordsBeforeIt) {
  StraightLineInput input;
  input.start_chainage = "2147483640";
  std::string out;
  // Chainages 2147483641 to 2147483647 fit in 32 bits but 2147483648 does not, so the listing
  // throws after seven records and leaves them in out.
  EXPECT_THROW(AppendStraightLineListing(input, out), OverflowError);
  const auto records = Records(out);
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records.front().substr(0, 11), "2147483641,");
  EXPECT_EQ(records.back().substr(0, 11), "2147483647,");
}

TEST(StraightPointAtChainage, QueryChainages) {
  struct Case {
    const char* query;
    const char* pair;  // nullptr: outside the line
  };
  const std::vector<Case> cases = {
      {"7044", "277433.9507,497331.2221"},
      {"7018", "277456,497345"},
      {"7063", "277417.8378,497321.1536"},
      {"7063.0001", nullptr},
      {"7017.9999", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    StraightLineInput input;
    input.query_chainage = c.query;
    // The range includes both ends, 7018 and 7063, and excludes 0.0001 beyond either.
    ASSERT_EQ(StraightChainageInRange(input), c.pair != nullptr);
    if (c.pair) {
      EXPECT_EQ(StraightPointAtChainage(input), c.pair);
    }
  }
}

TEST(StraightPointAtChainage, AzimuthIsReadStrictly) {
  StraightLineInput input;
  input.start_azimuth = "";
  // An empty azimuth passes the range check, and the listing runs it along +X, but the point query
  // converts it strictly and throws.
  EXPECT_TRUE(StraightChainageInRange(input));
  EXPECT_THROW(StraightPointAtChainage(input), ConversionError);
}

}  // namespace
}  // namespace tarnix
