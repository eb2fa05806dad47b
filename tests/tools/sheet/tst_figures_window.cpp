// The geometric figures window: layout, the workbook it opens with, edits
// through the grid's model, and a fresh document at every opening.
#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <set>
#include <string>
#include <QTabBar>
#include <QTableView>

#include "main_window/skin.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"
#include "tools/sheet/figures_book.h"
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

// Where a label of a figure's diagram, as the window draws it in its cell and
// font, is crossed or touched by a line of the drawing (solid or dashed),
// overlaps another label or leaves the cell; on both sheets.
QStringList LabelFaults() {
  QStringList faults;
  Form10 form;
  form.ShowModeless();
  auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
  QTableView* table = sheet->Table();
  for (int tab : {0, 1}) {
    sheet->Tabs()->setCurrentIndex(tab);
    const sheet::Sheet& shown = sheet->Book().SheetAt(tab);
    for (const FigureBlock& block : FigureBlocks(shown.Name())) {
      const QRectF cell(QPointF(), table->visualRect(table->model()->index(block.first_row - 1, 2)).size());
      QImage image(cell.size().toSize(), QImage::Format_RGB32);
      QPainter painter(&image);
      painter.setFont(table->font());
      const DiagramDrawing drawing = PaintFigureDiagram(painter, cell, block.diagram, BlockSymbols(shown, block));
      const auto& labels = drawing.labels;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString where = QString::fromStdString(shown.Name() + " row " + std::to_string(block.first_row) + " " +
                                                     labels[i].first);
        const QRectF text = labels[i].second;
        if (drawing.ink.intersects(text.adjusted(-1, -1, 1, 1))) faults << where + " on a line" + QString(" %1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height());
        if (!cell.contains(text)) faults << where + " outside its cell";
        // The index of a1, h2, Am stands after its letter, smaller: the two
        // side by side, not one over the other.
        const QString symbol = QString::fromStdString(labels[i].first);
        if (symbol.size() == 2) {
          QFont small = table->font();
          small.setPointSizeF(small.pointSizeF() * 0.75);
          const qreal apart = QFontMetricsF(table->font()).tightBoundingRect(symbol.left(1)).width() +
                              QFontMetricsF(small).tightBoundingRect(symbol.mid(1)).width();
          if (text.width() < apart - 1) faults << where + " index over its letter";
        }
        for (std::size_t j = 0; j < i; ++j) {
          if (text.intersects(labels[j].second)) faults << where + " over " + QString::fromStdString(labels[j].first);
        }
      }
    }
  }
  form.Window()->close();
  return faults;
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

  // The volume formula texts: exponents raised, indices lowered, factors and
  // divisors plain. The grid copies the plain characters.
  void volumeFormulaTextsAsHtml() {
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    sheet->Tabs()->setCurrentIndex(0);
    QAbstractItemModel* model = sheet->Table()->model();
    const struct {
      const char* cell;
      const char* html;
    } cases[] = {
        {"G2", "A＝a<sup>2</sup>"},
        {"G3", "d＝2<sup>1/2</sup>*a"},
        {"G4", "a＝d/2<sup>1/2</sup>"},
        {"G5", "A＝a*b"},
        {"G6", "d＝(a<sup>2</sup>+b<sup>2</sup>)<sup>1/2</sup>"},
        {"G7", "b＝A/a"},
        {"G8", "A＝bh"},
        {"G10", "h＝A/b"},
        {"G11", "A＝(a+b)h/2"},
        {"G14", "h＝2A/(a+b)"},
        {"G15", "A＝πr<sup>2</sup>"},
        {"G16", "A＝πd<sup>2</sup>/4"},
        {"G17", "l＝2πr，l＝πd"},
        {"G18", "r＝（A/π）<sup>1/2</sup>"},
        {"G19", "A＝π（R<sup>2</sup>-r<sup>2</sup>)"},
        {"G21", "s＝R-r"},
        {"G23", "A＝6a<sup>2</sup>"},
        {"G25", "V＝a<sup>3</sup>"},
        {"G26", "A＝2(ab+ah+bh)"},
        {"G28", "V＝abh"},
        {"G29", "M＝2πrh"},
        {"G31", "V＝πr<sup>2</sup>h"},
        {"G33", "M＝πr(h<sub>1</sub>+h)"},
        {"G35", "V＝πr<sup>2</sup>(h<sub>1</sub>+h)/2"},
        {"G37", "S＝5.1962a<sup>2</sup>+6ah"},
        {"G39", "V=2.5981a<sup>2</sup>h"},
        {"G41", "S=a<sup>2</sup>+b<sup>2</sup>+2(a+b)h<sub>1</sub>"},
        {"G43", "V=(a<sup>2</sup>+b<sup>2</sup>+ab)h/3"},
        {"G45", "S=4πr<sup>2</sup>"},
        {"G46", "V=4πr<sup>3</sup>/3"},
        {"G48", "M=πrl"},
        {"G49", "M=πr（r<sup>2</sup>+h<sup>2</sup>）<sup>1/2</sup>"},
        {"G50", "V=πr<sup>2</sup>h/3"},
        {"G51", "M=πl（r<sub>1</sub>+r<sub>2</sub>）"},
        {"G53", "V=πh（r<sub>1</sub><sup>2</sup>+r<sub>2</sub><sup>2</sup>+r<sub>1</sub>*r<sub>2</sub>）/3"},
    };
    for (const auto& c : cases) {
      const QString html = QString::fromUtf8(c.html);
      QCOMPARE(model->data(Cell(model, c.cell), Qt::UserRole).toString(), html);
      QString plain = html;
      plain.remove(QRegularExpression("</?su[pb]>"));
      QCOMPARE(Shown(model, c.cell), plain);
    }
    // The area table writes ^ and has nothing raised; plain cells give
    // their text escaped.
    sheet->Tabs()->setCurrentIndex(1);
    for (int row = 3; row <= 69; ++row) {
      const QModelIndex index = model->index(row - 1, 6);
      QCOMPARE(model->data(index, Qt::UserRole).toString(), index.data().toString().toHtmlEscaped());
    }
    QVERIFY(sheet->Book().SheetAt(1).Edit({3, 5}, "a<b&c"));
    QCOMPARE(model->data(Cell(model, "E3"), Qt::UserRole).toString(), QString("a&lt;b&amp;c"));
  }

  // Every input of every figure on both sheets is written at the part of its
  // drawing that it names; only symbols that name no part (a half perimeter,
  // a number of sides) stand in no drawing.
  void diagramsAreLabelledWithTheirInputs() {
    const struct {
      std::string_view parameter, symbol;
    } symbols[] = {{"a", "a"}, {"α(°)", "α"}, {"h1（斜边高）", "h1"}, {"", ""}};
    for (const auto& c : symbols) QCOMPARE(DiagramSymbol(c.parameter), std::string(c.symbol));

    const std::set<std::pair<FigureDiagram, std::string>> partless = {
        {FigureDiagram::Triangle, "s"}, {FigureDiagram::RegularPolygon, "n"}, {FigureDiagram::Frustum, "n"}};
    const sheet::Workbook book = FiguresBook();
    int labelled = 0;
    for (int k = 0; k < book.SheetCount(); ++k) {
      const sheet::Sheet& sheet = book.SheetAt(k);
      for (const FigureBlock& block : FigureBlocks(sheet.Name())) {
        const std::vector<std::string> inputs = BlockSymbols(sheet, block);
        QVERIFY(!inputs.empty());
        for (const std::string& symbol : inputs) {
          const auto at = LabelPosition(block.diagram, symbol);
          const QString where = QString::fromStdString(sheet.Name() + " row " + std::to_string(block.first_row) +
                                                       " " + symbol);
          QVERIFY2(at.has_value() != (partless.count({block.diagram, symbol}) > 0), qPrintable(where));
          if (!at) continue;
          QVERIFY2(at->x() >= 0 && at->x() <= 100 && at->y() >= 0 && at->y() <= 100, qPrintable(where));
          ++labelled;
        }
      }
    }
    QCOMPARE(labelled, 42 + 45);  // the 体积 and 面积 inputs that name a part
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
    TARNIX_TRY_COMPARE(messages.prompts(), QStringList{QString::fromUtf8("溢出：输入的数值太大，单元格无法存放")});
    QCOMPARE(OpenEditor(table), editor);
    QCOMPARE(Shown(model, "H4"), QString("5.333 "));

    QVERIFY(form.Window()->close());
    SettleClosedWindows();
    QVERIFY(!form.IsLoaded());
    QCOMPARE(messages.prompts().size(), 1);
  }

  // Every figure draws its outline and its labels inside its cell and
  // nothing outside.
  void everyDiagramDrawsWithinItsCell() {
    const sheet::Workbook book = FiguresBook();
    for (int k = 0; k < book.SheetCount(); ++k) {
      const sheet::Sheet& sheet = book.SheetAt(k);
      for (const FigureBlock& block : FigureBlocks(sheet.Name())) {
        QImage image(140, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
          QPainter painter(&image);
          PaintFigureDiagram(painter, QRectF(10, 10, 120, 100), block.diagram, BlockSymbols(sheet, block));
        }
        int outside = 0, label = 0;
        for (int y = 0; y < image.height(); ++y) {
          for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == Qt::white) continue;
            if (pixel.red() > 100 && pixel.green() < 80 && pixel.blue() < 80) ++label;
            if (x < 10 || x >= 130 || y < 10 || y >= 110) ++outside;
          }
        }
        const QByteArray where = QByteArray::fromStdString(sheet.Name()) + " row " +
                                 QByteArray::number(block.first_row);
        QVERIFY2(label > 5, where);
        QVERIFY2(outside == 0, where);
      }
    }
  }

  // Every kind of figure draws something inside its cell and nothing outside.
  void everyDiagramKindDrawsWithinItsCell() {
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

  // Every label stands clear of every line of its diagram and of the other
  // labels, inside its cell: in the default face and in the program's Song
  // face (the last test, for it stays set).
  void labelsStandClearOfTheLines() {
    const QStringList in_default_face = LabelFaults();
    QVERIFY2(in_default_face.isEmpty(), qPrintable(in_default_face.join("; ")));
    ApplyWindowSystemDefaults();
    const QStringList in_song_face = LabelFaults();
    QVERIFY2(in_song_face.isEmpty(), qPrintable(in_song_face.join("; ")));
  }
};

}  // namespace tarnix::test

TARNIX_GUI_TEST_MAIN(tarnix::test::FiguresWindowTest)
#include "tst_figures_window.moc"
