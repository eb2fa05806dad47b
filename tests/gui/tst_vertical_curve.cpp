// The vertical-curve panel through the real main window: box texts in, the
// element boxes, the elevation box, the results box, the judgement label and
// the sketches out, byte for byte.
#include <QTest>

#include "gui_test_main.h"
#include "core/counting_loop.h"
#include "core/numbers.h"
#include "gui_test_support.h"
#include "main_window/grade_sketch.h"

using tarnix::test::CompareRecords;
using tarnix::test::MainWindowFixture;

namespace {

const QString kOutOfRange = QString::fromUtf8("乖乖，里程超限了");
const QString kRefused = QString::fromUtf8(tarnix::kLoopRefusedMessage);
const QString kSag = QString::fromUtf8("我判断为 凹曲线 你信吗");
const QString kCrest = QString::fromUtf8("我判断为 凸曲线 你信吗");
const QString kBothRising = QString::fromUtf8("方向相同，有可能是凸或者是凹曲线");
const QString kBothFalling = QString::fromUtf8("方向相同，有可能是凹或者是凸曲线");

QString ConversionMessage(const char* text) {
  return QString::fromUtf8(tarnix::ConversionError(text).what());
}

// Boxes of Frame4 set from "TextN=value"; "Option3" or "Option4" chooses the
// sense.
void SetBoxes(Ui::Form1& ui, const QStringList& settings) {
  for (const QString& setting : settings) {
    if (setting == "Option3") {
      ui.Option3->setChecked(true);
      continue;
    }
    if (setting == "Option4") {
      ui.Option4->setChecked(true);
      continue;
    }
    const qsizetype eq = setting.indexOf(u'=');
    auto* box = ui.Frame4->findChild<tarnix::TextBox*>(setting.left(eq));
    QVERIFY2(box, qPrintable(setting));
    box->setText(setting.mid(eq + 1));
  }
}

// Element boxes Text39, Text40, Text41, Text29, Text44.
QStringList Elements(const Ui::Form1& ui) {
  return {ui.Text39->text(), ui.Text40->text(), ui.Text41->text(), ui.Text29->text(),
          ui.Text44->text()};
}
// PVI boxes Text42, Text43 and the end elevation Text36.
QStringList PviBoxes(const Ui::Form1& ui) {
  return {ui.Text42->text(), ui.Text43->text(), ui.Text36->text()};
}

// The records of a listing appended to an empty box: each after its CR LF.
QStringList Records(const QString& text) {
  if (text.isEmpty()) return {};
  if (!text.startsWith("\r\n")) return {"no leading CR LF"};
  return text.mid(2).split(QStringLiteral("\r\n"));
}

// A listing click, after the first click of Command3 has emptied Text8.
void List(MainWindowFixture& f) {
  f.form->Command3_Click();
  f.form->Command3_Click();
}

}  // namespace

class VerticalCurveTest : public QObject {
  Q_OBJECT

 private slots:
  // The listing's worked example, then the elevation of Command1 from it.
  void defaultSagListingThenElevation() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    ui.Text8->setText("earlier");
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString());
    QCOMPARE(ui.Text39->text(), QString());
    f.form->Command3_Click();
    QCOMPARE(Elements(ui), (QStringList{"63.4", "31.7", "0.100489", "1701.7", "1670"}));
    QCOMPARE(PviBoxes(ui), (QStringList{"48.599862", "48.700351", "48.64868"}));
    const QString text = ui.Text8->text();
    QCOMPARE(text.count("\r\n"), 63);
    QCOMPARE(text.count('\n'), 63);
    QVERIFY(text.startsWith("\r\n1639,48.9453\r\n"));
    QVERIFY(text.endsWith("\r\n1701,48.6477"));
    QVERIFY(text.contains("\r\n1669,48.7053\r\n1670,48.7004\r\n1671,48.6957\r\n"));
    const QStringList records = Records(text);
    QCOMPARE(records.size(), 63);
    for (int i = 0; i < records.size(); ++i) {
      QVERIFY(records[i].startsWith(QString::number(1639 + i) + ","));
    }
    QVERIFY(f.messages.requests().isEmpty());

    // Command1: the first click only empties Text33, the second computes.
    ui.Text33->setText("old");
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), QString());
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), QString("48.6957"));
    QCOMPARE(Elements(ui), (QStringList{"63.4", "31.7", "0.100489", "1701.7", "1670"}));
    QVERIFY(f.messages.requests().isEmpty());

    // The third listing click empties Text8 again.
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString());
  }

  void elevationAtChainage_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("elevation");  // "-": Text33 left empty
    QTest::addColumn<bool>("outOfRange");
    QTest::newRow("PVI belongs to the start side")
        << QStringList{"Option4", "Text31=1670"} << "48.7004" << false;
    // An end elevation unlike the listing's: the end side would give 50.0517.
    QTest::newRow("PVI takes the start side, not the end elevation")
        << QStringList{"Option4", "Text31=1670", "Text36=50"} << "48.7004" << false;
    QTest::newRow("start side") << QStringList{"Option4", "Text31=1650"} << "48.8364" << false;
    QTest::newRow("start point") << QStringList{"Option4", "Text31=1638.3"} << "48.953" << false;
    QTest::newRow("end point") << QStringList{"Option4", "Text31=1701.7"} << "48.6487" << false;
    QTest::newRow("outside, computed all the same")
        << QStringList{"Option4", "Text31=1600"} << "49.5264" << true;
    QTest::newRow("default grades, crest: no elevation")
        << QStringList{"Option3"} << "-" << false;
    QTest::newRow("no sense: no elevation") << QStringList{} << "-" << false;
    QTest::newRow("both falling, sag")
        << QStringList{"Option4", "Text3=-0.02", "Text25=-0.01", "Text31=1650"} << "48.7327"
        << false;
    QTest::newRow("both falling, crest")
        << QStringList{"Option3", "Text3=-0.02", "Text25=-0.01", "Text31=1650"} << "48.7053"
        << false;
    QTest::newRow("crest") << QStringList{"Option3", "Text3=0.02", "Text25=-0.01", "Text31=1650"}
                           << "49.1733" << false;
    QTest::newRow("rising then falling is no sag")
        << QStringList{"Option4", "Text3=0.02", "Text25=-0.01", "Text31=1650"} << "-" << false;
  }
  // After a listing of the default sag has written Text29 and Text36.
  void elevationAtChainage() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, elevation);
    QFETCH(bool, outOfRange);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    List(f);
    QCOMPARE(ui.Text36->text(), QString("48.64868"));
    ui.Option4->setAutoExclusive(false);
    ui.Option4->setChecked(false);
    ui.Option4->setAutoExclusive(true);
    SetBoxes(ui, boxes);
    f.form->Command1_Click();
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), elevation == "-" ? QString() : elevation);
    const QStringList expected =
        outOfRange ? QStringList{kOutOfRange, kOutOfRange} : QStringList{};
    QCOMPARE(f.messages.prompts(), expected);
  }

  // Command1 alternates after a computing click as well: the next click only
  // empties Text33, the one after it computes again.
  void elevationClickAfterComputingEmpties() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    List(f);
    f.form->Command1_Click();
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), QString("48.6957"));
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), QString());
    f.form->Command1_Click();
    QCOMPARE(ui.Text33->text(), QString("48.6957"));
  }

  void elementsOfAGradeOfZero() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text3->setText("0");
    ui.Option4->setChecked(true);
    f.form->Command1_Click();
    f.form->Command1_Click();
    QCOMPARE(Elements(ui), (QStringList{"7.7", "3.85", "0.00148225", "1646", "1642.15"}));
    QCOMPARE(ui.Text33->text(), QString());
  }

  // Regression: before any listing the end elevation box is empty; the end
  // side reports that instead of computing from an elevation of 0.
  void endSideBeforeAnyListingIsAnError() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    f.form->Command1_Click();
    QCOMPARE(f.messages.prompts(), QStringList{kOutOfRange});  // Text29 empty counts as 0
    f.form->Command1_Click();
    QCOMPARE(f.messages.prompts(),
             (QStringList{kOutOfRange, kOutOfRange, ConversionMessage("")}));
    QCOMPARE(Elements(ui), (QStringList{"63.4", "31.7", "0.100489", "1701.7", "1670"}));
    QCOMPARE(ui.Text33->text(), QString());
    // The flag stayed set: the next click computes again (and fails again).
    f.messages.Clear();
    f.form->Command1_Click();
    QCOMPARE(f.messages.prompts(), QStringList{ConversionMessage("")});
  }

  // Regression: an empty start elevation is an error on the start side too.
  void emptyStartElevationIsAnError() {
    MainWindowFixture f;
    auto& ui = f.ui();
    SetBoxes(ui, {"Option3", "Text3=0.02", "Text25=-0.01", "Text31=1650", "Text27="});
    f.form->Command1_Click();
    f.form->Command1_Click();
    // Text29 is empty until the elements exist: both clicks warn.
    QCOMPARE(f.messages.prompts(),
             (QStringList{kOutOfRange, kOutOfRange, ConversionMessage("")}));
    QCOMPARE(ui.Text33->text(), QString());
  }

  void radiusOfZeroEndsTheClick() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    ui.Text37->setText("0");
    f.form->Command1_Click();
    f.form->Command1_Click();
    QCOMPARE(f.messages.prompts(), (QStringList{kOutOfRange, kOutOfRange,
                                                QString::fromUtf8(tarnix::ArithmeticError().what())}));
    QCOMPARE(Elements(ui), (QStringList{"0", "0", "", "", ""}));
    QCOMPARE(ui.Text33->text(), QString());
  }

  void listings_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("records");  // "index:record" or "index:chainage,"
    QTest::addColumn<QStringList>("pvi");      // Text42, Text43, Text36 (empty: not checked)
    QTest::newRow("spacing 2")
        << QStringList{"Option4", "Text38=2"} << 32
        << QStringList{"0:1639,", "15:1669,", "16:1670,", "31:1700,"} << QStringList{};
    QTest::newRow("spacing 1.5")
        << QStringList{"Option4", "Text38=1.5"} << 37
        << QStringList{"15:1669,", "16:1670,", "17:1671.5,", "21:1677.5,48.67", "36:1700,"}
        << QStringList{};
    QTest::newRow("spacing 2.5")
        << QStringList{"Option4", "Text38=2.5"} << 29
        << QStringList{"15:1669,", "16:1670,", "17:1672.5,", "28:1700,"} << QStringList{};
    QTest::newRow("radius 50") << QStringList{"Option4", "Text37=50"} << 1
                               << QStringList{"0:1638,48.9572"}
                               << QStringList{"", "", "48.9499568"};
    QTest::newRow("radius 5050")
        << QStringList{"Option4", "Text37=5050"} << 65
        << QStringList{"31:1670,48.6994", "32:1670,48.6994"} << QStringList{};
    QTest::newRow("start 1638.9")
        << QStringList{"Option4", "Text26=1638.9"} << 63
        << QStringList{"30:1669,48.7083", "31:1671,48.6984"} << QStringList{};
    QTest::newRow("crest")
        << QStringList{"Option3", "Text3=0.02", "Text25=-0.015", "Text26=1000", "Text27=50",
                       "Text37=3000"}
        << 105 << QStringList{"0:1001,50.0198", "104:1105,50.2625"}
        << QStringList{"51.05", "50.590625", "50.2625"};
    QTest::newRow("negative spacing") << QStringList{"Option4", "Text38=-1"} << 0
                                      << QStringList{}
                                      << QStringList{"48.599862", "48.700351", "48.64868"};
  }
  void listings() {
    QFETCH(QStringList, boxes);
    QFETCH(int, count);
    QFETCH(QStringList, records);
    QFETCH(QStringList, pvi);
    MainWindowFixture f;
    auto& ui = f.ui();
    SetBoxes(ui, boxes);
    List(f);
    const QStringList listed = Records(ui.Text8->text());
    QCOMPARE(listed.size(), count);
    CompareRecords(listed, records);
    if (QTest::currentTestFailed()) return;
    const QStringList written = PviBoxes(ui);
    for (int i = 0; i < pvi.size(); ++i) {
      if (!pvi[i].isEmpty()) QCOMPARE(written[i], pvi[i]);
    }
    QVERIFY(f.messages.requests().isEmpty());
  }

  void noCombinationListsNothing_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("default grades, crest") << QStringList{"Option3"};
    QTest::newRow("no sense") << QStringList{};
    QTest::newRow("grade in 0") << QStringList{"Option4", "Text3=0"};
  }
  void noCombinationListsNothing() {
    QFETCH(QStringList, boxes);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text42->setText("a");
    ui.Text43->setText("b");
    ui.Text36->setText("c");
    SetBoxes(ui, boxes);
    f.form->Command3_Click();
    ui.Text8->setText("kept");
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString("kept"));
    QCOMPARE(PviBoxes(ui), (QStringList{"a", "b", "c"}));
    QVERIFY(!ui.Text39->text().isEmpty());
    f.form->Command3_Click();  // the listing click reached its end: this one empties
    QCOMPARE(ui.Text8->text(), QString());
  }

  // A failing listing click keeps what it wrote before the failing step, shows
  // one message, and leaves the flag set so the next click lists again.
  void failingListings_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("elements");
    const QStringList all{"63.4", "31.7", "0.100489", "1701.7", "1670"};
    QTest::newRow("tangent beyond the 16-bit counter")
        << QStringList{"Text37=6000000"} << QString::fromUtf8(tarnix::OverflowError().what())
        << QStringList{"76080", "38040", "120.5868", "77718.3", "39678.3"};
    QTest::newRow("radius 0") << QStringList{"Text37=0"}
                              << QString::fromUtf8(tarnix::ArithmeticError().what())
                              << QStringList{"0", "0", "", "", ""};
    QTest::newRow("spacing without a number") << QStringList{"Text38="} << ConversionMessage("")
                                              << all;
    // A refused spacing writes nothing, not even the elements.
    const QStringList none{"", "", "", "", ""};
    QTest::newRow("spacing 0") << QStringList{"Text38=0"} << kRefused << none;
    QTest::newRow("spacing 0.4: a whole step of 0") << QStringList{"Text38=0.4"} << kRefused
                                                    << none;
    QTest::newRow("spacing 0.5: a whole step of 0") << QStringList{"Text38=0.5"} << kRefused
                                                    << none;
    QTest::newRow("spacing 0 with no start side")
        << QStringList{"Text37=50", "Text38=0"} << kRefused << none;
  }

  // The PVI boxes take an empty start elevation as 0; the records of a sag
  // between opposite grades read it strictly and stop there.
  void emptyStartElevationStopsAtTheRecords() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    SetBoxes(ui, {"Text27="});
    f.form->Command3_Click();
    ui.Text8->setText("kept");
    f.form->Command3_Click();
    QCOMPARE(f.messages.prompts(), QStringList{ConversionMessage("")});
    QCOMPARE(PviBoxes(ui), (QStringList{"-0.353138", "-0.252649", "-0.30432"}));
    QCOMPARE(ui.Text8->text(), QString("kept"));
  }
  void failingListings() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QStringList, elements);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    SetBoxes(ui, boxes);
    f.form->Command3_Click();
    ui.Text8->setText("kept");
    f.form->Command3_Click();
    QCOMPARE(f.messages.prompts(), QStringList{message});
    QCOMPARE(f.messages.requests().first().title, QString("Tarnix"));
    QCOMPARE(Elements(ui), elements);
    QCOMPARE(PviBoxes(ui), (QStringList{"", "", ""}));
    QCOMPARE(ui.Text8->text(), QString("kept"));
    for (const QString& text : Elements(ui) + PviBoxes(ui)) {
      QVERIFY(!text.contains("nan", Qt::CaseInsensitive) && !text.contains("inf", Qt::CaseInsensitive));
    }
    // Mended input: the next click lists instead of emptying.
    ui.Text37->setText("5000");
    ui.Text38->setText("1");
    ui.Text27->setText("48.953");
    f.form->Command3_Click();
    QVERIFY(ui.Text8->text().startsWith("kept\r\n1639,48.9453\r\n"));
  }

  void joinsWithOtherListings() {
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Option4->setChecked(true);
    ui.Text37->setText("50");  // one record: 1638,48.9572
    f.form->Command3_Click();

    // After a straight-line listing (ending with CR LF): one empty line.
    ui.Text46->setText("1");
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("7019,277455.152,497344.4701\r\n"));
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString("7019,277455.152,497344.4701\r\n\r\n1638,48.9572"));

    // A straight-line listing after it begins on the line of its last record
    // (the straight line's own flag is set: its first click empties).
    f.form->Command16_Click();
    f.form->Command3_Click();
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString("\r\n1638,48.9572"));
    f.form->Command16_Click();
    QCOMPARE(ui.Text8->text(), QString("\r\n1638,48.95727019,277455.152,497344.4701\r\n"));

    // After a text ending without CR LF the first record starts a new line.
    f.form->Command3_Click();
    ui.Text8->setText("7100.5,1.2,3.4");
    f.form->Command3_Click();
    QCOMPARE(ui.Text8->text(), QString("7100.5,1.2,3.4\r\n1638,48.9572"));
  }

  void gradeJudgement_data() {
    QTest::addColumn<QString>("gradeIn");
    QTest::addColumn<QString>("gradeOut");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sketch");
    QTest::newRow("defaults: sag") << "-0.01114" << "0.00154" << kSag << 1;
    QTest::newRow("crest") << "0.02" << "-0.015" << kCrest << 2;
    QTest::newRow("both falling") << "-0.01" << "-0.02" << kBothFalling << 3;
    QTest::newRow("both rising") << "0.01" << "0.02" << kBothRising << 4;
    QTest::newRow("blank after the minus sign") << "- 0.02" << "0.01" << kSag << 1;
    QTest::newRow("trailing letters") << "0.5m" << "-0.01" << kCrest << 2;
  }
  void gradeJudgement() {
    QFETCH(QString, gradeIn);
    QFETCH(QString, gradeOut);
    QFETCH(QString, caption);
    QFETCH(int, sketch);
    MainWindowFixture f;
    auto& ui = f.ui();
    tarnix::GradeSketch* sketches[] = {ui.Picture1, ui.Picture2, ui.Picture3, ui.Picture4};
    // An earlier judgement's sketch is hidden by the new one.
    ui.Text3->setText("1");
    ui.Text25->setText("1");
    f.form->Command13_Click();
    QVERIFY(!ui.Picture4->isHidden());
    ui.Option4->setChecked(true);

    ui.Text3->setText(gradeIn);
    ui.Text25->setText(gradeOut);
    f.form->Command13_Click();
    QCOMPARE(ui.Label46->text(), caption);
    for (int i = 0; i < 4; ++i) QCOMPARE(!sketches[i]->isHidden(), i + 1 == sketch);
    QVERIFY(ui.Option4->isChecked());
    QVERIFY(!ui.Option3->isChecked());
    f.form->Command13_Click();
    QCOMPARE(ui.Label46->text(), caption);
    QVERIFY(f.messages.requests().isEmpty());
  }

  void gradeOfZeroChangesNothing_data() {
    QTest::addColumn<QString>("gradeIn");
    QTest::newRow("0") << "0";
    QTest::newRow("minus zero") << "-0";
    QTest::newRow("empty") << "";
    QTest::newRow("no leading number") << "abc";
  }
  void gradeOfZeroChangesNothing() {
    QFETCH(QString, gradeIn);
    MainWindowFixture f;
    auto& ui = f.ui();
    ui.Text3->setText(gradeIn);
    f.form->Command13_Click();
    f.form->Label46_Click();
    QCOMPARE(ui.Label46->text(), QString());
    QVERIFY(ui.Picture1->isHidden() && ui.Picture2->isHidden() && ui.Picture3->isHidden() &&
            ui.Picture4->isHidden());
    ui.Text3->setText("0.02");
    ui.Text25->setText("-0.015");
    f.form->Command13_Click();
    ui.Text3->setText(gradeIn);
    f.form->Command13_Click();
    f.form->Label46_Click();
    QCOMPARE(ui.Label46->text(), kCrest);
    QVERIFY(!ui.Picture2->isHidden());
  }

  void labelJudgesWithoutTouchingTheSketches() {
    MainWindowFixture f;
    auto& ui = f.ui();
    f.form->Label46_Click();
    QCOMPARE(ui.Label46->text(), kSag);
    QVERIFY(ui.Picture1->isHidden());
    f.form->Command13_Click();
    QVERIFY(!ui.Picture1->isHidden());
    ui.Text3->setText("0.02");
    ui.Text25->setText("-0.01");
    f.form->Label46_Click();
    QCOMPARE(ui.Label46->text(), kCrest);
    QVERIFY(!ui.Picture1->isHidden());
    QVERIFY(ui.Picture2->isHidden());
    QVERIFY(!ui.Option3->isChecked() && !ui.Option4->isChecked());
  }

  // The verdict is written from the top of the label, as every label of the
  // program draws its caption, not centred in the label's height.
  void verdictDrawsFromTheTopOfItsLabel() {
    MainWindowFixture f;
    tarnix::test::TriggerMenu(*f.form, "sqxjs");
    f.form->Command13_Click();
    QCOMPARE(f.ui().Label46->text(), kSag);
    const QImage image = f.ui().Label46->grab().toImage();
    int first_ink_row = -1;
    for (int y = 0; y < image.height() && first_ink_row < 0; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
          first_ink_row = y;
          break;
        }
      }
    }
    QVERIFY(first_ink_row >= 0);
    QVERIFY2(first_ink_row <= 3, qPrintable(QString::number(first_ink_row)));
  }

  // Each sketch draws its own grades: read from left to right, its drawing
  // falls where its grade is negative and rises where it is positive, so no
  // sketch can stand in for another. The height of a part of the drawing is
  // the mean height of its light pixels in a strip (left, middle, right).
  void sketchesSlopeAsTheirGrades_data() {
    QTest::addColumn<int>("sketch");
    QTest::addColumn<QString>("slopes");  // entry grade, exit grade
    QTest::newRow("Picture1: sag") << 1 << "falls,rises";
    QTest::newRow("Picture2: crest") << 2 << "rises,falls";
    QTest::newRow("Picture3: both falling") << 3 << "falls,falls";
    QTest::newRow("Picture4: both rising") << 4 << "rises,rises";
  }
  void sketchesSlopeAsTheirGrades() {
    QFETCH(int, sketch);
    QFETCH(QString, slopes);
    MainWindowFixture f;
    auto& ui = f.ui();
    tarnix::GradeSketch* sketches[] = {ui.Picture1, ui.Picture2, ui.Picture3, ui.Picture4};
    const QImage image = sketches[sketch - 1]->grab().toImage();
    // The sketch is drawn in the part of the picture that the window shows.
    const QRect shown = sketches[sketch - 1]->ShownRect();
    // Mean depth (0 top, 1 bottom) of the light pixels between two fractions
    // of the shown width.
    auto depth = [&](double from, double to) {
      double sum = 0;
      int count = 0;
      for (int x = shown.left() + int(from * shown.width()); x < shown.left() + int(to * shown.width()); ++x) {
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
          if (image.pixelColor(x, y).lightness() > 128) {
            sum += double(y - shown.top()) / shown.height();
            ++count;
          }
        }
      }
      return count ? sum / count : -1.0;
    };
    const double left = depth(0, 0.2);
    const double middle = depth(0.4, 0.6);
    const double right = depth(0.8, 1);
    auto slope = [](double from, double to) {
      return QString(to > from + 0.05 ? "falls" : to < from - 0.05 ? "rises" : "level");
    };
    const QString drawn = slope(left, middle) + "," + slope(middle, right);
    QVERIFY2(drawn == slopes, qPrintable(QString("%1 (depths %2 %3 %4)")
                                             .arg(drawn)
                                             .arg(left, 0, 'f', 2)
                                             .arg(middle, 0, 'f', 2)
                                             .arg(right, 0, 'f', 2)));
  }

  // The sketches reach beyond the room the panel leaves them (Frame4's
  // edges, the window's client area, the results box in front); each is
  // drawn whole in the part the window shows. Grabbed whole, a sketch has
  // ink only inside that part, clear of its edges, and enough of it.
  void sketchesDrawInsideTheShownPart_data() {
    QTest::addColumn<QString>("gradeIn");
    QTest::addColumn<QString>("gradeOut");
    QTest::addColumn<int>("sketch");
    QTest::newRow("Picture1") << "-0.01" << "0.02" << 1;
    QTest::newRow("Picture2") << "0.02" << "-0.015" << 2;
    QTest::newRow("Picture3") << "-0.01" << "-0.02" << 3;
    QTest::newRow("Picture4") << "0.01" << "0.02" << 4;
  }
  void sketchesDrawInsideTheShownPart() {
    QFETCH(QString, gradeIn);
    QFETCH(QString, gradeOut);
    QFETCH(int, sketch);
    MainWindowFixture f;
    auto& ui = f.ui();
    f.form->sqxjs_Click();
    ui.Text3->setText(gradeIn);
    ui.Text25->setText(gradeOut);
    f.form->Command13_Click();
    tarnix::GradeSketch* sketches[] = {ui.Picture1, ui.Picture2, ui.Picture3, ui.Picture4};
    tarnix::GradeSketch* picture = sketches[sketch - 1];
    QVERIFY(picture->isVisible());

    // What the window shows of it, from the layout: inside Frame4, inside
    // the client area, left of Text8.
    QWidget* client = f.form->centralWidget();
    QRect shown = picture->rect();
    shown &= QRect(picture->mapFrom(client, QPoint(0, 0)), client->size());
    shown &= QRect(picture->mapFrom(ui.Frame4, QPoint(0, 0)), ui.Frame4->size());
    shown.setRight(std::min(shown.right(), picture->mapFrom(client, ui.Text8->geometry().topLeft()).x() - 1));
    QVERIFY(shown.width() < picture->width() || shown.height() < picture->height());
    QCOMPARE(picture->ShownRect(), shown);

    const QImage image = picture->grab().toImage();
    const QRect inner = shown.adjusted(1, 1, -1, -1);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y).lightness() < 60) continue;
        QVERIFY2(inner.contains(x, y), qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
        ++ink;
      }
    }
    QVERIFY2(ink > 400, qPrintable(QString::number(ink)));
  }

  void sketchesHaveTheirSizesAndDraw() {
    MainWindowFixture f;
    auto& ui = f.ui();
    const QSize sizes[] = {{401, 233}, {425, 257}, {281, 249}, {313, 265}};
    tarnix::GradeSketch* sketches[] = {ui.Picture1, ui.Picture2, ui.Picture3, ui.Picture4};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(sketches[i]->size(), sizes[i]);
      const QImage image = sketches[i]->grab().toImage();
      QCOMPARE(image.pixelColor(1, 1), QColor(Qt::black));
      int white = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) white += image.pixelColor(x, y).lightness() > 200;
      }
      QVERIFY2(white > 200, qPrintable(QString::number(white)));
    }
  }
};

TARNIX_GUI_TEST_MAIN(VerticalCurveTest)
#include "tst_vertical_curve.moc"
