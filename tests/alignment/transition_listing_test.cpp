// Full-line listing of the transition curve: records, counts and the texts of
// the results table, both turns, from the panel's default inputs unless a
// case changes them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "alignment/transition_elements.h"
#include "alignment/transition_listing.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

// One full-line run: the element texts the listing was made from, its output, and its records
// split apart.
struct ListingRun {
  TransitionCurveElementTexts elements;
  TransitionListing listing;
  std::vector<std::string> records;  // without their leading CR LF
};

// Each record is preceded by CR LF, and the text has none at its end. Each search starts two bytes
// on, past the CR LF just consumed. For example, "\r\na\r\nb" splits into {"a", "b"}.
std::vector<std::string> SplitRecords(const std::string& text) {
  std::vector<std::string> records;
  EXPECT_EQ(text.rfind("\r\n", 0), 0u) << "a listing begins with CR LF";
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t next = text.find("\r\n", pos + 2);
    records.push_back(text.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2));
    pos = next == std::string::npos ? text.size() : next;
  }
  return records;
}

// The elements caller must match the turn. The spacing check runs first, as the listing needs an
// accepted spacing.
ListingRun List(Turn turn, const TransitionCurveInput& in) {
  ListingRun r;
  const ElementsCaller caller =
      turn == Turn::Right ? ElementsCaller::FullLineRight : ElementsCaller::FullLineLeft;
  r.elements = ComputeTransitionCurveElements(in, caller).texts;
  EXPECT_TRUE(TransitionListingSpacingAccepted(in, r.elements));
  ListTransitionCurve(turn, in, r.elements, r.listing);
  r.records = SplitRecords(r.listing.records);
  return r;
}

// The sections hold 34 + 128 + 35 = 197 records. The first section holds whole chainages
// 7059..7092, between ZH and HY 7092.142. Records 161 and 162 share chainage 7220: the last circle
// record and the first record of the second transition.
TEST(TransitionListing, DefaultsBothTurns) {
  struct Case {
    Turn turn;
    const char* centre;
    const char* hz_x;
    const char* hz_y;
    std::vector<std::string> picked;  // records 0, 1, 33, 34, 161, 162, 163, 196
  };
  const std::vector<Case> cases = {
      {Turn::Right, "259.2878,-345.2832", "-122.4313", "-117.661",
       {"7059,11.3066,23.4946", "7060,10.4984,22.9057", "7092,-15.109,3.7189", "7093,-15.8934,3.1007",
        "7220,-103.0098,-88.697", "7220,-103.0091,-88.6959", "7221,-103.5872,-89.512",
        "7254,-121.9539,-116.9259"}},
      {Turn::Left, "-262.793,373.2995", "-164.2692", "-60.0761",
       {"7059,11.3067,23.4946", "7060,10.4984,22.9059", "7092,-15.6136,4.4116", "7093,-16.446,3.8552",
        "7220,-130.6944,-50.6415", "7220,-130.6956,-50.6418", "7221,-131.651,-50.9369",
        "7254,-163.4226,-59.8492"}},
  };
  for (const Case& c : cases) {
    const ListingRun r = List(c.turn, TransitionCurveInput());
    EXPECT_EQ(r.elements.hz_chainage, "7254.8765");
    EXPECT_EQ(r.listing.first_count, 34);
    EXPECT_EQ(r.listing.circle_count, 128);
    EXPECT_EQ(r.listing.second_count, 35);
    ASSERT_EQ(r.records.size(), 197u);
    EXPECT_EQ(*r.listing.circle_centre, c.centre);
    EXPECT_EQ(*r.listing.hz_x, c.hz_x);
    EXPECT_EQ(*r.listing.hz_y, c.hz_y);
    const std::vector<int> at = {0, 1, 33, 34, 161, 162, 163, 196};
    for (std::size_t n = 0; n < at.size(); ++n) EXPECT_EQ(r.records[at[n]], c.picked[n]) << at[n];
    // The listing text must not end with CR LF.
    EXPECT_NE(r.listing.records.substr(r.listing.records.size() - 2), "\r\n");
  }
}

// The exact text of a fixture file.
std::string Fixture(const std::string& name) {
  // Binary mode keeps the CR LF bytes so the comparison is byte for byte. The directory comes from
  // the TARNIX_ALIGNMENT_FIXTURES macro.
  std::ifstream file(std::string(TARNIX_ALIGNMENT_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The whole default listing of each turn, byte for byte. Every record counts:
// the first transition's arc length is held in single precision, which moves
// the last digit of records that no spot check picks.
TEST(TransitionListing, DefaultListingsWholeText) {
  const std::pair<Turn, const char*> cases[] = {{Turn::Right, "transition_default_right.txt"},
                                                {Turn::Left, "transition_default_left.txt"}};
  for (const auto& [turn, fixture] : cases) {
    const ListingRun r = List(turn, TransitionCurveInput());
    EXPECT_EQ(r.listing.records, Fixture(fixture)) << fixture;
  }
}

// Chainages of the records of one section, from record `first` on, `count` of them.
std::vector<std::string> Chainages(const ListingRun& r, std::size_t first, std::size_t count) {
  // Takes the text before each record's first comma. The loop stops at the last record.
  std::vector<std::string> out;
  for (std::size_t n = first; n < first + count && n < r.records.size(); ++n) {
    out.push_back(r.records[n].substr(0, r.records[n].find(',')));
  }
  return out;
}

// Spacing sets the record count: 0.1 gives 330 first-transition records where 1 gives 34. With lo
// 0.5 the first section is empty. With lo 300 the circle is empty. In both cases the second
// section still lists.
TEST(TransitionListing, SpacingAndLengthShapeTheSections) {
  struct Case {
    const char* what;
    Turn turn;
    TransitionCurveInput in;
    long first, circle, second;
    // Chainages of the first and last record of each non-empty section.
    std::vector<std::string> bounds;
  };
  auto with = [](auto member, const char* text) {
    TransitionCurveInput in;
    in.*member = text;
    return in;
  };
  const std::vector<Case> cases = {
      {"spacing 0.1", Turn::Right, with(&TransitionCurveInput::spacing, "0.1"), 330, 1270, 340,
       {"7059", "7091.9", "7093", "7219.9", "7220", "7253.9"}},
      {"spacing 3", Turn::Right, with(&TransitionCurveInput::spacing, "3"), 12, 43, 12,
       {"7059", "7092", "7093", "7219", "7220", "7253"}},
      {"ZH 7058.3", Turn::Right, with(&TransitionCurveInput::zh_chainage, "7058.3"), 34, 128, 35,
       {"7059", "7092", "7093", "7220", "7221", "7255"}},
      {"lo 34.9", Turn::Right, with(&TransitionCurveInput::transition_length, "34.9"), 34, 127, 35,
       {"7059", "7092", "7094", "7220", "7220.1", "7254.1"}},
      {"lo 0.5", Turn::Right, with(&TransitionCurveInput::transition_length, "0.5"), 0, 162, 1,
       {"7059", "7220", "7220.5", "7220.5"}},
      {"lo 300", Turn::Right, with(&TransitionCurveInput::transition_length, "300"), 300, 0, 301,
       {"7059", "7358", "7220", "7520"}},
  };
  for (const Case& c : cases) {
    const ListingRun r = List(c.turn, c.in);
    EXPECT_EQ(r.listing.first_count, c.first) << c.what;
    EXPECT_EQ(r.listing.circle_count, c.circle) << c.what;
    EXPECT_EQ(r.listing.second_count, c.second) << c.what;
    std::vector<std::string> bounds;
    std::size_t start = 0;
    // Empty sections add no bounds, which is why the lo 0.5 and lo 300 rows hold four chainages
    // instead of six.
    for (long count : {c.first, c.circle, c.second}) {
      if (count == 0) continue;
      bounds.push_back(Chainages(r, start, 1)[0]);
      bounds.push_back(Chainages(r, start + count - 1, 1)[0]);
      start += count;
    }
    EXPECT_EQ(bounds, c.bounds) << c.what;
  }
}

// With spacing 0.125, 7059.125 is written 7059.12, a tie rounded to the even digit. The first
// record of the second transition shows 7220.12, except for a left turn with second offset 0.045,
// where it shows 7220.125.
TEST(TransitionListing, TiesOfTheChainageRoundToEven) {
  TransitionCurveInput in;
  in.spacing = "0.125";
  struct Case {
    Turn turn;
    const char* e3;
    const char* second_transition_first;
  };
  for (const Case& c : std::vector<Case>{{Turn::Right, "0.045", "7220.12"},
                                         {Turn::Left, "-0.045", "7220.12"},
                                         {Turn::Left, "0", "7220.12"},
                                         {Turn::Left, "0.045", "7220.125"}}) {
    in.second_offset = c.e3;
    const ListingRun r = List(c.turn, in);
    EXPECT_EQ(Chainages(r, 1, 1)[0], "7059.12");
    const std::size_t second = r.listing.first_count + r.listing.circle_count;
    EXPECT_EQ(Chainages(r, second + 1, 1)[0], c.second_transition_first) << c.e3;
  }
}

TEST(TransitionListing, WholeHzEndsAtTheHzPointItself) {
  // Regression: the last record has arc length 0; its chord angle is 0, never nan.
  TransitionCurveInput in;
  // 7058.2655 + 196.7345 = 7255 exactly. The last record therefore has arc length 0 and must be
  // the HZ point.
  in.zh_chainage = "7058.2655";
  for (Turn turn : {Turn::Right, Turn::Left}) {
    const ListingRun r = List(turn, in);
    EXPECT_EQ(r.elements.hz_chainage, "7255");
    EXPECT_EQ(r.records.back(), turn == Turn::Right ? "7255,-122.4313,-117.661" : "7255,-164.2692,-60.0761");
    EXPECT_EQ(r.listing.records.find("nan"), std::string::npos);
  }
}

// Zero offsets move the first record from 11.3066,23.4946 to 11.3059,23.4957. The last record
// equals record 196 of the default right listing.
TEST(TransitionListing, WithoutOffsets) {
  TransitionCurveInput in;
  in.first_offset = in.circular_offset = in.second_offset = "0";
  const ListingRun r = List(Turn::Right, in);
  EXPECT_EQ(r.records.front(), "7059,11.3059,23.4957");
  EXPECT_EQ(r.records.back(), "7254,-121.9539,-116.9259");
}

// Spacing must be positive. A step too small to change the single-precision counter is refused. So
// is a value beyond float range. 196.7345 / 0.0001 gives about 2 million records and is accepted;
// ten times that is refused.
TEST(TransitionListing, SpacingThatCannotEndIsRefused) {
  struct Case {
    const char* spacing;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"1", true},       {"0.0001", true},  // about 2 million records
      {"0", false},      {"", false},       {"-1", false},
      {"1e-30", false},  // too small to move the single-precision counter
      {"0.0000001", false},
      {"0.00001", false},  // about 20 million records
      {"1e40", false},     // beyond single precision
  };
  const TransitionCurveInput defaults;
  const TransitionCurveElementTexts el =
      ComputeTransitionCurveElements(defaults, ElementsCaller::FullLineRight).texts;
  for (const Case& c : cases) {
    TransitionCurveInput in;
    in.spacing = c.spacing;
    EXPECT_EQ(TransitionListingSpacingAccepted(in, el), c.accepted) << c.spacing;
  }
  // A float counter stops changing on +1 once it reaches 2^24 = 16777216. A lo of 1e9 needs more
  // steps than that.
  TransitionCurveInput huge;
  huge.transition_length = "1e9";  // a counter that stalls at 2^24
  EXPECT_FALSE(TransitionListingSpacingAccepted(
      huge, ComputeTransitionCurveElements(huge, ElementsCaller::FullLineRight).texts));
}

// A strict read failure throws ConversionError. Sections finished before the failing field stay in
// the output, along with their counts, centre and HZ texts. A bad ZH, offset angle or first offset
// leaves nothing. A bad circular offset leaves the 34 first-transition records and the centre. A
// bad second offset also keeps the 128 circle records and the HZ texts.
TEST(TransitionListing, StrictReadFailureKeepsWhatWasMade) {
  struct Case {
    const char* what;
    Turn turn;
    std::string TransitionCurveInput::*field;
    long first, circle, second;
    bool centre, hz;
  };
  const std::vector<Case> cases = {
      {"ZH with letters", Turn::Right, &TransitionCurveInput::zh_chainage, 0, 0, 0, false, false},
      {"empty offset angle", Turn::Right, &TransitionCurveInput::offset_angle, 0, 0, 0, false, false},
      {"empty first offset", Turn::Left, &TransitionCurveInput::first_offset, 0, 0, 0, false, false},
      {"empty circular offset", Turn::Right, &TransitionCurveInput::circular_offset, 34, 0, 0, true, false},
      {"empty second offset", Turn::Left, &TransitionCurveInput::second_offset, 34, 128, 0, true, true},
  };
  for (const Case& c : cases) {
    TransitionCurveInput in;
    // ZH gets trailing letters; every other field under test is emptied.
    in.*(c.field) = c.field == &TransitionCurveInput::zh_chainage ? "7058.142x" : "";
    const TransitionCurveElementTexts el = ComputeTransitionCurveElements(
        in, c.turn == Turn::Right ? ElementsCaller::FullLineRight : ElementsCaller::FullLineLeft)
                                               .texts;
    TransitionListing out;
    EXPECT_THROW(ListTransitionCurve(c.turn, in, el, out), ConversionError) << c.what;
    EXPECT_EQ(out.first_count, c.first) << c.what;
    EXPECT_EQ(out.circle_count, c.circle) << c.what;
    EXPECT_EQ(out.second_count, c.second) << c.what;
    EXPECT_EQ(out.circle_centre.has_value(), c.centre) << c.what;
    EXPECT_EQ(out.hz_x.has_value(), c.hz) << c.what;
    std::size_t lines = 0;
    // Each written record adds one CR LF. Counting them checks that no record of the failing
    // section was written.
    for (std::size_t pos = out.records.find("\r\n"); pos != std::string::npos;
         pos = out.records.find("\r\n", pos + 2)) {
      ++lines;
    }
    EXPECT_EQ(lines, std::size_t(c.first + c.circle)) << c.what;
  }
}

}  // namespace
}  // namespace tarnix
