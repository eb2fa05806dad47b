#include "core/ui/text_store.h"

#include <algorithm>
#include <cstring>

namespace tarnix {
namespace {

// A text at least this long is shared with the caller rather than copied
// into the buffer of typed characters.
constexpr qsizetype kSharedChars = 256;
// The sizes of the buffers of typed characters: the first small, as most
// boxes take a few characters, each next one twice the last, up to a most.
constexpr qsizetype kFirstTypedBufferChars = 1 << 10;
constexpr qsizetype kMostTypedBufferChars = 1 << 16;

// Whether b continues a in the same buffer, so that the two are one run.
bool Continues(const TextSpan& a, const TextSpan& b) { return a.buffer == b.buffer && a.chars + a.size == b.chars; }

const char16_t* CharsOf(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

// Whether the span is the whole of a string put in, which can then be
// handed out itself.
bool WholeString(const TextSpan& span) {
  return !span.buffer->growing && span.chars == CharsOf(span.buffer->chars) && span.size == span.buffer->chars.size();
}

}  // namespace

qsizetype SizeOf(const TextSpans& spans) {
  qsizetype size = 0;
  for (const TextSpan& span : spans) size += span.size;
  return size;
}

TextStore::TextStore() = default;

template <typename Found>
void TextStore::scanStarts(qsizetype from, qsizetype to, Found found) const {
  // s starts a line when the character before it, at p = s - 1, is LF, or
  // is CR not followed by LF.
  const qsizetype size = this->size();
  qsizetype p = from - 1;
  for (std::size_t run = runAt(p); p < to && run < runs_.size(); ++run) {
    const qsizetype start = run == 0 ? 0 : ends_[run - 1];
    const qsizetype end = ends_[run];
    const char16_t* const chars = runs_[run].chars - start;  // indexed by position
    for (const qsizetype stop = std::min(end, to); p < stop; ++p) {
      const char16_t c = chars[p];
      if (c > u'\r') continue;
      if (c == u'\n') {
        found(p + 1);
      } else if (c == u'\r') {
        const char16_t next = p + 1 < end ? chars[p + 1] : p + 1 < size ? at(p + 1).unicode() : u'\0';
        if (next != u'\n') found(p + 1);
      }
    }
  }
}

std::size_t TextStore::runAt(qsizetype pos) const {
  const std::size_t hint = hint_;
  if (hint < ends_.size() && pos < ends_[hint] && (hint == 0 || ends_[hint - 1] <= pos)) return hint;
  hint_ = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), pos) - ends_.begin());
  return hint_;
}

QChar TextStore::at(qsizetype pos) const {
  const std::size_t run = runAt(pos);
  const qsizetype start = run == 0 ? 0 : ends_[run - 1];
  return QChar(runs_[run].chars[pos - start]);
}

QStringView TextStore::view(qsizetype pos, qsizetype n, QString& scratch) const {
  if (n <= 0) return {};
  const std::size_t run = runAt(pos);
  const qsizetype start = run == 0 ? 0 : ends_[run - 1];
  if (pos + n <= ends_[run]) return QStringView(runs_[run].chars + (pos - start), n);
  scratch = mid(pos, n);
  return scratch;
}

QString TextStore::mid(qsizetype pos, qsizetype n) const {
  return textOf(spans(pos, n));
}

QString TextStore::text() const {
  if (runs_.size() == 1) {
    // Still the text put in whole: that string itself.
    if (WholeString(runs_.front())) return runs_.front().buffer->chars;
  }
  if (!whole_kept_) {
    whole_ = mid(0, size());
    whole_kept_ = true;
  }
  return whole_;
}

void TextStore::setText(const QString& text) {
  runs_.clear();
  ends_.clear();
  whole_ = QString();
  whole_kept_ = false;
  typed_.reset();
  if (!text.isEmpty()) {
    auto buffer = std::make_shared<TextBuffer>();
    buffer->chars = text;
    runs_.push_back(TextSpan{buffer, CharsOf(buffer->chars), text.size()});
    ends_.push_back(text.size());
  }
  indexAllLines();
}

void TextStore::indexAllLines() {
  lines_.clear();
  scanStarts(1, size(), [this](qsizetype start) { lines_.append(start); });
}

TextSpans TextStore::put(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0) return {};
  if (n >= kSharedChars) {
    auto buffer = std::make_shared<TextBuffer>();
    buffer->chars = text;
    return {TextSpan{buffer, CharsOf(buffer->chars), n}};
  }
  if (!typed_ || typed_->used + n > typed_->chars.size()) {
    const qsizetype chars = typed_ ? std::min(2 * typed_->chars.size(), kMostTypedBufferChars) : kFirstTypedBufferChars;
    typed_ = std::make_shared<TextBuffer>();
    typed_->chars.resize(std::max(chars, n));
    typed_->growing = true;
  }
  // The buffer is the store's alone (text() never hands it out), so that
  // writing past its used part moves none of its characters.
  char16_t* const to = reinterpret_cast<char16_t*>(typed_->chars.data()) + typed_->used;
  std::memcpy(to, CharsOf(text), static_cast<std::size_t>(n) * sizeof(char16_t));
  typed_->used += n;
  return {TextSpan{typed_, to, n}};
}

TextSpans TextStore::spans(qsizetype pos, qsizetype n) const {
  TextSpans out;
  if (n <= 0) return out;
  const qsizetype end = pos + n;
  for (std::size_t run = runAt(pos); run < runs_.size() && pos < end; ++run) {
    const qsizetype start = run == 0 ? 0 : ends_[run - 1];
    const qsizetype to = std::min(ends_[run], end);
    out.push_back(TextSpan{runs_[run].buffer, runs_[run].chars + (pos - start), to - pos});
    pos = to;
  }
  return out;
}

QString TextStore::textOf(const TextSpans& spans) {
  if (spans.size() == 1) {
    if (WholeString(spans.front())) return spans.front().buffer->chars;
  }
  QString out(SizeOf(spans), Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (const TextSpan& span : spans) {
    std::memcpy(to, span.chars, static_cast<std::size_t>(span.size) * sizeof(char16_t));
    to += span.size;
  }
  return out;
}

std::size_t TextStore::cutAt(qsizetype pos) {
  const std::size_t run = runAt(pos);
  if (run == runs_.size()) return run;
  const qsizetype start = run == 0 ? 0 : ends_[run - 1];
  if (start == pos) return run;
  TextSpan rest = runs_[run];
  rest.chars += pos - start;
  rest.size -= pos - start;
  runs_[run].size = pos - start;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(run + 1), std::move(rest));
  ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(run), pos);
  return run + 1;
}

void TextStore::recountFrom(std::size_t run) {
  ends_.resize(runs_.size());
  qsizetype end = run == 0 ? 0 : ends_[run - 1];
  for (std::size_t r = run; r < runs_.size(); ++r) {
    end += runs_[r].size;
    ends_[r] = end;
  }
}

TextSpans TextStore::replace(qsizetype pos, qsizetype removed, const TextSpans& inserted) {
  whole_ = QString();
  whole_kept_ = false;
  const bool whole = pos == 0 && removed == size();
  const std::size_t from = cutAt(pos);
  const std::size_t to = cutAt(pos + removed);
  TextSpans taken(runs_.begin() + static_cast<std::ptrdiff_t>(from), runs_.begin() + static_cast<std::ptrdiff_t>(to));
  auto at = runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(from), runs_.begin() + static_cast<std::ptrdiff_t>(to));
  for (const TextSpan& span : inserted) {
    if (span.size == 0) continue;
    // Typing on at the end of the last typed run lengthens that run.
    if (at != runs_.begin() && Continues(*(at - 1), span)) {
      (at - 1)->size += span.size;
    } else {
      at = runs_.insert(at, span) + 1;
    }
  }
  if (at != runs_.begin() && at != runs_.end() && Continues(*(at - 1), *at)) {
    (at - 1)->size += at->size;
    runs_.erase(at);
  }
  recountFrom(from == 0 ? 0 : from - 1);
  const qsizetype added = SizeOf(inserted);
  if (whole) {
    indexAllLines();
  } else {
    std::vector<qsizetype> fresh;
    scanStarts(std::max<qsizetype>(pos, 1), pos + added, [&fresh](qsizetype start) { fresh.push_back(start); });
    lines_.replace(pos, removed, added, fresh);
  }
  return taken;
}



std::pair<qsizetype, qsizetype> TextStore::longestLine(qsizetype first, qsizetype last) const {
  qsizetype longest = -1;
  qsizetype at_least = 0;  // one more than the most found so far
  forEachLineLength(first, last, at_least, [&](qsizetype line, qsizetype n) {
    longest = line;
    at_least = n + 1;
    return true;
  });
  return {longest, at_least - 1};
}

qsizetype TextStore::lineOfLength(qsizetype first, qsizetype last, qsizetype chars) const {
  qsizetype found = -1;
  forEachLineLength(first, last, chars, [&](qsizetype line, qsizetype n) {
    if (n == chars) found = line;
    return found < 0;
  });
  return found;
}

qsizetype TextStore::lineEnd(qsizetype line) const {
  if (line + 1 >= lines_.count()) return size();
  const qsizetype next = lines_.start(line + 1);
  if (at(next - 1) == u'\n' && next - 2 >= lines_.start(line) && at(next - 2) == u'\r') return next - 2;
  return next - 1;
}

}  // namespace tarnix
