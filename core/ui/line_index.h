// Where the lines of a box's text start. A position s > 0 starts a line
// when the character before it is LF, or is CR not followed by LF at s, so
// that CR LF, a lone CR and a lone LF each end a line.
//
// The starts are kept in blocks of a few thousand, each with an offset
// added to all of its starts: an edit rewrites the starts of its own block
// and moves the later blocks by their offsets, so that a keystroke costs
// the same at the start of a text of millions of lines as at its end, and
// no edit moves all the starts. Finding a line or the line of a position
// is a search over the blocks, then within one. Each block also keeps the
// most characters of a line starting in it, found when first asked for
// after an edit of the block, so that the longest lines are found without
// reading every line.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace tarnix {

class LineIndex {
 public:
  LineIndex();

  // A text's starts after the first line's (0), ascending.
  void reset(const std::vector<qsizetype>& starts);
  // Only the first line's start, then each next start of a text read from
  // its start, one by one, in order.
  void clear();
  void append(qsizetype start);
  // After [pos, pos + removed) of the old text was replaced by `inserted`
  // characters: the starts in [max(pos, 1), pos + removed] go, every later
  // one moves by inserted - removed, and `fresh`, the new text's starts in
  // [max(pos, 1), pos + inserted] (ascending), come in.
  void replace(qsizetype pos, qsizetype removed, qsizetype inserted, const std::vector<qsizetype>& fresh);

  qsizetype count() const { return first_line_.back(); }
  qsizetype start(qsizetype line) const;
  // The line that holds the position (the last line starting at or before it).
  qsizetype lineAt(qsizetype pos) const;
  // Calls f(line, n) for the lines first to last, in order, that have at
  // least `at_least` characters (read anew for each line), until f returns
  // false; n is the line's characters, as chars(start, next start) counts
  // them, with a next start of -1 for the last line. A block of lines all
  // shorter is passed over by its longest line, once that is known.
  template <typename Chars, typename F>
  void forEachLongLine(qsizetype first, qsizetype last, const qsizetype& at_least, Chars chars, F f) const {
    if (first > last) return;
    auto [b, i] = find(first);
    for (qsizetype line = first; line <= last && b < blocks_.size(); ++b, i = 0) {
      const Block& block = blocks_[b];
      const std::size_t size = block.starts.size();
      const qsizetype next_block = b + 1 < blocks_.size() ? blocks_[b + 1].first() : -1;
      const auto length = [&](std::size_t j) {
        return chars(block.starts[j] + block.offset, j + 1 < size ? block.starts[j + 1] + block.offset : next_block);
      };
      // Only a block walked whole is measured: an edit's few lines are not.
      if (at_least > 0 && i == 0 && line + static_cast<qsizetype>(size) - 1 <= last) {
        if (block.longest < 0) {
          qsizetype longest = 0;
          for (std::size_t j = 0; j < size; ++j) longest = std::max(longest, length(j));
          block.longest = longest;
        }
        if (block.longest < at_least) {
          line += static_cast<qsizetype>(size);
          continue;
        }
      }
      // A block walked whole for every line is measured on the way.
      const bool measure = at_least <= 0 && i == 0 && block.longest < 0 && line + static_cast<qsizetype>(size) - 1 <= last;
      qsizetype longest = 0;
      for (; i < size && line <= last; ++i, ++line) {
        const qsizetype n = length(i);
        longest = std::max(longest, n);
        if (n >= at_least && !f(line, n)) return;
      }
      if (measure) block.longest = longest;
    }
  }

 private:
  struct Block {
    qsizetype offset = 0;  // added to each of `starts`
    std::vector<qsizetype> starts;
    // The most characters of a line starting here, -1 until found after an
    // edit of the block or of the line before it.
    mutable qsizetype longest = -1;
    qsizetype first() const { return starts.front() + offset; }
  };
  // The block that holds the line, and the line's place in it.
  std::pair<std::size_t, std::size_t> find(qsizetype line) const;
  void recount();
  // Puts `fresh` in after the line gone - 1.
  void insert(qsizetype gone, const std::vector<qsizetype>& fresh);

  std::vector<Block> blocks_;
  std::vector<qsizetype> first_line_;  // the first line of each block, then the count of lines
  // The block found last: lines are mostly looked up near the one before
  // (painting, measuring every line of a text put in).
  mutable std::size_t hint_ = 0;
};

// Appends to `out` every line start s of `text` with from <= s <= to
// (from >= 1).
void ScanLineStarts(QStringView text, qsizetype from, qsizetype to, std::vector<qsizetype>& out);

// The index of one string's line starts, kept up to date from the string
// after each edit.
class LineStarts {
 public:
  void Reset(QStringView text);
  // After the characters [pos, pos + removed) of the old text were replaced
  // by `inserted` characters, giving `text`.
  void Replace(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted);

  qsizetype count() const { return index_.count(); }
  qsizetype start(qsizetype line) const { return index_.start(line); }
  qsizetype lineAt(qsizetype pos) const { return index_.lineAt(pos); }

 private:
  LineIndex index_;
};

}  // namespace tarnix
