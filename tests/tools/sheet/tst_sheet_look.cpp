// What the spreadsheet windows show at their opening size: every text whole,
// notes marked, and texts that run on over empty cells free of grid lines.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "main_window/skin.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"
#include "tools/sheet/windows/form10.h"
#include "tools/sheet/windows/form6.h"
#include "tools/sheet/windows/sheet_view.h"

namespace tarnix::test {
namespace {

constexpr int kTextMargin = 3;  // the blank the grid leaves each side of a text

QModelIndex Cell(const QAbstractItemModel* model, const char* a1) {
  const sheet::CellRef ref = sheet::ParseRef(a1);
  return model->index(ref.row - 1, ref.column - 1);
}

QString Name(const QModelIndex& index) {
  return QString::fromStdString(sheet::RefText({index.row() + 1, index.column() + 1}));
}

// Whether nothing stands in the cell, so that a text from its left may run on over it.
bool Free(const QTableView* table, const QModelIndex& index) {
  return index.data().toString().isEmpty() && !index.data(Qt::BackgroundRole).isValid() &&
         table->rowSpan(index.row(), index.column()) == 1 && table->columnSpan(index.row(), index.column()) == 1;
}

// The cells whose shown text does not fit the room it has at the grid's
// present sizes: its cell (its merged range, where it may wrap when that
// spans rows), and for a left-aligned one-line text of an unmerged cell the
// empty cells to its right as well.
QStringList CutTexts(const QTableView* table) {
  QStringList cut;
  const QFontMetrics metrics(table->font());
  const QAbstractItemModel* model = table->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column = 0; column < model->columnCount(); ++column) {
      const QModelIndex index = model->index(row, column);
      const QString text = index.data().toString();
      if (text.isEmpty()) continue;
      const QRect rect = table->visualRect(index);
      const QStringList lines = text.split(u'\n');
      int width = rect.width() - 1;
      const bool unmerged = table->rowSpan(row, column) == 1 && table->columnSpan(row, column) == 1;
      if (unmerged && lines.size() == 1 && (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft)) {
        for (int next = column + 1; next < model->columnCount() && Free(table, model->index(row, next)); ++next) {
          width += table->columnWidth(next);
        }
      }
      int need = 0;
      for (const QString& line : lines) need = std::max(need, metrics.horizontalAdvance(line));
      int height = static_cast<int>(lines.size()) * metrics.lineSpacing();
      if (need + 2 * kTextMargin > width && table->rowSpan(row, column) > 1) {
        // A cell merged over rows wraps its text between words and Chinese characters.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width - 2 * kTextMargin, 1 << 20), Qt::TextWordWrap, text);
        need = wrapped.width();
        height = wrapped.height();
      }
      if (need + 2 * kTextMargin > width || height > rect.height() - 1) cut << Name(index) + " " + text;
    }
  }
  return cut;
}

// Types an 11-character General number into the first input of every
// column (an unlocked cell of one column) and says where it does not fit.
QStringList CutLongNumbers(QTableView* table) {
  QStringList cut;
  QAbstractItemModel* model = table->model();
  for (int column = 0; column < model->columnCount(); ++column) {
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, column);
      if (!(model->flags(index) & Qt::ItemIsEditable) || table->columnSpan(row, column) > 1) continue;
      if (!model->setData(index, "-1234.567891", Qt::EditRole)) continue;
      if (index.data().toString() != "-1234.56789") cut << Name(index) + " shows " + index.data().toString();
      const int need = QFontMetrics(table->font()).horizontalAdvance("-1234.56789") + 2 * kTextMargin;
      if (need > table->columnWidth(column) - 1) cut << Name(index) + " too narrow";
      break;
    }
  }
  return cut;
}

// The number cells whose painted text is wider than the cell or is
// neither the whole number nor "#" across the cell.
QStringList CutNumbers(const QTableView* table) {
  QStringList cut;
  const QFontMetrics metrics(table->font());
  const QAbstractItemModel* model = table->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column = 0; column < model->columnCount(); ++column) {
      const QModelIndex index = model->index(row, column);
      if (!(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)) continue;  // numbers only
      const QString shown = index.data().toString();
      const QString painted = GridText(*table, index);
      if (painted != shown && (painted.isEmpty() || painted.count(u'#') != painted.size())) {
        cut << Name(index) + " paints " + painted + " for " + shown;
      }
      if (metrics.horizontalAdvance(painted) + 2 * kTextMargin > table->visualRect(index).width()) {
        cut << Name(index) + " " + painted + " is wider than its cell";
      }
    }
  }
  return cut;
}

void ExpectNone(const QStringList& faults) { QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; "))); }

// Whole texts in both books, on both tabs of the figures, as they open.
void CheckEveryTextWhole() {
  {
    Form6 form;
    form.ShowModeless();
    QTableView* table = Named<SheetView>(form.Window(), "Sheet1")->Table();
    ExpectNone(CutTexts(table));
    ExpectNone(CutLongNumbers(table));
    form.Window()->close();
  }
  for (int tab : {1, 0}) {
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    sheet->Tabs()->setCurrentIndex(tab);
    ExpectNone(CutTexts(sheet->Table()));
    ExpectNone(CutLongNumbers(sheet->Table()));
    form.Window()->close();
  }
}

// The levelling book's window shown and active, its grid with the keys, and
// what the window system shows of the grid against a fresh paint of it.
struct ShownLevellingBook {
  ShownLevellingBook() {
    form.ShowModeless();
    window = form.Window();
    window->activateWindow();
    table = Named<SheetView>(window, "Sheet1")->Table();
    viewport = table->viewport();
  }
  QImage Screen() const {
    const QRect area(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().copy(area).convertToFormat(
        QImage::Format_RGB32);
  }
  QImage Fresh() const { return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  Form6 form;
  QWidget* window = nullptr;
  QTableView* table = nullptr;
  QWidget* viewport = nullptr;
};

}  // namespace

class SheetLookTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Edits that make numbers long widen their columns so that every number
  // reads whole, in both books; a number too long for any column shows "#"
  // across its cell, never with digits missing.
  void numbersAreNeverCut() {
    {
      Form6 form;
      form.ShowModeless();
      QTableView* table = Named<SheetView>(form.Window(), "Sheet1")->Table();
      QAbstractItemModel* model = table->model();
      QVERIFY(model->setData(Cell(model, "K7"), "123456.789"));
      QCOMPARE(Cell(model, "K14").data().toString(), QString("123457.129740 "));
      QCOMPARE(GridText(*table, Cell(model, "K14")), QString("123457.129740 "));
      ExpectNone(CutTexts(table));
      ExpectNone(CutNumbers(table));
      form.Window()->close();
    }
    Form10 form;
    form.ShowModeless();
    auto* sheet = Named<SheetView>(form.Window(), "Sheet1");
    QTableView* table = sheet->Table();
    QAbstractItemModel* model = table->model();
    QCOMPARE(sheet->Book().SheetAt(sheet->Book().Selected()).Name(), std::string("面积"));
    QVERIFY(model->setData(Cell(model, "E49"), "20000"));
    QCOMPARE(GridText(*table, Cell(model, "H49")), QString("33510321638291.100 "));
    ExpectNone(CutTexts(table));
    ExpectNone(CutNumbers(table));
    const int width = table->columnWidth(7);
    QVERIFY(model->setData(Cell(model, "E49"), "1e100"));  // a volume of 4.19E+300 in fixed form
    const QString hashes = GridText(*table, Cell(model, "H49"));
    QVERIFY(!hashes.isEmpty());
    QCOMPARE(hashes, QString(hashes.size(), u'#'));
    QCOMPARE(table->columnWidth(7), width);
    ExpectNone(CutNumbers(table));
    form.Window()->close();
  }

  // A cell with a note carries a small red mark in its top-right corner.
  void notesAreMarkedInRed() {
    Form10 form;
    form.ShowModeless();
    QTableView* table = Named<SheetView>(form.Window(), "Sheet1")->Table();
    const QImage image = table->viewport()->grab().toImage();
    const QAbstractItemModel* model = table->model();
    QVERIFY(!model->data(Cell(model, "E2"), Qt::ToolTipRole).toString().isEmpty());
    for (const char* a1 : {"E2", "D2", "F2"}) {
      const QRect rect = table->visualRect(Cell(model, a1));
      const bool noted = QByteArray(a1) == "E2";
      QCOMPARE(image.pixelColor(rect.right() - 2, rect.top() + 1) == QColor(Qt::red), noted);
      QCOMPARE(image.pixelColor(rect.left() + 2, rect.top() + 1) == QColor(Qt::red), false);
    }
  }

  // The levelling book's title runs on over the empty cells after A1, and
  // no grid line crosses it; beside an empty cell the line stands.
  void textRunningOnHasNoGridLineThroughIt() {
    Form6 form;
    form.ShowModeless();
    QTableView* table = Named<SheetView>(form.Window(), "Sheet1")->Table();
    const QImage image = table->viewport()->grab().toImage();
    const int x = table->columnViewportPosition(1) + table->columnWidth(1) - 1;  // between B and C
    auto line_pixels = [&](int row, const QColor& colour) {
      int count = 0;
      for (int y = table->rowViewportPosition(row); y < table->rowViewportPosition(row) + table->rowHeight(row) - 1; ++y) {
        count += image.pixelColor(x, y) == colour ? 1 : 0;
      }
      return count;
    };
    const QColor grid = image.pixelColor(x, table->rowViewportPosition(1) + 2);  // B2, C2 are empty
    QVERIFY(grid != QColor(Qt::white));
    QCOMPARE(line_pixels(1, grid), table->rowHeight(1) - 1);
    QVERIFY(line_pixels(0, grid) < table->rowHeight(0) / 4);  // the title's ink may share the colour
    // The title's ink reaches past column B.
    int ink = 0;
    for (int y = 0; y < table->rowHeight(0) - 1; ++y) {
      for (int dx = 1; dx < table->columnWidth(2); ++dx) ink += image.pixelColor(x + dx, y) != QColor(Qt::white);
    }
    QVERIFY(ink > 10);
  }

  // In a face whose blanks are narrower than the Song face's, A1's title
  // has a character where A1 ends; the current-cell frame of A1 goes round
  // the stretch the title covers instead of through that character.
  void currentCellFrameKeepsOffTheRunOnTitle() {
    Form6 form;
    form.ShowModeless();
    form.Window()->activateWindow();
    QVERIFY(test::WindowActive(form.Window()));
    QTableView* table = Named<SheetView>(form.Window(), "Sheet1")->Table();
    table->setFocus();
    QCOMPARE(table->currentIndex(), Cell(table->model(), "A1"));  // as the window opens
    const QImage image = table->viewport()->grab().toImage();
    const QRect a1 = table->visualRect(Cell(table->model(), "A1"));
    // The title's ink within a few pixels of A1's right edge: pixels far
    // darker than A1's fill on the same line.
    int ink = 0;
    for (int y = a1.top(); y <= a1.bottom(); ++y) {
      for (int x = a1.right() - 3; x <= a1.right() + 3; ++x) {
        ink += qGray(image.pixel(x, y)) < qGray(image.pixel(a1.left() + 1, y)) - 96 ? 1 : 0;
      }
    }
    QVERIFY(ink > 0);
    // Down A1's right edge, the frame's colour (that of its left edge) shows
    // nowhere but at the frame's top and bottom.
    int frame = 0;
    for (int y = a1.top() + 2; y <= a1.bottom() - 2; ++y) {
      frame += image.pixel(a1.right(), y) == image.pixel(a1.left(), y) ? 1 : 0;
    }
    QCOMPARE(frame, 0);
  }

  // The title in A1 runs on over B1:D1, and the selection and the frame of
  // A1 cover that whole stretch: moving onto A1 and off it, by keys through
  // the grid, leaves on the screen what a fresh paint of the grid shows.
  void movesOntoAndOffARunOnTextRepaintItsStretch() {
    ShownLevellingBook book;
    QVERIFY(test::WindowActive(book.window));
    QTableView* table = book.table;
    table->setFocus();
    QVERIFY(table->visualRect(Cell(table->model(), "D1")).right() < book.viewport->width());
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* current;
    } moves[] = {
        {Qt::Key_Down, Qt::ControlModifier, "A7"}, {Qt::Key_Home, Qt::ControlModifier, "A1"},
        {Qt::Key_Right, Qt::NoModifier, "B1"},      {Qt::Key_Left, Qt::NoModifier, "A1"},
        {Qt::Key_Down, Qt::ShiftModifier, "A2"},    {Qt::Key_Down, Qt::NoModifier, "A3"},
        {Qt::Key_Up, Qt::ControlModifier, "A1"},    {Qt::Key_Down, Qt::NoModifier, "A2"},
    };
    for (const auto& move : moves) {
      QTest::keyClick(table, move.key, move.modifiers);
      QCOMPARE(Name(table->currentIndex()), QString(move.current));
      const QImage fresh = book.Fresh();
      // The screen catches up once the window's pending paints are done.
      TARNIX_TRY_COMPARE(book.Screen(), fresh);
    }
  }

  // Ctrl+Z puts back what G11 held before 9 was typed in, and the screen
  // shows again the cells computed from it (K14 and the others below), not
  // only G11: once the screen has caught up with the edit, the undo leaves
  // on it what a fresh paint of the grid shows.
  void undoShowsTheComputedCellsAgain() {
    ShownLevellingBook book;
    QVERIFY(test::WindowActive(book.window));
    QTableView* table = book.table;
    const QAbstractItemModel* model = table->model();
    QVERIFY(book.viewport->rect().contains(table->visualRect(Cell(model, "K14"))));
    const auto screen = [&book] { return book.Screen(); };
    const auto fresh = [&book] { return book.Fresh(); };
    const QString opened = Cell(model, "K14").data().toString();

    table->setCurrentIndex(Cell(model, "G11"));
    table->setFocus();
    QTest::keyClicks(table, "9");  // typing starts the editor
    QVERIFY(QApplication::focusWidget() != table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TARNIX_TRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(Cell(model, "K14").data().toString(), QString("1898.678255 "));
    TARNIX_TRY_COMPARE(screen(), fresh());
    const QImage edited = screen();

    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Cell(model, "G11").data().toString(), QString("1.40177"));
    QCOMPARE(Cell(model, "K14").data().toString(), opened);
    QVERIFY(fresh() != edited);
    TARNIX_TRY_COMPARE(screen(), fresh());
  }

  // Every stored text and shown number reads whole at the opening size, and
  // an 11-character General number fits every input column: in the default
  // face and in the program's own faces (the last, for they stay set).
  void everyTextReadsWholeAtOpeningSize() {
    CheckEveryTextWhole();
    ApplyWindowSystemDefaults();
    SkinH_Attach();
    CheckEveryTextWhole();
  }
};

}  // namespace tarnix::test

TARNIX_GUI_TEST_MAIN(tarnix::test::SheetLookTest)
#include "tst_sheet_look.moc"
