// The tunnel-ring window through the main window's menu: layout and start
// texts, the four ring buttons on the worked design lines, and what a click
// leaves alone.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/ui/secondary_window.h"
#include "core/ui/text_box.h"
#include "gui_test_main.h"
#include "gui_test_support.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

// The title RingWindow matches, which tells the ring window apart from any other form window that
// is shown.
const QString kCaption = QString::fromUtf8("管片计算");
// The design box's start text, with CR LF line ends as the boxes hold them; the focus test expects
// it back with only the typed digit in front.
const QString kDesignStart = "1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n";
// The measured box's start text has two lines only, so rings 3 and 4 find no measured line in it,
// while ring 2 reads "2,54,6,34".
const QString kMeasuredStart = "1,2774933.577,497606.3625,6\r\n2,54,6,34\r\n";

// Ring k's offset and foot boxes, k = 1..4.
const char* const kOffsetBox[] = {"Text4", "Text12", "Text21", "Text26"};
// Both box tables and the button table are indexed by ring minus one, so ring 1 pairs Command2
// with Text4 and Text8.
const char* const kFootBox[] = {"Text8", "Text11", "Text17", "Text23"};
const char* const kRingButton[] = {"Command2", "Command5", "Command8", "Command9"};

const QString kFirstExampleDesign =
    "99,999.4,1999.2,50\r\n100,1000,2000,50\r\n101,1000.6,2000.8,50.001\r\n"
    "102,1001.2,2001.6,50.002\r\n";
// Here Y falls by 0.8 per step while X rises by 0.6, so the chord runs the other way in Y from the
// first list, and all heights are 40.
const QString kSecondExampleDesign =
    "298,1998.8,3001.6,40\r\n299,1999.4,3000.8,40\r\n300,2000,3000,40\r\n"
    "301,2000.6,2999.2,40\r\n";

// Looks among top-level widgets for a visible FormWindow with kCaption as its title, and gives
// null when none is shown.
QWidget* RingWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<FormWindow*>(w) && w->isVisible() && w->windowTitle() == kCaption) return w;
  }
  return nullptr;
}

TextBox* Box(QWidget* window, const QString& name) { return Named<TextBox>(window, name); }

// Every text box of the window by name, with its text.
QMap<QString, QString> BoxTexts(QWidget* window) {
  QMap<QString, QString> texts;
  // Keyed by object name in a QMap, so two snapshots compare equal whatever order findChildren
  // returns the boxes in.
  for (TextBox* box : window->findChildren<TextBox*>()) texts[box->objectName()] = box->text();
  return texts;
}

// ring counts from 1, matching the button captions, so it is shifted down by one to index
// kRingButton.
void ClickRing(QWidget* window, int ring) {
  QTest::mouseClick(Named<QPushButton>(window, kRingButton[ring - 1]), Qt::LeftButton);
}

// Closed windows can leave deletions queued, and these are flushed before other events so the next
// lookup by title cannot find a window from an earlier test.
void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace

class TunnelRingsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test function and every data row, so each row starts without leftover ring
  // windows.
  void cleanup() { SettleClosedWindows(); }

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    // Each of l, t, w and h is divided by 15 with integer division; for example, Label1 becomes
    // (24,16) with size 201x33. Text defaults to empty for the result boxes, which open blank.
    const auto row = [](const char* name, int l, int t, int w, int h, const char* text = "") {
      QTest::newRow(name) << QString(name) << QRect(l / 15, t / 15, w / 15, h / 15)
                          << QString::fromUtf8(text);
    };
    row("Label1", 360, 240, 3015, 495,
        "输入实测坐标输入 环号，X,Y,Z每行必须输入4个数据，没数据用0代替");
    row("Label4", 4200, 120, 4215, 255, "注，设计坐标必须为一米一个，里程从小到大排列");
    row("Label3", 240, 2040, 4335, 975,
        "设计坐标，里程，X,Y,Z同样每行必须4个数字，并且最后一行不能有光标，粘贴后用删除键跳到"
        "最后一行的后面，并且高程不能为负，如果高程有负号，请直接修改成正数，实测的也一样，然后"
        "正低负高，不影响结果，一般为左负右正，正高负低。");
    row("Label5", 5040, 2040, 2415, 855,
        "把全线计算的线路坐标直接粘贴到里面，逗号隔开，如果线路太长，可以分段粘贴计算，这样计算"
        "速度快！");
    row("Label2_0", 7320, 720, 1335, 255, "平偏距，竖偏距");
    row("Label2_1", 7560, 1320, 855, 255, "设计坐标");
    row("Label2_3", 7200, 3720, 1335, 255, "平偏距，竖偏距");
    row("Label2_2", 7560, 4320, 855, 255, "设计坐标");
    row("Text2", 240, 840, 6015, 1095, "1,2774933.577,497606.3625,6\r\n2,54,6,34\r\n");
    row("Text1", 240, 3120, 6015, 4815, "1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n");
    row("Text4", 8640, 600, 2175, 495);
    row("Text8", 8640, 1200, 2655, 495);
    row("Command2", 8640, 2040, 1215, 615, "第一环计算");
    row("Text12", 11760, 600, 2055, 495);
    row("Text11", 11760, 1200, 2895, 495);
    row("Command5", 11760, 2040, 1215, 615, "第二环计算");
    row("Text21", 8640, 3600, 2175, 495);
    row("Text17", 8640, 4200, 3015, 495);
    row("Command8", 8640, 5280, 1335, 615, "第三环计算");
    row("Text26", 11760, 3600, 2055, 495);
    row("Text23", 11760, 4200, 3015, 495);
    row("Command9", 12000, 5280, 1095, 615, "第四环计算");
  }

  // Each row opens a fresh main window, reaches the ring window through the "gpjs" menu entry, and
  // checks one control; only Text1 and Text2 may be multi-line.
  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");
    QWidget* window = RingWindow();
    QVERIFY(window);
    QWidget* control = Named(window, name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
    QVERIFY(control->isVisible());
    if (auto* box = qobject_cast<TextBox*>(control)) {
      QCOMPARE(box->text(), text);
      QCOMPARE(box->multiLine(), name == "Text1" || name == "Text2");
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
    } else {
      // Any control that is neither a TextBox nor a QLabel is taken to be a button.
      QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
    }
    window->close();
  }

  void windowFocusAndTabOrder() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");
    QWidget* window = RingWindow();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(1057, 553));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(Named<QLabel>(window, "Label4")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(test::WindowActive(window));
    // Focus sits on the box's inner editor rather than on the TextBox itself, so the comparison
    // goes through editor().
    QCOMPARE(window->focusWidget(), Box(window, "Text1")->editor());
    // The caret opens at the start of the design list, not on the empty line
    // after its last line end.
    QTest::keyClick(window->focusWidget(), Qt::Key_9);
    QCOMPARE(Box(window, "Text1")->text(), "9" + kDesignStart);
    // The typed 9 is removed and Ctrl+End moves the caret to the end, so the later digits typed
    // after tabbing back prove that the caret is moved to the start.
    QTest::keyClick(window->focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(window->focusWidget(), Qt::Key_End, Qt::ControlModifier);
    // Fifteen entries starting and ending with Text1: after fourteen Tabs the order has gone fully
    // round, and the fifteenth Tab lands on Text2, which is checked below.
    const QStringList expected = {"Text1",  "Text2",  "Command2", "Text4",  "Text8",
                                  "Command5", "Text11", "Text12", "Text17", "Text21",
                                  "Command8", "Text23", "Text26", "Command9", "Text1"};
    // Tab from control to control, as the user goes round the window.
    QStringList reached;
    for (int i = 0; i < expected.size(); ++i) {
      QWidget* named = window->focusWidget();
      while (named && !expected.contains(named->objectName())) named = named->parentWidget();
      reached.append(named ? named->objectName() : QString("?"));
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, expected);
    // Tabbed into, forward or back, a list puts its caret at its start; Tab
    // typed no tab anywhere.
    QCOMPARE(window->focusWidget(), Box(window, "Text2")->editor());
    QTest::keyClick(window->focusWidget(), Qt::Key_9);
    QCOMPARE(Box(window, "Text2")->text(), "9" + kMeasuredStart);
    // Shift+Tab returns to Text1, whose caret Ctrl+End left at the end; the 8 landing first shows
    // the caret was moved to the start again.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(window->focusWidget(), Box(window, "Text1")->editor());
    QTest::keyClick(window->focusWidget(), Qt::Key_8);
    QCOMPARE(Box(window, "Text1")->text(), "8" + kDesignStart);
    window->close();
  }

  // The ring-th line of the measured text is used, with blank lines counted, as the ring 4 row
  // shows. The vertical offset follows measured height minus design height: 50.012 − 50 = 0.012,
  // 39.98 − 40 = −0.02, and in the start texts 34 − 77 = −43.
  void workedExamples_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<int>("ring");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("foot");
    QTest::newRow("left, ascending chord") << kFirstExampleDesign << "1,1000.22,2000.21,50.012\r\n"
                                           << 1 << "-0.0503,0.012" << "1000.1797,2000.2401";
    QTest::newRow("left, descending chord") << kSecondExampleDesign << "1,1999.78,3000.21,39.98\r\n"
                                            << 1 << "-0.0503,-0.02" << "1999.8203,3000.2401";
    // The same ring on line 2 (ring 3) and line 3 (ring 4).
    QTest::newRow("ring 3") << kSecondExampleDesign << "1,0,0,0\r\n2,0,0,0\r\n3,1999.78,3000.21,39.98"
                            << 3 << "-0.0503,-0.02" << "1999.8203,3000.2401";
    QTest::newRow("ring 4") << kFirstExampleDesign << "\r\n\r\n\r\n4,1000.22,2000.21,50.012\r\n"
                            << 4 << "-0.0503,0.012" << "1000.1797,2000.2401";
    // The design list's last line without its line end is read all the same.
    QTest::newRow("no final line end") << kFirstExampleDesign.chopped(2) << "1,1000.22,2000.21,50.012"
                                       << 1 << "-0.0503,0.012" << "1000.1797,2000.2401";
    QTest::newRow("start texts, ring 2") << kDesignStart << kMeasuredStart << 2 << "9.6768,-43"
                                         << "45.4872,1.3986";
    // Fewer than two design points: nothing, not the sample record's result.
    QTest::newRow("empty design list") << "" << kMeasuredStart << 1 << "" << "";
    QTest::newRow("one design point") << "1,23,43,54\r\n" << kMeasuredStart << 2 << "" << "";
  }

  // Seeding the ring's boxes with "old" makes an empty result visible. The expected map is a
  // snapshot of every box with only those two replaced, so a click may change nothing else.
  void workedExamples() {
    QFETCH(QString, design);
    QFETCH(QString, measured);
    QFETCH(int, ring);
    QFETCH(QString, offset);
    QFETCH(QString, foot);
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");
    QWidget* window = RingWindow();
    Box(window, "Text1")->setText(design);
    Box(window, "Text2")->setText(measured);
    Box(window, kOffsetBox[ring - 1])->setText("old");
    Box(window, kFootBox[ring - 1])->setText("old");
    QMap<QString, QString> expected = BoxTexts(window);
    expected[kOffsetBox[ring - 1]] = offset;
    expected[kFootBox[ring - 1]] = foot;
    // A second click gives the same texts: every click lists afresh.
    for (int click = 0; click < 2; ++click) {
      ClickRing(window, ring);
      QCOMPARE(BoxTexts(window), expected);
    }
    // No message request may have been recorded by the fixture, not even for empty or short design
    // lists.
    QVERIFY(f.messages.requests().isEmpty());
    window->close();
  }

  void startTextsAndReopening() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");
    QWidget* window = RingWindow();
    const QMap<QString, QString> start = BoxTexts(window);
    // Rings 3 and 4 have no measured line in the start texts.
    ClickRing(window, 3);
    ClickRing(window, 4);
    QCOMPARE(BoxTexts(window), start);
    ClickRing(window, 2);
    QCOMPARE(Box(window, "Text12")->text(), QString("9.6768,-43"));
    // The menu item again shows the same window as it is.
    TriggerMenu(*f.form, "gpjs");
    QCOMPARE(RingWindow(), window);
    QCOMPARE(Box(window, "Text12")->text(), QString("9.6768,-43"));
    window->close();
    // Once closed and settled, reopening gives a window back at the start texts, so results do not
    // outlive the window.
    SettleClosedWindows();
    TriggerMenu(*f.form, "gpjs");
    window = RingWindow();
    QVERIFY(window);
    QCOMPARE(BoxTexts(window), start);
    window->close();
  }

  void typedLineBreaksAreLineEnds() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");
    QWidget* window = RingWindow();
    QWidget* editor = Box(window, "Text1")->editor();
    editor->setFocus();
    // Ctrl+A then Delete clears the design box entirely before typing.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(Box(window, "Text1")->text(), QString());
    // SkipEmptyParts drops the empty piece after the last CR LF, so four lines are typed, each
    // followed by Return.
    const QStringList lines = kFirstExampleDesign.split("\r\n", Qt::SkipEmptyParts);
    for (const QString& line : lines) {
      QTest::keyClicks(editor, line);
      QTest::keyClick(editor, Qt::Key_Return);
    }
    // Each typed Return must be stored as CR LF, so the typed text matches the pasted list
    // exactly.
    QCOMPARE(Box(window, "Text1")->text(), kFirstExampleDesign);
    Box(window, "Text2")->setText("1,1000.22,2000.21,50.012");
    // With the typed design list, ring 1 must give the same result as the "left, ascending chord"
    // data row.
    ClickRing(window, 1);
    QCOMPARE(Box(window, "Text4")->text(), QString("-0.0503,0.012"));
    QCOMPARE(Box(window, "Text8")->text(), QString("1000.1797,2000.2401"));
    window->close();
  }
};

TARNIX_GUI_TEST_MAIN(TunnelRingsTest)
#include "tst_tunnel_rings.moc"
