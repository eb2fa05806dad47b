// The keyboard across the program's windows, with real key events: Enter on
// a focused button, F10, where the caret goes after a panel switch of the
// main window, and a minimised window brought back by its menu item.
#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/ui/secondary_window.h"
#include "core/ui/text_box.h"
#include "gui_test_main.h"
#include "gui_test_support.h"
#include "tools/polygon_picture.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The loaded top-level window with the given designer name.
QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

// The name of `widget` or of its nearest named parent (a text box's editor
// answers for its box).
QString NameOf(const QWidget* widget) {
  while (widget && widget->objectName().isEmpty()) widget = widget->parentWidget();
  return widget ? widget->objectName() : QString();
}

// Everything a click can change in a window, one line per item: each named
// control's visibility, place and text, the drawings, the timers, the
// keyboard focus, and the message and input boxes asked so far.
QStringList State(QWidget* window, const MessageBoxRecorder& messages, int input_boxes) {
  QStringList state;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    QString line = w->objectName() + (w->isVisibleTo(window) ? " shown " : " hidden ") +
                   (w->isEnabled() ? "on " : "off ");
    const QRect g = w->geometry();
    line += QStringLiteral("%1,%2,%3x%4 ").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (auto* box = qobject_cast<TextBox*>(w)) line += box->text();
    if (auto* label = qobject_cast<QLabel*>(w)) line += label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) line += button->text() + (button->isChecked() ? " [x]" : "");
    if (auto* picture = qobject_cast<PolygonPicture*>(w)) {
      const QImage& image = picture->image();
      line += QString::number(qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes())));
    }
    state.append(line);
  }
  for (QTimer* timer : window->findChildren<QTimer*>()) {
    state.append(timer->objectName() + (timer->isActive() ? " runs " : " stops ") + QString::number(timer->interval()));
  }
  state.append("focus " + NameOf(window->focusWidget()));
  state.append("messages " + messages.prompts().join(" | "));
  state.append("input boxes " + QString::number(input_boxes));
  return state;
}

// The first line where two states differ, for the failure message.
QString FirstDifference(const QStringList& a, const QStringList& b) {
  for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) return a[i] + "  <>  " + b[i];
  }
  return QStringLiteral("%1 lines <> %2 lines").arg(a.size()).arg(b.size());
}

struct Outcome {
  QStringList before;
  QStringList after;
};

// Opens a window by the menu items `menus` (the main window itself is
// "Form1"), runs `prepare` on it, gives `button` the keyboard focus and lets
// `act` press it; the window's state before and after. The clock, the random
// generator and the input boxes answer alike in every run.
Outcome PressButton(const QString& menus, const QString& window_name, const std::function<void(QWidget*)>& prepare,
                    const QString& button_name, const std::function<void(QAbstractButton*)>& act) {
  Outcome outcome;
  int input_boxes = 0;
  SetClock([] { return QDateTime(QDate(2012, 10, 1), QTime(8, 30, 15)); });
  SetRandomSource([] { return 0.3f; }, [] {});
  SetInputBoxHandler([&input_boxes](const InputRequest&) {
    static const QStringList answers = {"0", "0", "10", "0", "10", "5"};
    return answers[input_boxes++ % answers.size()];
  });
  {
    MainWindowFixture f;
    for (const QString& menu : menus.split(',', Qt::SkipEmptyParts)) TriggerMenu(*f.form, menu);
    QWidget* window = window_name == "Form1" ? f.form.get() : TopLevel(window_name);
    if (window == nullptr) {
      QTest::qFail(qPrintable("no window " + window_name), __FILE__, __LINE__);
    } else {
      // No tick may change the window while the runs are compared; a click
      // that starts a timer still shows in its state.
      for (QTimer* timer : window->findChildren<QTimer*>()) timer->stop();
      prepare(window);
      auto* button = Named<QAbstractButton>(window, button_name);
      window->activateWindow();
      if (!test::WindowActive(window)) QTest::qFail("window not active", __FILE__, __LINE__);
      button->setFocus();
      if (!button->hasFocus()) QTest::qFail("button without the focus", __FILE__, __LINE__);
      outcome.before = State(window, f.messages, input_boxes);
      act(button);
      outcome.after = State(window, f.messages, input_boxes);
    }
  }
  SetClock({});
  SetRandomSource({}, {});
  SetInputBoxHandler({});
  SettleClosedWindows();
  return outcome;
}

// Types one character into whatever holds the keyboard in `window`, as the
// window system delivers a key.
void Type(QWidget* window, char character) { QTest::keyClick(window->windowHandle(), character); }

QMap<QString, QString> BoxTexts(QWidget* window) {
  QMap<QString, QString> texts;
  for (TextBox* box : window->findChildren<TextBox*>()) texts.insert(box->objectName(), box->text());
  return texts;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    SettleClosedWindows();
    QVERIFY(LoadedWindows().isEmpty());
  }

  // ---- Enter on a focused button ----------------------------------------------

  void enterClicksTheFocusedButton_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("held");  // the key repeats once before it is let go
    const int enter = Qt::Key_Return;
    const int keypad = Qt::Key_Enter;
    const int space = Qt::Key_Space;
    // `before`: what the user does first, so that the button has something
    // to do: "Text1=30" types into a box, "@Command2" clicks a button.
    const auto row = [](const char* opening, const char* window, const char* before, const char* button, int key,
                        bool held = false) {
      const char* key_name = key == Qt::Key_Return ? "Enter" : key == Qt::Key_Enter ? "keypad Enter" : "Space";
      QTest::addRow("%s %s %s%s", window, button, key_name, held ? " held" : "")
          << opening << window << before << button << key << held;
    };
    // Main window: the three route panels.
    row("zxjs", "Form1", "", "Command16", enter);  // 全线计算, straight line
    row("zxjs", "Form1", "", "Command17", enter);  // 计算
    row("pqx", "Form1", "", "Command8", enter);    // 全线计算, transition curve
    row("pqx", "Form1", "", "Command8", keypad);
    row("pqx", "Form1", "", "Command4", enter);      // 计算
    row("sqxjs", "Form1", "@Command3", "Command3", enter);  // 全线计算, vertical curve
    row("sqxjs", "Form1", "", "Command1", enter);           // 计算
    row("sqxjs", "Form1", "", "Command13", enter);          // 判断
    row("sqxjs", "Form1", "", "Command13", space);
    // Coordinates: the mode buttons and the graphical compute buttons.
    row("zbzfs", "Form3", "@Command2", "Command1", enter);
    row("zbzfs", "Form3", "", "Command2", enter);
    row("zbzfs", "Form3", "", "Command3", enter);
    row("zbzfs", "Form3", "", "Command3", keypad);
    row("zbzfs", "Form3", "", "Command3", space);
    row("zbzfs", "Form3", "@Command2", "Command4", enter);
    row("zbzfs", "Form3", "@Command2", "Command4", keypad);
    // Angles.
    row("jdzh", "Form4", "Text1=30", "Command1", enter);
    for (const char* button : {"Command2", "Command3", "Command4", "Command5", "Command6"}) {
      row("jdzh", "Form4", "", button, enter);
    }
    // Tunnel rings, the third and fourth with rings of their own.
    const char* four_rings = "Text2=1,54,6,34\r\n2,54,6,34\r\n3,54,6,34\r\n4,54,6,34\r\n";
    for (const char* button : {"Command2", "Command5", "Command8", "Command9"}) {
      row("gpjs", "Form5", four_rings, button, enter);
    }
    // Games.
    for (const char* button : {"Command1", "Command2", "Command3"}) row("sjb", "Form7", "", button, enter);
    row("sjb", "Form7", "", "Command2", enter, true);  // a round the computer wins: its tally shows the count
    for (const char* button : {"Command1", "Command2", "Command3"}) row("dz", "Form8", "", button, enter);
    row("dz", "Form8", "", "Command1", keypad);
    // Polygon area: draw, and clear the drawing.
    row("mj2,mj2", "Form11", "", "Command1", enter);
    row("mj2,mj2", "Form11", "@Command1", "Command2", enter);
  }

  // Enter (or keypad Enter, or Space) on a focused button does what a
  // mouse click on it does: the same effect, once, also when the key is held.
  void enterClicksTheFocusedButton() {
    QFETCH(QString, opening);
    QFETCH(QString, window);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, held);
    const auto prepare = [before](QWidget* w) {
      if (before.startsWith('@')) {
        Named<QAbstractButton>(w, before.mid(1))->click();
      } else if (!before.isEmpty()) {
        const qsizetype equals = before.indexOf('=');
        Named<TextBox>(w, before.left(equals))->setText(before.mid(equals + 1));
      }
    };
    const Outcome clicked =
        PressButton(opening, window, prepare, button, [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); });
    QVERIFY2(clicked.before != clicked.after, "a click changes nothing here: no effect to compare with");
    const Outcome keyed = PressButton(opening, window, prepare, button, [key, held](QAbstractButton* b) {
      const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
      QTest::keyPress(b, static_cast<Qt::Key>(key), modifiers);
      if (held) {
        QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(b, &repeat);
      }
      QTest::keyRelease(b, static_cast<Qt::Key>(key), modifiers);
    });
    QVERIFY2(keyed.before == clicked.before, qPrintable(FirstDifference(keyed.before, clicked.before)));
    QVERIFY2(keyed.after == clicked.after, qPrintable(FirstDifference(keyed.after, clicked.after)));
  }

  // Enter with Ctrl, Shift or Alt is not a click.
  void modifiedEnterIsNoClick() {
    const Outcome outcome = PressButton("sqxjs", "Form1", [](QWidget*) {}, "Command13", [](QAbstractButton* b) {
      for (auto modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        QTest::keyClick(b, Qt::Key_Return, modifier);
      }
    });
    QVERIFY2(outcome.before == outcome.after, qPrintable(FirstDifference(outcome.before, outcome.after)));
  }

  // The real message and input boxes keep their own rule: Enter presses the
  // default button.
  void enterInMessageAndInputBoxesPressesTheDefault() {
    MainWindowFixture f;
    SetMessageBoxHandler({});
    // Keys for the box that is up; a box still up after five seconds is
    // closed, so that the test fails instead of hanging. The timers belong
    // to the object returned, kept only while its box is up: neither can
    // fire once the box is answered, nor close the next box or one that a
    // later test function has up.
    const auto answer = [](const QString& typed) {
      auto timers = std::make_unique<QObject>();
      QTimer::singleShot(0, timers.get(), [typed] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        if (!typed.isEmpty()) QTest::keyClicks(target, typed);
        QTest::keyClick(target, Qt::Key_Return);
      });
      QTimer::singleShot(5000, timers.get(), [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      return timers;
    };
    auto timers = answer(QString());
    QCOMPARE(MessageBox("?", MsgButtons::YesNo), MsgResult::Yes);
    timers = answer("12");
    QCOMPARE(InputBox("?", "shuru", QString()), QString("12"));
  }

  // ---- F10 ---------------------------------------------------------------------

  // F10 puts the menu bar in keyboard navigation as Alt does: the first menu
  // is highlighted, Down opens it, and F10 again leaves the menu bar.
  void f10ReachesTheMenuBar() {
    MainWindowFixture f;
    QVERIFY(test::WindowActive(f.form.get()));
    QMenuBar* bar = f.form->menuBar();
    TriggerMenu(*f.form, "zxjs");
    QWidget* box = f.ui().Text9->editor();
    box->setFocus();
    QVERIFY(box->hasFocus());
    const QString text = f.ui().Text9->text();

    // Alt, for comparison.
    QTest::keyClick(box, Qt::Key_Alt);
    QAction* by_alt = bar->activeAction();
    QTest::keyClick(bar, Qt::Key_Escape);
    box->setFocus();
    QCOMPARE(bar->activeAction(), nullptr);

    // Only F10 alone is the menu key.
    for (const auto modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
      QTest::keyClick(box, Qt::Key_F10, modifier);
      QCOMPARE(bar->activeAction(), nullptr);
    }
    QTest::keyClick(box, Qt::Key_F10);
    QCOMPARE(bar->activeAction(), f.ui().qvrn->menuAction());
    QCOMPARE(bar->activeAction(), by_alt);
    QVERIFY(bar->hasFocus());
    QVERIFY(!f.ui().qvrn->isVisible());
    QCOMPARE(f.ui().Text9->text(), text);
    QTest::keyClick(bar, Qt::Key_Down);
    TARNIX_TRY_VERIFY(f.ui().qvrn->isVisible());
    QTest::keyClick(f.ui().qvrn, Qt::Key_Escape);
    TARNIX_TRY_VERIFY(!f.ui().qvrn->isVisible());

    QTest::keyClick(bar, Qt::Key_F10);
    QCOMPARE(bar->activeAction(), nullptr);
    QVERIFY(!bar->hasFocus());
  }

  void f10LeavesAnOpenMenu_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("key");
    QTest::newRow("opened by F10 and Down, Alt (Qt's own)") << false << int(Qt::Key_Alt);
    QTest::newRow("opened by F10 and Down, F10") << false << int(Qt::Key_F10);
    QTest::newRow("opened by a click, Alt (Qt's own)") << true << int(Qt::Key_Alt);
    QTest::newRow("opened by a click, F10") << true << int(Qt::Key_F10);
  }
  // F10 with a menu open does what Alt does there: the menu closes, the
  // menu bar is left and the caret is back in the box it came from.
  void f10LeavesAnOpenMenu() {
    QFETCH(bool, byMouse);
    QFETCH(int, key);
    MainWindowFixture f;
    QVERIFY(test::WindowActive(f.form.get()));
    QMenuBar* bar = f.form->menuBar();
    TriggerMenu(*f.form, "zxjs");
    QWidget* box = f.ui().Text9->editor();
    box->setFocus();
    const QString text = f.ui().Text9->text();
    QMenu* menu = f.ui().qvrn;
    if (byMouse) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    } else {
      QTest::keyClick(box, Qt::Key_F10);
      QTest::keyClick(bar, Qt::Key_Down);
    }
    TARNIX_TRY_VERIFY(menu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, static_cast<Qt::Key>(key));
    TARNIX_TRY_VERIFY(!menu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(bar->activeAction(), nullptr);
    QVERIFY(!bar->hasFocus());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(f.ui().Text9->text(), text);
  }

  // ---- Focus after a panel switch ---------------------------------------------

  void panelSwitchFocusesTheShownPanel_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("typedInto");
    // "@TextN" puts the caret in that box; the last menu item is the switch.
    QTest::newRow("平 竖: not Frame1's Text1 behind Frame4") << "pqx,@Text16,sqxjs" << "Text3";
    QTest::newRow("直线 平") << "zxjs,@Text9,pqx" << "Text16";
    QTest::newRow("竖 直线") << "sqxjs,@Text3,zxjs" << "Text9";
    QTest::newRow("平 from the results table, then 竖") << "pqx,@Text1,sqxjs" << "Text3";
    QTest::newRow("直线 平 直线: Frame3 stays") << "zxjs,pqx,@Text16,zxjs" << "Text16";
    QTest::newRow("平 平: no panel, the window") << "pqx,@Text16,pqx" << "";
    QTest::newRow("平 竖 竖: no panel, the window") << "pqx,sqxjs,@Text3,sqxjs" << "";
    QTest::newRow("面积2 shown: the window") << "zxjs,@Text9,mj2,mj2" << "";
  }
  void panelSwitchFocusesTheShownPanel() {
    QFETCH(QString, steps);
    QFETCH(QString, typedInto);
    MainWindowFixture f;
    QVERIFY(test::WindowActive(f.form.get()));
    for (const QString& step : steps.split(',')) {
      if (step.startsWith('@')) {
        QWidget* editor = Named<TextBox>(f.form.get(), step.mid(1))->editor();
        editor->setFocus();
        QVERIFY(editor->hasFocus());
      } else {
        TriggerMenu(*f.form, step);
      }
    }
    const QMap<QString, QString> before = BoxTexts(f.form.get());
    Type(f.form.get(), '5');
    const QMap<QString, QString> after = BoxTexts(f.form.get());
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
      if (after.value(it.key()) != it.value()) changed.append(it.key());
    }
    QCOMPARE(changed, typedInto.isEmpty() ? QStringList() : QStringList{typedInto});
    if (!typedInto.isEmpty()) {
      // Typed in beside the box's text, replacing none of it.
      QCOMPARE(after[typedInto].size(), before[typedInto].size() + 1);
      QVERIFY(after[typedInto].contains('5'));
    }
  }

  // ---- Tab only through what the user sees -------------------------------------

  void tabReachesOnlyVisibleControls_data() {
    QTest::addColumn<QString>("menus");
    QTest::addColumn<QString>("front");
    QTest::newRow("平 竖: Frame4 over the results table") << "pqx,sqxjs" << "Frame4";
    QTest::newRow("竖 平") << "sqxjs,pqx" << "Frame3";
    QTest::newRow("竖 竖 平 竖") << "sqxjs,sqxjs,pqx,sqxjs" << "Frame4";
    QTest::newRow("直线 平 竖") << "zxjs,pqx,sqxjs" << "Frame4";
    QTest::newRow("平 直线") << "pqx,zxjs" << "Frame2";
    QTest::newRow("平 竖 竖: no panel") << "pqx,sqxjs,sqxjs" << "";
  }
  // Tab and Shift+Tab each walk the whole chain once around from where the
  // panel switch left the caret; every control they land on can be seen
  // (some point of it is not under another widget), the walk reaches every
  // box of the panel in front, and Shift+Tab walks Tab's round backwards.
  void tabReachesOnlyVisibleControls() {
    QFETCH(QString, menus);
    QFETCH(QString, front);
    MainWindowFixture f;
    QVERIFY(test::WindowActive(f.form.get()));
    for (const QString& menu : menus.split(',')) TriggerMenu(*f.form, menu);
    QWidget* window = f.form.get();
    const auto seen = [window](QWidget* w) {
      const QRect r = w->rect().adjusted(1, 1, -1, -1);
      for (QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        QWidget* top = window->childAt(w->mapTo(window, p));
        if (top == w || w->isAncestorOf(top)) return true;
      }
      return false;
    };
    const auto walk = [&](Qt::KeyboardModifiers modifiers) {
      QWidget* start = QApplication::focusWidget();
      QStringList round;
      for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr) break;
        round.append(NameOf(now));
        if (!seen(now)) {
          QTest::qFail(qPrintable("Tab lands on the covered " + round.join(" > ")), __FILE__, __LINE__);
          break;
        }
        if (now == start) break;
      }
      return round;
    };
    const QStringList forwards = walk(Qt::NoModifier);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(!forwards.isEmpty() && forwards.size() < 200, qPrintable(forwards.join(" > ")));
    if (!front.isEmpty()) {
      for (TextBox* box : Named(window, front)->findChildren<TextBox*>()) {
        if (box->isVisibleTo(window)) QVERIFY2(forwards.contains(box->objectName()), qPrintable(box->objectName()));
      }
    }
    QStringList backwards = walk(Qt::ShiftModifier);
    QVERIFY(!QTest::currentTestFailed());
    std::reverse(backwards.begin(), backwards.end());
    // Both rounds end where they started: compare them from the start on.
    backwards.append(backwards.takeFirst());
    QCOMPARE(backwards, forwards);
  }

  // A secondary window steps as the main window does: a box wholly under a
  // later, opaque sibling is passed over by Tab and by Shift+Tab.
  void secondaryWindowTabPassesOverCovered() {
    FormWindow window;
    window.resize(300, 200);
    auto* first = new QLineEdit(&window);
    auto* covered = new QLineEdit(&window);
    auto* last = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 24);
    covered->setGeometry(10, 50, 100, 24);
    last->setGeometry(10, 90, 100, 24);
    auto* panel = new QFrame(&window);
    panel->setAutoFillBackground(true);
    panel->setGeometry(0, 40, 200, 44);
    window.show();
    QVERIFY(test::WindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), first);
    // Uncovered, it is reached again.
    panel->hide();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), covered);
  }

  // ---- A minimised window comes back --------------------------------------------

  void minimisedWindowComesBack_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("window");
    QTest::newRow("角度转换") << "jdzh" << "jdzh" << "Form4";
    QTest::newRow("面积2: hidden, then shown again") << "mj2,mj2" << "mj2,mj2" << "Form11";
  }
  void minimisedWindowComesBack() {
    QFETCH(QString, opening);
    QFETCH(QString, again);
    QFETCH(QString, window);
    MainWindowFixture f;
    for (const QString& menu : opening.split(',')) TriggerMenu(*f.form, menu);
    QWidget* w = TopLevel(window);
    QVERIFY(w);
    w->showMinimized();
    QVERIFY(w->isMinimized());
    f.form->activateWindow();
    QVERIFY(test::WindowActive(f.form.get()));
    for (const QString& menu : again.split(',')) TriggerMenu(*f.form, menu);
    QCOMPARE(TopLevel(window), w);  // the same window, not a second one
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    QVERIFY(test::WindowActive(w));
  }
};

TARNIX_GUI_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
