// The geometric figures window: layout, the workbook it opens with, edits
// through the grid's model, and a fresh document at every opening.
#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTableView>

#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"
#include "tools/sheet/windows/figure_diagram.h"
#include "tools/sheet/windows/form10.h"
#include "tools/sheet/windows/sheet_view.h"

namespace tarnix::test {
namespace {

void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Model index of cell "H5" and the like.
QModelIndex Cell(QAbstractItemModel* model, const char* a1) {
  const sheet::CellRef ref = sheet::ParseRef(a1);
  return model->index(ref.row - 1, ref.column - 1);
}

QString Shown(QAbstractItemModel* model, const char* a1) {
  return model->data(Cell(model, a1), Qt::DisplayRole).toString();
}

QLineEdit* OpenEditor(QTableView* table) {
  for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

}  // namespace

class FiguresWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAsDesigned() {
    Form10 form;
    form.ShowModeless();
    FormWindow* window = form.Window();
    QCOMPARE(window->windowTitle(), QString::fromUtf8("几何图形计算"));
    QCOMPARE(window->size(), QSize(1268, 589));
    auto* label = Named<QLabel>(window, "Label1");
    QVERIFY(label);
    QCOMPARE(label->text(),
             QString::fromUtf8("双击打开，面积和体积两个工作表，一直往下滚动，能看到另一个工作表"));
    QCOMPARE(label->geometry(), QRect(344, 8, 417, 25));
    auto* sheet = Named<SheetView>(window, "Sheet1");
    QVERIFY(sheet);
    QCOMPARE(sheet->geometry(), QRect(32, 48, 1112, 489));
    QVERIFY(qobject_cast<FigureDiagramDelegate*>(sheet->Table()->itemDelegateForColumn(2)));
  }

  void opensOnTheAreaTable() {
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    QTabBar* tabs = sheet->Tabs();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString::fromUtf8("体积"));
    QCOMPARE(tabs->tabText(1), QString::fromUtf8("面积"));
    QCOMPARE(tabs->currentIndex(), 1);
    QAbstractItemModel* model = sheet->Table()->model();
    QCOMPARE(Shown(model, "A1"), QString::fromUtf8("常用几何图形参数计算表"));
    QCOMPARE(Shown(model, "H3"), QString("7.200 "));
    QCOMPARE(Shown(model, "H5"), QString::fromUtf8("36.336°"));
    QCOMPARE(model->data(Cell(model, "E2"), Qt::ToolTipRole).toString(),
             QString::fromUtf8("作者:\n在以下单元格内输入已知参数值。"));
    // The whole diagram column paints without fault (a picture per figure).
    QVERIFY(!sheet->Table()->viewport()->grab().isNull());
  }

  void editsRecalculateAndLockedCellsRefuse() {
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    QAbstractItemModel* model = sheet->Table()->model();
    QVERIFY(model->flags(Cell(model, "E3")) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(Cell(model, "H4")) & Qt::ItemIsEditable));

    QVERIFY(model->setData(Cell(model, "E48"), "-20", Qt::EditRole));
    QCOMPARE(Shown(model, "H48"), QString("(510.509)"));
    QCOMPARE(model->data(Cell(model, "H48"), Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::red));

    QVERIFY(!model->setData(Cell(model, "H4"), "1", Qt::EditRole));
    QCOMPARE(model->data(Cell(model, "H4"), Qt::EditRole).toString(),
             QString("=SQRT(E7*(E7-E3)*(E7-E4)*(E7-E5))"));
  }

  // Closing drops the window's copy: the next opening shows the stored
  // document again, on the area table even when the volumes were in front.
  void reopeningStartsFromTheStoredDocument() {
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    QVERIFY(sheet->Table()->model()->setData(Cell(sheet->Table()->model(), "E3"), "20",
                                             Qt::EditRole));
    QCOMPARE(Shown(sheet->Table()->model(), "H4"), QString("#NUM!"));
    sheet->Tabs()->setCurrentIndex(0);
    QCOMPARE(Shown(sheet->Table()->model(), "H2"), QString("16"));

    QVERIFY(form.Window()->close());
    SettleClosedWindows();
    QVERIFY(!form.IsLoaded());
    form.ShowModeless();
    sheet = Named<SheetView>(form.Window(), "Sheet1");
    QCOMPARE(sheet->Tabs()->currentIndex(), 1);
    QAbstractItemModel* model = sheet->Table()->model();
    QCOMPARE(model->data(Cell(model, "E3"), Qt::EditRole).toString(), QString("4"));
    QCOMPARE(Shown(model, "H4"), QString("5.333 "));
  }

  // Every input cell of both sheets refuses a number beyond the double range
  // with a message; typed in the grid, the editor keeps it, and closing the
  // window with it still there ends nothing but the window.
  void numbersBeyondTheRangeAreRefused() {
    MessageBoxRecorder messages;
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    auto* model = static_cast<SheetModel*>(sheet->Table()->model());
    for (int tab : {0, 1}) {
      sheet->Tabs()->setCurrentIndex(tab);
      int inputs = 0;
      for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 4);  // column E
        if (!(model->flags(index) & Qt::ItemIsEditable)) continue;
        ++inputs;
        const QString before = model->data(index, Qt::EditRole).toString();
        for (const QString& typed : {QString("1e999"), QString("-1e999"), "1" + QString(400, '0')}) {
          const sheet::EditResult result = model->Edit(index, typed);
          QVERIFY2(!result.accepted && !result.refusal.empty(), qPrintable(typed));
        }
        QCOMPARE(model->data(index, Qt::EditRole).toString(), before);
      }
      QVERIFY(inputs > 40);
    }
    QCOMPARE(messages.prompts().size(), 0);

    QTableView* table = sheet->Table();
    table->setCurrentIndex(Cell(model, "E3"));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = OpenEditor(table);
    QVERIFY(editor);
    editor->setText("1e999");
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_COMPARE(messages.prompts(), QStringList{QString::fromUtf8("溢出：输入的数值太大，单元格无法存放")});
    QCOMPARE(OpenEditor(table), editor);
    QCOMPARE(Shown(model, "H4"), QString("5.333 "));

    QVERIFY(form.Window()->close());
    SettleClosedWindows();
    QVERIFY(!form.IsLoaded());
    QCOMPARE(messages.prompts().size(), 1);
  }

  // Every kind of figure draws something inside its cell and nothing outside.
  void everyDiagramDrawsWithinItsCell() {
    for (int kind = 0; kind <= static_cast<int>(FigureDiagram::Ramp); ++kind) {
      QImage image(120, 100, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        PaintFigureDiagram(painter, QRectF(10, 10, 100, 80), static_cast<FigureDiagram>(kind));
      }
      int inside = 0, outside = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
          (x >= 10 && x < 110 && y >= 10 && y < 90) ? ++inside : ++outside;
        }
      }
      QVERIFY2(inside > 50, qPrintable(QString::number(kind)));
      QCOMPARE(outside, 0);
    }
  }
};

}  // namespace tarnix::test

TARNIX_GUI_TEST_MAIN(tarnix::test::FiguresWindowTest)
#include "tst_figures_window.moc"
