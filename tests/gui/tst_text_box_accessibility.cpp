// What assistive technology sees of a multi-line box: editable multi-line
// text with Qt's text and editable-text interfaces, and events that follow
// every change of the text, the caret and the selection.
#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "core/ui/multi_line_editor.h"
#include "core/ui/multi_line_editor_accessible.h"
#include "core/ui/text_box.h"
#include "gui_test_main.h"

using tarnix::MultiLineEditor;
using tarnix::TextBox;

namespace {

const QString kList = QStringLiteral("7019,1,2\r\n7020,3,4\r\n277455.152 abc");

// A shown multi-line box holding `text`, with the keyboard.
struct BoxFixture {
  explicit BoxFixture(const QString& text) {
    box.setMultiLine(true);
    box.resize(300, 200);
    box.setText(text);
    box.show();
    editor = qobject_cast<MultiLineEditor*>(box.editor());
    box.activateWindow();
    editor->setFocus();
    accessible = QAccessible::queryAccessibleInterface(editor);
  }
  QAccessibleTextInterface* text() const { return accessible->textInterface(); }
  QAccessibleEditableTextInterface* editable() const { return accessible->editableTextInterface(); }

  TextBox box;
  MultiLineEditor* editor = nullptr;
  QAccessibleInterface* accessible = nullptr;
};

// The events of the editors while it lives, one line each.
class EventLog {
 public:
  EventLog() {
    tarnix::SetAccessibilityListener([this](QAccessibleEvent* event) {
      switch (event->type()) {
        case QAccessible::TextInserted: {
          auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
          lines_.append(QStringLiteral("insert %1 %2").arg(e->changePosition()).arg(e->textInserted()));
          break;
        }
        case QAccessible::TextRemoved: {
          auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
          lines_.append(QStringLiteral("remove %1 %2").arg(e->changePosition()).arg(e->textRemoved()));
          break;
        }
        case QAccessible::TextUpdated: {
          auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
          lines_.append(QStringLiteral("update %1 %2>%3")
                            .arg(e->changePosition())
                            .arg(e->textRemoved(), e->textInserted()));
          break;
        }
        case QAccessible::TextCaretMoved: {
          auto* e = static_cast<QAccessibleTextCursorEvent*>(event);
          lines_.append(QStringLiteral("caret %1").arg(e->cursorPosition()));
          break;
        }
        case QAccessible::StateChanged: {
          const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
          if (changed.readOnly && changed.editable) lines_.append(QStringLiteral("read-only or editable"));
          break;
        }
        case QAccessible::TextSelectionChanged: {
          auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
          lines_.append(QStringLiteral("selection %1-%2 caret %3")
                            .arg(e->selectionStart())
                            .arg(e->selectionEnd())
                            .arg(e->cursorPosition()));
          break;
        }
        default:
          break;
      }
    });
  }
  ~EventLog() { tarnix::SetAccessibilityListener({}); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  QStringList take() { return std::exchange(lines_, {}); }

 private:
  QStringList lines_;
};

// The first answer at, before or after an offset by a boundary type in
// which `actual` differs from `expected`, or nothing when none does.
QString FirstBoundaryDifference(QAccessibleTextInterface* expected, QAccessibleTextInterface* actual,
                                const QList<QAccessible::TextBoundaryType>& types, const QList<int>& offsets) {
  for (const auto type : types) {
    for (const int offset : offsets) {
      for (int where = -1; where <= 1; ++where) {
        int first_from = 0;
        int first_to = 0;
        expected->textAtOffset(offset, type, &first_from, &first_to);
        if (where < 0 && first_from == 0) continue;  // Qt's editor warns there
        int from[2];
        int to[2];
        QString found[2];
        QAccessibleTextInterface* both[2] = {expected, actual};
        for (int i = 0; i < 2; ++i) {
          found[i] = where < 0   ? both[i]->textBeforeOffset(offset, type, &from[i], &to[i])
                     : where > 0 ? both[i]->textAfterOffset(offset, type, &from[i], &to[i])
                                 : both[i]->textAtOffset(offset, type, &from[i], &to[i]);
        }
        if (found[1] != found[0] || from[1] != from[0] || to[1] != to[0]) {
          return QStringLiteral("type %1 offset %2 where %3: %4 <> %5")
              .arg(type)
              .arg(offset)
              .arg(where)
              .arg(found[1], found[0]);
        }
      }
    }
  }
  return {};
}

}  // namespace

class TextBoxAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Editable multi-line text, as Qt's plain-text editor answers; read-only
  // when the box is; named as Qt names a widget.
  void answersAsEditableMultiLineText() {
    BoxFixture f(kList);
    QVERIFY(f.accessible);
    QCOMPARE(f.accessible->role(), QAccessible::EditableText);
    QVERIFY(f.text());
    QVERIFY(f.editable());
    QAccessible::State state = f.accessible->state();
    QVERIFY(state.multiLine && state.editable && state.selectableText && state.focusable);
    QVERIFY(!state.readOnly);
    QCOMPARE(f.accessible->text(QAccessible::Value), kList);
    f.editor->setAccessibleName(QString::fromUtf8("里程"));
    f.editor->setAccessibleDescription(QString::fromUtf8("计算结果"));
    QCOMPARE(f.accessible->text(QAccessible::Name), QString::fromUtf8("里程"));
    QCOMPARE(f.accessible->text(QAccessible::Description), QString::fromUtf8("计算结果"));

    f.box.setReadOnly(true);
    state = f.accessible->state();
    QVERIFY(state.readOnly && !state.editable && state.multiLine);
    f.editable()->insertText(0, "x");  // a read-only box takes no edit
    f.editable()->deleteText(0, 4);
    QCOMPARE(f.box.text(), kList);
  }

  // The text by offsets (a CR LF is two characters, as the caret counts),
  // the caret and the one selection.
  void textCaretAndSelection() {
    BoxFixture f(kList);
    QAccessibleTextInterface* text = f.text();
    QCOMPARE(text->characterCount(), kList.size());
    QCOMPARE(text->text(0, 4), QString("7019"));
    QCOMPARE(text->text(8, 14), QString("\r\n7020"));
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(text->selectionCount(), 0);

    text->setCursorPosition(12);
    QCOMPARE(f.editor->cursorPosition(), 12);
    text->setCursorPosition(9);  // inside a CR LF: before it, where a caret stands
    QCOMPARE(text->cursorPosition(), 8);

    text->addSelection(10, 14);
    QCOMPARE(f.editor->selectedText(), QString("7020"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 10);
    QCOMPARE(end, 14);
    QCOMPARE(text->cursorPosition(), 14);
    text->setSelection(0, 4, 0);  // backwards: the caret at the start
    QCOMPARE(f.editor->selectedText(), QString("7019"));
    QCOMPARE(text->cursorPosition(), 0);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 0);
    // Made leftwards with the keys, from 5 to 2: one selection, 2 to 5.
    text->setCursorPosition(5);
    for (int i = 0; i < 3; ++i) QTest::keyClick(f.editor, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 5);
    QCOMPARE(text->cursorPosition(), 2);
  }

  void textByBoundary_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("where");  // -1 before, 0 at, 1 after
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    const int line = QAccessible::LineBoundary;
    const int word = QAccessible::WordBoundary;
    const int character = QAccessible::CharBoundary;
    QTest::newRow("line at") << 12 << line << 0 << "7020,3,4" << 10;
    QTest::newRow("line at its break") << 8 << line << 0 << "7019,1,2" << 0;
    QTest::newRow("line before") << 12 << line << -1 << "7019,1,2" << 0;
    QTest::newRow("line after") << 12 << line << 1 << "277455.152 abc" << 20;
    QTest::newRow("no line before the first") << 3 << line << -1 << "" << -1;
    QTest::newRow("no line after the last") << 25 << line << 1 << "" << -1;
    QTest::newRow("paragraph is the line") << 25 << int(QAccessible::ParagraphBoundary) << 0 << "277455.152 abc" << 20;
    QTest::newRow("CR LF is one character") << 8 << character << 0 << "\r\n" << 8;
    QTest::newRow("character before a line") << 10 << character << -1 << "\r\n" << 8;
    QTest::newRow("word by the editor's rules") << 23 << word << 0 << "277455" << 20;
    QTest::newRow("whole text") << 5 << int(QAccessible::NoBoundary) << 0 << kList << 0;
    QTest::newRow("beyond the end") << 100 << line << 0 << "" << -1;
  }
  void textByBoundary() {
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(int, where);
    QFETCH(QString, expected);
    QFETCH(int, start);
    BoxFixture f(kList);
    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    int from = -2;
    int to = -2;
    const QString found = where < 0   ? f.text()->textBeforeOffset(offset, type, &from, &to)
                          : where > 0 ? f.text()->textAfterOffset(offset, type, &from, &to)
                                      : f.text()->textAtOffset(offset, type, &from, &to);
    QCOMPARE(found, expected);
    QCOMPARE(from, start);
    if (start >= 0) QCOMPARE(to, start + expected.size());
  }

  // Characters, words and sentences as Qt's plain-text editor finds them,
  // at, before and after every offset of a text with LF line ends (where
  // both count alike).
  void boundariesAsThePlainTextEdit() {
    const QString text = QString::fromUtf8("7019,1,2\n7020,3,4\n\n277455.152 abc. 里程 计算结果\nK7+019.5 end");
    BoxFixture f(text);
    QPlainTextEdit reference;
    reference.setPlainText(text);
    QAccessibleTextInterface* expected = QAccessible::queryAccessibleInterface(&reference)->textInterface();
    QAccessibleTextInterface* actual = f.text();
    QCOMPARE(actual->characterCount(), expected->characterCount());
    QList<int> offsets;
    for (int offset = 0; offset <= text.size(); ++offset) offsets.append(offset);
    const QString differs = FirstBoundaryDifference(
        expected, actual, {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}, offsets);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
  }

  // On a line long enough that the box keeps its layout, characters and
  // words are found on it as Qt's plain-text editor finds them: at, before
  // and after offsets at the line's start, in its middle (a Chinese run, a
  // chainage, blanks) and at its end, where the line break follows.
  void boundariesOnALongLineAsThePlainTextEdit() {
    QString line;
    for (int i = 0; line.size() < 1500; ++i) line += QStringLiteral("%1,277455.152  里程 K7+0%1.5; ").arg(7000 + i);
    const QString text = "7019,1,2\n" + line + "\nend";
    BoxFixture f(text);
    QPlainTextEdit reference;
    reference.setPlainText(text);
    QAccessibleTextInterface* expected = QAccessible::queryAccessibleInterface(&reference)->textInterface();
    QAccessibleTextInterface* actual = f.text();
    const int line_start = 9;
    const int line_end = line_start + static_cast<int>(line.size());
    QList<int> offsets;
    for (const int around : {line_start, line_start + 700, line_end}) {
      for (int offset = around - 8; offset <= std::min<int>(around + 12, text.size()); ++offset) offsets.append(offset);
    }
    const QString differs =
        FirstBoundaryDifference(expected, actual, {QAccessible::CharBoundary, QAccessible::WordBoundary}, offsets);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
  }

  // A character's place on the screen, and back.
  void characterRectAndOffsetAtPoint() {
    BoxFixture f(kList);
    QVERIFY(tarnix::test::WindowExposed(&f.box));
    const QRect first = f.text()->characterRect(10);
    const QRect second = f.text()->characterRect(11);
    QVERIFY(first.isValid() && second.isValid());
    QCOMPARE(second.top(), first.top());
    QVERIFY(second.left() > first.left());
    QVERIFY(f.text()->characterRect(0).top() < first.top());
    QCOMPARE(f.text()->offsetAtPoint(second.center()), 11);
    QCOMPARE(f.text()->offsetAtPoint(f.editor->viewport()->mapToGlobal(QPoint(5, 190))), -1);  // below the box
    // Inside the box below the last line: no character.
    const QRect last = f.text()->characterRect(20);
    const QPoint below = f.editor->viewport()->mapFromGlobal(last.center()) + QPoint(0, 2 * last.height());
    QVERIFY(f.editor->viewport()->rect().contains(below));
    QCOMPARE(f.text()->offsetAtPoint(f.editor->viewport()->mapToGlobal(below)), -1);
    QCOMPARE(f.text()->characterRect(kList.size()), QRect());
  }

  // An edit by assistive technology goes through the user's edit path: the
  // box hears of it, line breaks become CR LF, and Ctrl+Z takes it back.
  // The caret stays where it was, moved with the text before it.
  void editsAreTheUsersUndoableEdits() {
    BoxFixture f(kList);
    QSignalSpy edited(&f.box, &TextBox::textEdited);
    f.text()->setCursorPosition(14);
    f.editable()->insertText(4, "X");
    QCOMPARE(f.box.text(), QString("7019X,1,2\r\n7020,3,4\r\n277455.152 abc"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(f.editor->cursorPosition(), 15);
    f.editable()->replaceText(0, 4, "7018\n");
    QCOMPARE(f.box.text(), QString("7018\r\nX,1,2\r\n7020,3,4\r\n277455.152 abc"));
    QCOMPARE(f.editor->cursorPosition(), 17);
    f.editable()->deleteText(6, 7);
    QCOMPARE(f.box.text(), QString("7018\r\n,1,2\r\n7020,3,4\r\n277455.152 abc"));
    QCOMPARE(edited.count(), 3);
    QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.box.text(), kList);
    f.text()->setCursorPosition(2);
    f.editable()->insertText(2, "ab");  // at the caret: the caret goes after it, as in Qt's editor
    QCOMPARE(f.editor->cursorPosition(), 4);
    f.accessible->setText(QAccessible::Value, "1\r\n2");
    QCOMPARE(f.box.text(), QString("1\r\n2"));
  }

  // Typing, deleting, replacing a selection, moving and selecting each tell
  // what changed; the program's own writing too.
  void eventsFollowEdits() {
    BoxFixture f(QStringLiteral("ab\r\ncd"));
    EventLog log;
    QTest::keyClick(f.editor, Qt::Key_End);
    QCOMPARE(log.take(), QStringList{"caret 2"});
    QTest::keyClicks(f.editor, "x");
    QCOMPARE(log.take(), (QStringList{"insert 2 x", "caret 3"}));
    QTest::keyClick(f.editor, Qt::Key_Backspace);
    QCOMPARE(log.take(), (QStringList{"remove 2 x", "caret 2"}));
    QTest::keyClick(f.editor, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(log.take(), QStringList{"selection 1-2 caret 1"});
    QTest::keyClicks(f.editor, "y");
    QCOMPARE(log.take(), (QStringList{"update 1 b>y", "selection 2-2 caret 2"}));
    QTest::keyClick(f.editor, Qt::Key_Return);
    QCOMPARE(log.take(), (QStringList{"insert 2 \r\n", "caret 4"}));
    QTest::keyClick(f.editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(log.take(), QStringList{"selection 0-8 caret 8"});
    f.editable()->deleteText(0, 1);
    QCOMPARE(log.take(), (QStringList{"remove 0 a", "selection 0-7 caret 7"}));
    f.box.setText("new");
    QCOMPARE(log.take(), (QStringList{"update 0 y\r\n\r\ncd>new", "selection 0-0 caret 0"}));
    f.box.appendText("\r\nmore");
    QCOMPARE(log.take(), QStringList{"insert 3 \r\nmore"});
    f.box.setReadOnly(true);
    f.box.setReadOnly(true);
    QCOMPARE(log.take(), QStringList{"read-only or editable"});
  }

  // With no one listening nothing is told, and nothing is kept for it.
  void silentWithoutListener() {
    BoxFixture f(QStringLiteral("ab"));
    QVERIFY(!QAccessible::isActive());
    QVERIFY(!tarnix::AccessibilityListening());
    QStringList heard;
    QTest::keyClicks(f.editor, "x");
    {
      EventLog log;
      QTest::keyClicks(f.editor, "y");
      heard = log.take();
    }
    QTest::keyClicks(f.editor, "z");
    QCOMPARE(heard, (QStringList{"insert 1 y", "caret 2"}));
    QCOMPARE(f.box.text(), QString("xyzab"));
  }
};

TARNIX_GUI_TEST_MAIN(TextBoxAccessibilityTest)
#include "tst_text_box_accessibility.moc"
