// The transition-curve panel through the real main window: box texts typed
// in, slots called as the buttons would, box texts and messages checked byte
// for byte. Inputs are the panel's defaults (ZH 7058.142 at (12, 24),
// azimuth 216, deflection 21, lo 34, R 444, offset angle 90, offsets 0.045,
// spacing 1) unless a case changes them.
#include <QTest>

#include "gui_test_main.h"
#include "core/counting_loop.h"
#include "core/ui/text_box.h"
#include "gui_test_support.h"

using tarnix::TextBox;
using tarnix::test::MainWindowFixture;

namespace {

const QString kIncomplete = QString::fromUtf8("请把数据输入完整,再点击全线计算");
const QString kChooseTurn = QString::fromUtf8("请选择左右转曲线");
const QString kContinue = QString::fromUtf8("点击继续计算");
const QString kRange = QString::fromUtf8("你会不会输啊，里程超限了，不要小于直缓大于缓直 Do you understand");

TextBox* Box(MainWindowFixture& f, const QString& name) {
  return tarnix::test::Named<TextBox>(f.form.get(), name);
}

QString Text(MainWindowFixture& f, const QString& name) { return Box(f, name)->text(); }

void Type(MainWindowFixture& f, const QString& name, const QString& text) { Box(f, name)->setText(text); }

// Sets the turn: "L" for 左转, "R" for 右转.
void ChooseTurn(MainWindowFixture& f, const QString& turn) {
  (turn == "L" ? f.ui().Option1 : f.ui().Option2)->setChecked(true);
}

// The records of a listing in Text8 (the text begins with CR LF).
QStringList Records(const QString& text) {
  QStringList lines = text.split("\r\n");
  lines.removeFirst();
  return lines;
}

// Applies "Text34=0;Text30=-0.045" style changes.
void TypeAll(MainWindowFixture& f, const QString& changes) {
  for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
    const qsizetype eq = change.indexOf('=');
    Type(f, change.left(eq), change.mid(eq + 1));
  }
}

// Two clicks of "全线计算": the first warns, the second lists.
void ListFullLine(MainWindowFixture& f) {
  f.form->Command8_Click();
  f.form->Command8_Click();
}

}  // namespace

class TransitionCurveTest : public QObject {
  Q_OBJECT

 private slots:
  void fullLineWithoutTurnOnlyAsks() {
    MainWindowFixture f;
    Type(f, "Text8", "kept");
    f.form->Command8_Click();
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts(), QStringList({kChooseTurn, kChooseTurn}));
    QCOMPARE(Text(f, "Text8"), QString("kept"));
    QCOMPARE(Text(f, "Text1"), QString("0"));
    // Neither listing's flag was touched: the first call of a turn still only warns.
    ChooseTurn(f, "R");
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts().last(), kIncomplete);
    QCOMPARE(Text(f, "Text1"), QString("0"));
  }

  void fullLineListing_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("hzX");
    QTest::addColumn<QString>("hzY");
    QTest::addColumn<QStringList>("picked");  // records 0, 1, 33, 34, 161, 162, 163, 196
    QTest::newRow("right") << "R" << "259.2878,-345.2832" << "-122.4313" << "-117.661"
                           << QStringList{"7059,11.3066,23.4946",      "7060,10.4984,22.9057",
                                          "7092,-15.109,3.7189",       "7093,-15.8934,3.1007",
                                          "7220,-103.0098,-88.697",    "7220,-103.0091,-88.6959",
                                          "7221,-103.5872,-89.512",    "7254,-121.9539,-116.9259"};
    QTest::newRow("left") << "L" << "-262.793,373.2995" << "-164.2692" << "-60.0761"
                          << QStringList{"7059,11.3067,23.4946",     "7060,10.4984,22.9059",
                                         "7092,-15.6136,4.4116",     "7093,-16.446,3.8552",
                                         "7220,-130.6944,-50.6415",  "7220,-130.6956,-50.6418",
                                         "7221,-131.651,-50.9369",   "7254,-163.4226,-59.8492"};
  }
  void fullLineListing() {
    QFETCH(QString, turn);
    QFETCH(QString, centre);
    QFETCH(QString, hzX);
    QFETCH(QString, hzY);
    QFETCH(QStringList, picked);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    Type(f, "Text8", "earlier text");

    f.form->Command8_Click();  // warns and empties the results box
    QCOMPARE(f.messages.prompts(), QStringList({kIncomplete}));
    QCOMPARE(Text(f, "Text8"), QString());
    QCOMPARE(Text(f, "Text1"), QString("0"));

    Type(f, "Text8", "typed");  // stays in front of the listing
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts().size(), 1);
    QCOMPARE(Text(f, "Text1"), QString("99.3098"));
    QCOMPARE(Text(f, "Text2"), QString("196.7345"));
    QCOMPARE(Text(f, "Text7"), QString("7.6718"));
    QCOMPARE(Text(f, "Text4"), QString("7092.142"));
    QCOMPARE(Text(f, "Text5"), QString("7220.8765"));
    QCOMPARE(Text(f, "Text6"), QString("7254.8765"));
    QCOMPARE(Text(f, "Text28"), centre);
    QCOMPARE(Text(f, "Text20"), hzX);
    QCOMPARE(Text(f, "Text23"), hzY);
    const QString listing = Text(f, "Text8");
    QVERIFY(listing.startsWith("typed\r\n7059,"));
    QVERIFY(!listing.endsWith("\r\n"));
    const QStringList records = Records(listing);
    QCOMPARE(records.size(), 197);
    const QList<int> at = {0, 1, 33, 34, 161, 162, 163, 196};
    for (int n = 0; n < at.size(); ++n) QCOMPARE(records[at[n]], picked[n]);

    f.form->Command8_Click();  // the third click warns again
    QCOMPARE(f.messages.prompts(), QStringList({kIncomplete, kIncomplete}));
    QCOMPARE(Text(f, "Text8"), QString());
    QCOMPARE(Text(f, "Text1"), QString("99.3098"));  // the table keeps its texts
  }

  void fullLineFlagsAreSeparatePerTurn() {
    MainWindowFixture f;
    ChooseTurn(f, "L");
    f.form->Command8_Click();  // arms the left turn
    ChooseTurn(f, "R");
    f.form->Command8_Click();  // the right turn's first call only warns
    QCOMPARE(f.messages.prompts(), QStringList({kIncomplete, kIncomplete}));
    ChooseTurn(f, "L");
    f.form->Command8_Click();  // lists the left turn at once
    QCOMPARE(f.messages.prompts().size(), 2);
    QCOMPARE(Text(f, "Text28"), QString("-262.793,373.2995"));
    // Emptied by the refused right-turn call: an empty first line, then the records.
    QVERIFY(Text(f, "Text8").startsWith("\r\n7059,11.3067,23.4946\r\n"));
    QCOMPARE(Records(Text(f, "Text8")).size(), 197);
  }

  void fullLineRefusedInputs_data() {
    QTest::addColumn<QString>("changes");
    QTest::newRow("radius 0") << "Text18=0";
    QTest::newRow("empty transition length") << "Text17=";
    QTest::newRow("deflection 0") << "Text32=0";
    QTest::newRow("ZH below 0") << "Text16=-0.001";
  }
  void fullLineRefusedInputs() {
    QFETCH(QString, changes);
    MainWindowFixture f;
    ChooseTurn(f, "R");
    TypeAll(f, changes);
    for (int click = 0; click < 3; ++click) {
      Type(f, "Text8", "x");
      f.form->Command8_Click();
      QCOMPARE(Text(f, "Text8"), QString());
    }
    QCOMPARE(f.messages.prompts(), QStringList({kIncomplete, kIncomplete, kIncomplete}));
    QCOMPARE(Text(f, "Text1"), QString("0"));
    // Once mended, the armed flag lists at the next click.
    Type(f, "Text18", "444");
    Type(f, "Text17", "34");
    Type(f, "Text32", "21");
    Type(f, "Text16", "7058.142");
    f.form->Command8_Click();
    QCOMPARE(Records(Text(f, "Text8")).size(), 197);
  }

  void fullLineSpacingThatCannotEndIsRefused_data() {
    QTest::addColumn<QString>("spacing");
    QTest::newRow("0") << "0";
    QTest::newRow("negative") << "-1";
    QTest::newRow("empty") << "";
    QTest::newRow("too small to move the counter") << "0.0000001";
    QTest::newRow("too many records") << "0.00001";
  }
  void fullLineSpacingThatCannotEndIsRefused() {
    QFETCH(QString, spacing);
    MainWindowFixture f;
    ChooseTurn(f, "L");
    f.form->Command8_Click();
    Type(f, "Text8", "kept");
    Type(f, "Text21", spacing);
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts(),
             QStringList({kIncomplete, QString::fromUtf8(tarnix::kLoopRefusedMessage)}));
    QCOMPARE(Text(f, "Text8"), QString("kept"));
    QCOMPARE(Text(f, "Text1"), QString("0"));
    QCOMPARE(Text(f, "Text28"), QString("0"));
    // The flag stays armed: with a sound spacing the next click lists.
    Type(f, "Text21", "3");
    f.form->Command8_Click();
    QCOMPARE(Records(Text(f, "Text8")).size(), 12 + 43 + 12);
  }

  // A spacing too large to count in is refused as too large: the message
  // must not ask for a larger one. Nothing is written and the flag stays armed.
  void fullLineSpacingTooLargeSaysSo_data() {
    QTest::addColumn<QString>("spacing");
    QTest::newRow("1e300") << "1e300";
    QTest::newRow("just beyond single precision") << "3.5e38";
  }
  void fullLineSpacingTooLargeSaysSo() {
    QFETCH(QString, spacing);
    MainWindowFixture f;
    ChooseTurn(f, "R");
    f.form->Command8_Click();
    Type(f, "Text8", "kept");
    Type(f, "Text21", spacing);
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts(),
             QStringList({kIncomplete, QString::fromUtf8(tarnix::kSpacingTooLargeMessage)}));
    QVERIFY(!f.messages.prompts().last().contains(QString::fromUtf8("改大")));
    QCOMPARE(Text(f, "Text8"), QString("kept"));
    QCOMPARE(Text(f, "Text1"), QString("0"));
    Type(f, "Text21", "3");
    f.form->Command8_Click();
    QCOMPARE(Records(Text(f, "Text8")).size(), 12 + 43 + 12);
  }

  void fullLineStrictReadStopsAtItsStep_data() {
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("text4");  // HY: "0" when the elements were not written
    QTest::newRow("deflection 21abc: first step") << "Text32=21abc" << "0";
    QTest::newRow("empty ZH: after the elements") << "Text16=" << "34";
    QTest::newRow("empty offset angle: first record") << "Text19=" << "7092.142";
  }
  void fullLineStrictReadStopsAtItsStep() {
    QFETCH(QString, changes);
    QFETCH(QString, text4);
    MainWindowFixture f;
    ChooseTurn(f, "R");
    TypeAll(f, changes);
    ListFullLine(f);
    QCOMPARE(f.messages.prompts().size(), 2);
    QVERIFY(f.messages.prompts()[1] != kIncomplete);
    QCOMPARE(Text(f, "Text4"), text4);
    QCOMPARE(Text(f, "Text8"), QString());
    QCOMPARE(Text(f, "Text28"), QString("0"));
  }

  void fullLineConversionErrorKeepsWhatWasWritten() {
    MainWindowFixture f;
    ChooseTurn(f, "L");
    Type(f, "Text35", "");  // the second transition's offset, read strictly at its first record
    ListFullLine(f);
    QCOMPARE(f.messages.prompts().size(), 2);
    QVERIFY(f.messages.prompts()[1] != kIncomplete);
    QCOMPARE(Text(f, "Text6"), QString("7254.8765"));
    QCOMPARE(Text(f, "Text28"), QString("-262.793,373.2995"));
    QCOMPARE(Text(f, "Text20"), QString("-164.2692"));
    QCOMPARE(Records(Text(f, "Text8")).size(), 34 + 128);
    // The flag is still armed: mended, the next click lists again.
    Type(f, "Text35", "0.045");
    f.form->Command8_Click();
    QCOMPARE(f.messages.prompts().size(), 2);
    QCOMPARE(Records(Text(f, "Text8")).size(), 34 + 128 + 197);
  }

  void fullLineWholeHzEndsAtHzPoint_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("last");
    QTest::newRow("right") << "R" << "7255,-122.4313,-117.661";
    QTest::newRow("left") << "L" << "7255,-164.2692,-60.0761";
  }
  void fullLineWholeHzEndsAtHzPoint() {
    // Regression: arc length 0 at HZ gives the HZ point, never "nan".
    QFETCH(QString, turn);
    QFETCH(QString, last);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    Type(f, "Text16", "7058.2655");
    ListFullLine(f);
    QCOMPARE(Text(f, "Text6"), QString("7255"));
    const QStringList records = Records(Text(f, "Text8"));
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.last(), last);
    QVERIFY(!Text(f, "Text8").contains("nan"));
  }

  void pointAtChainage_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("changes");  // typed after the full-line listing
    QTest::addColumn<bool>("warnsFirst");  // the ZH..YH handlers' first click only warns
    QTest::addColumn<QString>("text24");
    QTest::addColumn<QString>("text28");  // "0" when the circle centre is not written by the point

    // Right turn, ZH..YH (Command10).
    QTest::newRow("R 7100 circle") << "R" << "7100" << "" << true << "-21.3515,-1.2809" << "259.2878,-345.2832";
    QTest::newRow("R 7058.1421 just past ZH") << "R" << "7058.1421" << "" << true << "11.9999,23.9999" << "0";
    QTest::newRow("R 7059") << "R" << "7059" << "" << true << "11.3065,23.4948" << "0";
    QTest::newRow("R 7070") << "R" << "7070" << "" << true << "2.4268,17.0025" << "0";
    QTest::newRow("R 7070 e1 0") << "R" << "7070" << "Text34=0" << true << "2.4175,17.0152" << "0";
    QTest::newRow("R 7070 e1 -0.045") << "R" << "7070" << "Text34=-0.045" << true << "2.4083,17.0278" << "0";
    QTest::newRow("R 7092.142 HY") << "R" << "7092.142" << "" << true << "-15.2206,3.6311" << "0";
    QTest::newRow("R 7092.2") << "R" << "7092.2" << "" << true << "-15.2652,3.596" << "259.2878,-345.2832";
    QTest::newRow("R 7150") << "R" << "7150" << "" << true << "-58.2311,-34.9966" << "259.2878,-345.2832";
    QTest::newRow("R 7150 e2 0") << "R" << "7150" << "Text30=0" << true << "-58.2633,-34.9651"
                                 << "259.2878,-345.2832";
    QTest::newRow("R 7150 e2 -0.045") << "R" << "7150" << "Text30=-0.045" << true << "-58.2955,-34.9337"
                                      << "259.2878,-345.2832";
    QTest::newRow("R 7200") << "R" << "7200" << "" << true << "-91.0883,-72.6431" << "259.2878,-345.2832";
    QTest::newRow("R 7220.8764") << "R" << "7220.8764" << "" << true << "-103.5156,-89.4126"
                                 << "259.2878,-345.2832";
    // Regression: K equal to YH is on the circle, not on a stretched transition.
    QTest::newRow("R 7220.8765 YH") << "R" << "7220.8765" << "" << true << "-103.5156,-89.4127"
                                    << "259.2878,-345.2832";
    // Right turn, YH..HZ (Command12): no flag.
    QTest::newRow("R 7240") << "R" << "7240" << "" << false << "-114.282,-105.2152" << "0";
    QTest::newRow("R 7240 e3 -0.045") << "R" << "7240" << "Text35=-0.045" << false << "-114.315,-105.1936" << "0";
    QTest::newRow("R 7240 e3 0") << "R" << "7240" << "Text35=0" << false << "-114.2985,-105.2044" << "0";
    QTest::newRow("R 7240 other offsets") << "R" << "7240" << "Text21=7;Text34=9;Text30=9" << false
                                          << "-114.282,-105.2152" << "0";
    QTest::newRow("R 7254.8") << "R" << "7254.8" << "" << false << "-122.3895,-117.5969" << "0";
    QTest::newRow("R 7221") << "R" << "7221" << "" << false << "-103.5862,-89.5126" << "0";
    // Left turn, ZH..YH (Command9).
    QTest::newRow("L 7070") << "L" << "7070" << "" << true << "2.4051,17.0323" << "0";
    QTest::newRow("L 7070 e1 0") << "L" << "7070" << "Text34=0" << true << "2.3959,17.045" << "0";
    QTest::newRow("L 7070 e1 -0.045") << "L" << "7070" << "Text34=-0.045" << true << "2.3867,17.0577" << "0";
    QTest::newRow("L 7092.142 HY") << "L" << "7092.142" << "" << true << "-15.7316,4.3326" << "0";
    QTest::newRow("L 7150") << "L" << "7150" << "" << true << "-65.7717,-24.6434" << "-262.793,373.2995";
    QTest::newRow("L 7150 e2 0") << "L" << "7150" << "Text30=0" << true << "-65.7917,-24.6031"
                                 << "-262.793,373.2995";
    QTest::newRow("L 7150 e2 -0.045") << "L" << "7150" << "Text30=-0.045" << true << "-65.8117,-24.5628"
                                      << "-262.793,373.2995";
    // Left turn, YH..HZ (Command11); K equal to YH goes here.
    QTest::newRow("L 7240") << "L" << "7240" << "" << false << "-149.904,-56.2097" << "0";
    QTest::newRow("L 7240 e3 -0.045") << "L" << "7240" << "Text35=-0.045" << false << "-149.9142,-56.1717" << "0";
    QTest::newRow("L 7240 e3 0") << "L" << "7240" << "Text35=0" << false << "-149.9091,-56.1907" << "0";
    QTest::newRow("L 7220.8765 YH") << "L" << "7220.8765" << "" << false << "-131.5326,-50.9017" << "0";
    QTest::newRow("L 7254.8") << "L" << "7254.8" << "" << false << "-164.1953,-60.0564" << "0";
  }
  void pointAtChainage() {
    QFETCH(QString, turn);
    QFETCH(QString, k);
    QFETCH(QString, changes);
    QFETCH(bool, warnsFirst);
    QFETCH(QString, text24);
    QFETCH(QString, text28);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    Type(f, "Text28", "0");  // to see whether the point writes the centre
    Type(f, "Text20", "0");
    Type(f, "Text23", "0");
    Type(f, "Text8", "listing");
    TypeAll(f, changes);
    Type(f, "Text22", k);
    f.messages.Clear();

    if (warnsFirst) {
      f.form->Command4_Click();
      QCOMPARE(f.messages.prompts(), QStringList({kContinue}));
      QCOMPARE(Text(f, "Text24"), QString());
      Type(f, "Text1", "1");  // shows that the computing click writes the elements again
    }
    f.form->Command4_Click();
    QCOMPARE(Text(f, "Text24"), text24);
    QCOMPARE(Text(f, "Text28"), text28);
    QCOMPARE(f.messages.prompts().size(), warnsFirst ? 1 : 0);
    QCOMPARE(Text(f, "Text8"), QString("listing"));
    if (warnsFirst) {
      QCOMPARE(Text(f, "Text1"), QString("99.3098"));
      QCOMPARE(Text(f, "Text20"), QString("0"));  // the ZH..YH handlers leave the HZ point
      f.form->Command4_Click();                  // the third click warns again
      QCOMPARE(f.messages.prompts(), QStringList({kContinue, kContinue}));
    } else {
      QCOMPARE(Text(f, "Text20"), QString(turn == "R" ? "-122.4313" : "-164.2692"));
      QCOMPARE(Text(f, "Text23"), QString(turn == "R" ? "-117.661" : "-60.0761"));
      f.form->Command4_Click();  // every click computes
      QCOMPARE(Text(f, "Text24"), text24);
      QCOMPARE(f.messages.prompts().size(), 0);
    }
  }

  void pointOutsideTheCurve_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("K 0") << "R" << "0" << QStringList{kRange};
    QTest::newRow("K at ZH") << "R" << "7058.142" << QStringList{kRange};
    QTest::newRow("K at HZ") << "L" << "7254.8765" << QStringList{kRange};
    QTest::newRow("no turn chosen") << "" << "7100" << QStringList{};
  }
  void pointOutsideTheCurve() {
    QFETCH(QString, turn);
    QFETCH(QString, k);
    QFETCH(QStringList, prompts);
    MainWindowFixture f;
    ChooseTurn(f, "R");
    ListFullLine(f);
    f.ui().Option1->setAutoExclusive(false);
    f.ui().Option2->setAutoExclusive(false);
    f.ui().Option1->setChecked(turn == "L");
    f.ui().Option2->setChecked(turn == "R");
    Type(f, "Text22", k);
    Type(f, "Text24", "kept");
    f.messages.Clear();
    f.form->Command4_Click();
    f.form->Command4_Click();
    QStringList twice = prompts + prompts;
    QCOMPARE(f.messages.prompts(), twice);
    QCOMPARE(Text(f, "Text24"), QString("kept"));
    QCOMPARE(Text(f, "Text1"), QString("99.3098"));
  }

  void pointBeforeAnyComputationIsOutOfRange() {
    MainWindowFixture f;
    ChooseTurn(f, "R");
    Type(f, "Text22", "7100");
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts(), QStringList({kRange}));
  }

  void pointGuardRefusesUntilMended_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("text24");  // once mended
    QTest::newRow("R radius 0") << "R" << "Text18" << "0" << "444" << "2.4268,17.0025";
    QTest::newRow("L radius 0") << "L" << "Text18" << "0" << "444" << "2.4051,17.0323";
    QTest::newRow("L empty radius") << "L" << "Text18" << "" << "444" << "2.4051,17.0323";
    QTest::newRow("R deflection 0") << "R" << "Text32" << "0" << "21" << "2.4268,17.0025";
    QTest::newRow("L transition length 0") << "L" << "Text17" << "0" << "34" << "2.4051,17.0323";
    QTest::newRow("R ZH below 0") << "R" << "Text16" << "-0.001" << "7058.142" << "2.4268,17.0025";
  }
  void pointGuardRefusesUntilMended() {
    QFETCH(QString, turn);
    QFETCH(QString, box);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, text24);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    Type(f, "Text22", "7070");
    Type(f, box, bad);
    f.messages.Clear();
    for (int click = 0; click < 3; ++click) f.form->Command4_Click();
    QCOMPARE(f.messages.prompts(), QStringList({kContinue, kContinue, kContinue}));
    QCOMPARE(Text(f, "Text24"), QString());
    QCOMPARE(Text(f, "Text1"), QString("99.3098"));
    QCOMPARE(Text(f, "Text4"), QString("7092.142"));
    Type(f, box, good);
    f.form->Command4_Click();  // armed: computes at once
    QCOMPARE(f.messages.prompts().size(), 3);
    QCOMPARE(Text(f, "Text24"), text24);
  }

  void pointFlagsAreSeparate() {
    // The listing, the right-turn and the left-turn point handlers each keep
    // their own flag: none arms another.
    MainWindowFixture f;
    ChooseTurn(f, "R");
    ListFullLine(f);
    Type(f, "Text22", "7070");
    f.messages.Clear();
    f.form->Command4_Click();  // right: warns, arms only its own flag
    ChooseTurn(f, "L");
    f.form->Command4_Click();  // left: its own first click warns too
    QCOMPARE(f.messages.prompts(), QStringList({kContinue, kContinue}));
    QCOMPARE(Text(f, "Text24"), QString());
    ChooseTurn(f, "R");
    f.form->Command4_Click();
    QCOMPARE(Text(f, "Text24"), QString("2.4268,17.0025"));
    ChooseTurn(f, "L");
    f.form->Command4_Click();
    QCOMPARE(Text(f, "Text24"), QString("2.4051,17.0323"));
    QCOMPARE(f.messages.prompts().size(), 2);
    f.form->Command8_Click();  // the left listing's flag was cleared by its listing
    QCOMPARE(f.messages.prompts().last(), kIncomplete);
  }

  void pointBeyondTheNewYh_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("changes");  // typed after the listing of the defaults
    QTest::addColumn<QString>("yh");
    QTest::addColumn<QString>("hz");
    QTest::addColumn<QString>("text24");  // the second-transition record at K of the same elements
    // R 300: YH 7168.0977, HZ 7202.0977; K 7180 lies on the second transition.
    QTest::newRow("right") << "R" << "Text18=300;Text22=7180" << "7168.0977" << "7202.0977"
                           << "-74.1331,-61.1675";
    QTest::newRow("left") << "L" << "Text18=300;Text22=7180" << "7168.0977" << "7202.0977"
                          << "-95.6157,-31.5993";
    // R 200, lo 100: the transitions overlap (YH 7131.4458 before HY 7158.142);
    // K 7150 is beyond YH although within the first transition's length.
    QTest::newRow("right, 2 lo > L") << "R" << "Text18=200;Text17=100;Text22=7150" << "7131.4458"
                                     << "7231.4458" << "-58.2292,-34.9343";
    QTest::newRow("left, 2 lo > L") << "L" << "Text18=200;Text17=100;Text22=7150" << "7131.4458"
                                    << "7231.4458" << "-65.7519,-24.5802";
  }
  void pointBeyondTheNewYh() {
    // Regression: the table holds YH 7220.8765 of R 444, so the dispatch sends
    // K to the ZH..YH handler; under the elements that handler writes, K lies
    // beyond YH: its point is on the second transition, never on the first
    // transition stretched beyond the new YH.
    QFETCH(QString, turn);
    QFETCH(QString, changes);
    QFETCH(QString, yh);
    QFETCH(QString, hz);
    QFETCH(QString, text24);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    TypeAll(f, "Text34=0;Text30=0;Text35=0;" + changes);
    f.messages.Clear();
    f.form->Command4_Click();
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts(), QStringList({kContinue}));
    QCOMPARE(Text(f, "Text5"), yh);
    QCOMPARE(Text(f, "Text6"), hz);
    QCOMPARE(Text(f, "Text24"), text24);

    // The table now holds the new elements: K beyond the new HZ is refused
    // by the dispatch itself.
    Type(f, "Text22", "7240");
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts().last(), kRange);
    QCOMPARE(Text(f, "Text24"), text24);
  }

  void pointBeyondTheNewHzShowsTheRangeMessage() {
    MainWindowFixture f;
    ChooseTurn(f, "R");
    ListFullLine(f);
    TypeAll(f, "Text18=300;Text22=7210");  // within the old ZH..YH, beyond the new HZ 7202.0977
    Type(f, "Text24", "kept");
    f.messages.Clear();
    f.form->Command4_Click();
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts(), QStringList({kContinue, kRange}));
    QCOMPARE(Text(f, "Text6"), QString("7202.0977"));  // the elements are written
    QCOMPARE(Text(f, "Text24"), QString("kept"));
    f.form->Command4_Click();  // a completed run cleared the flag
    QCOMPARE(f.messages.prompts().last(), kRange);  // now judged by the new table
  }

  void secondTransitionDivisionByZeroWritesNoPoint_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("changes");  // typed after the listing
    QTest::addColumn<QString>("hzX");
    QTest::addColumn<QString>("hzY");
    QTest::newRow("R radius 0") << "R" << "Text18=0" << "-122.4313" << "-117.661";
    QTest::newRow("R empty radius") << "R" << "Text18=" << "-122.4313" << "-117.661";
    QTest::newRow("L transition length 0") << "L" << "Text17=0" << "-164.2692" << "-60.0761";
  }
  void secondTransitionDivisionByZeroWritesNoPoint() {
    // The YH..HZ handlers have no guard: the HZ point is written, then the
    // spiral's division by zero ends the click with a message.
    QFETCH(QString, turn);
    QFETCH(QString, changes);
    QFETCH(QString, hzX);
    QFETCH(QString, hzY);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    TypeAll(f, changes);
    Type(f, "Text22", "7240");
    Type(f, "Text20", "x");
    Type(f, "Text24", "kept");
    f.messages.Clear();
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts().size(), 1);
    QCOMPARE(Text(f, "Text20"), hzX);
    QCOMPARE(Text(f, "Text23"), hzY);
    QCOMPARE(Text(f, "Text24"), QString("kept"));
  }


  void secondTransitionConversionError_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("changes");  // typed after the listing; K is 7240
    QTest::addColumn<bool>("hzWritten");   // the HZ point is written before the failing read
    QTest::addColumn<QString>("text24");   // "kept" when the click failed
    QTest::newRow("L chainage with letters") << "L" << "Text22=7240abc" << true << "kept";
    QTest::newRow("R chainage with letters, read leniently")
        << "R" << "Text22=7240abc" << true << "-114.282,-105.2152";
    QTest::newRow("L empty second offset") << "L" << "Text35=" << true << "kept";
    QTest::newRow("R empty second offset") << "R" << "Text35=" << true << "kept";
    QTest::newRow("L azimuth with letters") << "L" << "Text15=216x" << false << "kept";
    QTest::newRow("R tangent length with letters") << "R" << "Text1=99.3098x" << false << "kept";
  }
  void secondTransitionConversionError() {
    QFETCH(QString, turn);
    QFETCH(QString, changes);
    QFETCH(bool, hzWritten);
    QFETCH(QString, text24);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    Type(f, "Text22", "7240");
    TypeAll(f, changes);
    Type(f, "Text20", "x");
    Type(f, "Text23", "y");
    Type(f, "Text24", "kept");
    f.messages.Clear();
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts().size(), text24 == "kept" ? 1 : 0);
    QCOMPARE(Text(f, "Text20"), hzWritten ? QString(turn == "R" ? "-122.4313" : "-164.2692") : QString("x"));
    QCOMPARE(Text(f, "Text23"), hzWritten ? QString(turn == "R" ? "-117.661" : "-60.0761") : QString("y"));
    QCOMPARE(Text(f, "Text24"), text24);
  }

  void pointConversionErrorKeepsTheElements_data() {
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("box");  // emptied: read strictly by the point
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("text28");  // "0": the centre is not written before the failing read
    QTest::addColumn<QString>("text24");  // once mended
    QTest::newRow("R offset angle, first transition")
        << "R" << "7070" << "Text19" << "90" << "0" << "2.4268,17.0025";
    QTest::newRow("L first offset, first transition")
        << "L" << "7070" << "Text34" << "0.045" << "0" << "2.4051,17.0323";
    QTest::newRow("R circular offset, after the centre")
        << "R" << "7150" << "Text30" << "0.045" << "259.2878,-345.2832" << "-58.2311,-34.9966";
    QTest::newRow("L circular offset, after the centre")
        << "L" << "7150" << "Text30" << "0.045" << "-262.793,373.2995" << "-65.7717,-24.6434";
  }
  void pointConversionErrorKeepsTheElements() {
    QFETCH(QString, turn);
    QFETCH(QString, k);
    QFETCH(QString, box);
    QFETCH(QString, good);
    QFETCH(QString, text28);
    QFETCH(QString, text24);
    MainWindowFixture f;
    ChooseTurn(f, turn);
    ListFullLine(f);
    Type(f, "Text1", "0");
    Type(f, "Text28", "0");
    Type(f, box, "");
    Type(f, "Text22", k);
    Type(f, "Text24", "kept");
    f.messages.Clear();
    f.form->Command4_Click();
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts().size(), 2);
    QVERIFY(f.messages.prompts()[1] != kContinue);
    QCOMPARE(Text(f, "Text1"), QString("99.3098"));
    QCOMPARE(Text(f, "Text28"), text28);
    QCOMPARE(Text(f, "Text24"), QString("kept"));
    // The flag keeps its value (set): once mended, the next click computes.
    Type(f, box, good);
    f.form->Command4_Click();
    QCOMPARE(f.messages.prompts().size(), 2);
    QCOMPARE(Text(f, "Text24"), text24);
  }

};

TARNIX_GUI_TEST_MAIN(TransitionCurveTest)
#include "tst_transition_curve.moc"
