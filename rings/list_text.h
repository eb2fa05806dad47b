// Reading the ring check's texts: the design point list, the measured ring
// list and the nearest pair record, lines separated by CR LF, fields by ","
// (or the full-width "，"). Blanks around a field, full-width ones "　" too,
// are left in it for the number reading, which takes them as white space.
// The readers cut the text where it stands, without copying it; a UTF-16
// list is narrowed a block at a time (NarrowLineReader).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rings/skip_on_failure.h"

namespace tarnix {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kFieldSeparator = ",";
// The full-width comma "，" (U+FF0C), which a Chinese input method in
// full-width mode types between the numbers, separates fields as "," does.
inline constexpr std::string_view kFullWidthFieldSeparator = "\xEF\xBC\x8C";

// A text cut at every `separator`, read one piece at a time: n separators
// give n + 1 pieces, the last being whatever follows the last separator
// (empty when the text ends with one, the whole text when it has none).
class TextPieces {
 public:
  TextPieces(std::string_view text, std::string_view separator)
      : rest_(text), separator_(separator) {}

  // The next piece; false after the last.
  bool Next(std::string_view& piece) {
    if (done_) return false;
    const std::size_t end = rest_.find(separator_);
    if (end == std::string_view::npos) {
      piece = rest_;
      done_ = true;
      return true;
    }
    piece = rest_.substr(0, end);
    rest_.remove_prefix(end + separator_.size());
    return true;
  }

  // Whether the piece read last was the text's last.
  bool Done() const { return done_; }

 private:
  std::string_view rest_;
  std::string_view separator_;
  bool done_ = false;
};

// The fields of one list line, read one at a time: the line cut at every
// field separator, "," or "，", by the rule of TextPieces.
class LineFields {
 public:
  // Only a line that holds the full-width comma's first byte is searched for
  // it; every other line is cut at "," alone, as fast as TextPieces cuts it.
  explicit LineFields(std::string_view line)
      : rest_(line), full_width_(line.find(kFullWidthFieldSeparator[0]) != std::string_view::npos) {}

  // The next field; false after the last.
  bool Next(std::string_view& field) {
    if (done_) return false;
    std::size_t end = rest_.find(kFieldSeparator[0]);
    std::size_t separator = 1;
    if (full_width_) {
      const std::size_t wide = rest_.substr(0, end).find(kFullWidthFieldSeparator);
      if (wide != std::string_view::npos) {
        end = wide;
        separator = kFullWidthFieldSeparator.size();
      }
    }
    if (end == std::string_view::npos) {
      field = rest_;
      done_ = true;
      return true;
    }
    field = rest_.substr(0, end);
    rest_.remove_prefix(end + separator);
    return true;
  }

 private:
  std::string_view rest_;
  bool full_width_;
  bool done_ = false;
};

// Piece `index` of `text` cut at every `separator` (see TextPieces);
// MissingFieldError when the text has fewer pieces.
inline std::string_view PieceAt(std::string_view text, std::string_view separator,
                                std::size_t index) {
  TextPieces pieces(text, separator);
  std::string_view piece;
  for (std::size_t i = 0; i <= index; ++i) {
    if (!pieces.Next(piece)) throw MissingFieldError();
  }
  return piece;
}

// Field `field` of line `line` of a list text; MissingFieldError when the
// text has no such line or the line no such field. An empty line has one
// empty field.
inline std::string_view FieldAt(std::string_view text, std::size_t line, std::size_t field) {
  LineFields fields(PieceAt(text, kLineEnd, line));
  std::string_view piece;
  for (std::size_t i = 0; i <= field; ++i) {
    if (!fields.Next(piece)) throw MissingFieldError();
  }
  return piece;
}

// Calls line_read(line) for each line of a list, without its CR LF, until it
// returns false. Every line ended by CR LF is a line, and so is a non-empty
// text after the last CR LF (users paste a listing and leave its last line
// end off).
template <class LineRead>
void ForEachListLine(std::string_view list, LineRead&& line_read) {
  TextPieces lines(list, kLineEnd);
  std::string_view line;
  while (lines.Next(line)) {
    if (lines.Done() && line.empty()) return;  // nothing after the last CR LF
    if (!line_read(line)) return;
  }
}

// The lines of a UTF-16 list in narrow characters, by the same rule as
// ForEachListLine. The list is narrowed a block at a time into a buffer of
// the reader's own, never copied whole. The full-width forms of the number
// characters, the full-width blank and the full-width comma are narrowed to
// their ASCII forms (see AsciiNumberForm), which the readers take them as,
// so that a UTF-16 list reads as the same list in UTF-8; any other character
// beyond ASCII is never part of a number, of the white space around one or
// of a separator, so it stands in as a character that none of those holds
// either, and the lines and fields fall where they fall in the UTF-16 text.
class NarrowLineReader {
 public:
  static constexpr std::size_t kBlock = 1 << 14;
  explicit NarrowLineReader(std::u16string_view list, std::size_t block = kBlock)
      : list_(list), block_(block) {}
  // The next line, valid until the next call; false after the last.
  bool Next(std::string_view& line);

 private:
  std::u16string_view list_;
  std::size_t block_;
  std::size_t narrowed_ = 0;  // characters of list_ narrowed so far
  std::string buffer_;
  std::size_t begin_ = 0;  // the unread narrowed text is buffer_[begin_, end_)
  std::size_t end_ = 0;
};

template <class LineRead>
void ForEachListLine(std::u16string_view list, LineRead&& line_read,
                     std::size_t block = NarrowLineReader::kBlock) {
  NarrowLineReader reader(list, block);
  std::string_view line;
  while (reader.Next(line)) {
    if (!line_read(line)) return;
  }
}

}  // namespace tarnix
