// The two game windows: rock-paper-scissors (Form7) and ball-and-paddle
// (Form8). No real time passes: the tick handlers are called directly, the
// random generator answers from a queue and message boxes are recorded.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "games/form7.h"
#include "games/form8.h"
#include "gui_test_main.h"
#include "gui_test_support.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

// The random generator answers from `values` (then 0) and counts reseeds.
class RandomQueue {
 public:
  // Installs both callbacks for the life of the object. Each draw takes values front first, and an
  // empty queue gives 0, which ComputerHand maps to rock.
  RandomQueue() {
    SetRandomSource([this] { return values.isEmpty() ? 0.0f : values.takeFirst(); },
                    [this] { ++reseeds; });
  }
  // Uninstalls the source, because the installed lambdas point at this object.
  ~RandomQueue() { SetRandomSource({}, {}); }
  RandomQueue(const RandomQueue&) = delete;
  RandomQueue& operator=(const RandomQueue&) = delete;

  // Tests refill it before each click that plays a round, one value per round.
  QList<float> values;
  // Counts calls to the reseed callback; among the clicks tested, only the ball window's 开始
  // reseeds.
  int reseeds = 0;
};

// Runs pending deleteLater deletions at once, which plain event processing outside a running loop
// does not do. Then it handles the other queued events, so windows a test closed are gone before
// the next check.
void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Finds a timer by its object name among the window's children.
QTimer* TimerOf(SecondaryWindow& form, const char* name) {
  return form.Window()->findChild<QTimer*>(QString::fromLatin1(name));
}

// PictureN_0 shows the player's hand N and PictureN_1 the computer's. This order, player's before
// computer's, is the order of every expected list below.
const char* const kPictures[] = {"Picture1_0", "Picture2_0", "Picture3_0",
                                 "Picture1_1", "Picture2_1", "Picture3_1"};

// The names of the hand pictures that are showing.
QStringList ShownPictures(const Form7& form) {
  QStringList shown;
  for (const char* name : kPictures) {
    if (Showing(Named(form.Window(), QString::fromLatin1(name)))) shown.append(QString::fromLatin1(name));
  }
  return shown;
}

// Opens Form7 with its clock held still, so that only the test ticks it.
void OpenForm7(std::unique_ptr<Form7>& form) {
  ShowSecondaryWindow(form);
  // The window starts its clock on opening; stopping it leaves the test's own Timer1_Timer calls
  // as the only ticks.
  TimerOf(*form, "Timer1")->stop();
}

QString Text(const QLabel* label) { return label->text(); }

}  // namespace

class GamesTest : public QObject {
  Q_OBJECT

 private slots:
  // Leaves each test without a random source, and checks that no window outlives it once deferred
  // deletions have run.
  void cleanup() {
    SetRandomSource({}, {});
    SettleClosedWindows();
    QVERIFY(LoadedWindows().isEmpty());
  }

  // ---- Rock-paper-scissors ----------------------------------------------------

  void rockPaperScissorsOpensInDesignState() {
    std::unique_ptr<Form7> form;
    ShowSecondaryWindow(form);
    Ui::Form7& ui = *form->ui();
    QCOMPARE(form->Window()->windowTitle(), QString("Form7"));
    // The clock is already running at 1000 ms when the window opens.
    QTimer* clock = TimerOf(*form, "Timer1");
    QVERIFY(clock && clock->isActive());
    QCOMPARE(clock->interval(), 1000);
    // No hand picture shows before the first round.
    QCOMPARE(ShownPictures(*form), QStringList());
    QCOMPARE(ui.Command1->text(), QString::fromUtf8("石头"));
    QCOMPARE(ui.Command2->text(), QString::fromUtf8("剪刀"));
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("布"));
    // Outcome, tallies and seconds start blank; only the hint about the 30-second verdict is
    // shown.
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4}) QVERIFY(Text(label).isEmpty());
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("玩30秒后自动评价"));
    // Font sizes come from the form design, including the fractional point sizes.
    QCOMPARE(ui.Label1->font().pointSize(), 48);
    QCOMPARE(ui.Label2->font().pointSizeF(), 14.25);
    QCOMPARE(ui.Label5->font().pointSizeF(), 26.25);
    QCOMPARE(ui.Picture3_1->geometry(), QRect(544, 48, 169, 161));
  }

  // Each click plays one round with the queued r. Rock with r 0.5 meets scissors and wins; paper
  // with 0.9 meets paper and draws. Scissors with 0.1 meets rock and loses; paper with 0.0 meets
  // rock and wins.
  void roundsShowBothHandsAndCountWins() {
    RandomQueue random;
    std::unique_ptr<Form7> form;
    OpenForm7(form);
    Ui::Form7& ui = *form->ui();
    struct Step {
      QPushButton* button;
      float r;
      QStringList pictures;
      const char* outcome;
      const char* player_tally;
      const char* computer_tally;
    };
    const Step steps[] = {
        {ui.Command1, 0.5f, {"Picture1_0", "Picture2_1"}, "你赢了", "你胜利1次", ""},
        {ui.Command3, 0.9f, {"Picture3_0", "Picture3_1"}, "平局", "你胜利1次", ""},
        {ui.Command2, 0.1f, {"Picture2_0", "Picture1_1"}, "你输了", "你胜利1次", "电脑胜利1次"},
        {ui.Command3, 0.0f, {"Picture3_0", "Picture1_1"}, "你赢了", "你胜利2次", "电脑胜利1次"},
    };
    for (const Step& step : steps) {
      // One value per round, so each click must consume exactly the value queued for it.
      random.values = {step.r};
      step.button->click();
      QCOMPARE(ShownPictures(*form), step.pictures);
      QCOMPARE(Text(ui.Label1), QString::fromUtf8(step.outcome));
      QCOMPARE(Text(ui.Label2), QString::fromUtf8(step.player_tally));
      // The computer's tally stays blank until the computer first wins.
      QCOMPARE(Text(ui.Label3), QString::fromUtf8(step.computer_tally));
    }
    QCOMPARE(random.reseeds, 0);  // this window only draws
  }

  // Paper, paper and scissors against rock make a 2 to 1 tally, so the 30th tick writes 你很强啊！, and
  // the 29th writes nothing. Label2 keeps showing the old tally even though the game has cleared
  // it.
  void verdictEndsThePeriodAndTalliesGoStale() {
    RandomQueue random;
    std::unique_ptr<Form7> form;
    OpenForm7(form);
    Ui::Form7& ui = *form->ui();
    random.values = {0.0f, 0.0f, 0.0f};  // the computer shows rock three times
    ui.Command3->click();
    ui.Command3->click();
    ui.Command2->click();
    for (int i = 1; i < 30; ++i) form->Timer1_Timer();
    QCOMPARE(Text(ui.Label4), QString::fromUtf8("29  秒"));
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("玩30秒后自动评价"));
    form->Timer1_Timer();
    QCOMPARE(Text(ui.Label4), QString::fromUtf8("30  秒"));
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("你很强啊！"));
    QCOMPARE(Text(ui.Label2), QString::fromUtf8("你胜利2次"));

    // The next win updates only the player's label, to a fresh count of 1. The computer's label
    // keeps 电脑胜利1次, and the verdict stays up into the new period.
    random.values = {0.0f};
    ui.Command3->click();
    QCOMPARE(Text(ui.Label2), QString::fromUtf8("你胜利1次"));
    QCOMPARE(Text(ui.Label3), QString::fromUtf8("电脑胜利1次"));  // last period's count
    form->Timer1_Timer();
    QCOMPARE(Text(ui.Label4), QString::fromUtf8("1  秒"));
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("你很强啊！"));
  }

  // The seconds count and tallies outlive the window. After 17 ticks and a player win, the window
  // closes and reopens blank. It goes on from 18 seconds and 2 wins; 11 more ticks reach 29, and
  // the next one judges 2 to 0.
  void reopeningCountsOnFromTheKeptValues() {
    RandomQueue random;
    std::unique_ptr<Form7> form;
    OpenForm7(form);
    random.values = {0.0f};
    form->ui()->Command3->click();  // a player win before closing
    for (int i = 0; i < 17; ++i) form->Timer1_Timer();
    QCOMPARE(Text(form->ui()->Label4), QString::fromUtf8("17  秒"));
    // The clock is started so that closing must stop it. QPointer turns null if the timer is
    // deleted, so the check holds whether the timer stopped or went away.
    QPointer<QTimer> old_clock = TimerOf(*form, "Timer1");
    old_clock->start();
    form->Window()->close();
    QVERIFY(!old_clock || !old_clock->isActive());
    SettleClosedWindows();

    ShowSecondaryWindow(form);
    Ui::Form7& ui = *form->ui();
    // A reopened window runs its clock again; stopping it keeps the test in charge of the ticks.
    QVERIFY(TimerOf(*form, "Timer1")->isActive());
    TimerOf(*form, "Timer1")->stop();
    QCOMPARE(ShownPictures(*form), QStringList());
    for (QLabel* label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4}) QVERIFY(Text(label).isEmpty());
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("玩30秒后自动评价"));
    QCOMPARE(ui.Command1->text(), QString::fromUtf8("石头"));
    form->Timer1_Timer();
    QCOMPARE(Text(ui.Label4), QString::fromUtf8("18  秒"));
    random.values = {0.0f};
    ui.Command3->click();
    QCOMPARE(Text(ui.Label2), QString::fromUtf8("你胜利2次"));
    for (int i = 0; i < 11; ++i) form->Timer1_Timer();
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("玩30秒后自动评价"));
    form->Timer1_Timer();
    QCOMPARE(Text(ui.Label5), QString::fromUtf8("你很强啊！"));
  }

  // ---- Ball and paddle --------------------------------------------------------

  void ballGameOpensAtRest() {
    // The ball window opens with both timers idle and focus on the 继续 button.
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    QCOMPARE(form->Window()->windowTitle(), QString::fromUtf8("弹珠"));
    QVERIFY(Text(ui.Label1).isEmpty());
    QVERIFY(Text(ui.Label4).isEmpty());
    QCOMPARE(ui.Command1->text(), QString::fromUtf8("开始"));
    QCOMPARE(ui.Command2->text(), QString::fromUtf8("结束"));
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("继续"));
    QVERIFY(Showing(ui.Label5));
    QCOMPARE(form->Window()->focusWidget(), static_cast<QWidget*>(ui.Command3));
    QVERIFY(!TimerOf(*form, "Timer1")->isActive());
    QVERIFY(!TimerOf(*form, "Timer2")->isActive());
    QCOMPARE(TimerOf(*form, "Timer1")->interval(), 100);
    QCOMPARE(ui.Picture1->palette().color(QPalette::Window), QColor(255, 255, 128));
    QCOMPARE(ui.Line1->palette().color(QPalette::Window), QColor(0, 0, 192));
    QCOMPARE(ui.Shape1->geometry(), QRect(144, 159, 25, 25));  // Left 2160, Top 2385
    QCOMPARE(ui.Line1->geometry(), QRect(88, 182, 112, 5));    // 1320 .. 3000 at 2760
    QCOMPARE(form->game().ball_left(), 2160.0f);
    QCOMPARE(form->game().ball_top(), 2385.0f);
  }

  // Command3 acts by its caption. 继续 starts or keeps the game running and becomes 暂停. 暂停 stops
  // both timers, shows Label5, and disables 开始 and 结束 until play goes on. 开始 reseeds on every
  // click, even while running.
  void pauseButtonGoesByItsCaption() {
    RandomQueue random;
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    QTimer* tick = TimerOf(*form, "Timer1");
    QTimer* clock = TimerOf(*form, "Timer2");
    auto running = [&] { return tick->isActive() && clock->isActive(); };
    auto stopped = [&] { return !tick->isActive() && !clock->isActive(); };

    ui.Command1->click();  // 开始
    QVERIFY(running());
    QCOMPARE(random.reseeds, 1);
    QCOMPARE(form->Window()->focusWidget(), static_cast<QWidget*>(ui.Picture1));
    ui.Command3->click();  // reads 继续: keeps running
    QVERIFY(running());
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("暂停"));
    QVERIFY(!Showing(ui.Label5));
    ui.Command3->click();  // pauses
    QVERIFY(stopped());
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("继续"));
    QVERIFY(Showing(ui.Label5));
    QVERIFY(!ui.Command1->isEnabled());
    QVERIFY(!ui.Command2->isEnabled());
    ui.Command3->click();  // goes on
    QVERIFY(running());
    QVERIFY(ui.Command1->isEnabled() && ui.Command2->isEnabled());
    ui.Command1->click();  // 开始 while running: a reseed, nothing else
    QVERIFY(running());
    QCOMPARE(random.reseeds, 2);

    form->Timer2_Timer();
    QCOMPARE(Text(ui.Label4), QString::fromUtf8(" 1秒"));
    // 结束 stops both timers, shows 0 as the score and blanks the seconds. It does not reseed or
    // touch Command3's caption.
    ui.Command2->click();  // 结束
    QVERIFY(stopped());
    QCOMPARE(Text(ui.Label1), QString("0"));
    QVERIFY(Text(ui.Label4).isEmpty());
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("暂停"));  // untouched
    QCOMPARE(random.reseeds, 2);
  }

  // 继续 on a fresh window starts the tick without reseeding. With no 开始 the slant stays 0, so the
  // ball only moves sideways.
  void pauseButtonStartsWithoutReseeding() {
    RandomQueue random;
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    form->ui()->Command3->click();
    QVERIFY(TimerOf(*form, "Timer1")->isActive());
    QCOMPARE(random.reseeds, 0);
    QCOMPARE(form->game().vertical_step(), 0.0);  // no 开始 for this game yet
  }

  // The first tick after 开始 is the rest-position hit from the game's own test. The window shows it
  // as a 0 score, a 97 ms timer, a shorter line and the ball moved right.
  void firstTickScoresAndSpeedsUp() {
    RandomQueue random;
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    ui.Command1->click();
    form->Timer1_Timer();
    QCOMPARE(Text(ui.Label1), QString::fromUtf8(" 0分"));
    QCOMPARE(TimerOf(*form, "Timer1")->interval(), 97);
    QCOMPARE(form->game().paddle_x1(), 1340.0f);
    QCOMPARE(form->game().paddle_x2(), 2980.0f);
    // At 15 units a pixel, 1340/15 ≈ 89.3 and 2980/15 ≈ 198.7 agree with x 89 and width 110;
    // 2260/15 ≈ 150.7 agrees with x 151.
    QCOMPARE(ui.Line1->geometry(), QRect(89, 182, 110, 5));
    QCOMPARE(ui.Shape1->x(), 151);  // Left 2260
  }

  // Each arrow key moves the paddle 90 whatever the timers do. Left goes from 1320 to 1230 before
  // any start, Up and Space do nothing, and two Rights while paused reach 1410 .. 3090.
  void arrowKeysMoveThePaddleInAnyState() {
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    QTest::keyClick(ui.Picture1, Qt::Key_Left);  // before any start
    QCOMPARE(form->game().paddle_x1(), 1230.0f);
    QTest::keyClick(ui.Picture1, Qt::Key_Up);
    QTest::keyClick(ui.Picture1, Qt::Key_Space);
    QCOMPARE(form->game().paddle_x1(), 1230.0f);
    ui.Command3->click();
    ui.Command3->click();  // paused
    QTest::keyClick(ui.Picture1, Qt::Key_Right);
    QTest::keyClick(ui.Picture1, Qt::Key_Right);
    QCOMPARE(form->game().paddle_x1(), 1410.0f);
    QCOMPARE(form->game().paddle_x2(), 3090.0f);
    // 1410/15 = 94 and 3090/15 = 206 give x 94 and width 112.
    QCOMPARE(ui.Line1->geometry(), QRect(94, 182, 112, 5));
  }

  void lossShowsItsMessageThenResets() {
    RandomQueue random;
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    ui.Command1->click();
    // Five right presses put the paddle at 1770 .. 3450, far from x = 300. The ball is then set
    // falling just above the line, after the clock has shown 1 second.
    for (int i = 0; i < 5; ++i) form->Picture1_KeyDown(BallGame::kKeyRight);
    form->game().SetBall(300.0f, -10.0f);
    form->Timer1_Timer();  // turns down at the top
    form->game().SetBall(300.0f, 2740.0f);
    form->Timer2_Timer();

    QList<MessageRequest> requests;
    bool tick_on = true, clock_on = false;
    QString seconds_during;
    // Runs while the message is up: records which timers run, and ticks the clock once to see
    // whether the seconds label still follows.
    SetMessageBoxHandler([&](const MessageRequest& request) {
      requests.append(request);
      tick_on = TimerOf(*form, "Timer1")->isActive();
      clock_on = TimerOf(*form, "Timer2")->isActive();
      form->Timer2_Timer();  // the clock ticks on behind the message
      seconds_during = Text(ui.Label4);
      return MsgResult::Ok;
    });
    form->Timer1_Timer();
    SetMessageBoxHandler({});

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].prompt, QString::fromUtf8("你输了！"));
    QCOMPARE(requests[0].title, QString::fromUtf8("结果"));
    QCOMPARE(requests[0].icon, MsgIcon::Information);
    // During the message the tick has stopped but the clock runs on, giving 1 + 1 = 2 seconds.
    // After OK both stop, and the game is back at its start state.
    QVERIFY(!tick_on);
    QVERIFY(clock_on);
    QCOMPARE(seconds_during, QString::fromUtf8(" 2秒"));
    QVERIFY(!TimerOf(*form, "Timer1")->isActive());
    QVERIFY(!TimerOf(*form, "Timer2")->isActive());
    QCOMPARE(Text(ui.Label1), QString("0"));
    QVERIFY(Text(ui.Label4).isEmpty());
    QCOMPARE(TimerOf(*form, "Timer1")->interval(), 100);
    QCOMPARE(ui.Line1->geometry(), QRect(88, 182, 112, 5));
    QCOMPARE(ui.Shape1->geometry(), QRect(144, 159, 25, 25));
    QCOMPARE(form->game().score(), -10);
  }

  // Two left presses give 1140 .. 2820. With no slant every pass over the paddle scores, and the
  // 30 speed-ups move each end 600 inward to 1740 .. 2220.
  void winAtFiveHundredEightyKeepsThePaddle() {
    RandomQueue random;
    std::unique_ptr<Form8> form;  // a new game: vertical step 0
    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    for (int i = 0; i < 2; ++i) form->Picture1_KeyDown(BallGame::kKeyLeft);
    ui.Command3->click();

    QList<MessageRequest> requests;
    bool timer_on = true;
    QString score_during, seconds_during;
    float left_during = 0;
    // Records what the window shows while the win message is up.
    SetMessageBoxHandler([&](const MessageRequest& request) {
      requests.append(request);
      timer_on = TimerOf(*form, "Timer1")->isActive() || TimerOf(*form, "Timer2")->isActive();
      score_during = Text(ui.Label1);
      seconds_during = Text(ui.Label4);
      left_during = form->game().ball_left();
      return MsgResult::Ok;
    });
    QString last_score;
    // The clock ticks once every ten ticks. last_score is read before each tick, so after the loop
    // it holds the score shown before the winning tick, 570.
    for (int i = 0; i < 100000 && requests.isEmpty(); ++i) {
      if (i % 10 == 0) form->Timer2_Timer();
      last_score = Text(ui.Label1);
      form->Timer1_Timer();
    }
    SetMessageBoxHandler({});

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].prompt, QString::fromUtf8("祝贺你，游戏完成！！！"));
    QCOMPARE(requests[0].title, QString::fromUtf8(kAppTitle));
    QCOMPARE(requests[0].icon, MsgIcon::None);
    QCOMPARE(last_score, QString::fromUtf8(" 570分"));
    // By the time the message shows, both timers have stopped, the score shows 0 and the seconds
    // are blank. The ball already rests on the middle of the kept paddle.
    QVERIFY(!timer_on);
    QCOMPARE(score_during, QString("0"));
    QVERIFY(seconds_during.isEmpty());
    const float x1 = form->game().paddle_x1();
    const float x2 = form->game().paddle_x2();
    QCOMPARE(x1, 1740.0f);  // moved 180 left, then 30 speed-ups
    QCOMPARE(x2, 2220.0f);
    QCOMPARE(left_during, (x1 + x2) / 2.0f);
    QCOMPARE(form->game().ball_left(), (x1 + x2) / 2.0f);
    QCOMPARE(form->game().ball_top(), 2385.0f);
    QCOMPARE(form->game().score(), -10);
    QCOMPARE(TimerOf(*form, "Timer1")->interval(), 100);
    // 1740/15 = 116 and 2220/15 = 148 give x 116 and width 32.
    QCOMPARE(ui.Line1->geometry(), QRect(116, 182, 32, 5));
    QCOMPARE(Text(ui.Label1), QString("0"));
  }

  // x 4250 with top -10 makes the next tick turn the ball both left and down. Reopening resets the
  // ball to 2160 and the labels but keeps slant and directions. So the first tick after 继续 moves
  // left to 2060, and the only reseed is the one from 开始.
  void reopeningKeepsTheSlantAndDirections() {
    RandomQueue random;
    std::unique_ptr<Form8> form;
    ShowSecondaryWindow(form);
    form->ui()->Command1->click();
    form->game().SetBall(4250.0f, -10.0f);
    form->Timer1_Timer();  // turns left and down
    form->Timer2_Timer();
    QPointer<QTimer> tick = TimerOf(*form, "Timer1");
    QPointer<QTimer> clock = TimerOf(*form, "Timer2");
    form->Window()->close();
    QVERIFY(!tick || !tick->isActive());
    QVERIFY(!clock || !clock->isActive());
    SettleClosedWindows();

    ShowSecondaryWindow(form);
    Ui::Form8& ui = *form->ui();
    QCOMPARE(form->game().horizontal_direction(), 1);
    QCOMPARE(form->game().vertical_direction(), 1);
    QVERIFY(form->game().vertical_step() > 57.7);
    QVERIFY(Text(ui.Label1).isEmpty());
    QVERIFY(Text(ui.Label4).isEmpty());
    QCOMPARE(ui.Command3->text(), QString::fromUtf8("继续"));
    QVERIFY(Showing(ui.Label5));
    QCOMPARE(form->game().ball_left(), 2160.0f);
    ui.Command3->click();
    form->Timer1_Timer();
    QCOMPARE(form->game().ball_left(), 2060.0f);  // first move to the left
    QCOMPARE(random.reseeds, 1);
  }

  // The menu items sjb and dz open the two windows, which are found among LoadedWindows by title.
  // The rock-paper-scissors clock runs at once, while the ball window waits at rest with focus on
  // 继续.
  void gamesOpenFromTheMenu() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "sjb");
    TriggerMenu(*f.form, "dz");
    QWidget* rps = nullptr;
    QWidget* ball = nullptr;
    for (QWidget* w : LoadedWindows()) {
      if (w->windowTitle() == "Form7") rps = w;
      if (w->windowTitle() == QString::fromUtf8("弹珠")) ball = w;
    }
    QVERIFY(rps && ball);
    QVERIFY(Named<QTimer>(rps, "Timer1")->isActive());
    QCOMPARE(Named<QPushButton>(rps, "Command1")->text(), QString::fromUtf8("石头"));
    QCOMPARE(ball->focusWidget(), Named<QWidget>(ball, "Command3"));
    QVERIFY(!Named<QTimer>(ball, "Timer1")->isActive());
  }
};

// Runs the tests on Qt's offscreen platform, after checking that a decimal-comma run really has a
// decimal comma.
TARNIX_GUI_TEST_MAIN(GamesTest)
#include "tst_games.moc"
