// The text box keeps its text exactly as written, CR LF included, and shows
// it through Qt's editors, which know only their own line breaks.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "gui_test_main.h"
#include "core/ui/text_box.h"

using tarnix::TextBox;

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
    box.syncView();
    auto* editor = qobject_cast<QPlainTextEdit*>(box.editor());
    QVERIFY(editor);
    QCOMPARE(editor->toPlainText(), QString("head7019,1,2\n7020,3,4\n"));
  }

  void hiddenBoxCatchesUpWhenShown() {
    TextBox box;
    box.setMultiLine(true);
    box.appendText("1\r\n");
    box.appendText("2\r\n");
    QCOMPARE(box.text(), QString("1\r\n2\r\n"));
    box.show();
    auto* editor = qobject_cast<QPlainTextEdit*>(box.editor());
    QCOMPARE(editor->toPlainText(), QString("1\n2\n"));
  }

  void typedLineBreakBecomesCrLf() {
    TextBox box;
    box.setMultiLine(true);
    box.show();
    box.setText("7019,1,2\r\n");
    box.syncView();
    auto* editor = qobject_cast<QPlainTextEdit*>(box.editor());
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(box.text(), QString("7019,1,2\r\nabc\r\n"));
    // A listing appended after the user's typing follows it.
    box.appendText("7020,3,4\r\n");
    QCOMPARE(box.text(), QString("7019,1,2\r\nabc\r\n7020,3,4\r\n"));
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
