// TextRoundTrip without the text: the value that a number's 15-digit
// (7-digit for single precision) text reads back as, worked out in integer
// arithmetic. The ring distance step passes two coordinate differences and a
// distance through their texts for every design point, and the texts
// themselves are never shown; this gives the same values at a fraction of
// the cost of writing and reading them.
//
// The result equals TextRoundTrip(x) of core/numbers.h bit for bit: the
// significant digits are rounded from the exact binary value with ties to
// even, and the decimal is read back correctly rounded. Values outside the
// range the integer path covers (roughly 1e-8 to 1e15) go through
// TextRoundTrip itself.
#pragma once

namespace tarnix {

double QuickTextRoundTrip(double x);
float QuickTextRoundTrip(float x);

}  // namespace tarnix
