#include "rings/list_text.h"

#include <algorithm>
#include <cstring>

#include "core/numbers.h"

namespace tarnix {
namespace {

// The narrow stand-in for a list character beyond ASCII: the ASCII form of
// a full-width number character, blank or comma, \x01 for any other.
char NarrowBeyondAscii(char16_t c) {
  if (c == 0xFF0C) return kFieldSeparator[0];
  const char ascii = AsciiNumberForm(c);
  return ascii != 0 ? ascii : '\x01';
}

// Narrows list characters to ASCII. A plain loop over whole blocks, which
// the compiler turns into vector instructions, narrows ASCII and notes
// whether anything beyond it came by; only a block that holds such
// characters is gone over again for them.
void Narrow(const char16_t* __restrict from, std::size_t count, char* __restrict to) {
  char16_t beyond = 0;
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = from[i] < 0x80 ? static_cast<char>(from[i]) : '\x01';
    beyond |= from[i] & 0xFF80;
  }
  if (beyond == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (from[i] >= 0x80) to[i] = NarrowBeyondAscii(from[i]);
  }
}

}  // namespace

bool NarrowLineReader::Next(std::string_view& line) {
  std::size_t searched = begin_;  // no line end starts before this
  for (;;) {
    const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    const std::size_t end = rest.find(kLineEnd, searched - begin_);
    if (end != std::string_view::npos) {
      line = rest.substr(0, end);
      begin_ += end + kLineEnd.size();
      return true;
    }
    if (narrowed_ == list_.size()) {
      if (rest.empty()) return false;
      line = rest;  // the last line, without CR LF
      begin_ = end_;
      return true;
    }
    // Keep the unread part of the line, narrow the next block after it; a
    // CR at the end of the block may be followed by its LF in the next.
    const std::size_t kept = rest.size();
    const std::size_t count = std::min(block_, list_.size() - narrowed_);
    if (buffer_.size() < kept + count) buffer_.resize(kept + count);
    std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    Narrow(list_.data() + narrowed_, count, buffer_.data() + kept);
    narrowed_ += count;
    begin_ = 0;
    end_ = kept + count;
    searched = kept == 0 ? 0 : kept - 1;
  }
}

}  // namespace tarnix
