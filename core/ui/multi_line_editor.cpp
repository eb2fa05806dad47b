#include "core/ui/multi_line_editor.h"

#include "core/ui/multi_line_editor_accessible.h"
#include "core/ui/services.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLine>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace tarnix {
namespace {

// Space between the box's edge and its text, as Qt's editors leave it.
constexpr int kMargin = 4;
// An edit of more lines than this drops the count of lines by length; it
// is made again when next needed.
constexpr qsizetype kManyLines = 4096;

// Lines at least this long keep their layout (see layoutLine), those kept
// holding at most kKeptLayoutsChars characters besides the one used last.
constexpr qsizetype kKeptLayoutChars = 1000;
constexpr qsizetype kKeptLayoutsChars = 2'000'000;  // about 60 MB of glyphs

// Characters drawn beyond each side of the area when a long line is drawn
// in part, so that no glyph at the area's edges misses its neighbours.
constexpr qsizetype kPartMargin = 64;

// Whether a long line may be drawn in part: with no right-to-left text, its
// characters stand in logical order, and with no tab, a glyph's place does
// not depend on where the part starts.
bool DrawnInPart(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (c < 0x80) {
      if (c == u'\t') return false;
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirR: case QChar::DirAL: case QChar::DirRLE: case QChar::DirRLO:
      case QChar::DirRLI: case QChar::DirFSI:
        return false;
      default:
        break;
    }
  }
  return true;
}

// A place near `pos`, going in direction `step`, between two ASCII
// characters, where a part of a line may start or end and be shaped as in
// the whole line; 0 or the end of the text, or -1 when none is near.
qsizetype SafeCut(QStringView text, qsizetype pos, int step) {
  for (int tries = 0; tries < 256; ++tries, pos += step) {
    if (pos <= 0) return 0;
    if (pos >= text.size()) return text.size();
    if (text[pos - 1].unicode() < 0x80 && text[pos].unicode() < 0x80) return pos;
  }
  return -1;
}

// Lays the text out as the one unwrapped line a box line is, at the origin.
QTextLine LayOutUnwrapped(QTextLayout& layout) {
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e9);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return line;
}

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// The text the user typed or pasted with each of its line breaks (CR LF, a
// lone CR or LF, a line or paragraph separator) made CR LF. A text whose
// breaks are all CR LF already is handed back as it is, shared; any other
// is copied run by run.
QString KeptLineBreaks(const QString& in) {
  const char16_t* const data = QStringView(in).utf16();
  const qsizetype size = in.size();
  qsizetype lone = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (!IsLineBreak(data[i])) continue;
    if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
      ++i;
    } else {
      ++lone;
    }
  }
  if (lone == 0) return in;
  QString out;
  out.reserve(size + lone);
  qsizetype run = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (!IsLineBreak(data[i])) continue;
    out.append(QStringView(data + run, i - run));
    out.append(u"\r\n");
    if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n') ++i;
    run = i + 1;
  }
  out.append(QStringView(data + run, size - run));
  return out;
}

// What may be typed as text: no control characters (so neither Tab nor a
// line break) and no Control chord.
bool AcceptableTypedText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return std::none_of(text.begin(), text.end(),
                      [](QChar c) { return c.category() == QChar::Other_Control; });
}

enum class Motion {
  NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine,
  NextPage, PreviousPage, LineStart, LineEnd, TextStart, TextEnd
};

struct MotionKey {
  QKeySequence::StandardKey move;
  QKeySequence::StandardKey select;
  Motion motion;
};

constexpr MotionKey kMotionKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::LineEnd},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Motion::LineStart},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Motion::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::TextEnd},
};

// The keys that edit or take the text, beside the motion keys.
constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord, QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

// The texts of Qt's own editor menu, in Qt's translations.
QString MenuText(const char* text) { return QCoreApplication::translate("QWidgetTextControl", text); }

}  // namespace

// ---- Drag scrolling ---------------------------------------------------------

int DragScrollInterval(int pixels_outside) {
  const int out = std::max(pixels_outside, 7);
  return 4900 / (out * out);
}

// ---- MultiLineEditor ---------------------------------------------------------

MultiLineEditor::MultiLineEditor(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  updateScrollBars();
  InstallMultiLineEditorAccessibility();
}

MultiLineEditor::~MultiLineEditor() = default;

void MultiLineEditor::setText(const QString& text) {
  history_.clear();
  preedit_.clear();
  replaceRange(0, store_.size(), text);
  caret_ = anchor_ = 0;
  goal_x_ = -1;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  TellCaretMoved(*this);
}

void MultiLineEditor::appendText(const QString& text) {
  if (text.isEmpty()) return;
  history_.clear();
  replaceRange(store_.size(), 0, text);
  // A caret after a lone CR that the appended text continues with LF would
  // stand inside the CR LF: it goes before it.
  caret_ = validPosition(caret_);
  anchor_ = validPosition(anchor_);
}

qsizetype MultiLineEditor::validPosition(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, store_.size());
  if (pos > 0 && pos < store_.size() && store_.at(pos - 1) == u'\r' && store_.at(pos) == u'\n') --pos;
  return pos;
}

void MultiLineEditor::measureLongestLine(qsizetype first_line, qsizetype last_line) {
  const auto [longest, chars] = store_.longestLine(first_line, last_line);
  if (chars > longest_chars_) {
    longest_chars_ = chars;
    layoutLine(longest);  // laying it out notes its width
  }
}

void MultiLineEditor::setReadOnly(bool read_only) {
  read_only_ = read_only;
  setAttribute(Qt::WA_InputMethodEnabled, !read_only);
  viewport()->update();
  TellReadOnlyChanged(*this);
}

QString MultiLineEditor::lineText(qsizetype line) const {
  const qsizetype start = lineStart(line);
  return store_.mid(start, lineEnd(line) - start);
}

TextSpans MultiLineEditor::replaceRange(qsizetype pos, qsizetype removed, const QString& inserted) {
  return replaceRange(pos, removed, store_.put(inserted));
}

TextSpans MultiLineEditor::replaceRange(qsizetype pos, qsizetype removed, const TextSpans& inserted) {
  ++edits_;
  const qsizetype inserted_size = SizeOf(inserted);
  followEditInClickedRanges(pos, removed, inserted_size);
  const bool listening = AccessibilityListening();
  const QString removed_text = listening ? store_.mid(pos, removed) : QString();
  if (pos == 0 && removed == store_.size()) {
    TextSpans taken = store_.replace(pos, removed, inserted);
    longest_chars_ = 0;
    widest_seen_ = 0;
    widest_line_ = -1;
    line_lengths_.clear();
    lengths_kept_ = false;
    measureLongestLine(0, lines_.count() - 1);
    updateScrollBars();
    viewport()->update();
    TellTextReplaced(*this, pos, removed_text, listening ? TextStore::textOf(inserted) : QString());
    return taken;
  }
  // The lines the edit rewrites: [first, old_last] of the old text become
  // [first, new_last] of the new one (the line before is taken in, as a CR
  // ending it may meet an LF put in after it); later lines only move.
  const qsizetype first = std::max<qsizetype>(lines_.lineAt(pos) - 1, 0);
  const qsizetype old_last = lines_.lineAt(pos + removed);
  const bool many = lengths_kept_ && old_last - first > kManyLines;
  if (many) dropLineLengths();
  // Taking characters or splitting a line can shorten the longest line or
  // the widest one; typing on a line only lengthens it.
  bool touched_longest = false;
  const bool touched_widest = widest_line_ >= first && widest_line_ <= old_last;
  for (qsizetype line = first; line <= old_last; ++line) {
    const qsizetype chars = lineEnd(line) - lineStart(line);
    touched_longest = touched_longest || chars == longest_chars_;
    if (lengths_kept_) countLineLength(chars, -1);
  }
  TextSpans taken = store_.replace(pos, removed, inserted);
  const qsizetype new_last = lines_.lineAt(pos + inserted_size);
  if (widest_line_ > old_last) widest_line_ += new_last - old_last;
  if (lengths_kept_ && new_last - first > kManyLines) dropLineLengths();
  qsizetype new_longest = 0;
  for (qsizetype line = first; line <= new_last; ++line) {
    const qsizetype chars = lineEnd(line) - lineStart(line);
    new_longest = std::max(new_longest, chars);
    if (lengths_kept_) countLineLength(chars, 1);
  }
  const bool may_shrink = removed > 0 || new_last != old_last;
  if (may_shrink && ((touched_longest && new_longest < longest_chars_) || touched_widest)) {
    measureWidestAgain(first, new_last);
  } else {
    measureLongestLine(first, new_last);
  }
  updateScrollBars();
  viewport()->update();
  TellTextReplaced(*this, pos, removed_text, listening ? TextStore::textOf(inserted) : QString());
  return taken;
}

void MultiLineEditor::countLineLength(qsizetype chars, qsizetype change) {
  const auto it = line_lengths_.try_emplace(chars, 0).first;
  it->second += change;
  if (it->second == 0) line_lengths_.erase(it);
}

void MultiLineEditor::dropLineLengths() {
  line_lengths_.clear();
  lengths_kept_ = false;
}

void MultiLineEditor::measureWidestAgain(qsizetype first_line, qsizetype last_line) {
  // The longest or widest line was shortened or went: the range is taken
  // again from the longest line left and the lines on the screen. The count
  // of lines by length is made here once, then kept up by each edit, so
  // that a run of Backspaces on the longest line makes no pass over a long
  // listing.
  if (!lengths_kept_) {
    // Counted first in a hash table, as a long listing has few lengths.
    std::unordered_map<qsizetype, qsizetype> counts;
    store_.forEachLineLength(0, lines_.count() - 1, 0, [&counts](qsizetype, qsizetype chars) {
      ++counts[chars];
      return true;
    });
    line_lengths_.insert(counts.begin(), counts.end());
    lengths_kept_ = true;
  }
  longest_chars_ = line_lengths_.empty() ? 0 : line_lengths_.rbegin()->first;
  // Found by the line starts alone, reading the text only at lines of
  // about that length.
  qsizetype longest = store_.lineOfLength(first_line, last_line, longest_chars_);
  if (longest < 0) longest = store_.lineOfLength(0, lines_.count() - 1, longest_chars_);
  widest_seen_ = 0;
  widest_line_ = -1;
  layoutLine(std::max<qsizetype>(longest, 0));  // laying a line out notes its width
  const qsizetype top = verticalScrollBar()->value();
  const qsizetype bottom = std::min(lines_.count() - 1, top + visibleLines());
  for (qsizetype line = std::min(top, bottom); line <= bottom; ++line) {
    if (line != longest) layoutLine(line);
  }
}

void MultiLineEditor::insertByUser(const QString& typed, bool typing) {
  if (read_only_) return;
  const QString inserted = KeptLineBreaks(typed);
  const qsizetype from = std::min(caret_, anchor_);
  const qsizetype to = std::max(caret_, anchor_);
  if (inserted.isEmpty() && from == to) return;
  // Typing goes on the step of the text just typed, pasted or composed
  // before it, as long as it follows on at its end (see UndoHistory).
  const bool takes_typing = !inserted.isEmpty() && !IsLineBreak(inserted.back().unicode());
  TextSpans removed = replaceRange(from, to - from, inserted);
  history_.recordEdit(from, std::move(removed), inserted.size(), typing, takes_typing);
  caret_ = anchor_ = from + inserted.size();
  goal_x_ = -1;
  ensureCaretVisible();
  restartBlink();
  TellCaretMoved(*this);
  emit textEdited();
}

void MultiLineEditor::removeByUser(qsizetype from, qsizetype to) {
  if (from == to) return;
  anchor_ = from;
  caret_ = to;
  insertByUser(QString());
}

void MultiLineEditor::removeCharByUser(qsizetype from, qsizetype to) {
  if (read_only_ || from == to) return;
  // Backspaces and Deletes in a row make one step, as typing does; a line
  // break taken is a step of its own (see UndoHistory).
  const bool line_break = IsLineBreak(store_.at(from).unicode());
  history_.recordDelete(from, replaceRange(from, to - from, QString()), line_break);
  caret_ = anchor_ = from;
  goal_x_ = -1;
  ensureCaretVisible();
  restartBlink();
  TellCaretMoved(*this);
  emit textEdited();
}

void MultiLineEditor::afterHistory(qsizetype caret) {
  caret_ = anchor_ = caret;
  goal_x_ = -1;
  ensureCaretVisible();
  restartBlink();
  TellCaretMoved(*this);
  emit textEdited();
}

UndoHistory::Replace MultiLineEditor::replacer() {
  return [this](qsizetype pos, qsizetype removed, const TextSpans& inserted) {
    return replaceRange(pos, removed, inserted);
  };
}

void MultiLineEditor::moveSelectionTo(qsizetype pos) {
  const qsizetype from = std::min(caret_, anchor_);
  const qsizetype to = std::max(caret_, anchor_);
  const QString moved = KeptLineBreaks(store_.mid(from, to - from));
  afterHistory(history_.move(from, to, pos, store_.put(moved), replacer()));
}

void MultiLineEditor::undo() {
  if (read_only_ || !history_.canUndo()) return;
  afterHistory(history_.undo(replacer()));
}

void MultiLineEditor::redo() {
  if (read_only_ || !history_.canRedo()) return;
  afterHistory(history_.redo(replacer()));
}

QString MultiLineEditor::selectedText() const {
  const qsizetype from = std::min(caret_, anchor_);
  return store_.mid(from, std::max(caret_, anchor_) - from);
}

void MultiLineEditor::selectAll() {
  anchor_ = 0;
  caret_ = store_.size();
  goal_x_ = -1;
  publishSelection();
  viewport()->update();
  TellCaretMoved(*this);
}

// The clipboard may share the store's characters: the store never writes
// into them.
void MultiLineEditor::copy() const {
  if (!hasSelection()) return;
  QGuiApplication::clipboard()->setText(selectedText());
}

void MultiLineEditor::cut() {
  if (read_only_ || !hasSelection()) return;
  copy();
  removeByUser(std::min(caret_, anchor_), std::max(caret_, anchor_));
}

void MultiLineEditor::paste() {
  if (read_only_) return;
  const QString pasted = QGuiApplication::clipboard()->text();
  if (!pasted.isEmpty()) insertByUser(pasted);
}

void MultiLineEditor::publishSelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!hasSelection() || !clipboard->supportsSelection()) return;
  clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- Layout and geometry -----------------------------------------------------

// A layout costs about its characters' shaping; a line this long is kept.
bool MultiLineEditor::keepsLayout(qsizetype line) const {
  return lineEnd(line) - lineStart(line) >= kKeptLayoutChars && (preedit_.isEmpty() || line != lines_.lineAt(caret_));
}

std::shared_ptr<const QTextLayout> MultiLineEditor::layoutLine(qsizetype line) const {
  const qsizetype start = lineStart(line);
  const bool preedit = !preedit_.isEmpty() && line == lines_.lineAt(caret_);
  const bool keep = keepsLayout(line);
  // Found at the same place with no edit since, a layout needs no
  // comparing of its characters (the caret's blink, a click, a scroll), nor
  // its line's characters in one piece, which a line typed on stands in
  // several runs of the store for.
  auto kept = kept_layouts_.end();
  if (keep) {
    kept = std::find_if(kept_layouts_.begin(), kept_layouts_.end(),
                        [&](const KeptLayout& kept) { return kept.start == start && kept.edits == edits_; });
  }
  QString scratch;
  const QStringView chars =
      kept == kept_layouts_.end() ? store_.view(start, lineEnd(line) - start, scratch) : QStringView();
  if (keep) {
    if (kept == kept_layouts_.end()) {
      kept = std::find_if(kept_layouts_.begin(), kept_layouts_.end(), [&](KeptLayout& kept) {
        if (kept.layout->text() != chars || kept.layout->font() != font()) return false;
        kept.start = start;
        kept.edits = edits_;
        return true;
      });
    }
    if (kept != kept_layouts_.end()) {
      std::rotate(kept_layouts_.begin(), kept, kept + 1);
      noteLineWidth(kept_layouts_.front().layout->lineAt(0).naturalTextWidth(), line);
      return kept_layouts_.front().layout;
    }
  }
  auto layout = std::make_shared<QTextLayout>(chars.toString(), font(), viewport());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(80);
  layout->setTextOption(option);
  if (keep) {
    // Kept, it keeps its shaped glyphs too, or every use shapes it again,
    // and its direction is settled once, as Qt settles it on each use from
    // the first letter, which a line of numbers has none of.
    layout->setCacheEnabled(true);
    option.setTextDirection(chars.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
  }
  if (preedit) {
    const int column = static_cast<int>(caret_ - start);
    layout->setPreeditArea(column, preedit_);
    QList<QTextLayout::FormatRange> formats = preedit_formats_;
    for (auto& range : formats) range.start += column;
    layout->setFormats(formats);
  }
  const QTextLine text_line = LayOutUnwrapped(*layout);
  noteLineWidth(text_line.naturalTextWidth(), line);
  if (keep) {
    // The few used last stay, within a bound on their characters.
    kept_layouts_.insert(kept_layouts_.begin(), {layout, DrawnInPart(chars), start, edits_});
    qsizetype kept_chars = 0;
    const auto beyond = std::find_if(kept_layouts_.begin() + 1, kept_layouts_.end(), [&](const KeptLayout& kept) {
      kept_chars += kept.layout->text().size();
      return kept_chars > kKeptLayoutsChars;
    });
    kept_layouts_.erase(beyond, kept_layouts_.end());
  }
  return layout;
}

void MultiLineEditor::drawLine(QPainter& painter, const QTextLayout& layout, QPointF at,
                               const QList<QTextLayout::FormatRange>& selection, const QRect& area) const {
  const auto kept = std::find_if(kept_layouts_.begin(), kept_layouts_.end(),
                                 [&](const KeptLayout& kept) { return kept.layout.get() == &layout; });
  const QString& text = layout.text();
  const QTextLine whole = layout.lineAt(0);
  qsizetype from = 0;
  qsizetype to = text.size();
  if (kept != kept_layouts_.end() && kept->drawn_in_part) {
    from = SafeCut(text, whole.xToCursor(area.left() - at.x()) - kPartMargin, -1);
    to = SafeCut(text, whole.xToCursor(area.right() + 1 - at.x()) + kPartMargin, 1);
  }
  if (from < 0 || to < 0 || (from == 0 && to == text.size())) {
    layout.draw(&painter, at, selection, area);
    return;
  }
  // The caret's blink draws the same part again and again: it is kept.
  if (drawn_part_.whole.lock() != kept->layout || drawn_part_.from != from || drawn_part_.to != to) {
    auto part = std::make_shared<QTextLayout>(text.mid(from, to - from), layout.font(), viewport());
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);  // as the whole line resolves, having no right-to-left text
    part->setTextOption(option);
    part->setCacheEnabled(true);
    const QTextLine part_line = LayOutUnwrapped(*part);
    // A part with other heights than the whole line (a taller fallback font
    // elsewhere in it) would put the baseline or the selection elsewhere.
    const bool alike = part_line.ascent() == whole.ascent() && part_line.descent() == whole.descent() &&
                       part_line.leading() == whole.leading();
    drawn_part_ = {kept->layout, from, to, alike ? part : nullptr};
  }
  if (!drawn_part_.part) {
    layout.draw(&painter, at, selection, area);
    return;
  }
  const QTextLayout& part = *drawn_part_.part;
  QList<QTextLayout::FormatRange> part_selection;
  for (const QTextLayout::FormatRange& range : selection) {
    const qsizetype start = std::max<qsizetype>(range.start, from);
    const qsizetype end = std::min<qsizetype>(range.start + range.length, to);
    if (start < end) part_selection.append({static_cast<int>(start - from), static_cast<int>(end - start), range.format});
  }
  part.draw(&painter, at + QPointF(whole.cursorToX(static_cast<int>(from)), 0), part_selection, area);
}

void MultiLineEditor::noteLineWidth(qreal width, qsizetype line) const {
  if (width <= widest_seen_) return;
  widest_seen_ = width;
  widest_line_ = line;
  if (widen_scheduled_) return;
  widen_scheduled_ = true;
  auto* self = const_cast<MultiLineEditor*>(this);
  QMetaObject::invokeMethod(
      self,
      [self] {
        self->widen_scheduled_ = false;
        self->updateScrollBars();
      },
      Qt::QueuedConnection);
}

int MultiLineEditor::lineHeight() const { return std::max(1, fontMetrics().height()); }

int MultiLineEditor::visibleLines() const {
  return std::max(1, (viewport()->height() - contentOffset().y()) / lineHeight());
}

QPoint MultiLineEditor::contentOffset() const {
  return QPoint(kMargin - horizontalScrollBar()->value(), verticalScrollBar()->value() == 0 ? kMargin : 0);
}

void MultiLineEditor::updateScrollBars() {
  QScrollBar* vertical = verticalScrollBar();
  // As in Qt's editor, the view scrolls down until the last line stands
  // whole above a bottom margin, one pixel more than the top one.
  const int at_bottom = std::max(1, (viewport()->height() - 2 * kMargin - 1) / lineHeight());
  const qsizetype beyond = std::max<qsizetype>(0, lines_.count() - at_bottom);
  vertical->setRange(0, static_cast<int>(std::min<qsizetype>(beyond, INT_MAX)));
  vertical->setPageStep(at_bottom);
  vertical->setSingleStep(1);
  QScrollBar* horizontal = horizontalScrollBar();
  // The widest line with its margins, counted in whole pixels as Qt's editor does.
  const int width = static_cast<int>(widest_seen_ + 2 * kMargin);
  horizontal->setRange(0, std::max(0, width - viewport()->width()));
  horizontal->setPageStep(viewport()->width());
  horizontal->setSingleStep(20);
}

qsizetype MultiLineEditor::positionAt(QPoint point) const {
  const QPoint offset = contentOffset();
  const qsizetype row = static_cast<qsizetype>(std::floor(qreal(point.y() - offset.y()) / lineHeight()));
  // Below the last line is the end of the text.
  if (verticalScrollBar()->value() + row >= lines_.count()) return store_.size();
  const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lines_.count() - 1);
  const auto layout = layoutLine(line);
  return lineStart(line) + layout->lineAt(0).xToCursor(point.x() - offset.x());
}

QRect MultiLineEditor::caretRect() const {
  const qsizetype line = lines_.lineAt(caret_);
  const auto layout = layoutLine(line);
  const int column = static_cast<int>(caret_ - lineStart(line)) + (preedit_.isEmpty() ? 0 : preedit_cursor_);
  const QPoint offset = contentOffset();
  const qreal x = layout->lineAt(0).cursorToX(column);
  const qsizetype row = line - verticalScrollBar()->value();
  return QRect(offset.x() + static_cast<int>(x), offset.y() + static_cast<int>(row * lineHeight()), 1,
               lineHeight());
}

void MultiLineEditor::ensureCaretVisible() {
  const qsizetype line = lines_.lineAt(caret_);
  QScrollBar* vertical = verticalScrollBar();
  if (line < vertical->value()) {
    vertical->setValue(static_cast<int>(line));
  } else if (line >= vertical->value() + visibleLines()) {
    // The caret's line goes to the bottom of a view scrolled off the top
    // margin, as in Qt's editor.
    const qsizetype rows = std::max(1, viewport()->height() / lineHeight());
    vertical->setValue(static_cast<int>(std::max<qsizetype>(1, line - rows + 1)));
  }
  const auto layout = layoutLine(line);
  const qreal x = layout->lineAt(0).cursorToX(static_cast<int>(caret_ - lineStart(line)));
  updateScrollBars();
  // As Qt's editor does: a caret still in view leaves the view where it is
  // (Left from the end of a long line); one that left it is brought to the
  // middle of the view, which for a caret near the start of its line (Home,
  // Down onto a short line) shows the line's start.
  QScrollBar* horizontal = horizontalScrollBar();
  const int left = qRound(kMargin + x) - horizontal->value();
  if (left < 0 || left > viewport()->width() - 1) {
    horizontal->setValue(left + horizontal->value() - viewport()->width() / 2);
  }
}

// ---- Caret -------------------------------------------------------------------

void MultiLineEditor::setCursorPosition(qsizetype pos, bool select) {
  moveCaret(validPosition(pos), select);
}

void MultiLineEditor::moveCaret(qsizetype pos, bool select, bool keep_goal) {
  page_caret_ = -1;
  caret_ = pos;
  if (!select) anchor_ = pos;
  if (!keep_goal) goal_x_ = -1;
  ensureCaretVisible();
  restartBlink();
  viewport()->update();
  TellCaretMoved(*this);
}

qsizetype MultiLineEditor::moved(qsizetype pos, int how) const {
  const Motion motion = static_cast<Motion>(how);
  const qsizetype line = lines_.lineAt(pos);
  const qsizetype start = lineStart(line);
  const qsizetype end = lineEnd(line);
  const int column = static_cast<int>(pos - start);
  switch (motion) {
    case Motion::PreviousChar:
    case Motion::PreviousWord:
      if (pos == start) return line > 0 ? lineEnd(line - 1) : pos;
      return start + layoutLine(line)->previousCursorPosition(
                         column, motion == Motion::PreviousWord ? QTextLayout::SkipWords
                                                                : QTextLayout::SkipCharacters);
    case Motion::NextChar:
    case Motion::NextWord:
      if (pos == end) return line + 1 < lines_.count() ? lineStart(line + 1) : pos;
      return start + layoutLine(line)->nextCursorPosition(
                         column, motion == Motion::NextWord ? QTextLayout::SkipWords
                                                            : QTextLayout::SkipCharacters);
    case Motion::LineStart:
      return start;
    case Motion::LineEnd:
      return end;
    case Motion::TextStart:
      return 0;
    case Motion::TextEnd:
      return store_.size();
    default:
      break;
  }
  // Up and down keep the caret's x across lines of different lengths.
  const bool down = motion == Motion::NextLine;
  const qsizetype target = std::clamp<qsizetype>(line + (down ? 1 : -1), 0, lines_.count() - 1);
  if (target == line) return pos;
  return lineStart(target) + layoutLine(target)->lineAt(0).xToCursor(goal_x_);
}

std::pair<qsizetype, qsizetype> MultiLineEditor::wordAround(qsizetype pos) const {
  // Qt's editors take a word as a run of characters that are neither
  // blanks nor punctuation such as . , - ; a run of Chinese characters is
  // one word, as is the whole part of a coordinate. The word is looked for
  // from the character after the position, or before it at the line's end.
  const qsizetype line = lines_.lineAt(pos);
  const qsizetype start = lineStart(line);
  QString scratch;
  const QStringView text = store_.view(start, lineEnd(line) - start, scratch);
  const qsizetype size = text.size();
  const auto separator = [&text](qsizetype i) {
    return text[i].isSpace() || QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(text[i]);
  };
  qsizetype from = pos - start;
  if (from > 0 && !(from == size && separator(from - 1))) {
    from = layoutLine(line)->previousCursorPosition(static_cast<int>(std::min(from + 1, size)),
                                                     QTextLayout::SkipWords);
  }
  qsizetype to = from;
  if (to < size && !text[to].isSpace() && separator(to)) {
    while (to < size && !text[to].isSpace() && separator(to)) ++to;
  } else {
    while (to < size && !separator(to)) ++to;
  }
  return {start + from, start + to};
}

void MultiLineEditor::selectWordAt(qsizetype pos) {
  const auto [from, to] = wordAround(pos);
  anchor_ = from;
  caret_ = to;
  goal_x_ = -1;
  ensureCaretVisible();
  publishSelection();
  viewport()->update();
  TellCaretMoved(*this);
}

void MultiLineEditor::restartBlink() {
  caret_shown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  viewport()->update();
}

// ---- Events ------------------------------------------------------------------

bool MultiLineEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The editing keys belong to the box, not to a window's shortcuts.
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    bool ours = false;
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
      ours = key->key() < Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Home ||
             key->key() == Qt::Key_End || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
             key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    }
    for (const MotionKey& motion : kMotionKeys) ours = ours || key->matches(motion.move) || key->matches(motion.select);
    for (const auto standard : kEditKeys) ours = ours || key->matches(standard);
    if (ours) {
      event->accept();
      return true;
    }
  }
  // Tab and Shift+Tab move the focus (QWidget::event does that before any
  // key reaches keyPressEvent); a tab character is never typed.
  return QAbstractScrollArea::event(event);
}

void MultiLineEditor::keyPressEvent(QKeyEvent* event) {
  for (const MotionKey& motion : kMotionKeys) {
    const bool select = event->matches(motion.select);
    if (!select && !event->matches(motion.move)) continue;
    const qsizetype from = std::min(caret_, anchor_);
    const qsizetype to = std::max(caret_, anchor_);
    // Left and right without Shift first drop a selection at its edge.
    if (!select && from != to && motion.motion == Motion::PreviousChar) {
      moveCaret(from, false);
    } else if (!select && from != to && motion.motion == Motion::NextChar) {
      moveCaret(to, false);
    } else {
      const bool vertical = motion.motion == Motion::NextLine || motion.motion == Motion::PreviousLine ||
                            motion.motion == Motion::NextPage || motion.motion == Motion::PreviousPage;
      const bool up = motion.motion == Motion::PreviousLine || motion.motion == Motion::PreviousPage;
      const qsizetype line = lines_.lineAt(caret_);
      if (vertical && line == (up ? 0 : lines_.count() - 1)) {
        // On the first line Up, and on the last Down, keep the selection;
        // with Shift, a line key selects on to the start or the end. The
        // caret is brought into view all the same.
        const bool page = motion.motion == Motion::NextPage || motion.motion == Motion::PreviousPage;
        if (select && !page) {
          moveCaret(up ? 0 : store_.size(), true);
          publishSelection();
        } else {
          ensureCaretVisible();
          viewport()->update();
        }
        return;
      }
      if (vertical && goal_x_ < 0) {
        goal_x_ = layoutLine(line)->lineAt(0).cursorToX(static_cast<int>(caret_ - lineStart(line)));
      }
      if (motion.motion == Motion::NextPage || motion.motion == Motion::PreviousPage) {
        movePage(!up, select);
      } else {
        moveCaret(moved(caret_, static_cast<int>(motion.motion)), select, vertical);
      }
      if (select) publishSelection();
    }
    return;
  }
  if (event == QKeySequence::SelectAll) {
    selectAll();
  } else if (event == QKeySequence::Copy) {
    copy();
  } else if (handleEditKey(event)) {
  } else if (!read_only_ && AcceptableTypedText(event)) {
    insertByUser(event->text(), true);
  } else {
    event->ignore();
  }
}

void MultiLineEditor::movePage(bool down, bool select) {
  // As Qt's editor: the caret is brought into view first; the view moves by
  // the rows it shows whole, and the caret by as many lines as keep it at
  // the same height in the view, which a run of page keys holds to. With
  // the last line already in view, PageDown goes to it; at the text's start,
  // PageUp goes to the first line.
  ensureCaretVisible();
  QScrollBar* bar = verticalScrollBar();
  const int height = lineHeight();
  const auto row_y = [&](qsizetype line) { return contentOffset().y() + static_cast<int>((line - bar->value()) * height); };
  const qsizetype line = lines_.lineAt(caret_);
  const qsizetype last = lines_.count() - 1;
  const int caret_y = caret_ == page_caret_ ? page_y_ : row_y(line);
  qsizetype target = line;
  if (down) {
    if (lines_.count() - bar->value() <= visibleLines()) {
      target = last;
    } else {
      bar->setValue(static_cast<int>(std::min<qsizetype>(bar->value() + visibleLines(), INT_MAX)));
      for (target = std::min(line + 1, last); target < last && row_y(target) < caret_y;) ++target;
    }
  } else if (bar->value() == 0) {
    target = 0;
  } else {
    bar->setValue(std::max(0, bar->value() - std::max(1, viewport()->height() / height)));
    for (target = std::max<qsizetype>(line - 1, 0); target > 0 && row_y(target) > caret_y;) --target;
  }
  moveCaret(lineStart(target) + layoutLine(target)->lineAt(0).xToCursor(goal_x_), select, true);
  page_y_ = caret_y;
  page_caret_ = caret_;
}

bool MultiLineEditor::handleEditKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool backspace = event->key() == Qt::Key_Backspace && (mods == Qt::NoModifier || mods == Qt::ShiftModifier);
  // Select All and Copy are taken before this, for a read-only box too.
  const bool known = backspace || std::any_of(std::begin(kEditKeys), std::end(kEditKeys),
                                              [event](auto standard) { return event->matches(standard); });
  if (!known) return false;
  if (read_only_) return true;
  const qsizetype from = std::min(caret_, anchor_);
  const qsizetype to = std::max(caret_, anchor_);
  if (event == QKeySequence::Cut) {
    cut();
  } else if (event == QKeySequence::Paste) {
    paste();
  } else if (event == QKeySequence::Undo) {
    undo();
  } else if (event == QKeySequence::Redo) {
    redo();
  } else if (event == QKeySequence::InsertParagraphSeparator || event == QKeySequence::InsertLineSeparator) {
    insertByUser(QStringLiteral("\r\n"));
  } else if (from != to) {
    removeByUser(from, to);
  } else if (backspace) {
    removeCharByUser(moved(caret_, static_cast<int>(Motion::PreviousChar)), caret_);
  } else if (event == QKeySequence::Delete) {
    removeCharByUser(caret_, moved(caret_, static_cast<int>(Motion::NextChar)));
  } else if (event == QKeySequence::DeleteStartOfWord) {
    removeByUser(moved(caret_, static_cast<int>(Motion::PreviousWord)), caret_);
  } else {
    removeByUser(caret_, moved(caret_, static_cast<int>(Motion::NextWord)));
  }
  return true;
}

void MultiLineEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (read_only_) {
    event->ignore();
    return;
  }
  const QString& commit = event->commitString();
  if (!commit.isEmpty() || event->replacementLength() > 0) {
    // The input method names the characters it replaces counted from the
    // caret, a line break (CR LF too) counting as one character, as in Qt's
    // editor where each line break is one; only the named characters that
    // the text has are replaced. A selection goes first, and the range is
    // counted from where it was.
    const auto step = [this](qsizetype pos, qsizetype count) {
      for (; count > 0 && pos < store_.size(); --count) {
        pos += store_.at(pos) == u'\r' && pos + 1 < store_.size() && store_.at(pos + 1) == u'\n' ? 2 : 1;
      }
      for (; count < 0 && pos > 0; ++count) {
        pos -= store_.at(pos - 1) == u'\n' && pos >= 2 && store_.at(pos - 2) == u'\r' ? 2 : 1;
      }
      return pos;
    };
    qsizetype sel_from = std::min(caret_, anchor_);
    qsizetype sel_to = std::max(caret_, anchor_);
    // Counted back from the selection's start, on from its end.
    const auto place = [&](qsizetype count) { return count <= 0 ? step(sel_from, count) : step(sel_to, count); };
    const qsizetype start = event->replacementStart();
    qsizetype from = place(start);
    qsizetype to = place(start + event->replacementLength());
    bool selected = sel_from < sel_to;
    if (selected && (to < sel_from || from > sel_to)) {
      // A range apart from the selection: the selection goes on its own.
      removeByUser(sel_from, sel_to);
      if (from > sel_to) {
        from -= sel_to - sel_from;
        to -= sel_to - sel_from;
      }
      sel_to = sel_from;
      selected = false;
    }
    if (selected) {
      from = std::min(from, sel_from);
      to = std::max(to, sel_to);
    }
    anchor_ = from;
    caret_ = to;
    insertByUser(commit);
    // As in Qt's editor, a caret before the range stays where it is; one
    // in it goes after the text put in, one after it moves with the text.
    const qsizetype put_in = caret_ - from;
    if (sel_from < from) {
      moveCaret(sel_from, false);
    } else if (sel_from > to) {
      moveCaret(sel_from - (to - from) + put_in, false);
    }
  }
  preedit_ = event->preeditString();
  preedit_cursor_ = static_cast<int>(preedit_.size());
  preedit_formats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preedit_cursor_ = attribute.start;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (format.isValid()) preedit_formats_.append({attribute.start, attribute.length, format});
    }
  }
  ensureCaretVisible();
  viewport()->update();
  event->accept();
}

QVariant MultiLineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  const qsizetype line = lines_.lineAt(caret_);
  const qsizetype start = lineStart(line);
  switch (query) {
    case Qt::ImEnabled:
      return !read_only_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return QRectF(caretRect().translated(viewport()->pos()));
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return static_cast<int>(caret_ - start);
    case Qt::ImAnchorPosition:
      return static_cast<int>(std::clamp(anchor_, start, lineEnd(line)) - start);
    case Qt::ImAbsolutePosition:
      return static_cast<qlonglong>(caret_);
    case Qt::ImSurroundingText:
      return lineText(line);
    case Qt::ImTextBeforeCursor:
      return store_.mid(start, caret_ - start);
    case Qt::ImTextAfterCursor:
      return store_.mid(caret_, lineEnd(line) - caret_);
    case Qt::ImCurrentSelection:
      return selectedText();
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void MultiLineEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // A list tabbed into starts at its first character.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    moveCaret(0, false);
  }
  restartBlink();
}

void MultiLineEditor::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  viewport()->update();
}

void MultiLineEditor::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPoint offset = contentOffset();
  const int height = lineHeight();
  const qsizetype top = verticalScrollBar()->value();
  const QRect area = event->rect();
  const qsizetype first = top + std::max(0, (area.top() - offset.y()) / height);
  const qsizetype last = std::min(lines_.count() - 1, top + std::max(0, (area.bottom() - offset.y()) / height));
  const QPalette::ColorGroup group =
      !isEnabled() ? QPalette::Disabled : hasFocus() ? QPalette::Active : QPalette::Inactive;
  const qsizetype from = std::min(caret_, anchor_);
  const qsizetype to = std::max(caret_, anchor_);
  // A text dragged over the box shows its caret where it would go.
  const qsizetype shown_caret = drop_caret_ >= 0 ? drop_caret_ : caret_;
  const bool caret_on = drop_caret_ >= 0 || (hasFocus() && caret_shown_ && !read_only_);
  const qsizetype caret_line = lines_.lineAt(shown_caret);
  painter.setPen(palette().color(group, QPalette::Text));
  for (qsizetype line = first; line <= last; ++line) {
    const QPointF at(offset.x(), offset.y() + static_cast<qreal>(line - top) * height);
    const auto layout = layoutLine(line);
    const qsizetype start = lineStart(line);
    const qsizetype end = lineEnd(line);
    QList<QTextLayout::FormatRange> selection;
    if (from < to && from <= end && to > start) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(std::max(from, start) - start);
      range.length = static_cast<int>(std::min(to, end) - std::max(from, start));
      range.format.setBackground(palette().brush(group, QPalette::Highlight));
      range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
      selection.append(range);
      if (to > end) {  // the line break is selected too
        const qreal x = at.x() + layout->lineAt(0).naturalTextWidth();
        painter.fillRect(QRectF(x, at.y(), fontMetrics().horizontalAdvance(u' '), height),
                         palette().brush(group, QPalette::Highlight));
      }
    }
    drawLine(painter, *layout, at, selection, area);
    if (line == caret_line && caret_on) {
      const int column = static_cast<int>(shown_caret - start) + (preedit_.isEmpty() ? 0 : preedit_cursor_);
      layout->drawCursor(&painter, at, column, 1);
    }
  }
}

void MultiLineEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void MultiLineEditor::scrollContentsBy(int dx, int dy) {
  // The text moves its pixels and paints only what comes into view, as
  // Qt's editors do; the top margin, shown only at the text's start, is
  // left out. Scrolled to or from the start, the margin comes or goes and
  // the whole view is painted.
  const int top = verticalScrollBar()->value();
  const QRect moving = viewport()->rect().adjusted(0, top == 0 ? kMargin : 0, 0, 0);
  const qint64 down = static_cast<qint64>(dy) * lineHeight();
  if (dy != 0 && (top == 0 || top - dy == 0)) {
    viewport()->update();
  } else if (std::abs(dx) >= moving.width() || std::abs(down) >= moving.height()) {
    viewport()->update();
  } else {
    viewport()->scroll(dx, static_cast<int>(down), moving);
  }
}

void MultiLineEditor::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    might_drag_ = false;
    dragging_ = true;
    // A third click where the double-click was selects the caret's line
    // with its line break.
    if (triple_click_.isActive() && (point - triple_point_).manhattanLength() < QApplication::startDragDistance()) {
      triple_click_.stop();
      const qsizetype line = lines_.lineAt(caret_);
      line_from_ = anchor_ = lineStart(line);
      line_to_ = line + 1 < lines_.count() ? lineStart(line + 1) : store_.size();
      moveCaret(line_to_, true);
      publishSelection();
      return;
    }
    const qsizetype pos = positionAt(point);
    if (event->modifiers() & Qt::ShiftModifier) {
      // Shift+click extends the selection as a drag would.
      if (line_from_ < line_to_) {
        dragByLines(point, true);
      } else if (word_from_ < word_to_) {
        dragByWords(point, true);
      } else {
        moveCaret(pos, true);
      }
      return;
    }
    if (hasSelection() && pos >= std::min(caret_, anchor_) && pos <= std::max(caret_, anchor_)) {
      // Pressed on the selection: moved on, it is dragged (unless this is
      // the second press of a double-click); released, the caret goes there.
      might_drag_ = true;
      press_point_ = point;
      return;
    }
    word_from_ = word_to_ = line_from_ = line_to_ = 0;
    moveCaret(pos, false);
  } else if (event->button() == Qt::MiddleButton && !read_only_ &&
             QGuiApplication::clipboard()->supportsSelection()) {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Selection);
    moveCaret(positionAt(point), false);
    if (!pasted.isEmpty()) insertByUser(pasted);
  } else {
    event->ignore();
  }
}

void MultiLineEditor::mouseMoveEvent(QMouseEvent* event) {
  if (might_drag_ && (event->buttons() & Qt::LeftButton)) {
    if ((event->position().toPoint() - press_point_).manhattanLength() > QApplication::startDragDistance()) {
      might_drag_ = false;
      startDrag();
    }
    return;
  }
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  drag_point_ = event->position().toPoint();
  if (line_from_ < line_to_) {
    dragByLines(drag_point_, false);
  } else if (word_from_ < word_to_) {
    dragByWords(drag_point_, false);
  } else {
    selectOnTo(positionAt(drag_point_), false);
  }
  // Held above, below or beside the text, the selection scrolls on.
  if (viewport()->rect().contains(drag_point_)) {
    drag_scroll_.stop();
  } else if (!drag_scroll_.isActive()) {
    drag_scroll_.start(100, this);
  }
}

void MultiLineEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (might_drag_) {
    might_drag_ = false;
    dragging_ = false;
    moveCaret(positionAt(event->position().toPoint()), false);
    return;
  }
  dragging_ = false;
  drag_scroll_.stop();
  publishSelection();
}

void MultiLineEditor::selectOnTo(qsizetype pos, bool reveal) {
  if (reveal) {
    moveCaret(pos, true);
    return;
  }
  // As in Qt's editor, the mouse moving on with the button held leaves the
  // view where it is; held outside, it scrolls the view (timerEvent).
  page_caret_ = -1;
  caret_ = pos;
  goal_x_ = -1;
  restartBlink();
  TellCaretMoved(*this);
}

void MultiLineEditor::dragByWords(QPoint point, bool reveal) {
  // The double-clicked word stays selected; the selection runs on to the
  // edge of the word under the pointer that is nearer to it. Away from any
  // word (beyond a line's end, a blank) the selection stays as it is.
  const qsizetype pos = positionAt(point);
  if (pos >= word_from_ && pos <= word_to_) {
    anchor_ = word_from_;
    selectOnTo(word_to_, reveal);
    return;
  }
  const auto [from, to] = wordAround(pos);
  const qsizetype line = lines_.lineAt(from);
  // As in Qt's editor, a place at a line's start extends nothing.
  if (from == to || lines_.lineAt(to) != line || pos == lineStart(lines_.lineAt(pos))) return;
  const auto layout = layoutLine(line);
  const qreal x = point.x() - contentOffset().x();
  const qreal from_x = layout->lineAt(0).cursorToX(static_cast<int>(from - lineStart(line)));
  const qreal to_x = layout->lineAt(0).cursorToX(static_cast<int>(to - lineStart(line)));
  if (x < from_x || x > to_x) return;
  anchor_ = pos < word_from_ ? word_to_ : word_from_;
  selectOnTo(x - from_x < to_x - x ? from : to, reveal);
}

void MultiLineEditor::dragByLines(QPoint point, bool reveal) {
  // The triple-clicked line stays selected; the selection runs on to the
  // start of the line under the pointer above it, or past the end of the
  // line under the pointer below it.
  const qsizetype pos = positionAt(point);
  if (pos >= line_from_ && pos <= line_to_) {
    anchor_ = line_from_;
    selectOnTo(line_to_, reveal);
  } else if (pos < line_to_) {
    anchor_ = line_to_;
    selectOnTo(lineStart(lines_.lineAt(pos)), reveal);
  } else {
    const qsizetype line = lines_.lineAt(pos);
    anchor_ = line_from_;
    selectOnTo(line + 1 < lines_.count() ? lineStart(line + 1) : store_.size(), reveal);
  }
  publishSelection();
}

void MultiLineEditor::followEditInClickedRanges(qsizetype pos, qsizetype removed, qsizetype inserted) {
  // As a text cursor of Qt's editor follows an edit: a place in the text
  // taken out goes to its start, and the text put in comes before every
  // place from there on.
  for (qsizetype* place : {&word_from_, &word_to_, &line_from_, &line_to_}) {
    if (*place < pos) continue;
    *place = *place >= pos + removed ? *place - removed : pos;
    *place += inserted;
  }
}

void MultiLineEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const qsizetype pos = positionAt(event->position().toPoint());
  // The second press comes before the double-click, the button held down:
  // had it landed on a selection (the fourth click after a triple-click),
  // it drags nothing. On an empty line it only puts the caret there. A
  // line a triple-click before selected stays, for a drag to extend.
  might_drag_ = false;
  moveCaret(pos, false);
  if (lineEnd(lines_.lineAt(pos)) > lineStart(lines_.lineAt(pos))) selectWordAt(pos);
  word_from_ = std::min(caret_, anchor_);
  word_to_ = std::max(caret_, anchor_);
  dragging_ = true;
  triple_point_ = event->position().toPoint();
  triple_click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

QMenu* MultiLineEditor::createContextMenu() {
  auto* menu = new QMenu(this);
  auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
    QAction* action = menu->addAction(MenuText(text) + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  // A read-only box offers only what leaves its text as it is.
  if (!read_only_) {
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), &MultiLineEditor::undo);
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), &MultiLineEditor::redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, hasSelection(), &MultiLineEditor::cut);
  }
  add("&Copy", QKeySequence::Copy, hasSelection(), &MultiLineEditor::copy);
  if (!read_only_) {
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), &MultiLineEditor::paste);
    QAction* remove = menu->addAction(MenuText("Delete"));
    remove->setEnabled(hasSelection());
    connect(remove, &QAction::triggered, this,
            [this] { removeByUser(std::min(caret_, anchor_), std::max(caret_, anchor_)); });
  }
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, store_.size() > 0, &MultiLineEditor::selectAll);
  return menu;
}

void MultiLineEditor::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
}

void MultiLineEditor::startDrag() {
  const qsizetype from = std::min(caret_, anchor_);
  const qsizetype to = std::max(caret_, anchor_);
  auto* data = new QMimeData;
  data->setText(selectedText());
  const QPointer<QDrag> drag = new QDrag(this);
  drag->setMimeData(data);
  own_drag_ = data;
  dropped_here_ = false;
  // A read-only box lets its text be copied out only.
  const Qt::DropAction done = RunDrag(drag, read_only_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction,
                                      read_only_ ? Qt::CopyAction : Qt::MoveAction);
  own_drag_ = nullptr;
  // Moved into another box, the text leaves this one: a step of its own.
  if (done == Qt::MoveAction && !dropped_here_ && !read_only_) removeByUser(from, to);
  if (drag) drag->deleteLater();
}

// Text dropped on the box goes in where it is dropped, as a paste would;
// the box's own selection dropped on it moves there (with Ctrl, a copy).
void MultiLineEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (!read_only_ && event->mimeData()->hasText()) event->acceptProposedAction();
}

void MultiLineEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (read_only_ || !event->mimeData()->hasText()) return;
  // The selection stays as it is; a caret shows where the text would go.
  drop_caret_ = positionAt(event->position().toPoint());
  viewport()->update();
  event->acceptProposedAction();
}

void MultiLineEditor::dragLeaveEvent(QDragLeaveEvent*) {
  drop_caret_ = -1;
  viewport()->update();
}

void MultiLineEditor::dropEvent(QDropEvent* event) {
  drop_caret_ = -1;
  if (read_only_ || !event->mimeData()->hasText()) return;
  const qsizetype pos = positionAt(event->position().toPoint());
  const bool own = event->mimeData() == own_drag_;
  if (own) dropped_here_ = true;
  if (own && event->dropAction() == Qt::MoveAction) {
    moveSelectionTo(pos);
  } else {
    moveCaret(pos, false);
    insertByUser(event->mimeData()->text());
  }
  event->accept();  // with the action the drag asked for
}

void MultiLineEditor::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caret_shown_ = !caret_shown_;
    viewport()->update(caretRect().adjusted(-2, 0, 2, 0));  // only the caret's line is laid out again
  } else if (event->timerId() == drag_scroll_.timerId()) {
    // As in Qt's editors: a step of a line (or of the horizontal step) each
    // time, the steps coming faster the further the pointer is outside.
    const QRect inside = viewport()->rect();
    const int out_y = std::max(drag_point_.y() - inside.top(), inside.bottom() - drag_point_.y()) - inside.height();
    const int out_x = std::max(drag_point_.x() - inside.left(), inside.right() - drag_point_.x()) - inside.width();
    drag_scroll_.start(DragScrollInterval(std::max(out_x, out_y)), this);
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    if (out_y > 0) {
      vertical->triggerAction(drag_point_.y() < inside.center().y() ? QAbstractSlider::SliderSingleStepSub
                                                                    : QAbstractSlider::SliderSingleStepAdd);
    }
    if (out_x > 0) {
      horizontal->triggerAction(drag_point_.x() < inside.center().x() ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
    }
    caret_ = positionAt(drag_point_);
    viewport()->update();
    TellCaretMoved(*this);
  } else if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void MultiLineEditor::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Widths change with the font: measure the longest line again.
    kept_layouts_.clear();
    widest_seen_ = 0;
    widest_line_ = -1;
    longest_chars_ = 0;
    measureLongestLine(0, lines_.count() - 1);
    updateScrollBars();
    viewport()->update();
  }
}

}  // namespace tarnix
