// The text box keeps its text exactly as written, CR LF included. A
// multi-line box edits that text in place and shows only the lines on the
// screen; a single-line box shows it through a QLineEdit.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyleHints>
#include <QTextBlock>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <random>

#include "gui_test_main.h"
#include "core/ui/multi_line_editor.h"
#include "core/ui/services.h"
#include "core/ui/text_box.h"

using tarnix::MultiLineEditor;
using tarnix::TextBox;

namespace {

// The lines as the editor shows them.
QStringList ShownLines(const MultiLineEditor* editor) {
  QStringList lines;
  for (qsizetype line = 0; line < editor->lineCount(); ++line) lines.append(editor->lineText(line));
  return lines;
}

// A listing of `records` numbered records, each ended by CR LF.
QString Listing(int first, int records) {
  QString text;
  for (int i = first; i < first + records; ++i) {
    text += QString::number(i) + ",277455.152,497344.4701\r\n";
  }
  return text;
}

MultiLineEditor* ShownEditor(TextBox& box) {
  box.setMultiLine(true);
  box.resize(313, 505);
  box.show();
  return qobject_cast<MultiLineEditor*>(box.editor());
}

// ---- The box beside Qt's own editor --------------------------------------
//
// The multi-line box and a QPlainTextEdit set up alike (same font and size,
// no wrap, both scroll bars on) take the same steps; after each step both
// must hold the same text (line ends made LF), the same caret and selection
// (counted in that text) and put the same text on the clipboard.
//
// A step is written as
//   a key chord as QKeySequence writes it ("Ctrl+Z", "Shift+Up", "Backspace"),
//   "type:TEXT" (keys typed one by one), "ime:TEXT" (an input method's
//   commit), "imerep:S,N:TEXT" (a commit replacing N characters from S
//   characters after the caret), "clip:TEXT" (the clipboard set from
//   outside), "resize:H" (both boxes made H pixels high),
//   "click:L,C" "shiftclick:L,C" (the mouse at line L, column C),
//   "dclick:L,C" "tripleclick:L,C" "fourthclick:L,C" (clicks in a row),
//   "drag:L,C:L,C" (press, move, release), "dclickdrag:L,C:L,C" and
//   "tripleclickdrag", "fourthclickdrag" (the last click of a run held and
//   moved), "clickat:X,Y" (a point of the viewport).
//
// The mouse goes as the window system sends it: a double-click is a press,
// a release, a press, the double-click and a release; a third press where
// the double-click was, while the double-click interval runs, is a triple
// click. The interval is made long here, so that a run of clicks in a step
// is one whatever the machine's pace (and a later click at the same place
// is one more of it, on both sides alike).
struct SideBySide {
  MultiLineEditor* ours = nullptr;
  QPlainTextEdit theirs;
  TextBox box;
  QString clipboard;  // the clipboard as both sides last left it
  const int double_click_interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

  ~SideBySide() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(double_click_interval); }
  explicit SideBySide(const QString& text) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(3'600'000);
    ours = ShownEditor(box);
    theirs.setLineWrapMode(QPlainTextEdit::NoWrap);
    theirs.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    theirs.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    theirs.setTabChangesFocus(true);
    theirs.setFont(ours->font());
    theirs.resize(ours->size());
    theirs.show();
    QString kept = text;
    box.setText(kept.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    theirs.setPlainText(text);
    theirs.moveCursor(QTextCursor::Start);
  }

  // Our text with its CR LF made LF, and a position in it counted there.
  QString oursText() const { return QString(ours->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
  qsizetype oursPos(qsizetype pos) const { return pos - ours->text().left(pos).count(QStringLiteral("\r\n")); }
  // The point of the viewport where a caret at line `line`, column `column`
  // stands, in either editor.
  QPoint oursPoint(int line, int column) const {
    const QFontMetrics metrics = ours->fontMetrics();
    const QString text = ours->lineText(line).left(column);
    const int x = 4 + metrics.horizontalAdvance(text) - ours->horizontalScrollBar()->value();
    // The top margin shows only at the text's start.
    const int top = ours->verticalScrollBar()->value();
    const int y = (top == 0 ? 4 : 0) + (line - top) * metrics.height() + metrics.height() / 2;
    return {x, y};
  }
  QPoint theirsPoint(int line, int column) const {
    QTextCursor cursor(theirs.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    return theirs.cursorRect(cursor).center();
  }

  void apply(QWidget* editor, QWidget* viewport, const QString& step, bool isOurs) {
    const auto point = [&](const QString& at) {
      const QStringList parts = at.split(u',');
      if (step.startsWith(u"clickat")) return QPoint(parts[0].toInt(), parts[1].toInt());
      return isOurs ? oursPoint(parts[0].toInt(), parts[1].toInt())
                    : theirsPoint(parts[0].toInt(), parts[1].toInt());
    };
    const QString verb = step.section(u':', 0, 0);
    const QString rest = step.section(u':', 1);
    // The presses of `clicks` clicks in a row at `at`, the last one left
    // held down.
    const auto press = [viewport](int clicks, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
      for (int click = 1; click <= clicks; ++click) {
        if (click > 1) QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, at);
        // QTest::mouseDClick sends the double-click event alone.
        if (click % 2 == 0) QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, at);
      }
    };
    const QStringList clicks = {"click", "dclick", "tripleclick", "fourthclick"};
    if (verb == u"type") {
      QTest::keyClicks(editor, rest);
    } else if (verb == u"ime" || verb == u"imerep") {
      QInputMethodEvent commit;
      if (verb == u"ime") {
        commit.setCommitString(rest);
      } else {
        const QStringList range = rest.section(u':', 0, 0).split(u',');
        commit.setCommitString(rest.section(u':', 1), range[0].toInt(), range[1].toInt());
      }
      QApplication::sendEvent(editor, &commit);
    } else if (verb == u"clip") {
      clipboard = rest;
      QApplication::clipboard()->setText(rest);
    } else if (verb == u"resize") {
      box.resize(box.width(), rest.toInt());
      theirs.resize(ours->size());
      QCoreApplication::processEvents();
    } else if (clicks.contains(verb) || verb == u"clickat" || verb == u"shiftclick") {
      const QPoint at = point(rest);
      const Qt::KeyboardModifiers modifiers = verb == u"shiftclick" ? Qt::ShiftModifier : Qt::NoModifier;
      press(std::max<int>(1, clicks.indexOf(verb) + 1), at, modifiers);
      QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
    } else if (verb == u"drag" || verb.endsWith(u"clickdrag")) {
      const QPoint from = point(rest.section(u':', 0, 0));
      const QPoint to = point(rest.section(u':', 1, 1));
      press(verb == u"drag" ? 1 : clicks.indexOf(verb.chopped(4)) + 1, from);
      QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(viewport, &move);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    } else {
      const QKeyCombination chord = QKeySequence::fromString(step)[0];
      QVERIFY2(chord.key() != Qt::Key_unknown, qPrintable(step));
      QTest::keyClick(editor, chord.key(), chord.keyboardModifiers());
      // Qt's editor counts a step that only moves its caret back as one
      // more undo step; such an empty step is taken over here (where the
      // box's step changed its text: a step may also put in what it took).
      if (!isOurs && ours_changed_ && (chord == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
                                       chord == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))) {
        const bool undoing = chord.key() == Qt::Key_Z;
        while (theirs.toPlainText() == last_text_ &&
               (undoing ? theirs.document()->isUndoAvailable() : theirs.document()->isRedoAvailable())) {
          QTest::keyClick(editor, chord.key(), chord.keyboardModifiers());
        }
      }
    }
  }

  // Takes one step on both sides and compares them; false, with the
  // difference in `why`, when they part.
  bool step(const QString& step, QString& why) {
    last_text_ = oursText();
    QApplication::clipboard()->setText(clipboard);
    apply(ours, ours->viewport(), step, true);
    ours_changed_ = oursText() != last_text_;
    const QString ours_clipboard = QString(QApplication::clipboard()->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    last_text_ = theirs.toPlainText();
    QApplication::clipboard()->setText(clipboard);
    apply(&theirs, theirs.viewport(), step, false);
    const QString theirs_clipboard = QApplication::clipboard()->text();
    clipboard = theirs_clipboard;
    const QTextCursor cursor = theirs.textCursor();
    const auto describe = [](const QString& text, qsizetype caret, qsizetype anchor, const QString& clip,
                             const QAbstractScrollArea& view) {
      return QStringLiteral("caret %2 anchor %3 clipboard \"%4\" scrolled to %5,%6 of %7 \"%1\"")
          .arg(QString(text).replace(u'\n', u'|'))
          .arg(caret)
          .arg(anchor)
          .arg(QString(clip).replace(u'\n', u'|'))
          .arg(view.horizontalScrollBar()->value())
          .arg(view.verticalScrollBar()->value())
          .arg(view.horizontalScrollBar()->maximum());
    };
    const QString a = describe(oursText(), oursPos(ours->cursorPosition()), oursPos(ours->anchorPosition()),
                               ours_clipboard, *ours);
    const QString b = describe(theirs.toPlainText(), cursor.position(), cursor.anchor(), theirs_clipboard, theirs);
    if (a == b) return true;
    // A long text is told from a little before the first difference.
    qsizetype differs = 0;
    while (differs < a.size() && differs < b.size() && a[differs] == b[differs]) ++differs;
    const qsizetype text = a.indexOf(u'"', a.indexOf(u'"', a.indexOf(u'"') + 1) + 1);
    const qsizetype from = std::clamp<qsizetype>(differs - 40, text, std::max(text, differs));
    const auto told = [&](const QString& side) {
      return side.left(text + 1) + (from > text + 1 ? QStringLiteral("...") : QString()) +
             side.mid(std::max(from, text + 1), 120);
    };
    why = QStringLiteral("after %1: box %2, Qt %3").arg(QString(step).replace(u'\n', u'|'), told(a), told(b));
    return false;
  }

  QString last_text_;
  bool ours_changed_ = false;
};

}  // namespace

class TextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsExactText_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("text");
    QTest::newRow("single line, CR LF kept") << false << QString("7019,1,2\r\n7020,3,4\r\n");
    QTest::newRow("multi line, CR LF kept") << true << QString("7019,1,2\r\n7020,3,4\r\n");
    QTest::newRow("multi line, lone LF and CR kept") << true << QString("a\nb\rc\r\n");
    QTest::newRow("empty") << true << QString();
  }
  void keepsExactText() {
    QFETCH(bool, multiLine);
    QFETCH(QString, text);
    TextBox box;
    box.setMultiLine(multiLine);
    box.show();
    box.setText(text);
    QCoreApplication::processEvents();
    QCOMPARE(box.text(), text);
    QCOMPARE(box.property("text").toString(), text);
    box.setProperty("text", QString("x") + text);
    QCOMPARE(box.text(), QString("x") + text);
  }

  void appendsAndShowsLines() {
    TextBox box;
    box.setMultiLine(true);
    box.show();
    box.setText("head");
    box.appendText("7019,1,2\r");  // a CR LF split between two appends
    box.appendText("\n7020,3,4\r\n");
    QCOMPARE(box.text(), QString("head7019,1,2\r\n7020,3,4\r\n"));
    auto* editor = qobject_cast<MultiLineEditor*>(box.editor());
    QVERIFY(editor);
    QCOMPARE(ShownLines(editor), QStringList({"head7019,1,2", "7020,3,4", ""}));
  }

  void hiddenBoxCatchesUpWhenShown() {
    TextBox box;
    box.setMultiLine(true);
    box.appendText("1\r\n");
    box.appendText("2\r\n");
    QCOMPARE(box.text(), QString("1\r\n2\r\n"));
    box.show();
    auto* editor = qobject_cast<MultiLineEditor*>(box.editor());
    QCOMPARE(ShownLines(editor), QStringList({"1", "2", ""}));
  }

  void typedLineBreakBecomesCrLf() {
    TextBox box;
    box.setMultiLine(true);
    box.show();
    box.setText("7019,1,2\r\n");
    QWidget* editor = box.editor();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(box.text(), QString("7019,1,2\r\nabc\r\n"));
    // A listing appended after the user's typing follows it.
    box.appendText("7020,3,4\r\n");
    QCOMPARE(box.text(), QString("7019,1,2\r\nabc\r\n7020,3,4\r\n"));
  }

  // The line index kept up to date edit by edit matches one built afresh,
  // whatever CR, LF and CR LF the edits split, join or take apart.
  void lineIndexFollowsEveryEdit() {
    const char16_t alphabet[] = {u'a', u'\r', u'\n'};
    std::mt19937 random(18);
    QString text;
    tarnix::LineStarts index;
    index.Reset(text);
    for (int round = 0; round < 3000; ++round) {
      const qsizetype pos = std::uniform_int_distribution<qsizetype>(0, text.size())(random);
      const qsizetype removed = std::uniform_int_distribution<qsizetype>(0, std::min<qsizetype>(3, text.size() - pos))(random);
      QString inserted;
      for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i) {
        inserted += QChar(alphabet[std::uniform_int_distribution<int>(0, 2)(random)]);
      }
      const QString before = text;
      text.replace(pos, removed, inserted);
      index.Replace(text, pos, removed, inserted.size());
      tarnix::LineStarts fresh;
      fresh.Reset(text);
      QVERIFY2(index.count() == fresh.count(), qPrintable(before.toUtf8().toPercentEncoding()));
      for (qsizetype line = 0; line < fresh.count(); ++line) QCOMPARE(index.start(line), fresh.start(line));
    }
  }

  // A listing of a million records goes in and comes out exactly, shows as
  // its lines, and takes a typed line in its middle, undone exactly.
  void bigListingRoundTripAndTypingInItsMiddle() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    const QString head = Listing(0, 500'000);
    const QString tail = Listing(500'000, 500'000);
    box.setText(head);
    box.appendText(tail);
    const QString listing = head + tail;
    QCOMPARE(box.text(), listing);
    QCOMPARE(editor->lineCount(), 1'000'001);
    QCOMPARE(editor->lineText(999'999), QString("999999,277455.152,497344.4701"));
    QVERIFY(!box.grab().isNull());  // paints only the lines on the screen

    editor->setFocus();
    editor->setCursorPosition(head.size());
    QTest::keyClicks(editor, "K7018");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(box.text(), head + "K7018\r\n" + tail);
    QCOMPARE(editor->lineText(500'000), QString("K7018"));
    QCOMPARE(editor->lineText(500'001), QString("500000,277455.152,497344.4701"));
    QCOMPARE(editor->lineCount(), 1'000'002);
    // Backspace takes the CR LF as one line break.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(box.text(), head + "K7018" + tail);
    // Undone: the Backspace, the line break, the typed word.
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), listing);
    QCOMPARE(editor->lineCount(), 1'000'001);
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box.text(), head + "K7018" + tail);
  }

  // Selected by keyboard and mouse, copied as kept (CR LF), cut, pasted
  // (line breaks made CR LF) and undone step by step.
  void selectCopyCutPasteUndo() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    QSignalSpy edited(&box, &TextBox::textEdited);
    box.setText("7019,1,2\r\n7020,3,4\r\n");
    QCOMPARE(edited.count(), 0);  // the program's text is no edit
    editor->setFocus();
    QCOMPARE(editor->cursorPosition(), 0);
    QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(editor->selectedText(), QString("7019,1,2\r\n"));
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("7019,1,2\r\n"));
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("7020,3,4\r\n"));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("7020,3,4\r\n7019,1,2\r\n"));
    QApplication::clipboard()->setText("a\nb\rc\r\nd\u2029");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("7020,3,4\r\n7019,1,2\r\na\r\nb\r\nc\r\nd\r\n"));
    QCOMPARE(edited.count(), 3);
    // Select all and paste over it, then undo back to the start.
    QApplication::clipboard()->setText("1,2,3,4");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("1,2,3,4"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("7019,1,2\r\n7020,3,4\r\n"));
    QVERIFY(!editor->isUndoAvailable());

    // The mouse: a click puts the caret, Shift+click and a drag select, a
    // double-click selects a word.
    box.setText("alpha beta\r\ngamma");
    QWidget* view = editor->viewport();
    const int row = editor->fontMetrics().height();
    const QPoint line1(4 + editor->fontMetrics().horizontalAdvance("alpha be"), 4 + row / 2);
    const QPoint line2(4 + editor->fontMetrics().horizontalAdvance("ga"), 4 + row + row / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, line1);
    QCOMPARE(editor->cursorPosition(), 8);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, line2);
    QCOMPARE(editor->selectedText(), QString("ta\r\nga"));
    QTest::mouseClick(view, Qt::LeftButton, {}, line2);  // a press on the selection would drag it
    QVERIFY(!editor->hasSelection());
    QTest::mousePress(view, Qt::LeftButton, {}, line2);
    QTest::mouseMove(view, line1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, line1);
    QCOMPARE(editor->selectedText(), QString("ta\r\nga"));
    QCOMPARE(editor->cursorPosition(), 8);
    QTest::mouseDClick(view, Qt::LeftButton, {}, line1);
    QCOMPARE(editor->selectedText(), QString("beta"));
    // Text dropped on the box goes in where it falls, line break as CR LF.
    QMimeData dropped;
    dropped.setText("x\n");
    QDragEnterEvent enter(line2, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(line2, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(view, &drop);
    QCOMPARE(box.text(), QString("alpha beta\r\ngax\r\nmma"));
  }

  // Pasting over the whole text, typing, deleting everything and pasting
  // again: undo and redo bring back every text, twice over, and the
  // clipboard keeps what was copied.
  void undoAndRedoOfWholeTextsBringBackEveryText() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    box.setText("7019,1,2\r\n");
    editor->setFocus();
    const QString copied = Listing(0, 3);
    QApplication::clipboard()->setText(copied);
    QStringList texts{box.text()};
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(editor, k, mods); };
    key(Qt::Key_A, Qt::ControlModifier);  // over the whole text
    key(Qt::Key_V, Qt::ControlModifier);
    texts << box.text();
    key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, "K1");
    texts << box.text();
    key(Qt::Key_A, Qt::ControlModifier);  // all of it away
    key(Qt::Key_Delete);
    texts << box.text();
    key(Qt::Key_V, Qt::ControlModifier);  // into the empty box
    texts << box.text();
    key(Qt::Key_Home, Qt::ControlModifier);  // before the text
    key(Qt::Key_V, Qt::ControlModifier);
    texts << box.text();
    QCOMPARE(texts, QStringList({"7019,1,2\r\n", copied, copied + "K1", "", copied, copied + copied}));
    for (int round = 0; round < 2; ++round) {
      for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.text(), texts[i]);
      }
      for (qsizetype i = 1; i < texts.size(); ++i) {
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box.text(), texts[i]);
      }
    }
    QTest::keyClicks(editor, "x");
    QCOMPARE(box.text(), copied + "x" + copied);
    QCOMPARE(QApplication::clipboard()->text(), copied);
  }

  // A line long enough that its layout is kept and drawn only in the part
  // on the screen looks as the same characters do in a line drawn whole:
  // at the start and scrolled, with a selection across the part's edges.
  void longLineLooksAsItsShownPart() {
    QString line;
    while (line.size() < 3000) line += QString::number(7000 + line.size()) + ",277455.152,里程K12+340,";
    const QString shorter = line.left(990);  // drawn whole
    TextBox longer_box, shorter_box;
    MultiLineEditor* longer = ShownEditor(longer_box);
    MultiLineEditor* reference = ShownEditor(shorter_box);
    longer_box.setText(line + "\r\n7019,1,2");
    shorter_box.setText(shorter + "\r\n7019,1,2");
    for (MultiLineEditor* editor : {longer, reference}) {
      editor->setCursorPosition(250);
      editor->setCursorPosition(600, true);
    }
    for (const int x : {0, 1900, 3300}) {
      longer->horizontalScrollBar()->setValue(x);
      reference->horizontalScrollBar()->setValue(x);
      QCOMPARE(longer->horizontalScrollBar()->value(), x);
      QCOMPARE(reference->horizontalScrollBar()->value(), x);
      const QImage shown = longer->viewport()->grab().toImage();
      QCOMPARE(shown, reference->viewport()->grab().toImage());
    }
    // Text typed at the start of the long line, and text being composed on
    // it, show as in a box given that text afresh (the long line's kept
    // layout is not the one before the typing).
    longer->horizontalScrollBar()->setValue(0);
    reference->horizontalScrollBar()->setValue(0);
    longer->setCursorPosition(0);
    QTest::keyClicks(longer, "K7+");
    TextBox fresh_box;
    MultiLineEditor* fresh = ShownEditor(fresh_box);
    fresh_box.setText(longer->text());
    for (MultiLineEditor* editor : {longer, fresh, reference}) editor->clearFocus();  // no caret drawn
    QCOMPARE(longer->viewport()->grab().toImage(), fresh->viewport()->grab().toImage());
    shorter_box.setText("K7+" + shorter + "\r\n7019,1,2");  // the same start as the long line
    for (MultiLineEditor* editor : {longer, reference}) {
      editor->setCursorPosition(23);
      QInputMethodEvent compose(QString::fromUtf8("celiang 测量"), {});
      QApplication::sendEvent(editor, &compose);
    }
    QCOMPARE(longer->viewport()->grab().toImage(), reference->viewport()->grab().toImage());
    QInputMethodEvent done;
    QApplication::sendEvent(longer, &done);
    // The caret's and a click's places along it stay those of the text.
    longer->setCursorPosition(2500);
    const QRect caret = static_cast<QWidget*>(longer)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.x() - longer->viewport()->x();
    QTest::mouseClick(longer->viewport(), Qt::LeftButton, {}, QPoint(x, caret.center().y() - longer->viewport()->y()));
    QCOMPARE(longer->cursorPosition(), 2500);
    QTest::keyClick(longer, Qt::Key_Left);
    QCOMPARE(longer->cursorPosition(), 2499);
  }

  // Scrolled by the wheel, the box moves the pixels it has and paints what
  // comes into view: the screen shows what a paint of the whole box does,
  // the selection and a long line included.
  void scrolledTextOnTheScreenAsPaintedWhole() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    QString text = Listing(0, 300);
    text.insert(30, QString(3000, u'w') + "里程");
    box.setText(text);
    box.setReadOnly(true);  // no blinking caret to race the screen
    editor->setFocus();
    editor->setCursorPosition(100);
    editor->setCursorPosition(5000, true);
    const QPoint centre = editor->viewport()->rect().center();
    for (const QPoint step : {QPoint(0, -120), QPoint(0, 120), QPoint(-120, 0), QPoint(0, 120)}) {
      QWheelEvent wheel(centre, editor->viewport()->mapToGlobal(centre), {}, step, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(editor->viewport(), &wheel);
      const QImage fresh = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
      const auto screen = [&box] {
        return QGuiApplication::primaryScreen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      };
      // The screen catches up once the window's pending paints are done.
      TARNIX_TRY_COMPARE(screen(), fresh);
    }
  }

  // Tab and Shift+Tab move the focus out of a multi-line box and never type
  // a tab; a box tabbed into, or given a text by the program, has its caret
  // at the start.
  void tabMovesTheFocusAndTheCaretStartsAtTheStart() {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* box = new TextBox(&window);
    box->setMultiLine(true);
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, box->editor());
    QWidget::setTabOrder(box->editor(), after);
    window.show();
    QVERIFY(tarnix::test::WindowActive(&window));
    auto* editor = qobject_cast<MultiLineEditor*>(box->editor());
    box->setText("7019,1,2\r\n7020,3,4\r\n");
    QCOMPARE(editor->cursorPosition(), 0);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(editor->cursorPosition(), 0);
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), before);
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(box->text(), QString("7019,1,2\r\n7020,3,4\r\n"));
  }

  // An input method's composition shows without changing the text; its
  // commit is typed at the caret.
  void inputMethodCommitsAtTheCaret() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    box.setText("K\r\n");
    editor->setFocus();
    editor->setCursorPosition(1);
    QInputMethodEvent compose(QString::fromUtf8("ce"), {});
    QApplication::sendEvent(editor, &compose);
    QCOMPARE(box.text(), QString("K\r\n"));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("测"));
    QApplication::sendEvent(editor, &commit);
    QCOMPARE(box.text(), QString::fromUtf8("K测\r\n"));
    const QWidget* widget = editor;
    QCOMPARE(widget->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("K测"));
    QCOMPARE(widget->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    // A commit replacing characters around the caret replaces those of
    // them that the text has, a CR LF counting as one; one step to undo.
    const auto replacing = [editor](const QString& text, int start, int length) {
      QInputMethodEvent commit;
      commit.setCommitString(text, start, length);
      QApplication::sendEvent(editor, &commit);
    };
    box.setText("ab\r\ncd");
    editor->setCursorPosition(6);
    replacing("X", -9, 2);  // wholly before the text: put in at its start
    QCOMPARE(box.text(), QString("Xab\r\ncd"));
    QCOMPARE(editor->cursorPosition(), 7);
    replacing("Y", -2, 9);  // on beyond its end
    QCOMPARE(box.text(), QString("Xab\r\nY"));
    replacing("Z", -3, 2);  // the CR LF and the letter before it
    QCOMPARE(box.text(), QString("XaZY"));
    QCOMPARE(editor->cursorPosition(), 4);  // still after the Y
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("Xab\r\nY"));
  }

  // Both scroll bars are always on; the wheel scrolls; a read-only box
  // takes no typing but still copies.
  void scrollBarsWheelAndReadOnly() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    QVERIFY(editor->horizontalScrollBar()->isVisible());
    QVERIFY(editor->verticalScrollBar()->isVisible());
    box.setText(Listing(0, 1000));
    QCOMPARE(editor->verticalScrollBar()->value(), 0);
    const QPoint centre = editor->viewport()->rect().center();
    QWheelEvent wheel(centre, editor->viewport()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->viewport(), &wheel);
    QVERIFY(editor->verticalScrollBar()->value() > 0);
    box.setReadOnly(true);
    editor->setFocus();
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(box.text(), Listing(0, 1000));
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("0"));
  }

  // The box beside Qt's own editor, step by step: undo, redo and the runs
  // they take as one step, keys at the ends of the text, words, the mouse.
  void behavesAsQtsEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    const QString rings = "1,2,3,4\n3,4,6,74\n";
    // An undone delete comes back unselected, the caret after it.
    QTest::newRow("Backspace undone, then typing") << "abcdef" << QStringList{"Ctrl+End", "Backspace", "Ctrl+Z", "type:g"};
    QTest::newRow("design list: line break undone, then typing")
        << rings << QStringList{"Ctrl+End", "Up", "Backspace", "Ctrl+Z", "type:x"};
    QTest::newRow("Delete run undone and redone")
        << "abcdef" << QStringList{"Right", "Delete", "Delete", "Backspace", "Ctrl+Z", "type:x", "Ctrl+Z", "Ctrl+Y"};
    QTest::newRow("a line break taken is a step of its own")
        << "ab\ncd" << QStringList{"Ctrl+End", "Backspace", "Backspace", "Backspace", "Ctrl+Z", "type:x", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("Backspace run broken by a move")
        << "abcdef" << QStringList{"End", "Backspace", "Left", "Backspace", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y", "Ctrl+Y"};
    QTest::newRow("Backspace run back after a move")
        << "abcdef" << QStringList{"End", "Backspace", "Left", "Right", "Backspace", "Ctrl+Z"};
    QTest::newRow("Backspace joining its run after an undo drops the redo")
        << "abcd" << QStringList{"End", "Left", "Backspace", "type:x", "Ctrl+Z", "Backspace", "Ctrl+Y"};
    QTest::newRow("Ctrl+Backspace and Ctrl+Delete, one step each")
        << "abc def ghi jkl" << QStringList{"End", "Ctrl+Backspace", "Ctrl+Backspace", "Ctrl+Z", "type:x", "Home",
                                            "Ctrl+Delete", "Ctrl+Delete", "Ctrl+Z", "type:y", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("Cut undone, then typing")
        << "abc def" << QStringList{"Right", "Shift+Right", "Shift+Right", "Ctrl+X", "Ctrl+Z", "type:x", "Ctrl+Z", "Ctrl+Y"};
    QTest::newRow("cut backwards over lines undone")
        << "abc\ndef" << QStringList{"Ctrl+End", "Shift+Up", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Ctrl+Z"};
    QTest::newRow("selection deleted, then Backspaces")
        << "abc def ghi" << QStringList{"Ctrl+Right", "Shift+Right", "Shift+Right", "Delete", "Backspace", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("typing over a selection, undone and redone")
        << "abc def ghi" << QStringList{"Ctrl+Right", "Shift+Right", "Shift+Right", "type:XY", "Ctrl+Z", "Ctrl+Y", "type:z", "Ctrl+Z"};
    QTest::newRow("typing after a paste is its step") << "abc" << QStringList{"End", "clip:P\nQ", "Ctrl+V", "type:xy", "Ctrl+Z"};
    QTest::newRow("typing after a paste ending a line is not")
        << "abc" << QStringList{"End", "clip:PQ\n", "Ctrl+V", "type:xy", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("typing after an input method's commit")
        << "abc" << QStringList{"End", "ime:测", "type:xy", "Ctrl+Z", "type:q", "ime:量", "Ctrl+Z"};
    QTest::newRow("typing after Enter") << "abc" << QStringList{"End", "Return", "type:xy", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("typing after a redo") << "ab" << QStringList{"End", "type:cd", "Ctrl+Z", "Ctrl+Y", "type:e", "Ctrl+Z"};
    QTest::newRow("typing after an undo elsewhere")
        << "ab" << QStringList{"End", "type:cd", "Home", "type:xy", "Ctrl+Z", "End", "type:e", "Ctrl+Z", "Ctrl+Z"};
    QTest::newRow("typing back at a step's end") << "ab" << QStringList{"End", "type:cd", "Left", "Right", "type:e", "Ctrl+Z"};
    // Keys at the ends of the text.
    QTest::newRow("Shift+Up on the first line, Shift+Down on the last")
        << "abc\ndef\nghi" << QStringList{"Right", "Right", "Shift+Up", "Ctrl+End", "Left", "Left", "Shift+Down"};
    QTest::newRow("Up and PageUp on the first line keep the selection")
        << "abc\ndef\nghi" << QStringList{"Right", "Shift+Right", "Up", "PgUp", "Shift+PgUp"};
    QTest::newRow("Down and PageDown on the last line keep the selection")
        << "abc\ndef\nghi" << QStringList{"Ctrl+End", "Shift+Left", "Down", "PgDown", "Shift+PgDown"};
    QTest::newRow("Down from the middle drops the selection")
        << "abc\ndef\nghi" << QStringList{"Down", "Shift+Right", "Down"};
    // Words as Qt's editor takes them.
    QTest::newRow("double-click: a chainage of a record") << "7019,1,2" << QStringList{"dclick:0,2"};
    QTest::newRow("double-click: on the comma") << "7019,1,2" << QStringList{"dclick:0,4"};
    QTest::newRow("double-click: at the end") << "7019,1,2" << QStringList{"dclick:0,8"};
    QTest::newRow("double-click: a coordinate's whole part") << "277455.152" << QStringList{"dclick:0,3"};
    QTest::newRow("double-click: Chinese characters") << "abc 中文字符 def" << QStringList{"dclick:0,6"};
    QTest::newRow("double-click: between blanks") << "x  y" << QStringList{"dclick:0,2"};
    QTest::newRow("double-click: after a word") << "a_b-c d" << QStringList{"dclick:0,5"};
    QTest::newRow("double-click: before a hyphen") << "a_b-c d" << QStringList{"dclick:0,3"};
    QTest::newRow("double-click: two commas") << "1,,2 , x" << QStringList{"dclick:0,1"};
    QTest::newRow("double-click: blank at the end") << "1,2 \nx" << QStringList{"dclick:0,4"};
    QTest::newRow("double-click: comma at the end") << "1,2," << QStringList{"dclick:0,4"};
    QTest::newRow("double-click: an empty line") << "1\n\n2" << QStringList{"dclick:1,0"};
    QTest::newRow("double-click, then drag by words")
        << "abc def ghi jkl\nmno pqr" << QStringList{"dclickdrag:0,5:0,9", "dclickdrag:0,5:0,2", "dclickdrag:0,5:1,2"};
    QTest::newRow("click below the last line") << "abc\ndef\nghi" << QStringList{"clickat:20,400", "Home", "clickat:200,400"};
    QTest::newRow("drag to select") << "abc def ghi\nx" << QStringList{"drag:0,1:0,6", "shiftclick:0,9", "drag:1,0:0,2"};
    // Clicks in a row: a triple-click takes the line with its line break, a
    // fourth selects a word again and drags nothing; Shift+click and a drag
    // after them go by words or by lines.
    const QString clicked = "abc def ghi jkl\nmno pqr\nstu";
    QTest::newRow("triple-click: a line and its break cut") << clicked << QStringList{"tripleclick:1,5", "Ctrl+X", "Ctrl+Z"};
    QTest::newRow("triple-click: the last line") << clicked << QStringList{"tripleclick:2,1", "Ctrl+X"};
    QTest::newRow("fourth click held and dragged moves nothing") << "abc def ghi" << QStringList{"fourthclickdrag:0,5:0,10", "type:x"};
    QTest::newRow("fourth click, then Shift+click")
        << clicked << QStringList{"fourthclick:0,5", "shiftclick:1,2", "shiftclick:0,13"};
    QTest::newRow("Shift+click after a double-click: by words")
        << clicked << QStringList{"dclick:0,5", "shiftclick:0,13", "shiftclick:0,1", "shiftclick:1,5", "shiftclick:0,6"};
    QTest::newRow("Shift+click after a triple-click: by lines")
        << clicked << QStringList{"tripleclick:1,2", "shiftclick:0,1", "shiftclick:2,2", "shiftclick:1,4"};
    QTest::newRow("Shift+click after a double-click, keys and typing between")
        << clicked << QStringList{"dclick:1,5", "Ctrl+Home", "type:xy", "End", "shiftclick:0,2", "click:2,1", "shiftclick:0,2"};
    QTest::newRow("triple-click dragged: by lines") << clicked << QStringList{"tripleclickdrag:1,2:2,1", "tripleclickdrag:0,2:1,1"};
    QTest::newRow("double-click dragged over lines") << clicked << QStringList{"dclickdrag:1,1:0,9", "dclickdrag:2,1:1,6"};
    // A row shown whole but for the bottom margin counts as shown, a row cut
    // off does not: a double-click on either selects the word under the
    // pointer once the view has scrolled as far as it will.
    QString records;
    for (int i = 0; i < 14; ++i) records += QStringLiteral("%1,277455.152,456542.%2\n").arg(7019 + i).arg(960 + i);
    QTest::newRow("double-click on a row that loses only its bottom margin")
        << records << QStringList{"resize:104", "dclick:5,20", "type:x"};
    QTest::newRow("double-click on a row cut off at the bottom") << records << QStringList{"resize:100", "dclick:5,20"};
    // Pages on a listing longer than a page: the view and the caret move a
    // page; near the ends the view stops and the caret keeps its row, at
    // the ends it goes to the first or the last line; a run of page keys
    // keeps the caret's row.
    const QString listing = QString(Listing(0, 100)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTest::newRow("page keys on a long listing")
        << listing << QStringList{"PgDown", "PgDown", "Down", "Right", "PgDown", "PgUp", "PgUp", "PgUp", "Shift+PgDown",
                                  "Shift+PgDown", "Ctrl+X", "Ctrl+End", "Up", "PgUp", "PgDown", "PgDown", "PgUp"};
    QTest::newRow("page keys in a smaller box")
        << listing << QStringList{"resize:150", "Down", "PgDown", "PgDown", "PgUp", "Ctrl+End", "PgUp", "PgUp", "Up",
                                  "PgDown", "Ctrl+Home", "Down", "Down", "PgUp", "PgDown"};
    // An input method's commit replacing characters around the caret.
    QTest::newRow("input method: the line break before the caret replaced")
        << "ab\ncd" << QStringList{"Down", "imerep:-1,1:X", "Ctrl+Z", "Ctrl+Y"};
    QTest::newRow("input method: the line break that starts the text replaced")
        << "\nab" << QStringList{"Down", "imerep:-1,1:X", "Ctrl+Z"};
    QTest::newRow("input method: a selection replaced first")
        << "7019,1,2" << QStringList{"End", "Shift+Home", "imerep:-1,1:\uFF0C"};
    QTest::newRow("input method: at a line start, back over the break")
        << "ab\ncd\nef" << QStringList{"Down", "imerep:-2,2:XY", "type:z", "Ctrl+Z"};
    QTest::newRow("input method: across a line break")
        << "ab\ncd" << QStringList{"Down", "Right", "imerep:-3,3:X", "Down", "imerep:-1,0:Y"};
    QTest::newRow("input method: ahead of the caret and at the end")
        << "ab\ncd" << QStringList{"imerep:1,2:X", "Ctrl+End", "imerep:0,3:Y"};
    QTest::newRow("input method: a selection and a range before it")
        << "abc def\nghi" << QStringList{"Ctrl+Right", "Shift+Right", "Shift+Right", "imerep:-2,1:X"};
    QTest::newRow("input method: a selection and a range across its start")
        << "abc def ghi\nj" << QStringList{"Ctrl+Right", "Shift+Right", "Shift+Right", "Shift+Right", "imerep:-2,3:X"};
    QTest::newRow("input method: a selection and a range after it")
        << "abc def\nghi" << QStringList{"Shift+Right", "imerep:2,1:X", "imerep:0,2:"};
    // The view across long lines, and the horizontal range as lines grow
    // and shrink.
    const auto times = [](int count, const QString& step) { return QStringList(count, step); };
    QString record;
    for (int i = 0; i < 12; ++i) record += QStringLiteral("%1,277455.152,497344.4701,").arg(7019 + i);
    QTest::newRow("long line: Left keeps the view, Home and a short line show the start")
        << record + "\n12,3\n" + record
        << QStringList{"End", "Left", "Left", "Ctrl+Left", "Home", "End", "Down", "Down", "Up", "Up", "Ctrl+End", "Ctrl+Home"};
    QTest::newRow("long line: Left past the view's edge") << record << times(10, "End") + times(40, "Left") + times(40, "Ctrl+Left");
    QTest::newRow("long line: Right past the view's edge") << record << times(50, "Right") + times(8, "Ctrl+Right");
    QTest::newRow("typing on past the view's edge") << "7019,1" << QStringList{"End"} + times(30, "type:7,") + QStringList{"Home"};
    QTest::newRow("the range shrinks as the longest line is shortened")
        << record + "\n12,3" << QStringList{"End"} + times(150, "Backspace") + QStringList{"Ctrl+Z", "Ctrl+Y", "Ctrl+Z"};
    QTest::newRow("the range shrinks when one short line is left")
        << "12,3\n" + record << QStringList{"End", "Ctrl+Shift+End", "Backspace", "Ctrl+Z", "Ctrl+Y", "Ctrl+Z"};
    QTest::newRow("the range shrinks when the long line is cut")
        << record + "\n12,3" << QStringList{"Shift+Down", "Ctrl+X", "Ctrl+Z", "Ctrl+A", "type:1"};
  }
  void behavesAsQtsEditor() {
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    SideBySide both(text);
    for (const QString& step : steps) {
      QString why;
      QVERIFY2(both.step(step, why), qPrintable(why));
    }
  }

  // Random steps on random lists, side by side with Qt's editor; every
  // fifth list is longer than a page, in a box of one of a few heights.
  void behavesAsQtsEditorOnRandomSteps() {
    const QStringList keys = {
        "Backspace", "Backspace", "Backspace", "Delete", "Delete", "Ctrl+Backspace", "Ctrl+Delete", "Left",
        "Right", "Up", "Down", "Home", "End", "Ctrl+Home", "Ctrl+End", "Shift+Left", "Shift+Right", "Shift+Up",
        "Shift+Down", "Shift+Home", "Shift+End", "Ctrl+Left", "Ctrl+Right", "Ctrl+Shift+Left", "Ctrl+Shift+Right",
        "PgUp", "PgDown", "Shift+PgUp", "Shift+PgDown", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y", "Ctrl+X", "Ctrl+C",
        "Ctrl+V", "Ctrl+A", "Return"};
    const QStringList typed = {"type:a", "type:7", "type:,", "type:.", "type: ", "type:ab", "type:x"};
    const QStringList mouse = {"click", "shiftclick", "shiftclick", "dclick", "tripleclick", "fourthclick",
                               "dclickdrag", "tripleclickdrag"};
    const QStringList heights = {"resize:104", "resize:150", "resize:505"};
    std::mt19937 random(25);
    const auto pick = [&random](const QStringList& list) {
      return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
    };
    const auto number = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int round = 0; round < 300; ++round) {
      const bool long_list = round % 5 == 4;
      QString text;
      for (int line = long_list ? number(20, 60) : number(0, 4); line > 0; --line) {
        text += QStringLiteral("%1,%2.%3,1\n").arg(number(0, 9999)).arg(number(0, 999)).arg(round);
      }
      SideBySide both(text);
      QStringList done;
      for (int i = 0; i < 16; ++i) {
        const int kind = number(0, 11);
        QString step;
        if (i == 0 && long_list) {
          step = pick(heights);
        } else if (kind < 6) {
          step = pick(keys);
        } else if (kind < 10) {
          step = pick(typed);
        } else if (kind == 9 && both.ours->cursorPosition() >= both.ours->anchorPosition()) {
          // A commit replacing up to three characters before the caret (or
          // before a selection made rightwards), as input methods send it.
          // Undone, Qt's editor puts the caret back where it stood before
          // the commit, the box after the text put back: the same place
          // for such a commit.
          const int before = static_cast<int>(
              std::min<qsizetype>(both.oursPos(both.ours->anchorPosition()), 3));
          const int start = number(-before, 0);
          step = QStringLiteral("imerep:%1,%2:%3").arg(start).arg(-start).arg(pick({"X", "\u6D4B", ""}));
        } else {
          // A place on a line in view.
          const int top = both.ours->verticalScrollBar()->value();
          const int rows = (both.ours->viewport()->height() - 4) / both.ours->fontMetrics().height();
          const auto at = [&] {
            const int line = number(top, std::min(top + rows, static_cast<int>(both.ours->lineCount())) - 1);
            return QStringLiteral("%1,%2").arg(line).arg(number(0, static_cast<int>(both.ours->lineText(line).size())));
          };
          const QString verb = pick(mouse);
          step = QStringLiteral("%1:%2").arg(verb, at());
          if (verb.endsWith(u"drag")) step += u':' + at();
        }
        done.append(step);
        QString why;
        QVERIFY2(both.step(step, why),
                 qPrintable(QStringLiteral("%1 on \"%2\": %3")
                                .arg(done.join(u' '), QString(text).replace(u'\n', u'|').left(200), why)));
      }
    }
  }

  // A selection dragged within the box moves there as one undo step, with
  // Ctrl held at the drop it is copied; dragged into another box it leaves
  // this one. The drag itself (modal) goes through the drag service, which
  // here drops on the box chosen; the texts, carets and undo results are
  // those Qt's editor gives for the same drags.
  void dragMovesOrCopiesTheSelection() {
    TextBox source_box;
    MultiLineEditor* source = ShownEditor(source_box);
    TextBox other_box;
    MultiLineEditor* other = ShownEditor(other_box);
    MultiLineEditor* target = nullptr;
    int drop_line = 0;
    int drop_column = 0;
    Qt::KeyboardModifiers held;
    const auto point = [](const MultiLineEditor* editor, int line, int column) {
      const QFontMetrics metrics = editor->fontMetrics();
      return QPoint(4 + metrics.horizontalAdvance(editor->lineText(line).left(column)),
                    4 + line * metrics.height() + metrics.height() / 2);
    };
    tarnix::SetDragRunner([&](QDrag* drag, Qt::DropActions actions, Qt::DropAction default_action) {
      const QPoint at = point(target, drop_line, drop_column);
      const Qt::DropAction proposed = held & Qt::ControlModifier ? Qt::CopyAction : default_action;
      QDragEnterEvent enter(at, actions, drag->mimeData(), Qt::LeftButton, held);
      enter.setDropAction(proposed);
      QApplication::sendEvent(target->viewport(), &enter);
      if (!enter.isAccepted()) return Qt::IgnoreAction;
      QDragMoveEvent over(at, actions, drag->mimeData(), Qt::LeftButton, held);
      over.setDropAction(proposed);
      QApplication::sendEvent(target->viewport(), &over);
      QDropEvent drop(at, actions, drag->mimeData(), Qt::LeftButton, held);
      drop.setDropAction(proposed);
      QApplication::sendEvent(target->viewport(), &drop);
      return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    // State as "text caret anchor", line breaks and positions counted as LF.
    const auto state = [](const MultiLineEditor* editor) {
      const auto lf = [editor](qsizetype pos) { return pos - editor->text().left(pos).count(QStringLiteral("\r\n")); };
      return QStringLiteral("%1 %2 %3")
          .arg(QString(editor->text()).replace(QStringLiteral("\r\n"), QStringLiteral("|")))
          .arg(lf(editor->cursorPosition()))
          .arg(lf(editor->anchorPosition()));
    };
    // Selects [from, to) of line 0, presses at `press` and drags to the drop.
    const auto drag = [&](const QString& text, int from, int to, int press, MultiLineEditor* onto, int line,
                          int column, Qt::KeyboardModifiers modifiers) {
      source_box.setText(text);
      other_box.setText("XYZ");
      source->setCursorPosition(from);
      source->setCursorPosition(to, true);
      target = onto;
      drop_line = line;
      drop_column = column;
      held = modifiers;
      QWidget* view = source->viewport();
      const QPoint start = point(source, 0, press);
      QTest::mousePress(view, Qt::LeftButton, {}, start);
      const QPoint away = start + QPoint(0, QApplication::startDragDistance() + 2);
      QMouseEvent move(QEvent::MouseMove, away, view->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(view, &move);
    };
    const QString text = "abc def ghi jkl\r\nsecond line";
    const auto undo = [](MultiLineEditor* editor) { QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [](MultiLineEditor* editor) { QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier); };

    drag(text, 4, 7, 5, source, 0, 13, {});  // to the right
    QCOMPARE(state(source), QString("abc  ghi jdefkl|second line 13 13"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 13 13"));
    QVERIFY(!source->isUndoAvailable());
    redo(source);
    QCOMPARE(state(source), QString("abc  ghi jdefkl|second line 13 13"));
    drag(text, 8, 11, 9, source, 0, 1, {});  // to the left
    QCOMPARE(state(source), QString("aghibc def  jkl|second line 4 4"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 1 1"));
    drag(text, 4, 11, 5, source, 0, 9, {});  // onto itself
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 11 11"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 9 9"));
    drag(text, 4, 11, 5, source, 0, 4, {});  // onto its own start
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 11 11"));
    drag(text, 4, 7, 5, source, 0, 13, Qt::ControlModifier);  // a copy
    QCOMPARE(state(source), QString("abc def ghi jdefkl|second line 16 16"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 13 13"));
    // Typing after the drop goes on the same step.
    drag(text, 4, 7, 5, source, 0, 13, {});
    QTest::keyClicks(source, "xy");
    QCOMPARE(state(source), QString("abc  ghi jdefxykl|second line 15 15"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 13 13"));
    // Over lines: the text kept has CR LF breaks.
    drag("ab\r\ncd\r\nef", 1, 5, 1, source, 2, 2, {});
    QCOMPARE(source->text(), QString("ad\r\nefb\r\nc"));
    QCOMPARE(state(source), QString("ad|efb|c 8 8"));
    undo(source);
    QCOMPARE(source->text(), QString("ab\r\ncd\r\nef"));
    // A lone LF moved comes in as CR LF, one character more than it took
    // out; undone and redone, each side comes back whole.
    drag("ab\ncd\r\nef", 1, 4, 1, source, 2, 2, {});
    QCOMPARE(source->text(), QString("ad\r\nefb\r\nc"));
    for (int round = 0; round < 2; ++round) {
      undo(source);
      QCOMPARE(source->text(), QString("ab\ncd\r\nef"));
      redo(source);
      QCOMPARE(source->text(), QString("ad\r\nefb\r\nc"));
    }
    // Into another box: moved, or copied with Ctrl; a step in each box.
    drag(text, 4, 7, 5, other, 0, 1, {});
    QCOMPARE(state(source), QString("abc  ghi jkl|second line 4 4"));
    QCOMPARE(state(other), QString("XdefYZ 4 4"));
    undo(source);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 7 7"));
    undo(other);
    QCOMPARE(state(other), QString("XYZ 1 1"));
    drag(text, 4, 7, 5, other, 0, 1, Qt::ControlModifier);
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 7 4"));
    QCOMPARE(state(other), QString("XdefYZ 4 4"));
    // From a read-only box the text is only copied, and nothing drops on it.
    source->setReadOnly(true);
    drag(text, 4, 7, 5, other, 0, 1, {});
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 7 4"));
    QCOMPARE(state(other), QString("XdefYZ 4 4"));
    drag(text, 4, 7, 5, source, 0, 13, {});
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 7 4"));
    source->setReadOnly(false);
    tarnix::SetDragRunner({});
    // Pressed on the selection and released unmoved: the caret goes there.
    source->setCursorPosition(4);
    source->setCursorPosition(7, true);
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, point(source, 0, 5));
    QCOMPARE(state(source), QString("abc def ghi jkl|second line 5 5"));
  }

  // Held outside the box while selecting, the text scrolls a line at a
  // time, the steps 4900 ms / (pixels out)² apart: 100 ms a few pixels out,
  // none at all far out.
  void dragSelectionScrollsFasterFurtherOut() {
    const std::pair<int, int> intervals[] = {{-5, 100}, {1, 100}, {3, 100}, {7, 100}, {8, 76},
                                             {20, 12},  {50, 1},  {70, 1},  {71, 0},  {80, 0}};
    for (const auto& [out, interval] : intervals) {
      QCOMPARE(tarnix::DragScrollInterval(out), interval);
    }
    // Each step of the timer scrolls one line towards the pointer and takes
    // the caret to the line under it; the machine's pace does not matter.
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    box.setText(Listing(0, 5000));
    QWidget* viewport = editor->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    const qsizetype anchor = editor->cursorPosition();
    const QPoint below(20, viewport->height() + 3);
    QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QScrollBar* scroll = editor->verticalScrollBar();
    int seen = 0;
    while (seen < 3) {
      QVERIFY(QTest::qWaitFor([&] { return scroll->value() != seen; }, tarnix::test::WaitLimitMs()));
      QCOMPARE(scroll->value(), seen + 1);
      seen = scroll->value();
      QVERIFY(editor->cursorPosition() > editor->anchorPosition());
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    const int stopped = scroll->value();
    QCoreApplication::processEvents();
    QCOMPARE(scroll->value(), stopped);
    QCOMPARE(editor->anchorPosition(), anchor);
  }

  // The box's menu as Qt's editor builds it: items, their order and which
  // are enabled; read-only, Copy and Select All only.
  void menuAsQtsEditor() {
    QApplication::clipboard()->setText("x");
    for (const bool read_only : {false, true}) {
      for (const QString& text : {QString(), QStringLiteral("abc def")}) {
        for (const bool selected : {false, true}) {
          SideBySide both(text);
          both.ours->setReadOnly(read_only);
          both.theirs.setReadOnly(read_only);
          if (selected) {
            both.ours->selectAll();
            both.theirs.selectAll();
          }
          const auto items = [](QMenu* menu) {
            QStringList list;
            for (const QAction* action : menu->actions()) {
              list.append(action->isSeparator() ? QStringLiteral("-")
                                                : action->text() + (action->isEnabled() ? "" : " (off)"));
            }
            delete menu;
            return list;
          };
          QCOMPARE(items(both.ours->createContextMenu()), items(both.theirs.createStandardContextMenu()));
        }
      }
    }
  }

  // The horizontal range follows the widest line left, wherever it is in
  // a long listing, also where Qt's editor keeps the range of a line that
  // went (it drops it only when one line is left). The range must be the
  // one of a box given the same text afresh.
  void horizontalRangeFollowsTheWidestLineLeft() {
    TextBox box;
    MultiLineEditor* editor = ShownEditor(box);
    TextBox fresh_box;
    MultiLineEditor* fresh = ShownEditor(fresh_box);
    const auto same_as_fresh = [&](const char* what) {
      fresh->setText(editor->text());
      QCOMPARE_GT(editor->horizontalScrollBar()->maximum(), 0);
      QVERIFY2(editor->horizontalScrollBar()->maximum() == fresh->horizontalScrollBar()->maximum(),
               qPrintable(QStringLiteral("%1: %2, afresh %3").arg(what).arg(editor->horizontalScrollBar()->maximum())
                              .arg(fresh->horizontalScrollBar()->maximum())));
    };
    QString longest, medium;
    for (int i = 0; i < 12; ++i) longest += QStringLiteral("%1,277455.152,497344.4701,").arg(7019 + i);
    for (int i = 0; i < 6; ++i) medium += QStringLiteral("%1,277455.152,497344.4701,").arg(8019 + i);
    QString text = Listing(0, 3) + longest + "\r\n" + Listing(3, 6000) + medium + "\r\n" + Listing(6003, 100);
    box.setText(text);
    const int widest = editor->horizontalScrollBar()->maximum();
    // The longest line deleted: the medium one far below sets the range.
    editor->setCursorPosition(text.indexOf(longest));
    editor->setCursorPosition(text.indexOf(longest) + longest.size() + 2, true);
    QTest::keyClick(editor, Qt::Key_Delete);
    QVERIFY(editor->horizontalScrollBar()->maximum() < widest);
    same_as_fresh("longest line deleted");
    // Backspaces on the longest line left narrow the range step by step.
    const qsizetype end = editor->text().indexOf(medium) + medium.size();
    editor->setCursorPosition(end);
    for (int i = 0; i < 20; ++i) QTest::keyClick(editor, Qt::Key_Backspace);
    same_as_fresh("longest line shortened");
    // Enter splitting it narrows it too; undo brings the widths back.
    for (int i = 0; i < 30; ++i) QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Return);
    same_as_fresh("longest line split");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), text);
    QCOMPARE(editor->horizontalScrollBar()->maximum(), widest);
    // After a paste of many lines the longest line is found again as well.
    QApplication::clipboard()->setText(Listing(0, 5000));
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    const qsizetype at = editor->text().indexOf(longest);
    editor->setCursorPosition(at);
    editor->setCursorPosition(at + longest.size(), true);
    QTest::keyClick(editor, Qt::Key_Backspace);
    same_as_fresh("longest line emptied after a paste");
  }

  void typedSingleLine() {
    TextBox box;
    box.show();
    box.setText("7018");
    box.syncView();
    auto* editor = qobject_cast<QLineEdit*>(box.editor());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "7018.6");
    QCOMPARE(box.text(), QString("7018.6"));
  }
};

TARNIX_GUI_TEST_MAIN(TextBoxTest)
#include "tst_text_box.moc"
