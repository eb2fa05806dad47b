#include "core/ui/multi_line_editor_accessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "core/ui/multi_line_editor.h"

namespace tarnix {
namespace {

std::function<void(QAccessibleEvent*)>& Listener() {
  static std::function<void(QAccessibleEvent*)> listener;
  return listener;
}

void Deliver(QAccessibleEvent* event) {
  if (Listener()) {
    Listener()(event);
  } else {
    QAccessible::updateAccessibility(event);
  }
}

// Offsets of the interfaces are ints; a text beyond them is cut at the end.
int Offset(qsizetype pos) { return static_cast<int>(std::min<qsizetype>(pos, std::numeric_limits<int>::max())); }

}  // namespace

// The editor answers as Qt's plain-text editor does: role EditableText,
// multi-line, editable unless read-only, its name and description from the
// accessible name and description (Qt's rules). Offsets count the kept
// text's characters, a CR LF two of them, as the caret does.
class MultiLineEditorAccessible : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  explicit MultiLineEditorAccessible(MultiLineEditor* editor)
      : QAccessibleWidget(editor, QAccessible::EditableText),
        reported_caret_(editor->cursorPosition()),
        reported_anchor_(editor->anchorPosition()),
        reported_read_only_(editor->isReadOnly()) {}

  MultiLineEditor* editor() const { return static_cast<MultiLineEditor*>(widget()); }

  // ---- QAccessibleInterface ----

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return editor()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    replaceText(0, characterCount(), text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    if (editor()->isReadOnly()) {
      state.readOnly = true;
    } else {
      state.editable = true;
    }
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // ---- Selection and caret: the box has one selection, caret to anchor ----

  int selectionCount() const override { return editor()->hasSelection() ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !editor()->hasSelection()) return;
    *start = Offset(std::min(editor()->cursorPosition(), editor()->anchorPosition()));
    *end = Offset(std::max(editor()->cursorPosition(), editor()->anchorPosition()));
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    editor()->setCursorPosition(start);
    editor()->setCursorPosition(end, true);
  }
  void removeSelection(int index) override {
    if (index == 0 && editor()->hasSelection()) editor()->setCursorPosition(editor()->cursorPosition());
  }
  int cursorPosition() const override { return Offset(editor()->cursorPosition()); }
  void setCursorPosition(int position) override { editor()->setCursorPosition(position); }

  // ---- Text ----

  // Counted and read in the editor's store, so that no query builds the
  // whole text.
  int characterCount() const override { return Offset(editor()->store_.size()); }
  QString text(int start, int end) const override {
    start = std::clamp(start, 0, characterCount());
    end = std::clamp(end, start, characterCount());
    return editor()->store_.mid(start, end - start);
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return textNear(offset, type, -1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return textNear(offset, type, 0, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return textNear(offset, type, 1, start, end);
  }

  // ---- Geometry, in screen coordinates ----

  QRect characterRect(int offset) const override {
    MultiLineEditor* e = editor();
    if (offset < 0 || offset >= characterCount()) return {};
    const qsizetype line = e->lines_.lineAt(offset);
    const qsizetype column = offset - e->lineStart(line);
    const qsizetype end = e->lineEnd(line);
    const auto layout = e->layoutLine(line);
    const QTextLine text_line = layout->lineAt(0);
    const qreal left = text_line.cursorToX(static_cast<int>(column));
    // A line break has the width of a blank, as the selection paints it.
    const qreal right = offset < end ? text_line.cursorToX(static_cast<int>(column + 1))
                                     : left + e->fontMetrics().horizontalAdvance(u' ');
    const QPoint origin = e->contentOffset();
    const qsizetype row = line - e->verticalScrollBar()->value();
    const QRect local(origin.x() + static_cast<int>(std::min(left, right)),
                      origin.y() + static_cast<int>(row * e->lineHeight()),
                      static_cast<int>(std::abs(right - left)), e->lineHeight());
    return QRect(e->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    MultiLineEditor* e = editor();
    const QPoint local = e->viewport()->mapFromGlobal(point);
    if (!e->viewport()->rect().contains(local)) return -1;
    const QPoint origin = e->contentOffset();
    const qsizetype row = (local.y() - origin.y()) / e->lineHeight();
    if (local.y() < origin.y() || e->verticalScrollBar()->value() + row >= e->lineCount()) return -1;
    return Offset(e->positionAt(local));
  }
  void scrollToSubstring(int start, int end) override {
    MultiLineEditor* e = editor();
    const qsizetype caret = e->caret_;
    const qsizetype anchor = e->anchor_;
    e->caret_ = e->validPosition(end);
    e->ensureCaretVisible();
    e->caret_ = e->validPosition(start);
    e->ensureCaretVisible();
    e->caret_ = caret;
    e->anchor_ = anchor;
    e->viewport()->update();
  }
  QString attributes(int offset, int* start, int* end) const override {
    // One font and colour throughout: a single run of no attributes.
    *start = *end = -1;
    if (offset < 0 || offset > characterCount()) return {};
    *start = 0;
    *end = characterCount();
    return {};
  }

  // ---- Editing: the user's own edit path ----

  // An edit by assistive technology is the user's edit, as a paste at that
  // place would be: one undo step, line breaks made CR LF, the box told
  // that the user changed its text, nothing in a read-only box. The caret
  // and selection stay where they were, moved with the text around them,
  // and so does the view.
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void replaceText(int start, int end, const QString& text) override {
    MultiLineEditor* e = editor();
    if (e->isReadOnly()) return;
    const qsizetype from = e->validPosition(std::clamp(start, 0, characterCount()));
    const qsizetype to = std::max(from, e->validPosition(std::clamp(end, 0, characterCount())));
    const qsizetype caret = e->caret_;
    const qsizetype anchor = e->anchor_;
    const int h = e->horizontalScrollBar()->value();
    const int v = e->verticalScrollBar()->value();
    editing_ = true;
    e->anchor_ = from;
    e->caret_ = to;
    e->insertByUser(text);
    const qsizetype inserted = e->caret_ - from;
    // As in Qt's editor: a caret at the edit's start goes after the text
    // put in, one inside what was replaced goes there too.
    const auto moved = [&](qsizetype pos) {
      if (pos < from) return pos;
      if (pos >= to) return pos + inserted - (to - from);
      return from + inserted;
    };
    e->anchor_ = e->validPosition(moved(anchor));
    e->caret_ = e->validPosition(moved(caret));
    e->horizontalScrollBar()->setValue(h);
    e->verticalScrollBar()->setValue(v);
    e->viewport()->update();
    editing_ = false;
    reportCaret();
  }

  // ---- Events ----

  void reportReadOnly() {
    if (editor()->isReadOnly() == reported_read_only_) return;
    reported_read_only_ = editor()->isReadOnly();
    QAccessible::State changed;
    changed.readOnly = true;
    changed.editable = true;
    QAccessibleStateChangeEvent event(editor(), changed);
    Deliver(&event);
  }

  void reportCaret() {
    const qsizetype caret = editor()->cursorPosition();
    const qsizetype anchor = editor()->anchorPosition();
    if (editing_ || (caret == reported_caret_ && anchor == reported_anchor_)) return;
    const bool had_selection = reported_caret_ != reported_anchor_;
    reported_caret_ = caret;
    reported_anchor_ = anchor;
    if (caret != anchor || had_selection) {
      QAccessibleTextSelectionEvent event(editor(), Offset(std::min(caret, anchor)), Offset(std::max(caret, anchor)));
      event.setCursorPosition(Offset(caret));
      Deliver(&event);
    } else {
      QAccessibleTextCursorEvent event(editor(), Offset(caret));
      Deliver(&event);
    }
  }

 private:
  // The text at, before (-1) or after (1) the offset by the boundary. A
  // line is a paragraph here (lines never wrap) and is handed out without
  // its line break; a CR LF is one character.
  QString textNear(int offset, QAccessible::TextBoundaryType type, int direction, int* start, int* end) const {
    MultiLineEditor* e = editor();
    const int count = characterCount();
    *start = *end = -1;
    if (offset == -1) offset = count;
    if (offset < 0 || offset > count) return {};
    if (type == QAccessible::NoBoundary) {
      if (direction != 0) return {};
      *start = 0;
      *end = count;
      return e->text();
    }
    const qsizetype line = e->lines_.lineAt(offset);
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
      const qsizetype target = line + direction;
      if (target < 0 || target >= e->lineCount()) return {};
      *start = Offset(e->lineStart(target));
      *end = Offset(e->lineEnd(target));
      return e->lineText(target);
    }
    // On a line long enough that the box keeps its layout, characters and
    // words are found on that layout by the same rules (a word as a
    // double-click takes it): a document of the line would cost tens of
    // milliseconds a query on a line of 10^6 characters.
    if ((type == QAccessible::CharBoundary || type == QAccessible::WordBoundary) && e->preedit_.isEmpty() &&
        e->keepsLayout(line)) {
      const auto unit = [&](qsizetype pos) -> std::pair<qsizetype, qsizetype> {
        const qsizetype l = e->lines_.lineAt(pos);
        pos = std::min(pos, e->lineEnd(l));
        if (type == QAccessible::WordBoundary) return e->wordAround(pos);
        if (pos == e->lineEnd(l)) return {pos, l + 1 < e->lineCount() ? e->lineStart(l + 1) : pos};
        const qsizetype from = e->lineStart(l);
        return {pos, from + e->layoutLine(l)->nextCursorPosition(static_cast<int>(pos - from))};
      };
      auto [from, to] = unit(offset);
      // The unit before is the one at the character before this one's
      // start (in a line break, at its line's end), the unit after the one
      // at its end, as the document's cursor steps.
      if (direction < 0 && from > 0) {
        std::tie(from, to) = unit(from - 1);
      } else if (direction > 0) {
        std::tie(from, to) = unit(to);
      }
      *start = Offset(from);
      *end = Offset(to);
      return text(*start, *end);
    }
    // Characters, words and sentences by Qt's plain-text editor's rules, in
    // a document of the lines around the offset's: the one before and two
    // after, so that the break after the next line is a break there too.
    const qsizetype first = std::max<qsizetype>(line - 1, 0);
    const qsizetype last = std::min<qsizetype>(line + 2, e->lineCount() - 1);
    QStringList lines;
    std::vector<int> doc_starts;  // where each line starts in the document
    int doc_size = 0;
    for (qsizetype l = first; l <= last; ++l) {
      lines.append(e->lineText(l));
      doc_starts.push_back(doc_size);
      doc_size += static_cast<int>(lines.last().size()) + 1;
    }
    // A position of the text in the document (a line break is one
    // character there) and back.
    const auto to_doc = [&](qsizetype pos) {
      const qsizetype l = e->lines_.lineAt(pos);
      return doc_starts[static_cast<std::size_t>(l - first)] +
             static_cast<int>(std::min(pos, e->lineEnd(l)) - e->lineStart(l));
    };
    const auto from_doc = [&](int pos) {
      const auto it = std::upper_bound(doc_starts.begin(), doc_starts.end(), pos) - 1;
      return Offset(e->lineStart(first + (it - doc_starts.begin())) + (pos - *it));
    };
    QTextDocument document(lines.join(u'\n'));
    QTextCursor cursor(&document);
    cursor.setPosition(to_doc(offset));
    QPair<int, int> bounds = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    if (direction != 0) {
      // Before the first unit and after the last, Qt's editor answers that
      // unit again, and so does the box.
      const int next = direction < 0 ? bounds.first - 1 : bounds.second;
      if (next >= 0 && next < document.characterCount()) cursor.setPosition(next);
      bounds = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    }
    *start = from_doc(bounds.first);
    *end = from_doc(bounds.second);
    return text(*start, *end);
  }

  qsizetype reported_caret_;
  qsizetype reported_anchor_;
  bool reported_read_only_;
  bool editing_ = false;
};

namespace {

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  auto* editor = qobject_cast<MultiLineEditor*>(object);
  if (editor == nullptr || class_name != QLatin1String(MultiLineEditor::staticMetaObject.className())) return nullptr;
  return new MultiLineEditorAccessible(editor);
}

}  // namespace

void InstallMultiLineEditorAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  Q_UNUSED(installed);
}

bool AccessibilityListening() { return Listener() || QAccessible::isActive(); }

void TellTextReplaced(MultiLineEditor& editor, qsizetype pos, const QString& removed, const QString& inserted) {
  if (!AccessibilityListening() || (removed.isEmpty() && inserted.isEmpty())) return;
  if (removed.isEmpty()) {
    QAccessibleTextInsertEvent event(&editor, Offset(pos), inserted);
    Deliver(&event);
  } else if (inserted.isEmpty()) {
    QAccessibleTextRemoveEvent event(&editor, Offset(pos), removed);
    Deliver(&event);
  } else {
    QAccessibleTextUpdateEvent event(&editor, Offset(pos), removed, inserted);
    Deliver(&event);
  }
}

void TellCaretMoved(MultiLineEditor& editor) {
  if (!AccessibilityListening()) return;
  if (auto* accessible = dynamic_cast<MultiLineEditorAccessible*>(QAccessible::queryAccessibleInterface(&editor))) {
    accessible->reportCaret();
  }
}

void TellReadOnlyChanged(MultiLineEditor& editor) {
  if (!AccessibilityListening()) return;
  if (auto* accessible = dynamic_cast<MultiLineEditorAccessible*>(QAccessible::queryAccessibleInterface(&editor))) {
    accessible->reportReadOnly();
  }
}

void SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener) {
  Listener() = std::move(listener);
}

}  // namespace tarnix
