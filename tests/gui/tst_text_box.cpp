// The text box keeps its text exactly as written, CR LF included. A
// multi-line box edits that text in place and shows only the lines on the
// screen; a single-line box shows it through a QLineEdit.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <random>

#include "gui_test_main.h"
#include "core/ui/multi_line_editor.h"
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
      QTest::qWait(20);
      const QImage screen = QGuiApplication::primaryScreen()->grabWindow(box.winId()).toImage();
      QCOMPARE(screen.convertToFormat(QImage::Format_RGB32), box.grab().toImage().convertToFormat(QImage::Format_RGB32));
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
    QVERIFY(QTest::qWaitForWindowActive(&window));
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
