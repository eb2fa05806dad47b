// The main window's shell: start state, banner, menus, panel switching,
// single-instance windows, the calculator item and the shut-down question.
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "gui_test_main.h"
#include "core/ui/multi_line_editor.h"
#include "core/ui/secondary_window.h"
#include "gui_test_support.h"
#include "alignment/transition_point.h"
#include "core/ui/text_box.h"
#include "main_window/banner.h"
#include "main_window/pictures.h"
#include "tools/form11.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

// The route-panel controls whose visibility the menu commands switch.
const QStringList kSwitched = {"Frame1", "Frame2", "Frame3", "Frame4", "Text8", "Label3"};

const QString kTransitionHeader = QString::fromUtf8("里程      X        Y     计算结果");
const QString kVerticalHeader = QString::fromUtf8("里程    竖曲线高程");
const QString kStraightHeader = QString::fromUtf8("里程      X        Y");

// What is shown: the switched controls that are showing, and "Form11" when
// the polygon-area window is visible.
QStringList ShownSet(Form1& form) {
  QStringList shown;
  for (const QString& name : kSwitched) {
    if (Showing(Named(&form, name))) shown.append(name);
  }
  if (form.form11() && form.form11()->IsLoaded() && form.form11()->Window()->isVisible()) {
    shown.append("Form11");
  }
  return shown;
}

// The visible secondary windows with the given caption.
QList<QWidget*> OpenWindows(const QString& caption) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<FormWindow*>(w) && w->isVisible() && w->windowTitle() == caption) found.append(w);
  }
  return found;
}

QStringList LoadedCaptions() {
  QStringList captions;
  for (QWidget* w : LoadedWindows()) captions.append(w->windowTitle());
  return captions;
}

// Lets closed windows go (their deletion is deferred to the event loop).
void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The runs of ink in a grabbed control, as spans of columns in its parent's
// coordinates: columns that differ from the control's background, joined
// across gaps narrower than `gap` pixels (a word's own letter spacing).
QList<QPair<int, int>> InkSpans(QWidget* control, int gap) {
  const QImage image = control->grab().toImage();
  const QColor ground = image.pixelColor(0, 0);
  const auto inked = [&](int x) {
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.lightness() - ground.lightness()) > 60) return true;
    }
    return false;
  };
  QList<QPair<int, int>> spans;
  int last_ink = -gap - 1;
  for (int x = 0; x < image.width(); ++x) {
    if (!inked(x)) continue;
    if (x - last_ink > gap || spans.isEmpty()) {
      spans.append({x, x});
    } else {
      spans.last().second = x;
    }
    last_ink = x;
  }
  for (auto& span : spans) {
    span.first += control->x();
    span.second += control->x();
  }
  return spans;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    SetProgramLauncher({});
    SetClock({});
    SettleClosedWindows();
    QVERIFY2(LoadedWindows().isEmpty(), qPrintable(LoadedCaptions().join(",")));
  }

  // ---- Start state -----------------------------------------------------------

  void startsWithOnlyPicturesBannerAndMenus() {
    MainWindowFixture f;
    QCOMPARE(f.form->windowTitle(), QString::fromUtf8("Tarnix QT 2012 10 01"));
    QCOMPARE(f.form->centralWidget()->size(), QSize(1039, 623));
    QCOMPARE(ShownSet(*f.form), QStringList());
    QVERIFY(f.form->form11() == nullptr);
    QCOMPARE(f.ui().Text8->text(), QString());
    QVERIFY(f.ui().Text8->multiLine());
    QCOMPARE(f.ui().Text8->backColor(), QColor(192, 255, 255));
    QVERIFY(Showing(f.ui().Picture5));
    QVERIFY(Showing(f.ui().Picture6));
    QVERIFY(Showing(f.ui().Label54));
    QCOMPARE(f.ui().Label54->text(), QString());  // first text with Timer2's first tick
    QCOMPARE(f.ui().Label3->parentWidget(), f.ui().Picture5);
    QCOMPARE(LoadedWindows(), QList<QWidget*>{f.form.get()});
    // Subroutine buttons and sketches are never shown at start; options unset.
    for (const char* name : {"Command2", "Command6", "Command5", "Command7", "Command9", "Command10",
                             "Command11", "Command12", "Command14"}) {
      QVERIFY2(Named(f.form.get(), name)->isHidden(), name);
    }
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
      QVERIFY2(Named(f.form.get(), name)->isHidden(), name);
    }
    for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
      QVERIFY2(!Named<QRadioButton>(f.form.get(), name)->isChecked(), name);
    }
  }

  // The background paper is drawn as one strip copied across, and the
  // window's first paint shows pictures drawn on worker threads while it
  // was built: both must give the very pixels of the plain drawing.
  void paperStripsGiveTheWholeSheet() {
    for (const QSize size : {QSize(1039, 623), QSize(2078, 1246), QSize(161, 40), QSize(79, 17)}) {
      QImage whole(size, QImage::Format_ARGB32_Premultiplied);
      {
        QPainter p(&whole);
        DrawPaperSheet(p, size);
      }
      QVERIFY2(DrawPicture(0, size) == whole, qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
    }
  }

  void firstPaintShowsThePicturesAsDrawn_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("as built") << QSize();
    // The paper is started for the size the window is built at; after the
    // resize the first paint must show it drawn for the new size.
    QTest::newRow("resized before shown") << QSize(1300, 820);
  }
  void firstPaintShowsThePicturesAsDrawn() {
    QFETCH(QSize, size);
    MainWindowFixture f(size);
    if (size.isValid()) QCOMPARE(f.form->size(), size);
    Named<QTimer>(f.ui().Picture5, "Timer1")->stop();
    QWidget* form = f.form.get();
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto drawn = [](int picture, QSize size) {
      return DrawPicture(picture, size).convertToFormat(QImage::Format_RGB32);
    };
    const QRect client(f.ui().centralwidget->mapTo(form, QPoint(0, 0)), f.ui().centralwidget->size());
    // Picture5 as far as the client area shows it, the empty banner over it.
    QWidget* sketch = f.ui().Picture5;
    const QRect inner = sketch->contentsRect().translated(sketch->mapTo(form, QPoint(0, 0)));
    const QRect visible = inner & client;
    QVERIFY(visible.width() > 900 && visible.height() > 500);
    QCOMPARE(shown.copy(visible),
             drawn(5, inner.size()).copy(visible.translated(-inner.topLeft())));
    // The paper left of Picture5.
    const QRect paper(client.topLeft(), QSize(sketch->x(), client.height()));
    QCOMPARE(shown.copy(paper), drawn(0, client.size()).copy(paper.translated(-client.topLeft())));
  }

  void stackingPutsPanelsBeforePictures() {
    MainWindowFixture f;
    // children() runs back to front.
    QStringList order;
    for (QObject* child : f.form->centralWidget()->children()) {
      const QString name = child->objectName();
      if (QStringList{"Frame1", "Frame2", "Frame3", "Frame4", "Text8", "Picture5", "Picture6"}.contains(name)) {
        order.prepend(name);
      }
    }
    QCOMPARE(order, (QStringList{"Frame2", "Text8", "Frame4", "Frame1", "Frame3", "Picture5", "Picture6"}));
  }

  // Frame4 covers the whole area of Frame1 and Frame3 while it shows: the
  // user sees the vertical-curve panel only, whatever lies behind it.
  void frame4CoversTheFramesBehindIt() {
    MainWindowFixture f;
    Named<QTimer>(f.ui().Picture5, "Timer1")->stop();
    TriggerMenu(*f.form, "pqx");
    TriggerMenu(*f.form, "sqxjs");
    QVERIFY(Showing(f.ui().Frame1));
    const QRect area = f.ui().Frame4->geometry();
    const QImage with_frame1 = f.form->centralWidget()->grab(area).toImage();
    f.ui().Frame1->hide();
    f.ui().Frame3->hide();
    const QImage alone = f.form->centralWidget()->grab(area).toImage();
    QCOMPARE(with_frame1, alone);
  }

  // Every box shows its laid-out colour (light red inputs and light blue
  // results in Frame4, light green and yellow in the transition panel, ...),
  // also once its panel has been shown.
  void boxesShowTheirColours() {
    MainWindowFixture f;
    for (const char* menu : {"pqx", "sqxjs", "zxjs"}) TriggerMenu(*f.form, menu);
    QCOMPARE(f.ui().Text3->backColor(), QColor(255, 192, 192));
    QCOMPARE(f.ui().Text39->backColor(), QColor(192, 192, 255));
    int boxes = 0;
    for (auto* box : f.form->findChildren<TextBox*>()) {
      if (!box->backColor().isValid()) continue;
      ++boxes;
      QVERIFY2(box->editor()->palette().color(QPalette::Base) == box->backColor(),
               qPrintable(box->objectName()));
      // A point right of the text (in a multi-line box, inside its viewport,
      // clear of the scroll bars).
      auto* area = qobject_cast<QAbstractScrollArea*>(box->editor());
      const QImage image = (area ? area->viewport() : static_cast<QWidget*>(box))->grab().toImage();
      QVERIFY2(image.pixelColor(image.width() - 4, image.height() / 2) == box->backColor(),
               qPrintable(box->objectName()));
    }
    QCOMPARE(boxes, 48);
  }

  void textColoursOfTheVerticalCurvePanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    const QColor red(255, 0, 0), blue(0, 0, 255), dark_blue(0, 0, 192), black(0, 0, 0);
    QTest::newRow("Frame4 caption") << "Frame4" << red;
    QTest::newRow("Label48") << "Label48" << red;
    QTest::newRow("Option3") << "Option3" << red;
    QTest::newRow("Option4") << "Option4" << red;
    QTest::newRow("Label46") << "Label46" << red;
    for (const char* name : {"Label47", "Label39", "Label40", "Label33", "Label42", "Label44"}) {
      QTest::newRow(name) << name << blue;
    }
    for (const char* name : {"Label41", "Label34", "Label43"}) QTest::newRow(name) << name << dark_blue;
    for (const char* name : {"Label45", "Label8", "Label9", "Label31", "Label32", "Label49",
                             "Label35", "Label36", "Label37", "Label38"}) {
      QTest::newRow(name) << name << black;
    }
  }
  void textColoursOfTheVerticalCurvePanel() {
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    MainWindowFixture f;
    TriggerMenu(*f.form, "sqxjs");
    QWidget* control = Named(f.form.get(), name);
    QVERIFY(control);
    control->ensurePolished();
    QCOMPARE(control->palette().color(QPalette::WindowText), colour);
  }

  void captionsKeepTheirBlankRuns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label11") << "Label11" << QString::fromUtf8("   起点坐标X            起点坐标Y    ");
    QTest::newRow("Label53") << "Label53" << QString::fromUtf8("  任意里程             X            Y");
    QTest::newRow("Label13") << "Label13" << QString::fromUtf8("   ZH坐标X             ZH坐标Y");
    QTest::newRow("Command16") << "Command16" << QString::fromUtf8("全线计算  点击后计算未完成尽量不要再点鼠标");
    QTest::newRow("Label3 design") << "Label3" << QString::fromUtf8("  里程      X        Y     计算结果");
    QTest::newRow("Label45") << "Label45"
        << QString::fromUtf8("变坡点里程-切线长=起点里程    变坡点里程+切线长=终点里程    i1负为下坡，正为上坡，i2同理  单位米")
               + QString(23, ' ') + QString::fromUtf8("坡度要输入小数，要加正负号");
    QTest::newRow("Label49") << "Label49"
        << QString::fromUtf8("几米算一个，数字越小，计算越慢，点击全线计算后，计算未完成前，不要点击鼠标，不然程序卡死   只有先点击全线计算后才能进行任意点计算");
    QTest::newRow("Text16") << "Text16" << "7058.142";
    QTest::newRow("Text3") << "Text3" << "-0.01114";
    QTest::newRow("Text28") << "Text28" << "0";
    QTest::newRow("Text48") << "Text48" << "";
  }
  void captionsKeepTheirBlankRuns() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    MainWindowFixture f;
    QObject* control = Named<QObject>(f.form.get(), name);
    QVERIFY(control);
    QCOMPARE(control->property("text").toString(), text);
  }

  // Places and sizes of the layout, in twips (15 to a pixel). Controls of
  // Picture5 are placed in its client area, inside its border; a zero Left
  // and Top mean only the size is laid down.
  void layoutPlacesInTwips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("sizeOnly");
    const auto row = [](const char* name, QRect twips, bool size_only = false) {
      QTest::newRow(name) << QString(name) << twips << size_only;
    };
    row("Frame3", {1080, 960, 4815, 7455});
    row("Frame1", {5880, 960, 4095, 7455});
    row("Frame2", {4920, 960, 5055, 4815});
    row("Frame4", {960, 960, 9015, 8535});
    row("Text8", {9960, 960, 4695, 7575});
    row("Command2", {0, 3840, 975, 495});
    row("Command6", {0, 4440, 975, 495});
    row("Picture5", {960, 0, 15375, 10695});
    row("Picture6", {13320, 0, 6975, 10695});
    row("Label54", {1440, 120, 20610, 495});
    row("Label3", {9360, 720, 4095, 255});
    row("Label46", {2640, 1920, 3375, 495});
    row("Label27", {0, 0, 3615, 2775}, true);
    row("Label45", {0, 0, 2655, 1455}, true);
    row("Label49", {0, 0, 2175, 1095}, true);
  }
  void layoutPlacesInTwips() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(bool, sizeOnly);
    MainWindowFixture f;
    Named<QTimer>(f.ui().Picture5, "Timer1")->stop();
    QWidget* control = Named(f.form.get(), name);
    QVERIFY(control);
    QRect place = control->geometry();
    if (control->parentWidget() == f.ui().Picture5) {
      place.translate(-f.ui().Picture5->contentsRect().topLeft());
    }
    const QRect expected(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(place.size(), expected.size());
    if (!sizeOnly) QCOMPARE(place.topLeft(), expected.topLeft());
    // An instruction label shows its whole text within its laid-out size.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap()) {
      QVERIFY2(label->heightForWidth(place.width()) <= place.height(),
               qPrintable(QString::number(label->heightForWidth(place.width()))));
    }
  }

  void menuBarHasEveryMenuInOrder() {
    MainWindowFixture f;
    QStringList bar;
    for (QAction* action : f.form->menuBar()->actions()) {
      const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
      bar.append(name + "=" + action->text());
    }
    QCOMPARE(bar, QString::fromUtf8("qvrn=Tarnix|gpjs=管片计算|szjs=水准计算|zbzfs=坐标正反算|kw=看我|"
                                    "jhtx=几何图形计算|jdzh=角度转换|jsq=计算器|游戏=游戏|mj=面积计算")
                      .split('|'));
    const auto items = [&](const char* menu) {
      QStringList list;
      for (QAction* a : Named<QMenu>(f.form.get(), menu)->actions()) list.append(a->objectName() + "=" + a->text());
      return list.join('|');
    };
    QCOMPARE(items("qvrn"), QString::fromUtf8("pqx=平曲线|sqxjs=竖曲线|zxjs=直线计算"));
    QCOMPARE(items("游戏"), QString::fromUtf8("sjb=石头剪刀布|dz=弹珠"));
    QCOMPARE(items("mj"), QString::fromUtf8("mj2=面积2"));
  }

  // ---- Banner ----------------------------------------------------------------

  void loadSetsTheBannerTimers() {
    MainWindowFixture f;
    auto* timer1 = Named<QTimer>(f.ui().Picture5, "Timer1");
    auto* timer2 = Named<QTimer>(f.ui().Picture5, "Timer2");
    QVERIFY(timer1 && timer2);
    QCOMPARE(timer1->interval(), 80);
    QCOMPARE(timer2->interval(), 1000);
    QVERIFY(timer1->isActive());
    QVERIFY(timer2->isActive());
  }

  void scrollStep_data() {
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("expected");
    QTest::newRow("layout position moves left") << 1440.0f << 1340.0f;
    QTest::newRow("right end exactly at the edge: no wrap yet") << -20610.0f << -20710.0f;
    QTest::newRow("right end past the edge: wraps, then moves") << -20660.0f << 15215.0f;
    QTest::newRow("half a twip past: wraps") << -20610.5f << 15215.0f;
  }
  void scrollStep() {
    QFETCH(float, left);
    QFETCH(float, expected);
    QCOMPARE(BannerScrollStep(left, 20610.0f, 15315.0f), expected);
  }

  void bannerWrapsOnThe222ndTick() {
    MainWindowFixture f;
    Named<QTimer>(f.ui().Picture5, "Timer1")->stop();
    Named<QTimer>(f.ui().Picture5, "Timer2")->stop();
    // Picture5 is 15375 twips wide with a 2-pixel border: 15315 twips inside.
    QCOMPARE(f.ui().Picture5->contentsRect().width() * 15, 15315);
    const int inner_left = f.ui().Picture5->contentsRect().left();
    QCOMPARE(f.ui().Label54->x(), inner_left + 96);  // Left 1440 twips
    for (int tick = 1; tick <= 221; ++tick) f.form->Timer1_Timer();
    QCOMPARE(f.ui().Label54->x(), inner_left - 1377);  // Left -20660: right end 50 twips past the edge
    f.form->Timer1_Timer();
    QCOMPARE(f.ui().Label54->x(), inner_left + 1014);  // Left 15315 - 100
    QCOMPARE(f.ui().Label54->width(), 1374);           // fixed size, 20610 twips
  }

  // The banner is cut off at Picture5's client area: while it scrolls out
  // on the left, and when it comes in again on the right, its glyphs leave
  // the picture's border as it is without a banner.
  void bannerStaysInsidePicture5sBorder() {
    MainWindowFixture f;
    Named<QTimer>(f.ui().Picture5, "Timer1")->stop();
    Named<QTimer>(f.ui().Picture5, "Timer2")->stop();
    SetClock([] { return QDateTime(QDate(2012, 10, 1), QTime(8, 30, 15)); });
    f.form->Timer2_Timer();
    QWidget* picture = f.ui().Picture5;
    const QRect inner = picture->contentsRect();
    const auto border = [picture, inner] {
      const QImage image = picture->grab().toImage();
      QList<QRgb> pixels;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (!inner.contains(x, y)) pixels.append(image.pixel(x, y));
        }
      }
      return pixels;
    };
    f.ui().Label54->hide();
    const QList<QRgb> bare = border();
    f.ui().Label54->show();
    int straddling = 0;
    for (int tick = 1; tick <= 240; ++tick) {
      f.form->Timer1_Timer();
      const QRect banner = f.ui().Label54->geometry();
      if (banner.left() >= inner.left() && banner.right() <= inner.right()) continue;
      if (tick > 40 && tick < 222) continue;  // off the left edge, nothing to see
      ++straddling;
      QVERIFY2(border() == bare, qPrintable(QStringLiteral("tick %1, banner at %2").arg(tick).arg(banner.left())));
    }
    QVERIFY(straddling > 20);
  }

  void dateTimeText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    const QDate day(2012, 10, 1);
    QTest::newRow("zh_CN afternoon") << "zh_CN" << QDateTime(day, QTime(14, 5, 9)) << "2012/10/1 14:05:09";
    QTest::newRow("zh_CN midnight: date only") << "zh_CN" << QDateTime(day, QTime(0, 0, 0)) << "2012/10/1";
    QTest::newRow("zh_CN one second past midnight") << "zh_CN" << QDateTime(day, QTime(0, 0, 1)) << "2012/10/1 00:00:01";
    QTest::newRow("en_US 12-hour clock") << "en_US" << QDateTime(day, QTime(14, 5, 9)) << "10/1/12 2:05:09 PM";
    QTest::newRow("de_DE") << "de_DE" << QDateTime(day, QTime(9, 0, 0)) << "01.10.12 09:00:00";
  }
  void dateTimeText() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    QCOMPARE(DateTimeText(now, QLocale(locale)), text);
  }

  void bannerTextTickUsesTheClock() {
    MainWindowFixture f;
    const QDateTime now(QDate(2012, 10, 1), QTime(8, 30, 15));
    SetClock([now] { return now; });
    f.form->Timer2_Timer();
    QCOMPARE(f.ui().Label54->text(), QString::fromUtf8("欢迎使用！Tarnix1.1 ") + DateTimeText(now, QLocale()));
  }

  // ---- Panel switching -------------------------------------------------------

  void panelSwitching_data() {
    QTest::addColumn<QString>("menus");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("form11Loaded");
    const QString none;
    const QString trans = "Frame1,Frame3,Text8,Label3";
    QTest::newRow("平曲线") << "pqx" << trans << kTransitionHeader << true;
    QTest::newRow("平曲线 x2") << "pqx,pqx" << none << kTransitionHeader << true;
    QTest::newRow("平曲线 x3") << "pqx,pqx,pqx" << trans << kTransitionHeader << true;
    QTest::newRow("竖曲线") << "sqxjs" << "Frame4,Text8,Label3" << kVerticalHeader << true;
    QTest::newRow("竖曲线 x2") << "sqxjs,sqxjs" << none << kVerticalHeader << true;
    QTest::newRow("平 竖: Frame1 stays behind Frame4") << "pqx,sqxjs" << "Frame1,Frame4,Text8,Label3" << kVerticalHeader << true;
    QTest::newRow("平 竖 平") << "pqx,sqxjs,pqx" << "Frame4" << kVerticalHeader << true;
    QTest::newRow("平 竖 平 平") << "pqx,sqxjs,pqx,pqx" << trans << kTransitionHeader << true;
    QTest::newRow("平 竖 竖") << "pqx,sqxjs,sqxjs" << none << kVerticalHeader << true;
    QTest::newRow("平 竖 竖 平: hides what is hidden") << "pqx,sqxjs,sqxjs,pqx" << none << kVerticalHeader << true;
    QTest::newRow("平 竖 竖 平 平") << "pqx,sqxjs,sqxjs,pqx,pqx" << trans << kTransitionHeader << true;
    QTest::newRow("直线") << "zxjs" << "Frame2,Text8,Label3" << kStraightHeader << true;
    QTest::newRow("直线 x2") << "zxjs,zxjs" << none << kStraightHeader << true;
    QTest::newRow("直线 平") << "zxjs,pqx" << trans << kTransitionHeader << true;
    QTest::newRow("直线 平 直线: results box goes") << "zxjs,pqx,zxjs" << "Frame1,Frame3" << kTransitionHeader << true;
    QTest::newRow("直线 平 直线 直线") << "zxjs,pqx,zxjs,zxjs" << "Frame2,Text8,Label3" << kStraightHeader << true;
    QTest::newRow("直线 竖") << "zxjs,sqxjs" << "Frame4,Text8,Label3" << kVerticalHeader << true;
    QTest::newRow("平 直线 平: hide leaves Frame2") << "pqx,zxjs,pqx" << "Frame2" << kStraightHeader << true;
    QTest::newRow("面积2: loads hidden") << "mj2" << none << QString::fromUtf8("  里程      X        Y     计算结果") << true;
    QTest::newRow("面积2 x2: shows it, hides all") << "mj2,mj2" << "Form11" << QString::fromUtf8("  里程      X        Y     计算结果") << true;
    QTest::newRow("面积2 x3: hides it") << "mj2,mj2,mj2" << none << QString::fromUtf8("  里程      X        Y     计算结果") << true;
    QTest::newRow("平 面积2 面积2") << "pqx,mj2,mj2" << "Form11" << kTransitionHeader << true;
    QTest::newRow("面积2 x2 平: hides Form11") << "mj2,mj2,pqx" << trans << kTransitionHeader << true;
    QTest::newRow("面积2 x2 竖: hides Form11") << "mj2,mj2,sqxjs" << "Frame4,Text8,Label3" << kVerticalHeader << true;
    QTest::newRow("面积2 x2 直线: hides Form11") << "mj2,mj2,zxjs" << "Frame2,Text8,Label3" << kStraightHeader << true;
    QTest::newRow("直线 面积2: only hides") << "zxjs,mj2" << "Frame2,Text8,Label3" << kStraightHeader << true;
    QTest::newRow("直线 面积2 面积2") << "zxjs,mj2,mj2" << "Form11" << kStraightHeader << true;
  }
  void panelSwitching() {
    QFETCH(QString, menus);
    QFETCH(QString, shown);
    QFETCH(QString, header);
    QFETCH(bool, form11Loaded);
    MainWindowFixture f;
    for (const QString& menu : menus.split(',')) TriggerMenu(*f.form, menu);
    QStringList expected = shown.isEmpty() ? QStringList() : shown.split(',');
    QStringList actual = ShownSet(*f.form);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
    QCOMPARE(f.ui().Label3->text(), header);
    QCOMPARE(f.form->form11() != nullptr && f.form->form11()->IsLoaded(), form11Loaded);
    QVERIFY(f.messages.requests().isEmpty());
  }

  // ---- The route panels' buttons --------------------------------------------

  // Each visible button of the three panels, clicked with the mouse, runs its
  // own handler: a row's effect is one that no other button of the panels
  // has, so two buttons whose connections were swapped fail their rows.
  void routePanelButtonsRunTheirOwnHandlers_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("before");  // options chosen and "Box=text" typed first
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("box");       // a box or label, or "message" for the last message
    QTest::addColumn<QString>("expected");  // contained in the box's text, or the message
    QTest::newRow("直线 全线计算") << "zxjs" << QStringList{} << "Command16" << 1 << "Text8"
                                   << "7019,277455.152,497344.4701\r\n";
    QTest::newRow("直线 任意里程计算") << "zxjs" << QStringList{} << "Command17" << 1 << "Text48"
                                       << "277433.9507,497331.2221";
    // The second click of 全线计算 lists the chosen turn.
    QTest::newRow("平曲线 全线计算 右转") << "pqx" << QStringList{"Option2"} << "Command8" << 2 << "Text8"
                                          << "\r\n7059,11.3066,23.4946\r\n";
    QTest::newRow("平曲线 全线计算 左转") << "pqx" << QStringList{"Option1"} << "Command8" << 2 << "Text8"
                                          << "\r\n7059,11.3067,23.4946\r\n";
    // Before any listing every chainage lies outside the curve.
    QTest::newRow("平曲线 计算") << "pqx" << QStringList{"Option2"} << "Command4" << 1 << "message"
                                 << QString::fromUtf8(kTransitionRangeMessage);
    QTest::newRow("竖曲线 判断") << "sqxjs" << QStringList{} << "Command13" << 1 << "Label46"
                                 << QString::fromUtf8("我判断为 凹曲线 你信吗");
    // The first click of 计算 empties the elevation box, the second computes.
    QTest::newRow("竖曲线 计算") << "sqxjs" << QStringList{"Option4", "Text29=1701.7", "Text36=48.64868"}
                                 << "Command1" << 2 << "Text33" << "48.6957";
    QTest::newRow("竖曲线 全线计算") << "sqxjs" << QStringList{"Option4"} << "Command3" << 2 << "Text8"
                                     << "\r\n1639,48.9453\r\n";
  }
  void routePanelButtonsRunTheirOwnHandlers() {
    QFETCH(QString, menu);
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(QString, box);
    QFETCH(QString, expected);
    MainWindowFixture f;
    TriggerMenu(*f.form, menu);
    for (const QString& step : before) {
      const qsizetype eq = step.indexOf(u'=');
      if (eq < 0) {
        Named<QRadioButton>(f.form.get(), step)->setChecked(true);
      } else {
        Named<TextBox>(f.form.get(), step.left(eq))->setText(step.mid(eq + 1));
      }
    }
    auto* target = Named<QPushButton>(f.form.get(), button);
    QVERIFY(Showing(target));
    for (int i = 0; i < clicks; ++i) QTest::mouseClick(target, Qt::LeftButton);
    if (box == "message") {
      QVERIFY(!f.messages.prompts().isEmpty());
      QCOMPARE(f.messages.prompts().last(), expected);
    } else {
      const QString text = Named(f.form.get(), box)->property("text").toString();
      QVERIFY2(text.contains(expected), qPrintable(text.left(200)));
    }
  }

  void switchingKeepsTheResultsText() {
    MainWindowFixture f;
    const QString listing = "7019,277455.1519,497344.4701\r\n7020,277454.3039,497343.9402\r\n";
    TriggerMenu(*f.form, "zxjs");
    f.ui().Text8->setText(listing);
    for (const char* menu : {"pqx", "sqxjs", "mj2", "mj2", "zxjs", "pqx", "sqxjs", "sqxjs", "zxjs"}) {
      TriggerMenu(*f.form, menu);
      QCOMPARE(f.ui().Text8->text(), listing);
    }
  }

  // The results box does not wrap: a record longer than the box stays one
  // line on the screen, reached with the horizontal scroll bar.
  void resultsBoxKeepsLongLinesWhole() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "pqx");
    const QString line = QString("7059,11.3066,23.4946,").repeated(30);
    f.ui().Text8->setText(line + "\r\n7060,10.4984,22.9057");
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<tarnix::MultiLineEditor*>(f.ui().Text8->editor());
    QVERIFY(editor);
    const int overhang = editor->fontMetrics().horizontalAdvance(line) - editor->viewport()->width();
    QVERIFY(overhang > 0);
    QCOMPARE(editor->lineCount(), 2);
    QCOMPARE(editor->lineText(0), line);
    QCOMPARE(editor->lineText(1), QString("7060,10.4984,22.9057"));
    // The horizontal scroll bar reaches the end of the long line.
    QScrollBar* bar = editor->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY2(bar->maximum() >= overhang, qPrintable(QString::number(bar->maximum())));
  }

  // Tab in the results box moves on and types no tab into the listing;
  // Shift+Tab comes back.
  void tabLeavesTheResultsBox() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "zxjs");
    QVERIFY(test::WindowActive(f.form.get()));
    QWidget* editor = f.ui().Text8->editor();
    editor->setFocus();
    QTest::keyClicks(editor, "K");
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(f.ui().Text8->text(), QString("K"));
  }

  void panelsKeepTheirBoxesWhileHidden() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "pqx");
    f.ui().Text16->setText("100");
    f.ui().Option2->setChecked(true);
    TriggerMenu(*f.form, "pqx");
    TriggerMenu(*f.form, "pqx");
    QCOMPARE(f.ui().Text16->text(), QString("100"));
    QVERIFY(f.ui().Option2->isChecked());
  }

  void form11ClosedByTheUserLoadsAgainHidden() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "mj2");
    TriggerMenu(*f.form, "mj2");
    FormWindow* first = f.form->form11()->Window();
    QVERIFY(first->isVisible());
    first->setWindowTitle("typed over");
    QVERIFY(first->close());
    SettleClosedWindows();
    QVERIFY(!f.form->form11()->IsLoaded());
    QCOMPARE(LoadedWindows(), QList<QWidget*>{f.form.get()});
    TriggerMenu(*f.form, "mj2");  // flag was cleared by the show: loads it hidden
    QVERIFY(f.form->form11()->IsLoaded());
    QVERIFY(!f.form->form11()->Window()->isVisible());
    TriggerMenu(*f.form, "mj2");
    QVERIFY(f.form->form11()->Window()->isVisible());
    QCOMPARE(f.form->form11()->Window()->windowTitle(), QString::fromUtf8("面积计算"));
    QCOMPARE(f.form->form11()->Window()->size(), QSize(789, 539));
  }

  // "面积2" alternates by its own flag, not by what the window shows: on a
  // minimised area window it first hides it, and the next use shows it
  // restored.
  void form11MinimisedIsFirstHidden() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "mj2");
    TriggerMenu(*f.form, "mj2");
    FormWindow* window = f.form->form11()->Window();
    window->showMinimized();
    QVERIFY(window->isVisible() && window->isMinimized());
    TriggerMenu(*f.form, "mj2");
    QVERIFY(!window->isVisible());
    TriggerMenu(*f.form, "mj2");
    QCOMPARE(f.form->form11()->Window(), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
  }

  // ---- Single-instance windows -----------------------------------------------

  void secondaryWindowOpensOnce_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::newRow("管片计算") << "gpjs" << QString::fromUtf8("管片计算") << QSize(1057, 553);
    QTest::newRow("水准计算") << "szjs" << QString::fromUtf8("二等水准计算") << QSize(1203, 558);
    QTest::newRow("坐标正反算") << "zbzfs" << QString::fromUtf8("坐标正反算") << QSize(681, 156);
    QTest::newRow("看我") << "kw" << QString::fromUtf8("看我") << QSize(447, 255);
    QTest::newRow("几何图形计算") << "jhtx" << QString::fromUtf8("几何图形计算") << QSize(1268, 589);
    QTest::newRow("角度转换") << "jdzh" << QString::fromUtf8("角度转换") << QSize(404, 328);
    QTest::newRow("石头剪刀布") << "sjb" << QString("Form7") << QSize(752, 336);
    QTest::newRow("弹珠") << "dz" << QString::fromUtf8("弹珠") << QSize(425, 324);
  }
  void secondaryWindowOpensOnce() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    MainWindowFixture f;
    TriggerMenu(*f.form, menu);
    TriggerMenu(*f.form, menu);
    QList<QWidget*> open = OpenWindows(caption);
    QCOMPARE(open.size(), 1);
    QWidget* window = open.first();
    QCOMPARE(window->size(), client);
    QVERIFY(window->parentWidget() == nullptr);  // no owner
    QCOMPARE(LoadedWindows(), (QList<QWidget*>{f.form.get(), window}));
    QCOMPARE(ShownSet(*f.form), QStringList());  // the panels are not touched

    // Closed and opened again: a fresh set of controls from the layout.
    window->setWindowTitle("typed over");
    QVERIFY(window->close());
    SettleClosedWindows();
    QCOMPARE(LoadedWindows(), QList<QWidget*>{f.form.get()});
    TriggerMenu(*f.form, menu);
    open = OpenWindows(caption);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first()->size(), client);
    QVERIFY(f.messages.requests().isEmpty());
  }

  void aboutWindowIsAFixedDialogWithItsText() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "kw");
    QWidget* about = OpenWindows(QString::fromUtf8("看我")).value(0);
    QVERIFY(about);
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(Named<QGroupBox>(about, "Frame1")->title(), QString::fromUtf8("说明"));
    QCOMPARE(Named(about, "Frame1")->geometry(), QRect(240 / 15, 120 / 15, 6255 / 15, 3615 / 15));
    QCOMPARE(Named(about, "Label1")->geometry(), QRect(240 / 15, 360 / 15, 5775 / 15, 3015 / 15));
    QCOMPARE(Named(about, "Label1")->palette().color(QPalette::Window), QColor(255, 255, 128));
    const QStringList lines = Named<QLabel>(about, "Label1")->text().split("\r\n");
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QString::fromUtf8("版本：Tarnix1.1"));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], QString::fromUtf8("  本程序在运行时杀毒软件可能会提示报毒，请放行使用，绝对无毒"));
    QCOMPARE(lines[6], QString());
    QCOMPARE(lines[7], QString::fromUtf8("不要随便删除里面的文件"));
    QCOMPARE(lines[8], QString("  "));
    QCOMPARE(lines[9], QString::fromUtf8(" 如果一个人只是度过一天算一天，什么希望也没有，他的生命实际上也就停止了"));
    QCOMPARE(lines[10], QString());
    QCOMPARE(lines[11], QString::fromUtf8("望君一生平安！"));
  }

  // ---- Calculator ------------------------------------------------------------

  void calculator_data() {
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("tried");
    QTest::addColumn<int>("messages");
    QTest::newRow("first choice") << "gnome-calculator" << "gnome-calculator" << 0;
    QTest::newRow("a later choice") << "galculator" << "gnome-calculator,kcalc,galculator" << 0;
    QTest::newRow("none: a message, and the program goes on")
        << "" << "gnome-calculator,kcalc,galculator,mate-calc,qalculate-gtk,xcalc" << 1;
  }
  void calculator() {
    QFETCH(QString, installed);
    QFETCH(QString, tried);
    QFETCH(int, messages);
    MainWindowFixture f;
    QStringList calls;
    SetProgramLauncher([&](const QString& program, const QStringList& arguments) {
      calls.append(program);
      return arguments.isEmpty() && program == installed;
    });
    TriggerMenu(*f.form, "jsq");
    QCOMPARE(calls.join(','), tried);
    QCOMPARE(f.messages.requests().size(), messages);
    if (messages) QCOMPARE(f.messages.requests()[0].buttons, MsgButtons::Ok);
    calls.clear();
    TriggerMenu(*f.form, "jsq");  // every use starts one more
    QCOMPARE(calls.join(','), tried);
    QVERIFY(f.form->isVisible());
  }

  // ---- Shut-down -------------------------------------------------------------

  void answeringNoKeepsEverythingButFrame3() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "pqx");
    TriggerMenu(*f.form, "kw");
    f.messages.Answer(MsgResult::No);
    QVERIFY(!f.form->close());
    QCOMPARE(f.messages.requests().size(), 1);
    const MessageRequest& question = f.messages.requests()[0];
    QCOMPARE(question.prompt, QString::fromUtf8("你确认要关闭吗,数据是否保存?"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::None);
    QCOMPARE(question.title, QString::fromUtf8(kAppTitle));
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.end_process_calls, 0);
    QCOMPARE(OpenWindows(QString::fromUtf8("看我")).size(), 1);
    QCOMPARE(ShownSet(*f.form), (QStringList{"Frame1", "Text8", "Label3"}));
    TriggerMenu(*f.form, "pqx");  // the flag is still set: hides the rest
    QCOMPARE(ShownSet(*f.form), QStringList());
    TriggerMenu(*f.form, "pqx");
    QCOMPARE(ShownSet(*f.form), (QStringList{"Frame1", "Frame3", "Text8", "Label3"}));
  }

  void answeringNoWithFrame3HiddenChangesNothing() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "sqxjs");
    const QStringList before = ShownSet(*f.form);
    QVERIFY(!f.form->close());
    QCOMPARE(ShownSet(*f.form), before);
  }

  void answeringYesClosesLastLoadedFirst() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "gpjs");   // 管片计算
    TriggerMenu(*f.form, "kw");     // 看我
    TriggerMenu(*f.form, "sjb");    // Form7, closed again below: not reopened
    TriggerMenu(*f.form, "zxjs");   // loads 面积计算 hidden
    TriggerMenu(*f.form, "zbzfs");  // 坐标正反算
    OpenWindows("Form7").first()->close();
    OpenWindows(QString::fromUtf8("管片计算")).first()->close();
    SettleClosedWindows();
    TriggerMenu(*f.form, "gpjs");  // loaded anew: joins at the end
    QCOMPARE(LoadedCaptions(), QString::fromUtf8("Tarnix QT 2012 10 01,看我,面积计算,坐标正反算,管片计算").split(','));

    QStringList closed;
    for (QWidget* w : LoadedWindows()) {
      if (auto* form_window = qobject_cast<FormWindow*>(w)) {
        const QString caption = w->windowTitle();
        connect(form_window, &FormWindow::closed, this, [&closed, caption] { closed.append(caption); });
      }
    }
    f.messages.Answer(MsgResult::Yes);
    QVERIFY(f.form->close());
    QCOMPARE(closed, QString::fromUtf8("管片计算,坐标正反算,面积计算,看我").split(','));
    QCOMPARE(f.messages.requests().size(), 1);  // asked once
    QCOMPARE(f.end_process_calls, 1);
    QVERIFY(!f.form->isVisible());
    SettleClosedWindows();
    QCOMPARE(LoadedWindows(), QList<QWidget*>{f.form.get()});
    QVERIFY(OpenWindows("Form7").isEmpty());
  }

  // ---- How captions and buttons look -------------------------------------------

  // Captions place their words over the boxes below them with runs of
  // blanks, which only works in the Song face's metrics: blanks and ASCII
  // half an em, Chinese characters one em. Measured on the drawn captions:
  // each word (a run of ink) lies within its box's columns; "X" and "Y" of
  // Label53 stand over the left and the right half of the pair in Text48.
  void blankRunsPlaceWordsOverTheirBoxes_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("boxes");  // "TextN" or "TextN:left" / "TextN:right"
    QTest::newRow("Label13") << "Label13" << "pqx" << QStringList{"Text13", "Text14"};
    QTest::newRow("Label11") << "Label11" << "zxjs" << QStringList{"Text10", "Text11"};
    QTest::newRow("Label53") << "Label53" << "zxjs"
                             << QStringList{"Text47", "Text48:left", "Text48:right"};
  }
  void blankRunsPlaceWordsOverTheirBoxes() {
    QFETCH(QString, label);
    QFETCH(QString, menu);
    QFETCH(QStringList, boxes);
    MainWindowFixture f;
    TriggerMenu(*f.form, menu);
    auto* caption = Named<QLabel>(f.form.get(), label);
    const QFontMetrics metrics(caption->font());
    QCOMPARE(2 * metrics.horizontalAdvance(u' '), metrics.horizontalAdvance(QString::fromUtf8("坐")));
    QCOMPARE(metrics.horizontalAdvance(u'X'), metrics.horizontalAdvance(u' '));

    const auto words = InkSpans(caption, metrics.horizontalAdvance(u' ') * 2);
    QCOMPARE(words.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
      const QStringList part = boxes[i].split(u':');
      const QRect box = Named(f.form.get(), part[0])->geometry();
      int left = box.left(), right = box.right();
      if (part.size() == 2) (part[1] == "left" ? right : left) = box.center().x();
      QVERIFY2(left <= words[i].first && words[i].second <= right,
               qPrintable(QString("%1: word %2 at %3..%4, box %5..%6")
                              .arg(label).arg(i).arg(words[i].first).arg(words[i].second)
                              .arg(left).arg(right)));
    }
  }

  // A label of fixed size wraps its caption within its width, breaking
  // between Chinese characters: the judgement label shows its longest
  // caption whole, on two lines, inside 225 x 33 pixels.
  void fixedLabelsWrapTheirCaptions() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "sqxjs");
    f.ui().Text3->setText("0.01");
    f.ui().Text25->setText("0.02");
    f.form->Command13_Click();
    ClickLabel* label = f.ui().Label46;
    QCOMPARE(label->text(), QString::fromUtf8("方向相同，有可能是凸或者是凹曲线"));
    QCOMPARE(label->size(), QSize(225, 33));
    QVERIFY(label->wordWrap());
    const int line = label->fontMetrics().height();
    const int needed = label->heightForWidth(label->width());
    QVERIFY2(needed > line && needed <= label->height(), qPrintable(QString::number(needed)));
    // Every laid-out label of the window shows its caption within its size.
    for (QLabel* each : f.form->findChildren<QLabel*>()) {
      QVERIFY2(each->wordWrap(), qPrintable(each->objectName()));
    }
  }

  // A button with a back colour shows it as a flat fill, above and below its
  // caption alike, not as the style's shaded face.
  void colouredButtonsShowTheirColourFlat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Command4") << "Command4" << QColor(192, 192, 255);
    QTest::newRow("Command8") << "Command8" << QColor(192, 192, 0);
  }
  void colouredButtonsShowTheirColourFlat() {
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    MainWindowFixture f;
    TriggerMenu(*f.form, "pqx");
    const QImage image = Named(f.form.get(), name)->grab().toImage();
    for (const QPoint at : {QPoint(6, 5), QPoint(6, image.height() - 6), QPoint(image.width() / 2, 4),
                            QPoint(image.width() / 2, image.height() - 5),
                            QPoint(image.width() - 7, image.height() / 2)}) {
      QVERIFY2(image.pixelColor(at) == colour,
               qPrintable(QString("%1,%2: %3").arg(at.x()).arg(at.y()).arg(image.pixelColor(at).name())));
    }
  }

  // ---- The judgement label answers clicks -----------------------------------

  void label46ReportsClicks() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "sqxjs");
    QSignalSpy spy(f.ui().Label46, &ClickLabel::clicked);
    QTest::mouseClick(f.ui().Label46, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(f.ui().Label46, Qt::RightButton);
    QCOMPARE(spy.count(), 1);
  }
};

TARNIX_GUI_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
