// The angle, coordinate and polygon-area windows through the real main
// window: box texts in, box texts, messages and the drawing out.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QtMath>

#include "core/numbers.h"
#include "core/ui/text_box.h"
#include "gui_test_main.h"
#include "gui_test_support.h"
#include "tools/form11.h"
#include "tools/polygon_area.h"
#include "tools/polygon_picture.h"

using tarnix::TextBox;
using tarnix::test::MainWindowFixture;
using tarnix::test::Named;
using tarnix::test::TriggerMenu;

namespace {

// The loaded window with the given designer name.
QWidget* Window(const char* name) {
  // Only top-level widgets are searched, and the first one whose object name matches is returned.
  // When none matches, the result is null, which callers must check.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name)) return w;
  }
  return nullptr;
}

// The menu item runs synchronously, so the window it loads is already among the top-level widgets
// when it is looked up. Q_ASSERT is compiled out in builds without debug checks, and then a
// missing window comes back as null.
QWidget* OpenWindow(MainWindowFixture& f, const char* menu, const char* name) {
  TriggerMenu(*f.form, menu);
  QWidget* window = Window(name);
  Q_ASSERT(window);
  return window;
}

// The assert message carries the box name, so a wrong designer name in a test reports which box
// was missing.
TextBox* Box(QWidget* window, const char* name) {
  auto* box = Named<TextBox>(window, name);
  Q_ASSERT_X(box, "Box", name);
  return box;
}

// Both helpers go through the TextBox's own text rather than its editor widget, so they read and
// write the text the program sees.
QString Text(QWidget* window, const char* name) { return Box(window, name)->text(); }
void SetText(QWidget* window, const char* name, const QString& text) { Box(window, name)->setText(text); }

// QAbstractButton::click emits clicked before it returns, so the window's handler has finished and
// its results can be read on the next line.
void Click(QWidget* window, const char* name) {
  auto* button = Named<QAbstractButton>(window, name);
  Q_ASSERT_X(button, "Click", name);
  button->click();
}

// The expected prompt is built from the same error type the program raises, so a test compares
// against it instead of a copied literal.
QString Conversion(const char* text) { return QString::fromUtf8(tarnix::ConversionError(text).what()); }

// Answers input boxes from a queue (the empty text, as a cancel, when it
// runs dry) and records what each asked.
class InputBoxQueue {
 public:
  // The handler captures this, so the queue must outlive every input box asked while the handler
  // is installed. The tests put a queue in its own braces to remove its handler before another
  // queue installs one.
  explicit InputBoxQueue(QStringList answers = {}) : answers_(std::move(answers)) {
    tarnix::SetInputBoxHandler([this](const tarnix::InputRequest& request) {
      requests.append(request);
      // Answers are taken in order. Once the list is empty, every further box gets a null QString,
      // which the program takes as a cancel.
      return answers_.isEmpty() ? QString() : answers_.takeFirst();
    });
  }
  // Clearing the handler here keeps later input boxes from calling into a destroyed queue.
  ~InputBoxQueue() { tarnix::SetInputBoxHandler({}); }
  // One entry is added per input box asked, even when the answer was a cancel. Tests compare its
  // size with the number of answers given.
  QList<tarnix::InputRequest> requests;

 private:
  QStringList answers_;
};

// The polygon window shown through its menu item (the first use loads it
// hidden, the second shows it).
tarnix::Form11& ShowForm11(MainWindowFixture& f) {
  // The three checks short-circuit, so form11() and Window() are only used once each earlier step
  // has succeeded.
  auto shown = [&f] {
    return f.form->form11() && f.form->form11()->IsLoaded() && f.form->form11()->Window()->isVisible();
  };
  // The menu item is triggered at most twice, and not at all when the window is already shown.
  for (int i = 0; i < 2 && !shown(); ++i) TriggerMenu(*f.form, "mj2");
  Q_ASSERT(shown());
  return *f.form->form11();
}

int LitPixels(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  int lit = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) != Qt::black) ++lit;
    }
  }
  return lit;
}

// Pixels that are neither the black ground nor the white fore colour.
int GreyPixels(const QImage& image) {
  // Any anti-aliased text or line edge would show up here as a grey pixel.
  int grey = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != Qt::black && c != Qt::white) ++grey;
    }
  }
  return grey;
}

// toPoint rounds to the nearest pixel, and the 3×3 square around it absorbs one pixel of rounding
// either way. For example, (348.5, 220.5) rounds to (349, 221), so x 348..350 and y 220..222 are
// checked. Neighbours outside the image are skipped.
bool WhiteNear(const QImage& image, QPointF at) {
  const QPoint p = at.toPoint();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (image.rect().contains(q) && image.pixelColor(q) == Qt::white) return true;
    }
  }
  return false;
}

}  // namespace

// Each slot builds its own MainWindowFixture and reaches the tool windows only through the main
// window's menu items.
class SurveyToolsTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- Angle conversion --------------------------------------------------------

  void angleWindowDesign() {
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    // The eight number boxes start at "0". Text7 and Text10, the input and output of the unit
    // conversions, start empty.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text8", "Text9"}) {
      QCOMPARE(Text(w, name), QString("0"));
    }
    QCOMPARE(Text(w, "Text7"), QString());
    QCOMPARE(Text(w, "Text10"), QString());
    QCOMPARE(Named<QLabel>(w, "Label11")->text(), QString());
    QCOMPARE(Named<QAbstractButton>(w, "Command5")->text(), QString::fromUtf8("gon转度"));
    QCOMPARE(Named<QWidget>(w, "Text6")->geometry(), QRect(200, 112, 57, 36));
    QCOMPARE(Named<QWidget>(w, "Text5")->font().pointSizeF(), 14.25);
    // The focus runs from the degrees box as laid out.
    QWidget* at = Box(w, "Text1")->editor();
    // A TextBox's inner editor is what takes the focus. When the focused widget's parent is a
    // TextBox, the box's name is recorded instead. The inner loop skips widgets that take no Tab
    // focus or are hidden within the window.
    QStringList chain;
    // Sixteen stops match the sixteen names expected, so the walk does not wrap back to Text1.
    for (int i = 0; i < 16; ++i) {
      QWidget* owner = qobject_cast<TextBox*>(at->parentWidget()) ? at->parentWidget() : at;
      chain.append(owner->objectName());
      at = at->nextInFocusChain();
      while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(w)) at = at->nextInFocusChain();
    }
    QCOMPARE(chain.join(","), QString("Text1,Command2,Text9,Text8,Text6,Text5,Command1,Text4,Text3,Text2,"
                                      "Text7,Text10,Command3,Command4,Command5,Command6"));
  }

  // Minutes and seconds are added to the signed degrees. For example, -10 30 0 gives -10 + 30/60 =
  // -9.5, and 123 45 6.78 gives 123 + 0.75 + 0.0018833… = 123.7518833333. Very small results take
  // exponent form, as 0.3/3600 shows with 8.33333E-05.
  void dmsToDecimal_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("decimal");
    // 30 + 15/60 = 30.25.
    QTest::newRow("30 15 0") << "30" << "15" << "0" << "30.25";
    QTest::newRow("123 45 6.78") << "123" << "45" << "6.78" << "123.7518833333";
    QTest::newRow("0 0 1") << "0" << "0" << "1" << "0.0002777778";
    QTest::newRow("0 0 0.3") << "0" << "0" << "0.3" << "8.33333E-05";
    QTest::newRow("-10 30 0") << "-10" << "30" << "0" << "-9.5";
    QTest::newRow("-11 30 0") << "-11" << "30" << "0" << "-10.5";
    QTest::newRow("design") << "0" << "0" << "0" << "0";
  }
  // Command1 reads Text1 to Text3 and writes Text4. No row raises a message.
  void dmsToDecimal() {
    QFETCH(QString, d);
    QFETCH(QString, m);
    QFETCH(QString, s);
    QFETCH(QString, decimal);
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    SetText(w, "Text1", d);
    SetText(w, "Text2", m);
    SetText(w, "Text3", s);
    Click(w, "Command1");
    QCOMPARE(Text(w, "Text4"), decimal);
    QVERIFY(f.messages.requests().isEmpty());
  }

  // The whole degrees are floored toward minus infinity: -10.5 gives -11, plus 30 minutes. Seconds
  // are rounded to two places after the split, and a rounding up to 60.00 is not carried. In
  // binary, 1.15 is slightly below 1.15, so its minutes come out as 8 and its seconds round up to
  // 60.00.
  void decimalToDms_data() {
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("dms");
    QTest::newRow("-10.5") << "-10.5" << "-11 30 0.00";
    QTest::newRow("-0.5") << "-0.5" << "-1 30 0.00";
    QTest::newRow("0") << "0" << "0 0 0.00";
    QTest::newRow("123.7518833333") << "123.7518833333" << "123 45 6.78";
    QTest::newRow("45.99999") << "45.99999" << "45 59 59.96";
    QTest::newRow("10.9999999 no carry") << "10.9999999" << "10 59 60.00";
    QTest::newRow("1.15") << "1.15" << "1 8 60.00";
  }
  // Command2 reads Text5 and writes degrees, minutes and seconds to Text6, Text8 and Text9. They
  // are joined with spaces here for one comparison.
  void decimalToDms() {
    QFETCH(QString, decimal);
    QFETCH(QString, dms);
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    SetText(w, "Text5", decimal);
    Click(w, "Command2");
    QCOMPARE(QStringList({Text(w, "Text6"), Text(w, "Text8"), Text(w, "Text9")}).join(" "), dms);
  }

  // The results follow from pi taken as 3.1415926. That gives 3.1415926 / 180 = 0.0174532922222222
  // for 1 degree, and 180 / 3.1415926 = 57.295780490443 for 1 radian. Gon and degrees convert by
  // 9/10: 100 gon gives 90 and 90 degrees gives 100.
  void unitConversion_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("unit");
    QTest::newRow("1 deg") << "Command3" << "1" << "0.0174532922222222" << QString::fromUtf8("弧度");
    QTest::newRow("180 deg") << "Command3" << "180" << "3.1415926" << QString::fromUtf8("弧度");
    QTest::newRow("1 rad") << "Command4" << "1" << "57.295780490443" << QString::fromUtf8("度");
    QTest::newRow("pi rad") << "Command4" << "3.1415926" << "180" << QString::fromUtf8("度");
    QTest::newRow("100 gon") << "Command5" << "100" << "90" << QString::fromUtf8("度");
    QTest::newRow("90 deg to gon") << "Command6" << "90" << "100" << QString::fromUtf8("百分度");
    QTest::newRow("1 deg to gon") << "Command6" << "1" << "1.11111111111111" << QString::fromUtf8("百分度");
  }
  // Every conversion reads Text7, writes Text10, and sets the unit label Label11. The button in
  // each row picks the direction.
  void unitConversion() {
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(QString, unit);
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    SetText(w, "Text7", input);
    Click(w, qPrintable(button));
    QCOMPARE(Text(w, "Text10"), result);
    QCOMPARE(Named<QLabel>(w, "Label11")->text(), unit);
    QVERIFY(f.messages.requests().isEmpty());
  }

  // The first conversion of "2" leaves a result in Text10 and the radians label that Command3
  // sets. Each refused case below must keep both unchanged.
  void unitConversionOfZeroPromptsAndWritesNothing() {
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    SetText(w, "Text7", "2");
    Click(w, "Command3");
    const QString before = Text(w, "Text10");
    const struct {
      const char* button;
      const char* input;
      const char* prompt;
    } cases[] = {{"Command3", "", "请输入度"},
                 {"Command4", "0", "请输入弧度"},
                 {"Command5", "abc", "请输入百分度"},
                 {"Command6", "", "请输入度"}};
    // The messages are cleared before each case, so each one must produce exactly one prompt
    // naming its unit. An empty, zero or unreadable input gets that prompt rather than a
    // conversion error.
    for (const auto& c : cases) {
      f.messages.Clear();
      SetText(w, "Text7", c.input);
      Click(w, c.button);
      QCOMPARE(f.messages.prompts(), QStringList{QString::fromUtf8(c.prompt)});
      QCOMPARE(Text(w, "Text10"), before);
      QCOMPARE(Named<QLabel>(w, "Label11")->text(), QString::fromUtf8("弧度"));
    }
  }

  // The four failures collect in order in one message list, which is compared at the end.
  void angleErrorsEndTheClickWithAMessage() {
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "jdzh", "Form4");
    SetText(w, "Text3", "6.7.8");
    Click(w, "Command1");
    QCOMPARE(Text(w, "Text4"), QString("0"));
    SetText(w, "Text5", "12abc");
    Click(w, "Command2");
    QCOMPARE(Text(w, "Text6"), QString("0"));
    // The degrees are written, then read back beyond the double range: the
    // box keeps them.
    SetText(w, "Text5", "1.7976931348623157e308");
    Click(w, "Command2");
    // 1.7976931348623157e308, shown to 15 significant digits, rounds up to 1.79769313486232E+308.
    // That is above the largest double, so the value read back overflows.
    QCOMPARE(Text(w, "Text6"), QString("1.79769313486232E+308"));
    SetText(w, "Text7", "1.7e308");
    // 1.7e308 × 10/9 is about 1.89e308, past the largest double. Text10 and the label therefore
    // stay empty.
    Click(w, "Command6");  // beyond the double range
    QCOMPARE(Text(w, "Text10"), QString());
    QCOMPARE(Named<QLabel>(w, "Label11")->text(), QString());
    QCOMPARE(f.messages.prompts(),
             (QStringList{Conversion("6.7.8"), Conversion("12abc"), QString::fromUtf8(tarnix::OverflowError().what()),
                          QString::fromUtf8(tarnix::ArithmeticError().what())}));
    for (const auto& request : f.messages.requests()) QCOMPARE(request.title, QString("Tarnix"));
  }

  // ---- Coordinate inverse and forward --------------------------------------------

  void coordinateWindowModes() {
    // The window opens in inverse mode. Text13 and Text20 are hidden, disabled boxes that the
    // inverse and forward computations write to.
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "zbzfs", "Form3");
    QCOMPARE(Named<QLabel>(w, "Label5_4")->text(), QString::fromUtf8("  度      分      秒"));
    QVERIFY(Named<QAbstractButton>(w, "Command3")->isVisible());
    QVERIFY(!Named<QAbstractButton>(w, "Command4")->isVisible());
    QVERIFY(!Named<QAbstractButton>(w, "Command3")->icon().isNull());
    for (const char* scratch : {"Text13", "Text20"}) {
      QVERIFY(!Box(w, scratch)->isVisible());
      QVERIFY(!Box(w, scratch)->isEnabled());
      QCOMPARE(Text(w, scratch), QString());
    }
    SetText(w, "Text7", "1");
    SetText(w, "Text15", "2");
    Click(w, "Command2");
    QVERIFY(!Box(w, "Text7")->isVisible());
    QVERIFY(Box(w, "Text15")->isVisible());
    QVERIFY(Named<QAbstractButton>(w, "Command4")->isVisible());
    QVERIFY(!Named<QAbstractButton>(w, "Command3")->isVisible());
    QVERIFY(Named<QLabel>(w, "Label5_4")->isVisible());
    // Command1 is clicked twice, and Text7 is still shown afterwards. A second click therefore
    // keeps inverse mode rather than toggling it. Texts typed in either mode survive the switches.
    Click(w, "Command1");
    Click(w, "Command1");
    QVERIFY(Box(w, "Text7")->isVisible());
    QVERIFY(!Named<QLabel>(w, "Label5_2")->isVisible());
    QCOMPARE(Text(w, "Text7"), QString("1"));
    QCOMPARE(Text(w, "Text15"), QString("2"));
    QVERIFY(!Box(w, "Text13")->isVisible());
  }

  // The points are X1, Y1, X2, Y2. The azimuth turns from +X toward +Y over 0..360: (3, 4) gives
  // atan(4/3) = 53.13°, and (-3, 4) gives 180 − 53.13. Pi taken as 3.1415926 makes (1, 1) come out
  // as 45.0000007676, not 45. Axis points give exact 0, 90, 180 or 270. Equal points give distance
  // 0 and empty azimuth boxes.
  void inverse_data() {
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QString>("dms");
    QTest::newRow("(3,4)") << "0,0,3,4" << "5" << "53.1301032605" << "53 7 48.37";
    QTest::newRow("(-3,4)") << "0,0,-3,4" << "5" << "126.8698967395" << "126 52 11.63";
    QTest::newRow("(-3,-4)") << "0,0,-3,-4" << "5" << "233.1301032605" << "233 7 48.37";
    QTest::newRow("(3,-4)") << "0,0,3,-4" << "5" << "306.8698967395" << "306 52 11.63";
    QTest::newRow("(1,1)") << "0,0,1,1" << "1.4142" << "45.0000007676" << "45 0 0.00";
    QTest::newRow("no carry") << "500,500,400,600" << "141.4214" << "134.9999992324" << "134 59 60.00";
    QTest::newRow("site") << "2774933.577,497606.3625,2774960.123,497650.9876" << "51.9239" << "59.2529830989"
                          << "59 15 10.74";
    // On an axis: the axis direction, never the azimuth of the pair before.
    QTest::newRow("+X axis") << "10,20,15,20" << "5" << "0" << "0 0 0.00";
    QTest::newRow("+Y axis") << "10,20,10,27" << "7" << "90" << "90 0 0.00";
    QTest::newRow("-X axis") << "10,20,-5,20" << "15" << "180" << "180 0 0.00";
    QTest::newRow("-Y axis") << "10,20,10,-1" << "21" << "270" << "270 0 0.00";
    QTest::newRow("equal points") << "10,20,10,20" << "0" << "" << "  ";
  }
  // The boxes are Text7 X1, Text10 Y1, Text11 X2 and Text12 Y2. Text14 gets the distance to 4
  // places, hidden Text13 the decimal azimuth, and Text6, Text8 and Text9 its degrees, minutes and
  // seconds.
  void inverse() {
    QFETCH(QString, points);
    QFETCH(QString, distance);
    QFETCH(QString, azimuth);
    QFETCH(QString, dms);
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "zbzfs", "Form3");
    // A computation before, whose azimuth must not stay.
    SetText(w, "Text11", "1");
    SetText(w, "Text12", "2");
    Click(w, "Command3");
    // 63 is the whole degrees of this first azimuth. The equal-points row then proves Text6 is
    // emptied rather than left at 63.
    QCOMPARE(Text(w, "Text6"), QString("63"));
    const QStringList p = points.split(',');
    SetText(w, "Text7", p[0]);
    SetText(w, "Text10", p[1]);
    SetText(w, "Text11", p[2]);
    SetText(w, "Text12", p[3]);
    Click(w, "Command3");
    QCOMPARE(Text(w, "Text14"), distance);
    QCOMPARE(Text(w, "Text13"), azimuth);
    QCOMPARE(QStringList({Text(w, "Text6"), Text(w, "Text8"), Text(w, "Text9")}).join(" "), dms);
    QVERIFY(f.messages.requests().isEmpty());
  }

  // After the failing click Text14 shows 10, so the distance was written before the strict read of
  // "8m" failed. 53.1301032605 is atan(4/3), the same for (3, 4) and (6, 8), and it is left in
  // Text13.
  void inverseErrorKeepsTheDistance() {
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "zbzfs", "Form3");
    SetText(w, "Text11", "3");
    SetText(w, "Text12", "4");
    Click(w, "Command3");
    SetText(w, "Text11", "6");
    SetText(w, "Text12", "8m");  // Y2 is read strictly
    Click(w, "Command3");
    QCOMPARE(Text(w, "Text14"), QString("10"));
    QCOMPARE(Text(w, "Text13"), QString("53.1301032605"));
    QCOMPARE(f.messages.prompts(), QStringList{Conversion("8m")});
    QCOMPARE(f.messages.requests().first().title, QString("Tarnix"));
    f.messages.Clear();
    // X2 − X1 is 1e308 − (−1e308) = 2e308, beyond the largest double. The error comes before any
    // box is written.
    SetText(w, "Text7", "-1e308");
    SetText(w, "Text11", "1e308");
    Click(w, "Command3");  // the distance overflows: nothing written
    QCOMPARE(Text(w, "Text14"), QString("10"));
    QCOMPARE(f.messages.prompts(), QStringList{QString::fromUtf8(tarnix::ArithmeticError().what())});
  }

  // The azimuth is d + m/60 + s/3600: 59 15 10.74 gives 59.2529833333. X adds D·cos and Y adds
  // D·sin, both shown to 4 places: 100 at 45° adds 70.7107 to each. A negative degree count is
  // kept as it is, so -45 gives a positive X step and a negative Y step.
  void forward_data() {
    QTest::addColumn<QString>("inputs");  // X0, Y0, degrees, minutes, seconds, distance
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("site") << "2774933.577,497606.3625,59,15,10.74,51.9239" << "59.2529833333" << "2774960.123"
                          << "497650.9876";
    QTest::newRow("45") << "1000,2000,45,0,0,100" << "45" << "1070.7107" << "2070.7107";
    QTest::newRow("90") << "0,0,90,0,0,10" << "90" << "0" << "10";
    QTest::newRow("-45") << "0,0,-45,0,0,10" << "-45" << "7.0711" << "-7.0711";
  }
  // Command2 switches to forward mode first. The hidden Text20 receives the decimal azimuth, and
  // Text16 and Text18 receive X and Y.
  void forward() {
    QFETCH(QString, inputs);
    QFETCH(QString, azimuth);
    QFETCH(QString, x);
    QFETCH(QString, y);
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "zbzfs", "Form3");
    Click(w, "Command2");
    const QStringList in = inputs.split(',');
    const char* boxes[] = {"Text15", "Text17", "Text1", "Text2", "Text3", "Text19"};
    for (int i = 0; i < 6; ++i) SetText(w, boxes[i], in[i]);
    Click(w, "Command4");
    QCOMPARE(Text(w, "Text20"), azimuth);
    QCOMPARE(Text(w, "Text16"), x);
    QCOMPARE(Text(w, "Text18"), y);
    QVERIFY(f.messages.requests().isEmpty());
  }

  // The steps run in order: read the angle and write Text20, read the distance, then compute X
  // into Text16. An error at each step leaves every later box untouched.
  void forwardErrorsStopAtTheirStep() {
    MainWindowFixture f;
    QWidget* w = OpenWindow(f, "zbzfs", "Form3");
    Click(w, "Command2");
    SetText(w, "Text1", "30");
    SetText(w, "Text3", "");
    Click(w, "Command4");  // seconds unreadable: Text20 not written
    QCOMPARE(Text(w, "Text20"), QString());
    SetText(w, "Text3", "0");
    SetText(w, "Text19", "ten");
    Click(w, "Command4");  // distance unreadable: after Text20, before Text16
    QCOMPARE(Text(w, "Text20"), QString("30"));
    QCOMPARE(Text(w, "Text16"), QString("0"));
    SetText(w, "Text19", "1e308");
    SetText(w, "Text15", "1e308");
    // X0 + D·cos 30° is 1e308 + 8.66e307, past the largest double, so Text16 keeps its "0".
    Click(w, "Command4");  // X0 + p beyond the double range
    QCOMPARE(Text(w, "Text16"), QString("0"));
    QCOMPARE(f.messages.prompts(), (QStringList{Conversion(""), Conversion("ten"),
                                                QString::fromUtf8(tarnix::ArithmeticError().what())}));
  }

  // ---- Polygon area --------------------------------------------------------------

  void polygonAreas_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("area");
    QTest::newRow("rectangle") << "4" << QStringList{"0", "0", "10", "0", "10", "5", "0", "5"} << "50";
    QTest::newRow("rectangle reversed") << "4" << QStringList{"0", "5", "10", "5", "10", "0", "0", "0"} << "50";
    QTest::newRow("site") << "3" << QStringList{"3000.5", "500.25", "3010.75", "505.5", "3004.125", "512.875"}
                          << "55.1875";
    QTest::newRow("triangle") << "3" << QStringList{"0", "0", "3.1234", "0", "0", "7.9"} << "12.3374";
    QTest::newRow("count 3.7") << "3.7" << QStringList{"0", "0", "3.1234", "0", "0", "7.9"} << "12.3374";
    QTest::newRow("defaults") << "3" << QStringList{"235", "667", "235", "667", "235", "667"} << "0";
  }
  // The queue is installed after the window is shown and before the click. The request count equal
  // to the answer count proves exactly two boxes per vertex.
  void polygonAreas() {
    QFETCH(QString, count);
    QFETCH(QStringList, answers);
    QFETCH(QString, area);
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    SetText(form.Window(), "Text1", count);
    InputBoxQueue inputs(answers);
    Click(form.Window(), "Command1");
    QCOMPARE(Text(form.Window(), "Text2"), area);
    QCOMPARE(inputs.requests.size(), answers.size());
    QVERIFY(f.messages.requests().isEmpty());
  }

  // Every prompt carries the vertex number and axis and the title "shuru". Each default text is
  // 235 for X and 667 for Y. With all three vertices at (235, 667), the scale origin is one below
  // the point and the extent is 2 on each axis.
  void polygonInputBoxes() {
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    QCOMPARE(Named<QLabel>(form.Window(), "Label1")->text(), QString::fromUtf8("输入几个点，依次输入不能相交"));
    QCOMPARE(Text(form.Window(), "Text1"), QString("3"));
    QCOMPARE(Text(form.Window(), "Text2"), QString("0"));
    InputBoxQueue inputs({"235", "667", "235", "667", "235", "667"});
    Click(form.Window(), "Command1");
    QStringList asked;
    for (const auto& r : inputs.requests) asked.append(r.prompt + "|" + r.title + "|" + r.default_text);
    QCOMPARE(asked, (QStringList{
                        QString::fromUtf8("请输入第1个坐标X|shuru|235"), QString::fromUtf8("请输入第1个坐标y|shuru|667"),
                        QString::fromUtf8("请输入第2个坐标X|shuru|235"), QString::fromUtf8("请输入第2个坐标y|shuru|667"),
                        QString::fromUtf8("请输入第3个坐标X|shuru|235"), QString::fromUtf8("请输入第3个坐标y|shuru|667"),
                    }));
    auto* picture = Named<tarnix::PolygonPicture>(form.Window(), "Picture1");
    QCOMPARE(picture->scaleOrigin(), QPointF(234, 666));
    QCOMPARE(picture->scaleExtent(), QPointF(2, 2));
    // The three edges are points at the centre, the numbers overprint there.
    QVERIFY(WhiteNear(picture->image(), QPointF(348.5, 220.5)));
  }

  // The default count of 3 gives the triangle (0,0), (10,0), (10,5), whose area is 10·5/2 = 25.
  // That area and its drawing must survive every refused count below.
  void polygonCountRefused() {
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    QWidget* w = form.Window();
    {
      // The braces destroy this queue after the click, which clears its handler before the empty
      // queue below installs its own.
      InputBoxQueue inputs({"0", "0", "10", "0", "10", "5"});
      Click(w, "Command1");
    }
    auto* picture = Named<tarnix::PolygonPicture>(w, "Picture1");
    const QImage drawn = picture->image();
    const QString area = Text(w, "Text2");
    QCOMPARE(area, QString("25"));
    InputBoxQueue inputs;
    // "2", the empty text and "abc" are refused as too few; "32767" and "1e9" as too many. Each
    // refusal comes before any input box, so the empty queue records none.
    for (const char* count : {"2", "", "abc", "32767", "1e9"}) {
      SetText(w, "Text1", count);
      Click(w, "Command1");
    }
    QCOMPARE(f.messages.prompts(),
             (QStringList{QString::fromUtf8(tarnix::kTooFewVerticesMessage), QString::fromUtf8(tarnix::kTooFewVerticesMessage),
                          QString::fromUtf8(tarnix::kTooFewVerticesMessage), QString::fromUtf8(tarnix::kTooManyVerticesMessage),
                          QString::fromUtf8(tarnix::kTooManyVerticesMessage)}));
    QVERIFY(inputs.requests.isEmpty());
    QCOMPARE(Text(w, "Text2"), area);
    QCOMPARE(picture->image(), drawn);
  }

  void polygonDrawing() {
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    QWidget* w = form.Window();
    SetText(w, "Text1", "4");
    {
      InputBoxQueue inputs({"0", "0", "10", "0", "10", "5", "0", "5"});
      Click(w, "Command1");
    }
    auto* picture = Named<tarnix::PolygonPicture>(w, "Picture1");
    QCOMPARE(picture->foreColor(), QColor(Qt::white));
    const QImage& image = picture->image();
    // Lines at the vertices and along the edges, scaled apart on each axis,
    // Y downward.
    const QPointF v[] = {picture->ToPixel(0, 0), picture->ToPixel(10, 0), picture->ToPixel(10, 5), picture->ToPixel(0, 5)};
    // The vertex with Y = 5 lies below the one with Y = 0, so Y grows downward on the picture.
    QVERIFY(v[2].y() > v[1].y());
    QVERIFY(qAbs(v[0].x() - 697.0 * 24 / 238) < 0.01);
    QVERIFY(qAbs(v[0].y() - 441.0 * 43 / 276) < 0.01);
    for (int i = 0; i < 4; ++i) {
      QVERIFY(WhiteNear(image, v[i]));
      QVERIFY(WhiteNear(image, (v[i] + v[(i + 1) % 4]) / 2));
    }
    // The diagonal of the rectangle is not an edge, so its midpoint stays dark.
    QVERIFY(!WhiteNear(image, (v[0] + v[2]) / 2));
    // Each number stands down and to the right of its vertex; the leading
    // blank keeps it clear of the vertex.
    const QFontMetrics metrics(picture->font());
    for (int i = 0; i < 4; ++i) {
      const QPoint at(qFloor(v[i].x()), qFloor(v[i].y()));  // the pixel that holds the vertex
      const int blank = metrics.horizontalAdvance(' ');
      // Some pixel within one digit's width, one blank right of and one pixel below the vertex
      // pixel, must be lit.
      QVERIFY2(LitPixels(image, QRect(at.x() + blank, at.y() + 1, metrics.horizontalAdvance("0"), metrics.height() - 1)) > 0,
               qPrintable(QString::number(i + 1)));
      // The gap from two pixels right of and below the vertex up to the blank's width must stay
      // dark.
      QCOMPARE(LitPixels(image, QRect(at.x() + 2, at.y() + 2, blank - 2, metrics.height() - 3)), 0);
    }
    // Numbers and lines alike are whole pixels of the fore colour.
    QCOMPARE(GreyPixels(image), 0);
    QCOMPARE(Text(w, "Text2"), QString("50"));

    // A second polygon is drawn over the first under its own scale.
    const QImage first = image.copy();
    {
      InputBoxQueue inputs({"100", "100", "300", "100", "300", "300", "100", "300"});
      Click(w, "Command1");
    }
    // The second square spans 100 to 300 on both axes, so both coordinates of the new origin are
    // the same value.
    QCOMPARE(picture->scaleOrigin(), QPointF(200 - 200 / 1.9 - 1, 200 - 200 / 1.9 - 1));
    for (int i = 0; i < 4; ++i) QVERIFY(WhiteNear(picture->image(), v[i]));
    // More lit pixels than after the first polygon shows the first drawing was kept under the
    // second.
    QVERIFY(LitPixels(picture->image(), picture->image().rect()) > LitPixels(first, first.rect()));

    // It outlives hiding and showing.
    const QImage both = picture->image().copy();
    TriggerMenu(*f.form, "mj2");
    QVERIFY(!w->isVisible());
    TriggerMenu(*f.form, "mj2");
    QVERIFY(w->isVisible());
    QCOMPARE(picture->image(), both);
    // The widget's grab matches the kept image, so the picture paints that image unchanged.
    QCOMPARE(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), both);

    // "清除图像" empties it; the scale stays.
    Click(w, "Command2");
    QCOMPARE(LitPixels(picture->image(), picture->image().rect()), 0);
    QCOMPARE(picture->currentPosition(), QPointF(0, 0));
    QCOMPARE(picture->scaleOrigin(), QPointF(200 - 200 / 1.9 - 1, 200 - 200 / 1.9 - 1));
    QCOMPARE(Text(w, "Text2"), QString("40000"));
  }

  void polygonCancelledVertex() {
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    QWidget* w = form.Window();
    SetText(w, "Text1", "4");
    // Eight requests show that the boxes for the vertices after the cancelled one are still asked.
    InputBoxQueue inputs({"0", "0", "10", "0", "", "5", "0", "5"});  // third X cancelled
    Click(w, "Command1");
    QCOMPARE(inputs.requests.size(), 8);
    // The area of the edges that happened to read is no area.
    QCOMPARE(Text(w, "Text2"), QString());
    QCOMPARE(f.messages.prompts(), QStringList{QString::fromUtf8("第3个点的坐标不是数字，无法计算面积")});
    // Only the edges 1-2 and 4-1 are drawn, under the full rectangle's scale.
    auto* picture = Named<tarnix::PolygonPicture>(w, "Picture1");
    const QImage& image = picture->image();
    // Only the edges that do not touch vertex 3 are drawn.
    QVERIFY(WhiteNear(image, (picture->ToPixel(0, 0) + picture->ToPixel(10, 0)) / 2));
    QVERIFY(WhiteNear(image, (picture->ToPixel(0, 5) + picture->ToPixel(0, 0)) / 2));
    QVERIFY(!WhiteNear(image, (picture->ToPixel(10, 0) + picture->ToPixel(10, 5)) / 2));
    QVERIFY(!WhiteNear(image, (picture->ToPixel(10, 5) + picture->ToPixel(0, 5)) / 2));
    // The numbers 3 and 4 stand at the box's left edge, one and two lines
    // below the number 2.
    const QFontMetrics metrics(picture->font());
    const QPoint two = picture->ToPixel(10, 0).toPoint();
    for (int line = 1; line <= 2; ++line) {
      // Each of the two rows below the number 2 must have a lit pixel within the width of " 0"
      // from x 0.
      QVERIFY(LitPixels(image, QRect(0, two.y() + line * metrics.height(), metrics.horizontalAdvance(" 0"),
                                      metrics.height())) > 0);
    }
  }

  void polygonDrawingGoesWithTheClosedWindow() {
    MainWindowFixture f;
    tarnix::Form11& form = ShowForm11(f);
    SetText(form.Window(), "Text1", "3");
    {
      InputBoxQueue inputs({"0", "0", "10", "0", "10", "5"});
      Click(form.Window(), "Command1");
    }
    // close must report success. Posting DeferredDelete runs any pending deleteLater calls, so
    // widgets of the closed window are destroyed before the window is shown again.
    QVERIFY(form.Window()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShowForm11(f);
    auto* picture = Named<tarnix::PolygonPicture>(form.Window(), "Picture1");
    // The shown window starts with an empty picture and the design area "0", so nothing drawn
    // before the close carries over.
    QCOMPARE(LitPixels(picture->image(), picture->image().rect()), 0);
    QCOMPARE(Text(form.Window(), "Text2"), QString("0"));
  }
};

// SurveyToolsTest is declared in this .cpp, so its moc output is included right after, in this
// translation unit.
TARNIX_GUI_TEST_MAIN(SurveyToolsTest)
#include "tst_survey_tools.moc"
