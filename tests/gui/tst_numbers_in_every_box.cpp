// Numbers typed into every input box of the route panels, the coordinate,
// angle, tunnel-ring and polygon-area windows, each button that reads the box
// then clicked:
// - beyond the double range: the program goes on, no box or label shows
//   "inf" or "nan", and every message is one that window shows for a bad
//   number or a refused input;
// - in the full-width forms a Chinese input method types ("２７７４５６",
//   "－１．５", lists with "，"), and so between full-width blanks "　": every
//   box, label and message comes out as for the same number typed in ASCII.
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "alignment/straight_line.h"
#include "alignment/transition_listing.h"
#include "alignment/transition_point.h"
#include "alignment/vertical_curve.h"
#include "core/counting_loop.h"
#include "core/numbers.h"
#include "core/ui/text_box.h"
#include "gui_test_main.h"
#include "gui_test_support.h"
#include "tools/angle_units.h"
#include "tools/form11.h"
#include "tools/polygon_area.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

// Beyond the double range both ways, and a whole number of 401 digits.
const QStringList kHugeNumbers = {"1e999", "-1e999", "1" + QString(400, u'0')};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QStringList NumberErrorMessages() {
  return {Utf8(OverflowError().what()), Utf8(ArithmeticError().what())};
}

// Besides the number errors: the panels' refusals, and the empty end
// elevation of a vertical-curve listing that failed, read by the elevation
// click after it.
QStringList RoutePanelMessages() {
  return NumberErrorMessages() + QStringList{Utf8(ConversionError("").what())} +
         QStringList{Utf8(kStraightChainageOutOfRangeMessage), Utf8(kIncompleteDataMessage),
                     Utf8(kChooseTurnMessage),  Utf8(kTransitionRangeMessage),
                     Utf8(kContinueMessage),    Utf8(kVerticalChainageOutOfRangeMessage),
                     Utf8(kLoopRefusedMessage), Utf8(kSpacingTooLargeMessage)};
}

QStringList AngleWindowMessages() {
  QStringList messages = NumberErrorMessages();
  for (auto conversion : {AngleUnitConversion::DegreesToRadians, AngleUnitConversion::RadiansToDegrees,
                          AngleUnitConversion::GonToDegrees, AngleUnitConversion::DegreesToGon}) {
    messages.append(Utf8(AngleUnitPrompt(conversion)));
  }
  return messages;
}

// Answers every input box with the next queued text.
class InputBoxQueue {
 public:
  explicit InputBoxQueue(QStringList answers) : answers_(std::move(answers)) {
    SetInputBoxHandler([this](const InputRequest&) { return answers_.isEmpty() ? QString() : answers_.takeFirst(); });
  }
  ~InputBoxQueue() { SetInputBoxHandler({}); }

 private:
  QStringList answers_;
};

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name) return w;
  }
  return nullptr;
}

// Opens the window that a row names by its menu item: the main window for
// the route panels, the polygon window made visible, or a secondary window.
QWidget* Open(MainWindowFixture& f, const QString& menu, const QString& window) {
  TriggerMenu(*f.form, menu);
  if (window == "Form1") return f.form.get();
  if (window == "Form11" && !f.form->form11()->Window()->isVisible()) TriggerMenu(*f.form, menu);
  return TopLevel(window);
}

// A step: "Name=text" types the text into that box, "answers=a;b;..."
// queues the answers of the input boxes to come; otherwise the step chooses
// the option button or clicks the button of that name.
void Run(QWidget* window, const QString& step, std::unique_ptr<InputBoxQueue>& inputs) {
  const qsizetype eq = step.indexOf(u'=');
  if (step.startsWith("answers=")) {
    inputs.reset();  // one handler at a time
    inputs = std::make_unique<InputBoxQueue>(step.mid(eq + 1).split(u';'));
  } else if (eq >= 0) {
    Named<TextBox>(window, step.left(eq))->setText(step.mid(eq + 1));
  } else if (auto* option = window->findChild<QRadioButton*>(step)) {
    option->setChecked(true);
  } else {
    Named<QAbstractButton>(window, step)->click();
  }
}

// `text` with every digit, sign, point and exponent letter in its
// full-width form, and every comma too, as typed in full-width mode.
QString FullWidth(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c.isDigit() || QStringLiteral("+-.Ee,").contains(c)) c = QChar(c.unicode() + 0xFEE0);
  }
  return out;
}

// `text` with a full-width blank, as the space bar types it in full-width
// mode, before and after each number: around the text, each answer and each
// field of a list.
QString WithFullWidthBlanks(QString text) {
  const QString blank(QChar(0x3000));
  for (const QString& separator : {QString(QChar(0xFF0C)), QStringLiteral(";"), QStringLiteral("\r\n")}) {
    text.replace(separator, blank + separator + blank);
  }
  text = blank + text + blank;
  if (text.endsWith("\r\n" + blank + blank)) text.chop(2);  // no blank line after the list
  return text;
}

// What a window shows after a row's steps: every box and label by name, and
// the messages. A box that still holds what was typed into it, in whatever
// form, is shown with its ASCII form (`as_typed`: box name to the text typed
// and its ASCII form), so that a box the program writes into is compared too.
QStringList Shown(QWidget* window, const MessageBoxRecorder& messages,
                  const QHash<QString, std::pair<QString, QString>>& as_typed) {
  QStringList shown;
  for (auto* box : window->findChildren<TextBox*>()) {
    QString text = box->text();
    if (const auto typed = as_typed.find(box->objectName()); typed != as_typed.end() && typed->first == text) {
      text = typed->second;
    }
    shown.append(box->objectName() + ": " + text);
  }
  for (auto* label : window->findChildren<QLabel*>()) {
    shown.append(label->objectName() + ": " + label->text());
  }
  return shown + messages.prompts();
}

// Every text the window shows in a box or label that spells out a
// non-finite number.
QStringList NonFiniteTexts(QWidget* window) {
  static const QRegularExpression kNonFinite("inf|nan", QRegularExpression::CaseInsensitiveOption);
  QStringList found;
  for (auto* box : window->findChildren<TextBox*>()) {
    if (box->text().contains(kNonFinite)) found.append(box->objectName() + ": " + box->text());
  }
  for (auto* label : window->findChildren<QLabel*>()) {
    if (label->text().contains(kNonFinite)) found.append(label->objectName() + ": " + label->text());
  }
  return found;
}

}  // namespace

class NumbersInEveryBoxTest : public QObject {
  Q_OBJECT

  // One row for every input box: the steps that type "%1" into it and click
  // the buttons that read it. A box typed "%1" alone takes its own start
  // text where a row needs an ordinary number; the ring lists and the
  // polygon's answers give theirs in the column "ordinary".
  static void EveryInputBox() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");    // see Run; %1 stands for the huge number
    QTest::addColumn<QStringList>("allowed");  // the messages the window may show
    QTest::addColumn<QString>("ordinary");     // an ordinary number for %1 in a list or answer
    auto typed_before = [](const char* box, const QStringList& steps) {
      return QStringList{QString::fromLatin1(box) + "=%1"} + steps;
    };

    const QStringList straight = {"Command16", "Command16", "Command17"};
    for (const char* box : {"Text9", "Text12", "Text45", "Text10", "Text11", "Text46", "Text47"}) {
      QTest::addRow("straight line %s", box) << "zxjs" << "Form1" << typed_before(box, straight)
                                             << RoutePanelMessages() << QString();
    }
    const QStringList transition = {"Option2",  "Command8", "Command8", "Command4", "Command4",
                                    "Option1",  "Command8", "Command8", "Command4", "Command4"};
    for (const char* box : {"Text16", "Text15", "Text32", "Text13", "Text14", "Text17", "Text18", "Text19",
                            "Text34", "Text30", "Text35", "Text22", "Text21"}) {
      QTest::addRow("transition curve %s", box) << "pqx" << "Form1" << typed_before(box, transition)
                                                << RoutePanelMessages() << QString();
    }
    // The results table read by the point computations, typed over after a
    // listing from sound inputs.
    for (const char* box : {"Text1", "Text2", "Text7", "Text4", "Text5", "Text6", "Text20", "Text23", "Text28"}) {
      for (const char* turn : {"Option1", "Option2"}) {
        for (const char* chainage : {"7070", "7150", "7240"}) {
          QTest::addRow("transition table %s, %s, %s", box, turn, chainage)
              << "pqx" << "Form1"
              << QStringList{turn, "Command8", "Command8", QString::fromLatin1(box) + "=%1",
                             QString("Text22=") + chainage, "Command4", "Command4"}
              << RoutePanelMessages() << QString();
        }
      }
    }
    // The listing first, then the elevation at a chainage, as the panel's
    // instructions ask.
    const QStringList vertical = {"Option4", "Command13", "Command3", "Command3", "Command1", "Command1",
                                  "Option3", "Command3",  "Command3", "Command1", "Command1"};
    for (const char* box : {"Text3", "Text25", "Text26", "Text27", "Text37", "Text38", "Text31"}) {
      QTest::addRow("vertical curve %s", box) << "sqxjs" << "Form1" << typed_before(box, vertical)
                                              << RoutePanelMessages() << QString();
    }

    for (const char* box : {"Text7", "Text10", "Text11", "Text12"}) {
      QTest::addRow("inverse %s", box) << "zbzfs" << "Form3" << typed_before(box, {"Command3"})
                                       << NumberErrorMessages() << QString();
    }
    for (const char* box : {"Text15", "Text17", "Text1", "Text2", "Text3", "Text19"}) {
      QTest::addRow("forward %s", box) << "zbzfs" << "Form3" << typed_before(box, {"Command2", "Command4"})
                                       << NumberErrorMessages() << QString();
    }

    for (const char* box : {"Text1", "Text2", "Text3"}) {
      QTest::addRow("angle join %s", box) << "jdzh" << "Form4" << typed_before(box, {"Command1"})
                                          << AngleWindowMessages() << QString();
    }
    QTest::addRow("angle split Text5") << "jdzh" << "Form4" << typed_before("Text5", {"Command2"})
                                       << AngleWindowMessages() << QString();
    QTest::addRow("angle units Text7") << "jdzh" << "Form4"
                                       << typed_before("Text7", {"Command3", "Command4", "Command5", "Command6"})
                                       << AngleWindowMessages() << QString();

    // The tunnel-ring window shows no message at all. Each ring's line of
    // the measured list, or a design line after four sound ones, holds the
    // huge number in one field.
    const QStringList rings = {"Command2", "Command5", "Command8", "Command9"};
    for (const char* line : {"1,%1,0.5,11.2", "1,1.2,%1,11.2", "1,1.2,0.5,%1"}) {
      const QString measured = QString(line) + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n";
      QTest::addRow("rings Text2 %s", line) << "gpjs" << "Form5" << (QStringList{"Text2=" + measured} + rings)
                                            << QStringList{} << "1.2";
    }
    const QString design = "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,11\r\n103,3,0,11.5\r\n";
    for (const char* line : {"%1,0,0,10", "104,%1,0,10", "104,0,%1,10", "104,0,0,%1"}) {
      QTest::addRow("rings Text1 %s", line)
          << "gpjs" << "Form5"
          << (QStringList{"Text1=" + design + line + "\r\n", "Text2=1,1.2,0.5,11.2\r\n2,4,0,11\r\n"} + rings)
          << QStringList{} << "2.5";
    }

    QTest::addRow("polygon count") << "mj2" << "Form11" << typed_before("Text1", {"Command1"})
                                   << QStringList{Utf8(kTooFewVerticesMessage), Utf8(kTooManyVerticesMessage)} << "4";
    // A vertex too large to read: no area, the vertex named as too large.
    QTest::addRow("polygon first X") << "mj2" << "Form11"
                                     << QStringList{"Text1=4", "answers=%1;0;10;0;10;5;0;5", "Command1"}
                                     << QStringList{Utf8("第1个点的坐标太大，无法计算面积")} << "2";
    QTest::addRow("polygon third Y") << "mj2" << "Form11"
                                     << QStringList{"Text1=4", "answers=0;0;10;0;10;%1;0;5", "Command1"}
                                     << QStringList{Utf8("第3个点的坐标太大，无法计算面积")} << "2";
  }


 private slots:
  void hugeNumberInEveryBox_data() { EveryInputBox(); }
  void hugeNumberInEveryBox() {
    QFETCH(QString, menu);
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, allowed);
    for (const QString& huge : kHugeNumbers) {
      MainWindowFixture f;
      QWidget* w = Open(f, menu, window);
      QVERIFY2(w, qPrintable(window));
      std::unique_ptr<InputBoxQueue> inputs;
      for (const QString& step : steps) Run(w, QString(step).replace("%1", huge), inputs);

      const QString where = huge.left(12) + ": ";
      const QStringList non_finite = NonFiniteTexts(w);
      QVERIFY2(non_finite.isEmpty(), qPrintable(where + non_finite.join(" | ")));
      for (const QString& prompt : f.messages.prompts()) {
        QVERIFY2(allowed.contains(prompt), qPrintable(where + prompt));
      }
      if (window == "Form11" && steps.first() == "Text1=4") {
        QCOMPARE(f.messages.prompts(), allowed);
        QCOMPARE(Named<TextBox>(w, "Text2")->text(), QString());
      }
    }
  }

  void fullWidthNumberInEveryBox_data() { EveryInputBox(); }
  void fullWidthNumberInEveryBox() {
    QFETCH(QString, menu);
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, ordinary);
    // The row run three times, the number typed in ASCII, then in full-width
    // forms (a list or the answers wholly so, commas included), then so
    // between full-width blanks.
    enum Typed { kAscii, kFullWidth, kFullWidthBetweenBlanks };
    QStringList shown[3];
    QString number;
    for (const Typed typed : {kAscii, kFullWidth, kFullWidthBetweenBlanks}) {
      MainWindowFixture f;
      QWidget* w = Open(f, menu, window);
      QVERIFY2(w, qPrintable(window));
      // Input boxes left unanswered are cancelled.
      auto inputs = std::make_unique<InputBoxQueue>(QStringList{});
      // Each box typed into: the text typed, and the same in ASCII.
      QHash<QString, std::pair<QString, QString>> as_typed;
      QString ascii;
      for (QString step : steps) {
        const qsizetype eq = step.indexOf(u'=');
        if (step.contains("%1")) {
          if (number.isEmpty()) {
            // A box's start text unless the row names a number, or one
            // that reads as 0 however it is typed.
            number = ordinary;
            if (number.isEmpty()) number = Named<TextBox>(w, step.left(eq))->text();
            if (LenientParse(number.toStdString()) == 0) number = "1.5";
          }
          step.replace("%1", number);
          ascii = step.mid(eq + 1);
          if (typed == kFullWidth) step = step.left(eq + 1) + FullWidth(ascii);
          if (typed == kFullWidthBetweenBlanks) step = step.left(eq + 1) + WithFullWidthBlanks(FullWidth(ascii));
        } else {
          ascii = step.mid(eq + 1);
        }
        if (eq >= 0 && !step.startsWith("answers=")) as_typed[step.left(eq)] = {step.mid(eq + 1), ascii};
        Run(w, step, inputs);
      }
      shown[typed] = Shown(w, f.messages, as_typed);
    }
    QCOMPARE(shown[kFullWidth], shown[kAscii]);
    QCOMPARE(shown[kFullWidthBetweenBlanks], shown[kAscii]);
  }
};

TARNIX_GUI_TEST_MAIN(NumbersInEveryBoxTest)
#include "tst_numbers_in_every_box.moc"
