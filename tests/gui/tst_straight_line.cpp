// The straight-line panel through the real main window: box texts in, the
// results box and the point box out, byte for byte.
#include <QTest>

#include "gui_test_main.h"
#include "core/counting_loop.h"
#include "core/numbers.h"
#include "gui_test_support.h"

using tarnix::test::CompareRecords;
using tarnix::test::MainWindowFixture;

namespace {

// Expected text of the message that Command17 shows when the queried chainage lies outside the
// line; pointAtChainage compares the recorded prompt with it.
const QString kOutOfRange = QString::fromUtf8("亲！里程超限了");

// Builds the expected conversion message from the library's own error for the given input, so the
// rows follow its wording: "" for an empty box, "abc" for the non-number.
QString ConversionMessage(const char* text) {
  return QString::fromUtf8(tarnix::ConversionError(text).what());
}

// Splits a results box into records on CR LF; the terminator after the last record leaves an empty
// last piece, which is dropped, so the size is the record count and an empty box gives no records.
QStringList Records(const QString& text) {
  QStringList records = text.split(QStringLiteral("\r\n"));
  if (!records.isEmpty() && records.last().isEmpty()) records.removeLast();
  return records;
}

// Each setting is "Name=text" and names a TextBox searched for only inside Frame2; a name not
// found fails with the setting as the message.
void SetBoxes(Ui::Form1& ui, const QStringList& settings) {
  for (const QString& setting : settings) {
    const qsizetype eq = setting.indexOf(u'=');
    auto* box = ui.Frame2->findChild<tarnix::TextBox*>(setting.left(eq));
    QVERIFY2(box, qPrintable(setting));
    box->setText(setting.mid(eq + 1));
  }
}

}  // namespace

class StraightLineTest : public QObject {
  Q_OBJECT

 private slots:
  // With the default boxes one click lists 45 records, chainages 7019 to 7063, each ended by CR LF
  // with no bare LF; the second click empties the box and the third lists the same text again.
  void defaultListingAlternatesWithEmptying() {
    MainWindowFixture f;
    auto& ui = f.ui();
    f.form->Command16_Click();
    const QString text = ui.Text8->text();
    QVERIFY(text.startsWith("7019,277455.152,497344.4701\r\n"
                            "7020,277454.3039,497343.9402\r\n"
                            "7021,277453.4559,497343.4102\r\n"));
    QVERIFY(text.endsWith("\r\n7063,277417.8378,497321.1536\r\n"));
    QVERIFY(text.contains("\r\n7044,277433.9507,497331.2221\r\n"));
    QCOMPARE(text.count("\r\n"), 45);
    QCOMPARE(text.count('\n'), 45);
    const QStringList records = Records(text);
    QCOMPARE(records.size(), 45);
    for (int i = 0; i < records.size(); ++i) {
      QVERIFY(records[i].startsWith(QString::number(7019 + i) + ","));
    }
    // A sound listing requests no message box at all.
    QVERIFY(f.messages.requests().isEmpty());

    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString());
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), text);
  }

  // Each row overrides some boxes and gives the record count with "index:record" pairs for
  // CompareRecords; with spacing 0.5 the listed chainage repeats (7020 at indices 1 to 3) while
  // the coordinates move on, and counting down with length 0.5 and spacing -1 gives 7019 then
  // 7018.
  void listings_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("records");  // "index:record"
    QTest::newRow("spacing 0.5 repeats chainages")
        << QStringList{"Text45=0.5"} << 89
        << QStringList{"0:7019,277455.152,497344.4701", "1:7020,277454.7279,497344.2051",
                       "2:7020,", "3:7020,", "4:7021,", "5:7022,", "6:7022,", "7:7022,",
                       "8:7023,", "86:7062,", "87:7062,", "88:7063,277417.8378,497321.1536"};
    QTest::newRow("spacing 2") << QStringList{"Text45=2"} << 23
                               << QStringList{"0:7019,", "1:7021,", "22:7063,"};
    QTest::newRow("fractional start chainage")
        << QStringList{"Text9=7018.6"} << 45
        << QStringList{"0:7019,277455.6608,497344.788", "44:7063,277418.3467,497321.4716"};
    QTest::newRow("negative start chainage")
        << QStringList{"Text9=-5.3"} << 45
        << QStringList{"0:-5,277455.7456,497344.841", "44:39,"};
    QTest::newRow("fractional length") << QStringList{"Text46=45.9"} << 45
                                       << QStringList{"44:7063,277417.8378,497321.1536"};
    QTest::newRow("counting down") << QStringList{"Text46=0.5", "Text45=-1"} << 2
                                   << QStringList{"0:7019,277455.152,497344.4701",
                                                  "1:7018,277456,497345"};
    // An empty azimuth is read as zero here: X grows by one per record (277457 at 7019, 277501 at
    // 7063) and Y stays 497345.
    QTest::newRow("empty azimuth runs along +X")
        << QStringList{"Text12="} << 45
        << QStringList{"0:7019,277457,497345", "44:7063,277501,497345"};
  }
  void listings() {
    QFETCH(QStringList, boxes);
    QFETCH(int, count);
    QFETCH(QStringList, records);
    MainWindowFixture f;
    SetBoxes(f.ui(), boxes);
    f.form->Command16_Click();
    const QString text = f.ui().Text8->text();
    QVERIFY(text.endsWith("\r\n"));
    const QStringList listed = Records(text);
    QCOMPARE(listed.size(), count);
    CompareRecords(listed, records);
    // After a failed record comparison the message check is skipped, so only the first difference
    // is reported.
    if (QTest::currentTestFailed()) return;
    QVERIFY(f.messages.requests().isEmpty());
  }

  // A length of 0.9 is too short for one record: "kept" stays and the second click does not empty
  // it, because only a click that wrote a record arms the emptying; a length of 45 then appends
  // right after "kept" with no line break between.
  void listingWithoutRecordDoesNotArmTheEmptyingClick() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text8->setText("kept");
    ui.Text46->setText("0.9");
    f.form->Command16_Click();
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("kept"));
    ui.Text46->setText("45");
    f.form->Command16_Click();
    QVERIFY(ui.Text8->text().startsWith("kept7019,277455.152,497344.4701\r\n"));
  }

  // What the user types into the results box stays in front of a listing
  // that is appended before anything reads the box, line break as CR LF.
  void typedTextStaysBeforeTheListing() {
    MainWindowFixture f;
    auto& ui = f.ui();
    tarnix::test::TriggerMenu(*f.form, "zxjs");
    ui.Text46->setText("2");
    // Typing goes through the editor widget, so the Return key is what the box stores as CR LF; a
    // length of 2 then appends the two records 7019 and 7020.
    QWidget* editor = ui.Text8->editor();
    QTest::keyClicks(editor, "K7018");
    QTest::keyClick(editor, Qt::Key_Return);
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("K7018\r\n"
                                       "7019,277455.152,497344.4701\r\n"
                                       "7020,277454.3039,497343.9402\r\n"));
  }

  // The start chainage is read inside the loop: a line too short for one
  // record does not read it, so a start chainage without a number lists
  // nothing and shows no message.
  void lineTooShortReadsNoStartChainage() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text8->setText("kept");
    // With the default length, "abc" in Text9 is refused with a conversion message (see
    // refusedListings); here no record is built, so nothing reads it.
    SetBoxes(ui, {"Text46=0.9", "Text9=abc"});
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("kept"));
    QCOMPARE(f.messages.prompts(), QStringList());
  }

  // Earlier text without a final line break is continued on its last line, giving "3.47019,...".
  void continuesTheLastLineOfEarlierText() {
    MainWindowFixture f;
    f.ui().Text8->setText("7100.5,1.2,3.4");
    f.form->Command16_Click();
    QVERIFY(f.ui().Text8->text().startsWith(
        "7100.5,1.2,3.47019,277455.152,497344.4701\r\n7020,"));
  }

  // Bad input ends the click with one message box; nothing is appended and
  // the next click lists again.
  // A number beyond the double range is an overflow, whatever box it is in
  // and however it is written; the click ends before anything is listed.
  void numbersBeyondTheDoubleRangeOverflow_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("spacing 1e999") << "Text45=1e999";
    QTest::newRow("length -1e999") << "Text46=-1e999";
    // One hundred thousand sevens as a whole number are far beyond the double range, the same case
    // as the exponent forms.
    QTest::newRow("start chainage of 100000 digits") << "Text9=" + QString(100'000, u'7');
  }
  void numbersBeyondTheDoubleRangeOverflow() {
    QFETCH(QString, box);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text8->setText("kept\r\n");
    SetBoxes(ui, {box});
    f.form->Command16_Click();
    // The overflow is the only prompt, and the box keeps its text with its trailing CR LF.
    QCOMPARE(f.messages.prompts(), QStringList{QString::fromUtf8("溢出")});
    QCOMPARE(ui.Text8->text(), QString("kept\r\n"));
  }

  // Each row expects exactly one message and an unchanged box; spacings of 0, 1E-20 and 0.000001
  // are all refused as one loop message, whether the counter cannot move or the records would be
  // too many.
  void refusedListings_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty spacing") << QStringList{"Text45="} << ConversionMessage("");
    QTest::newRow("empty length") << QStringList{"Text46="} << ConversionMessage("");
    QTest::newRow("start chainage without a number")
        << QStringList{"Text9=abc"} << ConversionMessage("abc");
    QTest::newRow("spacing 0") << QStringList{"Text45=0"}
                               << QString::fromUtf8(tarnix::kLoopRefusedMessage);
    QTest::newRow("spacing too small to move the counter")
        << QStringList{"Text45=1E-20"} << QString::fromUtf8(tarnix::kLoopRefusedMessage);
    QTest::newRow("more records than a box can hold")
        << QStringList{"Text45=0.000001"} << QString::fromUtf8(tarnix::kLoopRefusedMessage);
  }
  void refusedListings() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text8->setText("kept\r\n");
    SetBoxes(ui, boxes);
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("kept\r\n"));
    QCOMPARE(f.messages.prompts(), QStringList{message});
    // The title is checked on the first request only, which is the only one the previous line
    // allows.
    QCOMPARE(f.messages.requests().first().title, QString("Tarnix"));
    // The failed click wrote no record, so this click lists (and fails) again instead of emptying.
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("kept\r\n"));  // listed (and failed) again, not emptied
  }

  // Starting at 2147483640 the records 2147483641 to 2147483647 (7 of them) are written; the next
  // chainage, 2147483648, is past the largest 32-bit int and ends the click with an overflow
  // message, keeping those 7.
  void chainageBeyond32BitsKeepsEarlierRecords() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text9->setText("2147483640");
    f.form->Command16_Click();
    QCOMPARE(f.messages.prompts(), QStringList{QString::fromUtf8(tarnix::OverflowError().what())});
    const QStringList records = Records(ui.Text8->text());
    QCOMPARE(records.size(), 7);
    QVERIFY(records.first().startsWith("2147483641,"));
    QVERIFY(records.last().startsWith("2147483647,"));
    f.form->Command16_Click();  // a record was written: this click empties
    QCOMPARE(ui.Text8->text(), QString());
  }

  // Both ends, 7018 and 7063, are inside the range; 7063.0001 and 7017.9999 are outside and expect
  // the range message.
  void pointAtChainage_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("pair");  // empty: the range message
    QTest::newRow("default") << "7044" << "277433.9507,497331.2221";
    QTest::newRow("lower end included") << "7018" << "277456,497345";
    QTest::newRow("upper end included") << "7063" << "277417.8378,497321.1536";
    QTest::newRow("beyond the end") << "7063.0001" << "";
    QTest::newRow("before the start") << "7017.9999" << "";
  }
  void pointAtChainage() {
    QFETCH(QString, query);
    QFETCH(QString, pair);
    MainWindowFixture f;
    auto& ui = f.ui();
    // Text48 starts as "before" so that a refused query can be seen to leave it untouched.
    ui.Text48->setText("before");
    ui.Text47->setText(query);
    f.form->Command17_Click();
    if (pair.isEmpty()) {
      QCOMPARE(ui.Text48->text(), QString("before"));
      QCOMPARE(f.messages.prompts(), QStringList{kOutOfRange});
      QCOMPARE(f.messages.requests().first().title, QString("Tarnix"));
      // The range message is shown with an Ok button and the program's title.
      QCOMPARE(f.messages.requests().first().buttons, tarnix::MsgButtons::Ok);
    } else {
      QCOMPARE(ui.Text48->text(), pair);
      QVERIFY(f.messages.requests().isEmpty());
    }
  }

  // Unlike the listing, which reads an empty azimuth as zero, Command17 refuses it with a
  // conversion message and writes no point.
  void pointAtChainageReadsTheAzimuthStrictly() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text48->setText("before");
    ui.Text12->setText("");
    f.form->Command17_Click();
    QCOMPARE(ui.Text48->text(), QString("before"));
    QCOMPARE(f.messages.prompts(), QStringList{ConversionMessage("")});
  }
};

TARNIX_GUI_TEST_MAIN(StraightLineTest)
#include "tst_straight_line.moc"
