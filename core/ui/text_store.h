// The text of a multi-line box, CR LF and all, as it is edited: runs of
// characters laid over the texts put in, with the index of its line starts.
//
// A text put in (by the program, or pasted) longer than a few hundred
// characters is kept as the caller's own string, shared and never copied:
// a design list pasted from the clipboard stays the clipboard's characters
// for as long as it is shown. Typed characters go into small buffers of the
// store's own. The characters of a run never change once written; an undo
// step refers to the runs it took out (TextSpans) instead of copying them.
//
// Costs: a character, a line's start or the line of a position is a search
// over the runs and the line blocks; an edit costs its own characters and a
// pass over the runs and the line blocks (typing in a row adds no run), and
// never copies or moves the whole text, so that a keystroke costs the same
// at the start of 10^6 lines as at their end. Whole-text readers get the
// string put in itself while no edit touched it, else the text built once
// and kept until the next edit.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/ui/line_index.h"

namespace tarnix {

// Characters that a span refers to: a string put in, or a buffer of typed
// characters that grows at its end only.
struct TextBuffer {
  QString chars;
  bool growing = false;  // a buffer of typed characters, filled up to `used`
  qsizetype used = 0;
};

// A run of characters in a buffer, which the span keeps alive.
struct TextSpan {
  std::shared_ptr<const TextBuffer> buffer;
  const char16_t* chars = nullptr;
  qsizetype size = 0;
};
using TextSpans = std::vector<TextSpan>;

qsizetype SizeOf(const TextSpans& spans);

class TextStore {
 public:
  TextStore();

  qsizetype size() const { return ends_.empty() ? 0 : ends_.back(); }
  QChar at(qsizetype pos) const;
  // The characters [pos, pos + n): a view of the store's own characters
  // when they stand in one run, else gathered into `scratch`.
  QStringView view(qsizetype pos, qsizetype n, QString& scratch) const;
  QString mid(qsizetype pos, qsizetype n) const;
  // The whole text (see the top of this file).
  QString text() const;

  // The text put in whole, shared with the caller.
  void setText(const QString& text);
  // A text for an edit: a long one shared with the caller, a short one
  // copied into the store's buffer of typed characters.
  TextSpans put(const QString& text);
  // The runs of [pos, pos + n), copying no character.
  TextSpans spans(qsizetype pos, qsizetype n) const;
  static QString textOf(const TextSpans& spans);
  // Replaces [pos, pos + removed) by `inserted` and brings the line index
  // up to date; hands back the runs taken out.
  TextSpans replace(qsizetype pos, qsizetype removed, const TextSpans& inserted);

  const LineIndex& lines() const { return lines_; }
  qsizetype lineCount() const { return lines_.count(); }
  qsizetype lineStart(qsizetype line) const { return lines_.start(line); }
  // The end of the line's characters, before its line break.
  qsizetype lineEnd(qsizetype line) const;
  qsizetype lineAt(qsizetype pos) const { return lines_.lineAt(pos); }
  // Walks over the lines first to last by their starts, reading only the
  // characters before each start: calls f(line, chars) for each line of at
  // least `at_least` characters (read anew for each line), chars its
  // characters without its line break, until f returns false.
  template <typename F>
  void forEachLineLength(qsizetype first, qsizetype last, const qsizetype& at_least, F f) const;
  // The first of the lines first to last with the most characters, and
  // how many it has (line breaks not counted).
  std::pair<qsizetype, qsizetype> longestLine(qsizetype first, qsizetype last) const;
  // The first of the lines first to last with `chars` characters, or -1.
  qsizetype lineOfLength(qsizetype first, qsizetype last, qsizetype chars) const;
  // How many runs the text is made of.
  qsizetype runs() const { return static_cast<qsizetype>(runs_.size()); }

 private:
  // The run that holds the position (the one after it at a run's end).
  std::size_t runAt(qsizetype pos) const;
  // Splits the run holding pos so that a run starts there; its index.
  std::size_t cutAt(qsizetype pos);
  void recountFrom(std::size_t run);
  // Calls found(s) for every line start s with from <= s <= to (from >= 1),
  // in order.
  template <typename Found>
  void scanStarts(qsizetype from, qsizetype to, Found found) const;
  // The line index made afresh from the whole text.
  void indexAllLines();

  TextSpans runs_;
  std::vector<qsizetype> ends_;  // where each run ends
  mutable std::size_t hint_ = 0;  // the run found last
  std::shared_ptr<TextBuffer> typed_;
  LineIndex lines_;
  mutable QString whole_;
  mutable bool whole_kept_ = false;
};

template <typename F>
void TextStore::forEachLineLength(qsizetype first, qsizetype last, const qsizetype& at_least, F f) const {
  // Each line runs from its start to the next line's start less its line
  // break; the characters before each start are read in the run found last.
  std::size_t run = 0;
  qsizetype run_start = 0;
  const auto char_at = [&](qsizetype pos) {
    if (pos < run_start || pos >= ends_[run]) {
      run = runAt(pos);
      run_start = run == 0 ? 0 : ends_[run - 1];
    }
    return runs_[run].chars[pos - run_start];
  };
  const auto chars = [&](qsizetype start, qsizetype next) {
    if (next < 0) return size() - start;
    const bool crlf = char_at(next - 1) == u'\n' && next - 2 >= start && char_at(next - 2) == u'\r';
    return next - start - (crlf ? 2 : 1);
  };
  lines_.forEachLongLine(first, last, at_least, chars, f);
}

}  // namespace tarnix
