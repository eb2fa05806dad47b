// The editor of a multi-line text box. It edits the box's kept text itself,
// CR LF and all, in a text store with an index of line starts and an undo
// history (text_store.h, line_index.h, undo_history.h), and draws, scrolls
// and turns the user's keys, clicks and drags into edits of that store. It
// lays out and paints only the lines on the screen, so that a listing of
// millions of records shows as fast as it is appended. CR LF, a lone CR and
// a lone LF each end a line; a line break the user types or pastes becomes
// CR LF. Lines never wrap; both scroll bars are always on.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/ui/line_index.h"
#include "core/ui/text_store.h"
#include "core/ui/undo_history.h"

class QMenu;
class QMimeData;

namespace tarnix {

// How long a selection held outside the box waits before its next scroll
// step, in milliseconds, with the pointer `pixels_outside` pixels beyond the
// box's edge: as in Qt's editors, 4900 ms divided by the square of that
// distance, 100 ms up to 7 pixels out and no wait at all from 70 out.
int DragScrollInterval(int pixels_outside);

class MultiLineEditor : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit MultiLineEditor(QWidget* parent = nullptr);
  ~MultiLineEditor() override;

  // The whole text: built when read after an edit and kept until the next
  // (see TextStore::text), so that no keystroke or paint reads it.
  QString text() const { return store_.text(); }
  // What the program writes: no undo record, the caret at the start.
  void setText(const QString& text);
  // Adds the program's text at the end; the caret stays where it is.
  void appendText(const QString& text);

  bool isReadOnly() const { return read_only_; }
  void setReadOnly(bool read_only);

  qsizetype lineCount() const { return lines_.count(); }
  QString lineText(qsizetype line) const;

  qsizetype cursorPosition() const { return caret_; }
  qsizetype anchorPosition() const { return anchor_; }
  // Puts the caret at a position (moved off the middle of a CR LF), keeping
  // the selection's other end when `select` is true.
  void setCursorPosition(qsizetype pos, bool select = false);
  bool hasSelection() const { return caret_ != anchor_; }
  QString selectedText() const;
  void selectAll();
  bool isUndoAvailable() const { return history_.canUndo(); }
  // The box's own menu (Undo ... Select All; Copy and Select All when
  // read-only), owned by the caller.
  QMenu* createContextMenu();
  bool isRedoAvailable() const { return history_.canRedo(); }

 public slots:
  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();

 signals:
  // The user changed the text (typing, an input method, paste, cut, delete,
  // undo or redo).
  void textEdited();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Assistive technology reads the text and its lines, and edits through
  // the user's own edit path.
  friend class MultiLineEditorAccessible;

  // Replaces [pos, pos + removed) by `inserted` in the store and brings the
  // view up to date; hands back the runs taken out.
  TextSpans replaceRange(qsizetype pos, qsizetype removed, const TextSpans& inserted);
  TextSpans replaceRange(qsizetype pos, qsizetype removed, const QString& inserted);
  // The user's edit: replaces the selection by `inserted` (line breaks made
  // CR LF), with an undo record; typed characters in a row make one record.
  void insertByUser(const QString& inserted, bool typing = false);
  void removeByUser(qsizetype from, qsizetype to);
  // Backspace or Delete of one character (or one CR LF) without a selection.
  void removeCharByUser(qsizetype from, qsizetype to);
  // The caret after an undo, a redo or a move of text at `caret`, and the
  // view brought there.
  void afterHistory(qsizetype caret);
  // How the history changes the text: through replaceRange.
  UndoHistory::Replace replacer();
  // Drags the selection out of the box (or to elsewhere in it).
  void startDrag();
  // The selection dropped at `pos` of this box, moving it: one undo step.
  void moveSelectionTo(qsizetype pos);
  // Moved off the middle of a CR LF, where no caret stands.
  qsizetype validPosition(qsizetype pos) const;

  // The line laid out as shown. A long line's layout is kept and used again
  // while its characters and the font stay the same, so that moving the
  // caret, clicking, scrolling or the caret's blink on it lays nothing out.
  std::shared_ptr<const QTextLayout> layoutLine(qsizetype line) const;
  // Whether the line is long enough that layoutLine keeps its layout (not
  // while text is being composed on it).
  bool keepsLayout(qsizetype line) const;
  // Draws a line's layout as QTextLayout::draw does; a kept long line only
  // in the part that `area` shows, so that the caret's blink or a click
  // draws a few dozen characters, not the whole line.
  void drawLine(QPainter& painter, const QTextLayout& layout, QPointF at,
                const QList<QTextLayout::FormatRange>& selection, const QRect& area) const;
  qsizetype lineStart(qsizetype line) const { return lines_.start(line); }
  qsizetype lineEnd(qsizetype line) const { return store_.lineEnd(line); }
  int lineHeight() const;
  // The rows shown whole in the view as it stands, as Qt's editor counts
  // them: the top margin is there only while the view is at the text's
  // start, and scrolls away with the first line.
  int visibleLines() const;
  QPoint contentOffset() const;
  qsizetype positionAt(QPoint viewport_point) const;
  QRect caretRect() const;  // in viewport coordinates
  qsizetype moved(qsizetype pos, int motion) const;
  void moveCaret(qsizetype pos, bool select, bool keep_goal = false);
  void ensureCaretVisible();
  void updateScrollBars();
  // Takes the lines first_line to last_line into the longest line known,
  // laying out a new longest line so that its width is noted.
  void measureLongestLine(qsizetype first_line, qsizetype last_line);
  // After the longest or the widest line was shortened or removed: finds
  // the longest line left (preferring first_line to last_line) and measures
  // it and the lines on the screen afresh.
  void measureWidestAgain(qsizetype first_line, qsizetype last_line);
  void countLineLength(qsizetype chars, qsizetype change);
  void dropLineLengths();
  void noteLineWidth(qreal width, qsizetype line) const;
  void restartBlink();
  // The word at a position, as Qt's editors find it on a double-click.
  std::pair<qsizetype, qsizetype> wordAround(qsizetype pos) const;
  void selectWordAt(qsizetype pos);
  // A drag or a Shift+click after a double-click, which selects whole
  // words, and after a triple-click, which selects whole lines.
  // With `reveal`, the caret is brought into view.
  void dragByWords(QPoint point, bool reveal);
  void dragByLines(QPoint point, bool reveal);
  // Moves the caret, keeping the selection's other end.
  void selectOnTo(qsizetype pos, bool reveal);
  // The word and line that the last double- and triple-click selected
  // follow an edit as the caret would: [pos, pos + removed) replaced by
  // `inserted` characters.
  void followEditInClickedRanges(qsizetype pos, qsizetype removed, qsizetype inserted);
  // PageDown (down) or PageUp, as Qt's editor moves the view and the caret.
  void movePage(bool down, bool select);
  void publishSelection() const;
  bool handleEditKey(QKeyEvent* event);

  TextStore store_;
  const LineIndex& lines_ = store_.lines();  // the store's line starts
  UndoHistory history_;
  qsizetype caret_ = 0;
  qsizetype anchor_ = 0;
  qreal goal_x_ = -1;  // the x kept while moving up and down
  bool read_only_ = false;
  bool caret_shown_ = true;
  QBasicTimer blink_;
  QBasicTimer drag_scroll_;
  QBasicTimer triple_click_;  // runs for a double-click interval after one
  QPoint triple_point_;        // where the double-click was
  bool dragging_ = false;
  bool might_drag_ = false;    // pressed on the selection: moved, it is dragged
  QPoint press_point_;
  const QMimeData* own_drag_ = nullptr;  // what this box drags, while it does
  bool dropped_here_ = false;            // that drag was dropped in this box
  qsizetype drop_caret_ = -1;            // where a text dragged over would go
  // The word the last double-click selected and the line the last
  // triple-click selected (none when empty): until a plain click elsewhere,
  // a drag or a Shift+click extends the selection by words or by lines.
  qsizetype word_from_ = 0;
  qsizetype word_to_ = 0;
  qsizetype line_from_ = 0;
  qsizetype line_to_ = 0;
  // The caret's height in the view that a run of PageUp and PageDown keeps,
  // while the caret stands where the last of them put it.
  int page_y_ = 0;
  qsizetype page_caret_ = -1;
  QPoint drag_point_;
  QString preedit_;
  int preedit_cursor_ = 0;
  QList<QTextLayout::FormatRange> preedit_formats_;
  qsizetype longest_chars_ = 0;   // characters of the longest line known
  // How many lines there are of each length, once a shortened longest line
  // made it needed (lengths_kept_); edits of many lines drop it.
  std::map<qsizetype, qsizetype> line_lengths_;
  bool lengths_kept_ = false;
  // The widest line laid out since the widest or longest line was last
  // shortened or removed, the longest line known among them, and its line.
  mutable qreal widest_seen_ = 0;
  mutable qsizetype widest_line_ = -1;
  mutable bool widen_scheduled_ = false;
  // The layouts of long lines, the one used last first, each with whether
  // it may be drawn in part (see drawLine).
  struct KeptLayout {
    std::shared_ptr<const QTextLayout> layout;
    bool drawn_in_part = false;
    qsizetype start = -1;  // where its line starts, as of `edits` edits
    quint64 edits = 0;
  };
  mutable std::vector<KeptLayout> kept_layouts_;
  // The part of a kept layout drawn last (see drawLine); no part when it
  // cannot stand for the whole line.
  struct DrawnPart {
    std::weak_ptr<const QTextLayout> whole;
    qsizetype from = -1;
    qsizetype to = -1;
    std::shared_ptr<const QTextLayout> part;
  };
  mutable DrawnPart drawn_part_;
  quint64 edits_ = 0;  // the text's edits so far
};

}  // namespace tarnix
