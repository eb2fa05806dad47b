// The spreadsheet grid and the levelling record book window.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <set>

#include <QLabel>
#include <QScrollBar>

#include "core/ui/secondary_window.h"
#include "tests/gui/gui_test_main.h"
#include "tests/gui/gui_test_support.h"
#include "tools/sheet/figures_book.h"
#include "tools/sheet/levelling_book.h"
#include "tools/sheet/windows/sheet_view.h"

using namespace tarnix;
using namespace tarnix::test;

namespace {

// Two sheets, the second selected. "one": A1 an input, B1 a locked formula,
// C1:D1 a merged heading with a fill and a note, E1 a red negative; the
// sheet is protected.
sheet::Workbook SmallBook() {
  sheet::Workbook book;
  sheet::Sheet& one = book.AddSheet("one");
  one.Put("A1", "2");
  one.SetLocked("A1", false);
  one.Put("B1", "=A1*10");
  one.Put("C1", "heading");
  one.Merge("C1:D1");
  one.SetFill("C1:D1", {255, 255, 0});
  one.SetNote("C1", "a note");
  one.Put("E1", "=-A1/4");
  one.SetFormat("E1", "0.000_);[Red]\\(0.000\\)");
  one.SetProtected(true);
  book.AddSheet("two").Put("B3", "x");
  book.Select(1);
  return book;
}

QString Shown(const QAbstractItemModel* model, int row, int column) {
  return model->data(model->index(row, column)).toString();
}

// Whether an editor is open in the table.
bool Editing(QTableView* table) {
  for (const QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return true;
  }
  return false;
}

void DoubleClickCell(QTableView* table, int row, int column) {
  const QRect rect = table->visualRect(table->model()->index(row, column));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// The open window with the given caption, or null.
FormWindow* OpenWindow(const QString& caption) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<FormWindow*>(w);
    if (form && w->isVisible() && w->windowTitle() == caption) return form;
  }
  return nullptr;
}

// Lets closed windows go (their deletion is deferred to the event loop).
void SettleClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

const QString kLevellingCaption = QString::fromUtf8("二等水准计算");
const QString kTitle = QString::fromUtf8("第一页            二等水准测量计算  2.0");

// Model index of cell "K38" and the like.
QModelIndex IndexOf(const QAbstractItemModel* model, std::string_view a1) {
  const sheet::CellRef cell = sheet::ParseRef(a1);
  return model->index(cell.row - 1, cell.column - 1);
}

QString ShownAt(const QAbstractItemModel* model, std::string_view a1) {
  return model->data(IndexOf(model, a1)).toString();
}

// The open editor of the table, or null.
QLineEdit* OpenEditor(QTableView* table) {
  for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

// Makes a cell current and gives the table the keys.
void SelectCell(QTableView* table, std::string_view a1) {
  table->setCurrentIndex(IndexOf(table->model(), a1));
  table->setFocus();
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const QString kFunctionList = QString::fromUtf8("（可用的函数：IF、AND、POWER、SQRT、SIN、COS、TAN、ASIN、ACOS、ATAN、PI）");
const QString kTooLarge = QString::fromUtf8("溢出：输入的数值太大，单元格无法存放");

// A book window opened from the main window's menu and shown, with its
// grid; closed again at the end of the test.
struct BookWindow {
  BookWindow(const char* menu, const QString& caption) {
    TriggerMenu(*f.form, menu);
    window = OpenWindow(caption);
    if (!window) return;
    exposed = test::WindowExposed(window);
    view = Named<SheetView>(window, "Sheet1");
    table = view->Table();
  }
  ~BookWindow() {
    if (window) window->close();
  }
  MainWindowFixture f;
  FormWindow* window = nullptr;
  bool exposed = false;
  SheetView* view = nullptr;
  QTableView* table = nullptr;
};

struct LevellingWindow : BookWindow {
  LevellingWindow() : BookWindow("szjs", kLevellingCaption) {}
};

const QString kFiguresCaption = QString::fromUtf8("几何图形计算");

// What a Delete over columns E and F of the levelling book empties: the
// headings E2 to E4 and F3, and the direction names of each set-up; the
// titles of column D beside them stay.
const QStringList kEmptiedByEF = [] {
  QStringList cells{"E2=", "E3=", "E4=", "F3="};
  for (int row = 7; row < 39; row += 4) {
    for (int k = 0; k < 3; ++k) cells << QString("F%1=").arg(row + k);
  }
  return cells;
}();

// Plays one step of a user's session on the grid of `book`, with real key
// and mouse events sent where they would go: keys to the widget that has
// the keyboard (the grid, or its open editor).
//   "G11"             a click on the cell
//   "dbl:G11"         a double-click on the cell
//   "'text"           typing: ASCII as key strokes, other characters as an
//                     input method commits them
//   "Tab", "S+Tab", "Enter", "S+Enter", "KpEnter", "Up", "Down", "Left",
//   "Right", "PgUp", "PgDn", "Home", "End", "F2", "Esc", "Del",
//   "BS" (Backspace), "Space"
//   "KpLeft"          the keypad's Left, as it comes with NumLock off
//   "C+Down", "CS+Home"  a key with Ctrl, with Ctrl and Shift ("S+" Shift
//                     alone): Up, Down, Left, Right, Home, End, PgUp, PgDn,
//                     Space, A, Y, Z
//   "row:12", "col:K" a click on the heading of row 12, of column K
//   "row:3-5"         a drag over the row headings from row 3 to row 5
//                     ("col:J-K" over column headings); a heading out of
//                     view is scrolled to first
//   "tab:体积"        a click on the sheet tab of that name
void PlayStep(BookWindow& book, const QString& step) {
  QTableView* table = book.table;
  auto keys = [] { return QApplication::focusWidget(); };
  auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = keys();
    QVERIFY2(target, qPrintable(step + ": nothing has the keyboard"));
    QTest::keyClick(target, code, modifiers);
  };
  static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
      {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
      {"S+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
      {"Enter", {Qt::Key_Return, Qt::NoModifier}},
      {"S+Enter", {Qt::Key_Return, Qt::ShiftModifier}},
      {"KpEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
      {"Up", {Qt::Key_Up, Qt::NoModifier}},
      {"Down", {Qt::Key_Down, Qt::NoModifier}},
      {"Left", {Qt::Key_Left, Qt::NoModifier}},
      {"KpLeft", {Qt::Key_Left, Qt::KeypadModifier}},
      {"Right", {Qt::Key_Right, Qt::NoModifier}},
      {"PgUp", {Qt::Key_PageUp, Qt::NoModifier}},
      {"PgDn", {Qt::Key_PageDown, Qt::NoModifier}},
      {"Home", {Qt::Key_Home, Qt::NoModifier}},
      {"End", {Qt::Key_End, Qt::NoModifier}},
      {"F2", {Qt::Key_F2, Qt::NoModifier}},
      {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
      {"Del", {Qt::Key_Delete, Qt::NoModifier}},
      {"BS", {Qt::Key_Backspace, Qt::NoModifier}},
      {"Space", {Qt::Key_Space, Qt::NoModifier}},
  };
  static const QHash<QString, Qt::Key> with_modifiers = {
      {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
      {"Home", Qt::Key_Home},   {"End", Qt::Key_End},   {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown},
      {"Space", Qt::Key_Space}, {"A", Qt::Key_A},       {"Y", Qt::Key_Y},         {"Z", Qt::Key_Z},
  };
  const QString prefix = step.section('+', 0, 0);
  const auto modified = with_modifiers.find(step.section('+', 1));
  if (const auto it = named.find(step); it != named.end()) {
    key(it->first, it->second);
  } else if ((prefix == "C" || prefix == "CS" || prefix == "S") && modified != with_modifiers.end()) {
    Qt::KeyboardModifiers modifiers;
    if (prefix.contains('C')) modifiers |= Qt::ControlModifier;
    if (prefix.contains('S')) modifiers |= Qt::ShiftModifier;
    key(*modified, modifiers);
  } else if (step.startsWith('\'')) {
    for (const QChar c : step.mid(1)) {
      QWidget* target = keys();
      QVERIFY2(target, qPrintable(step + ": nothing has the keyboard"));
      if (c.unicode() < 0x80) {
        QTest::keyClick(target, c.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(target, &commit);
      }
    }
  } else if (step.startsWith("row:") || step.startsWith("col:")) {
    const bool rows = step.startsWith("row:");
    QHeaderView* header = rows ? table->verticalHeader() : table->horizontalHeader();
    auto section = [rows](const QString& name) {
      return rows ? name.toInt() - 1 : sheet::ParseRef(name.toStdString() + "1").column - 1;
    };
    const int first = section(step.mid(4).section('-', 0, 0));
    const int last = step.contains('-') ? section(step.section('-', 1)) : first;
    // The heading first pressed is scrolled into view as the user would,
    // the other way kept as it is.
    const QModelIndex top_left = table->indexAt(QPoint(0, 0));
    table->scrollTo(rows ? table->model()->index(first, top_left.column()) : table->model()->index(top_left.row(), first));
    auto middle = [&](int at) {
      const int along = header->sectionViewportPosition(at) + header->sectionSize(at) / 2;
      return rows ? QPoint(header->width() / 2, along) : QPoint(along, header->height() / 2);
    };
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, middle(first));
    for (int at = first; at != last;) {
      at += last > first ? 1 : -1;
      QTest::mouseMove(header->viewport(), middle(at));
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, middle(last));
  } else if (step.startsWith("tab:")) {
    QTabBar* tabs = book.view->Tabs();
    QVERIFY(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) == step.mid(4)) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
  } else {
    const bool twice = step.startsWith("dbl:");
    const QModelIndex cell = IndexOf(table->model(), step.mid(twice ? 4 : 0).toStdString());
    QVERIFY2(cell.isValid(), qPrintable(step));
    table->scrollTo(cell);
    // Both clicks of a double-click where the user aimed the first.
    const QPoint aimed = table->visualRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, aimed);
    if (twice) QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, aimed);
  }
}

// Shows the small book's first sheet in `view`.
void ShowFirstSheet(SheetView& view) {
  sheet::Workbook book = SmallBook();
  book.Select(0);
  view.SetWorkbook(book);
  view.resize(600, 300);
  view.show();
}

}  // namespace

class SpreadsheetWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    SettleClosedWindows();
    QVERIFY(LoadedWindows().isEmpty());
  }

  // ---- The levelling record book window ----------------------------------

  void levellingWindowLayout() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "szjs");
    FormWindow* window = OpenWindow(kLevellingCaption);
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(1203, 558));
    auto* label = Named<QLabel>(window, "Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QString::fromUtf8("请双击打开"));
    QCOMPARE(label->geometry(), QRect(48, 24, 89, 17));
    QCOMPARE(label->font().pointSize(), 12);
    auto* sheet1 = Named<SheetView>(window, "Sheet1");
    QVERIFY(sheet1);
    // Left and top as laid out; it ends at the client edges so that its
    // scroll bars show instead of lying outside the window.
    QCOMPARE(sheet1->geometry(), QRect(48, 48, 1155, 510));
    QCOMPARE(sheet1->geometry().bottomRight(), QPoint(window->width() - 1, window->height() - 1));
    QVERIFY(sheet1->Tabs() == nullptr);
    QVERIFY(test::WindowExposed(window));
    QVERIFY(sheet1->Table()->verticalScrollBar()->isVisible());
    window->close();
  }

  void levellingWindowShowsTheBookAndForgetsEditsOnClose() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "szjs");
    FormWindow* window = OpenWindow(kLevellingCaption);
    QVERIFY(window);
    QAbstractItemModel* model = Named<SheetView>(window, "Sheet1")->Table()->model();
    QCOMPARE(model->rowCount(), 39);
    QCOMPARE(ShownAt(model, "K38"), QString("1894.288585"));
    QCOMPARE(ShownAt(model, "L9"), QString("0.42924,0.4293,1894.96767"));
    QCOMPARE(ShownAt(model, "J1"), QString::fromUtf8("黄色部分为计算结果不可更改"));
    QCOMPARE(model->data(IndexOf(model, "K7"), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));

    QVERIFY(!(model->flags(IndexOf(model, "K38")) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(IndexOf(model, "K38"), "1"));
    QVERIFY(model->setData(IndexOf(model, "G35"), "1.5"));  // block 8 gets its own backsight
    QCOMPARE(ShownAt(model, "G37"), QString("0.253330 "));
    QCOMPARE(ShownAt(model, "I35"), QString("4.51550 "));

    window->close();
    SettleClosedWindows();
    TriggerMenu(*f.form, "szjs");
    window = OpenWindow(kLevellingCaption);
    QVERIFY(window);
    model = Named<SheetView>(window, "Sheet1")->Table()->model();
    QCOMPARE(ShownAt(model, "G35"), QString());
    QCOMPARE(ShownAt(model, "K38"), QString("1894.288585"));
    window->close();
  }

  void levellingWindowEditsByMouseAndKeys() {
    MainWindowFixture f;
    TriggerMenu(*f.form, "szjs");
    FormWindow* window = OpenWindow(kLevellingCaption);
    QVERIFY(test::WindowExposed(window));
    QTableView* table = Named<SheetView>(window, "Sheet1")->Table();
    const QModelIndex mean = IndexOf(table->model(), "J7");
    DoubleClickCell(table, mean.row(), mean.column());
    QVERIFY(!Editing(table));
    const QModelIndex start = IndexOf(table->model(), "K7");
    DoubleClickCell(table, start.row(), start.column());
    QVERIFY(Editing(table));
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor->text(), QString("1894.5384"));
    editor->selectAll();
    QTest::keyClicks(editor, "1900");
    QTest::keyClick(editor, Qt::Key_Return);
    TARNIX_TRY_VERIFY(!Editing(table));
    QCOMPARE(ShownAt(table->model(), "K10"), QString("1900.42927"));
    window->close();
  }

  // A text the sheet cannot take is named in one message; the editor keeps
  // it until Escape, and the book does not change.
  void refusedTextKeepsTheEditorOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown function") << "=SUM(G7:G8)" << QString::fromUtf8("公式有误：不支持函数“SUM”") + kFunctionList;
    QTest::newRow("operand missing") << "=1+" << QString::fromUtf8("公式有误：公式末尾缺少数值、单元格或函数");
    QTest::newRow("ABS") << "=ABS(-1)" << QString::fromUtf8("公式有误：不支持函数“ABS”") + kFunctionList;
    QTest::newRow("1e999") << "1e999" << kTooLarge;
    QTest::newRow("-1e999") << "-1e999" << kTooLarge;
    QTest::newRow("400 digits") << "1" + QString(400, '0') << kTooLarge;
    QTest::newRow("text too long") << QString(40000, 'x') << QString::fromUtf8("文本太长：一个单元格最多存放32767个字符");
    QTest::newRow("formula too long") << QString::fromStdString("=1" + Repeated("+1", 4096))
                                      << QString::fromUtf8("公式太长：一个公式最多8192个字符");
    QTest::newRow("formula too deep") << QString::fromStdString("=" + Repeated("SQRT(", 65) + "1" + Repeated(")", 65))
                                      << QString::fromUtf8("公式嵌套太深：括号和函数最多嵌套64层");
  }
  void refusedTextKeepsTheEditorOpen() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    LevellingWindow levelling;
    QVERIFY(levelling.exposed);
    MainWindowFixture& f = levelling.f;
    QTableView* table = levelling.table;
    SelectCell(table, "G7");
    QTest::keyClick(table, Qt::Key_Backspace);
    QLineEdit* editor = OpenEditor(table);
    QVERIFY(editor);
    if (typed.size() <= 20) {
      QTest::keyClicks(editor, typed);
    } else {
      editor->insert(typed);  // as pasted
    }
    QTest::keyClick(editor, Qt::Key_Return);
    TARNIX_TRY_COMPARE(f.messages.requests().size(), 1);
    QCOMPARE(f.messages.requests().at(0).prompt, message);
    QCOMPARE(f.messages.requests().at(0).title, QString("Tarnix"));
    QCOMPARE(OpenEditor(table), editor);
    QCOMPARE(editor->text(), typed);
    QVERIFY(editor->hasFocus());
    QCOMPARE(ShownAt(table->model(), "G7"), QString("1.66136"));

    QTest::keyClick(editor, Qt::Key_Escape);
    TARNIX_TRY_VERIFY(!Editing(table));
    QCOMPARE(f.messages.requests().size(), 1);
    QCOMPARE(ShownAt(table->model(), "G7"), QString("1.66136"));
    QCOMPARE(ShownAt(table->model(), "K38"), QString("1894.288585"));
  }

  // Every input cell of the book refuses a number beyond the double range;
  // a joined text of nines read as a number is #VALUE!.
  void everyInputCellRefusesNumbersBeyondTheRange() {
    LevellingWindow levelling;
    QVERIFY(levelling.exposed);
    auto* model = static_cast<SheetModel*>(levelling.table->model());
    int inputs = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        if (!(model->flags(index) & Qt::ItemIsEditable)) continue;
        ++inputs;
        const QString before = model->data(index, Qt::EditRole).toString();
        for (const QString& typed : {QString("1e999"), QString("-1e999"), "1" + QString(400, '0')}) {
          const sheet::EditResult result = model->Edit(index, typed);
          QVERIFY2(!result.accepted && !result.refusal.empty(), qPrintable(typed + " " + QString::number(row)));
        }
        QCOMPARE(model->data(index, Qt::EditRole).toString(), before);
      }
    }
    QVERIFY(inputs > 100);
    QVERIFY(model->setData(IndexOf(model, "G7"), QString::fromStdString("=9" + Repeated("&9", 342))));
    QCOMPARE(ShownAt(model, "G9"), QString("#VALUE!"));
    QCOMPARE(levelling.f.messages.requests().size(), 0);
  }

  // Delete empties the unlocked cells of the selection and recomputes;
  // locked cells stay. Backspace starts an edit with an empty text.
  void deleteEmptiesAndBackspaceStartsEmpty() {
    LevellingWindow levelling;
    QVERIFY(levelling.exposed);
    MainWindowFixture& f = levelling.f;
    QTableView* table = levelling.table;
    const QAbstractItemModel* model = table->model();
    SelectCell(table, "G7");
    table->selectionModel()->select(QItemSelection(IndexOf(model, "G7"), IndexOf(model, "I8")),
                                    QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(table, Qt::Key_Delete);
    QVERIFY(!Editing(table));
    for (const char* emptied : {"G7", "H7", "G8", "H8"}) QCOMPARE(ShownAt(model, emptied), QString());
    QCOMPARE(ShownAt(model, "I7"), QString("3.015500 "));  // the locked check stays, recomputed
    QCOMPARE(ShownAt(model, "I8"), QString("3.01550 "));
    QCOMPARE(ShownAt(model, "K10"), QString("1894.5384"));

    SelectCell(table, "K7");
    QTest::keyClick(table, Qt::Key_Backspace);
    QLineEdit* editor = OpenEditor(table);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString());
    QTest::keyClicks(editor, "1900");
    QTest::keyClick(editor, Qt::Key_Return);
    TARNIX_TRY_VERIFY(!Editing(table));
    QCOMPARE(ShownAt(model, "K10"), QString("1900"));

    SelectCell(table, "K10");  // locked
    QTest::keyClick(table, Qt::Key_Backspace);
    QTest::keyClick(table, Qt::Key_Delete);
    QVERIFY(!Editing(table));
    QCOMPARE(ShownAt(model, "K10"), QString("1900"));
    QCOMPARE(f.messages.requests().size(), 0);
  }

  // F2 puts the caret after the text, a double-click where it was clicked;
  // neither selects.
  void f2AndDoubleClickPlaceTheCaret() {
    LevellingWindow levelling;
    QVERIFY(levelling.exposed);
    levelling.window->activateWindow();  // as the user's window is
    QVERIFY(test::WindowActive(levelling.window));
    QTableView* table = levelling.table;
    SelectCell(table, "K7");
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = OpenEditor(table);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("1894.5384"));
    QCOMPARE(editor->cursorPosition(), 9);
    QVERIFY(!editor->hasSelectedText());
    QTest::keyClick(editor, Qt::Key_Escape);
    TARNIX_TRY_VERIFY(!Editing(table));

    const QRect cell = table->visualRect(IndexOf(table->model(), "K7"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    editor = OpenEditor(table);
    QVERIFY(editor);
    QCOMPARE(editor->cursorPosition(), 0);
    QVERIFY(!editor->hasSelectedText());
    QTest::keyClick(editor, Qt::Key_Escape);
    TARNIX_TRY_VERIFY(!Editing(table));

    // Between the second and the third digit of "1894.5384": the middle of
    // the stretch of the editor where a click means position 2.
    QTest::keyClick(table, Qt::Key_F2);
    editor = OpenEditor(table);
    QVERIFY(editor);
    int first = -1, last = -1;
    for (int x = 0; x < editor->width(); ++x) {
      if (editor->cursorPositionAt(QPoint(x, editor->height() / 2)) != 2) continue;
      if (first < 0) first = x;
      last = x;
    }
    QVERIFY(first >= 0);
    const int between = editor->mapTo(table->viewport(), QPoint((first + last) / 2, 0)).x();
    QTest::keyClick(editor, Qt::Key_Escape);
    TARNIX_TRY_VERIFY(!Editing(table));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, QPoint(between, cell.center().y()));
    editor = OpenEditor(table);
    QVERIFY(editor);
    QCOMPARE(editor->cursorPosition(), 2);
    QVERIFY(!editor->hasSelectedText());
  }

  // Editing with the keys as in a spreadsheet: Tab and Enter commit and
  // move, after which typing replaces the next cell's content; a refused
  // text keeps the current cell, the selection and the editor together on
  // the edited cell, whichever way the commit was tried; full-width digits
  // read as numbers; Ctrl moves take the selection with the frame; Ctrl+Z
  // and Ctrl+Y undo and redo committed edits. Every session ends with the
  // current cell the only one selected, or with the range given, and every
  // input cell not named holding what it held at opening.
  void keystrokesChangeOnlyTheMeantCells_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");  // "cell=shown text", "sheet!cell=..." on a sheet not shown
    // The framed cell, or "G13 in G11:G13" with the selection ("A27 in
    // A27:C31,D27:E28" for one of several ranges).
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("editor");  // the open editor's text; null when none is open
    QTest::addColumn<int>("messages");
    const QString none;

    QTest::newRow("Tab, typing replaces")
        << "szjs" << QStringList{"G11", "'0", "Tab", "'0", "Enter"}
        << QStringList{"G11=0", "H11=0", "K14=1894.709470 ", "I11=0.00000 "} << "H12" << none << 0;
    QTest::newRow("Tab, readings typed over")
        << "szjs" << QStringList{"G11", "'1.5", "Tab", "'1.6", "Enter"}
        << QStringList{"G11=1.5", "H11=1.6", "I11=2.91550 ", "K14=1895.027400 ", "K38=1894.436845"} << "H12" << none << 0;
    QTest::newRow("Enter, typing replaces")
        << "szjs" << QStringList{"G7", "'1", "Enter", "'2", "Enter"}
        << QStringList{"G7=1", "G8=2", "G9=-1.00000 "} << "G9" << none << 0;
    QTest::newRow("keypad Enter") << "szjs" << QStringList{"G7", "'1", "KpEnter"} << QStringList{"G7=1"} << "G8"
                                  << none << 0;
    QTest::newRow("Shift+Tab, Shift+Enter")
        << "szjs" << QStringList{"H11", "'1.6", "S+Tab", "'1.5", "S+Enter"} << QStringList{"G11=1.5", "H11=1.6"}
        << "G10" << none << 0;
    QTest::newRow("keys move with no editor open")
        << "szjs" << QStringList{"G7", "Tab", "Enter", "S+Tab", "S+Enter", "Tab"}
        << QStringList{"G7=1.66136", "H7=1.66132", "G8=1.23212", "H8=1.23202"} << "H7" << none << 0;
    QTest::newRow("Tab passes merged cells as one")
        << "szjs" << QStringList{"A7", "'Z9", "Tab", "'12", "Tab", "'13", "Tab"}
        << QStringList{"A7=Z9", "B7=12", "D7=13", "F7=" + QString::fromUtf8("后视")} << "F7" << none << 0;
    QTest::newRow("Enter passes a merged range down") << "szjs" << QStringList{"I7", "Tab", "Enter"}
                                                      << QStringList{"J7=0.42927"} << "J11" << none << 0;
    QTest::newRow("Shift+Enter passes a merged range up") << "szjs" << QStringList{"J11", "S+Enter"}
                                                          << QStringList{"J7=0.42927"} << "J7" << none << 0;
    QTest::newRow("typing on a locked cell changes nothing")
        << "szjs" << QStringList{"G8", "Enter", "'1", "F2", "Enter"}
        << QStringList{"G9=0.42924 ", "G10=", "G11=1.40177"} << "G10" << none << 0;
    QTest::newRow("F2 after the move edits") << "szjs" << QStringList{"G7", "'1", "Enter", "F2", "'5", "Enter"}
                                             << QStringList{"G7=1", "G8=1.232125"} << "G9" << none << 0;
    QTest::newRow("full-width digits")
        << "szjs"
        << QStringList{"G7", QString::fromUtf8("'１.５"), "Enter", QString::fromUtf8("'．５"), "Enter", "K7",
                       QString::fromUtf8("'－２"), "Enter"}
        << QStringList{"G7=1.5", "G8=0.5", "I7=2.854180 ", "K7=-2", "K10=-1.28535"} << "K8" << none << 0;
    QTest::newRow("full-width exponent")
        << "szjs" << QStringList{"K7", QString::fromUtf8("'１ｅ３"), "Tab"} << QStringList{"K7=1000"} << "L7" << none
        << 0;
    QTest::newRow("full-width text stays a text")
        << "szjs" << QStringList{"A7", QString::fromUtf8("'Ｚ２"), "Enter"}
        << QStringList{"A7=" + QString::fromUtf8("Ｚ２")} << "A8" << none << 0;

    // Ctrl and a moving key take the frame and the selection together; Delete
    // and typing then act on the framed cell.
    QTest::newRow("Ctrl+Down to the end of the run, Delete on a locked cell")
        << "szjs" << QStringList{"G11", "C+Down", "Del"} << QStringList{"G13=-0.08851"} << "G13" << none << 0;
    QTest::newRow("Ctrl+Up, typing")
        << "szjs" << QStringList{"G12", "C+Up", "'9", "Enter"} << QStringList{"G11=9", "K14=1898.678255 "} << "G12"
        << none << 0;
    QTest::newRow("Ctrl+Right over empty cells, then along the run, Delete")
        << "szjs" << QStringList{"A7", "C+Right", "C+Right", "Del"} << QStringList{"K7=", "K10=0.42927"} << "K7"
        << none << 0;
    QTest::newRow("Ctrl+Left") << "szjs" << QStringList{"K7", "C+Left", "C+Left"} << QStringList{} << "A7" << none
                               << 0;
    QTest::newRow("Ctrl+End, Ctrl+Up to the next filled cell, Delete")
        << "szjs" << QStringList{"G20", "C+End", "C+Up", "Del"} << QStringList{"L9="} << "L9" << none << 0;
    QTest::newRow("Ctrl+Home, Delete on the locked title")
        << "szjs" << QStringList{"K7", "C+Home", "Del", "'1"} << QStringList{} << "A1" << none << 0;
    QTest::newRow("Ctrl+Shift+Down selects from the anchor")
        << "szjs" << QStringList{"G11", "CS+Down", "Del"}
        << QStringList{"G11=", "G12=", "G13=1.66136", "K14=1895.324805 "} << "G13 in G11:G13" << none << 0;
    QTest::newRow("Shift+Right, then Ctrl+Shift+Down stretches it")
        << "szjs" << QStringList{"G7", "S+Right", "CS+Down", "Del"}
        << QStringList{"G7=", "H7=", "G8=", "H8=", "I7=3.015500 ", "K10=1894.5384"} << "H9 in G7:H9" << none << 0;
    QTest::newRow("the anchor moves with Tab")
        << "szjs" << QStringList{"G11", "Tab", "CS+Down", "Del"}
        << QStringList{"G11=1.40177", "H11=", "H12=", "K14=1895.754075 "} << "H13 in H11:H13" << none << 0;
    QTest::newRow("Ctrl+Shift+Home, then a plain Ctrl move selects one cell again")
        << "szjs" << QStringList{"B8", "CS+Home", "C+Down"} << QStringList{} << "A7" << none << 0;
    QTest::newRow("a Ctrl move that cannot go further selects the framed cell")
        << "szjs" << QStringList{"G11", "C+End", "C+A", "C+End", "Del"} << QStringList{} << "L39" << none << 0;
    QTest::newRow("Ctrl+PgDn and Ctrl+PgUp in a book of one sheet")
        << "szjs" << QStringList{"G11", "C+PgDn", "C+PgUp", "Del"} << QStringList{"G11=", "K14=1894.579665 "}
        << "G11" << none << 0;
    QTest::newRow("figures: Ctrl+Down down the filled input column, Delete")
        << "jhtx" << QStringList{"E3", "C+Down", "Del"} << QStringList{"E69=", "H66=0.000 "} << "E69" << none << 0;
    QTest::newRow("figures: Ctrl+PgUp to the other sheet frames A1")
        << "jhtx" << QStringList{"E3", "C+PgUp", "'5", "Del"} << QStringList{} << "A1" << none << 0;
    QTest::newRow("figures: each sheet keeps its framed cell")
        << "jhtx" << QStringList{"E3", "C+PgUp", "E5", "C+PgDn", "Del", "C+PgUp", "Del"}
        << QStringList{"E5=", "H5=0", QString::fromUtf8("面积!E3="), QString::fromUtf8("面积!H4=#NUM!")} << "E5"
        << none << 0;
    QTest::newRow("figures: Ctrl+Shift+Down on the other sheet, Delete")
        << "jhtx" << QStringList{"C+PgUp", "E5", "CS+Down", "Del"}
        << QStringList{"E5=", "E6=", "E7=", "E8=", "E9=", "H5=0", "H7=#DIV/0!", "H8=0"} << "E9 in E5:E9" << none << 0;
    QTest::newRow("figures: Ctrl+PgDn back, Ctrl+PgDn on the last sheet")
        << "jhtx" << QStringList{"C+PgUp", "C+PgDn", "C+PgDn", "E66", "C+Down", "Del"}
        << QStringList{"E69=", "H66=0.000 "} << "E69" << none << 0;

    // No move frames a cell hidden inside a merged range: a move onto the
    // range frames its first cell, a heading click the first cell of its
    // line that shows, so that typing goes where it is seen.
    QTest::newRow("PgDn onto the merged footer frames A39, typing replaces it")
        << "szjs" << QStringList{"G19", "PgDn", "'5", "Enter"} << QStringList{"A39=5"} << "A39" << none << 0;
    QTest::newRow("PgUp onto J1:K1 frames J1") << "szjs" << QStringList{"K7", "PgUp"} << QStringList{} << "J1" << none
                                               << 0;
    QTest::newRow("a row heading frames the first cell of the row that shows")
        << "szjs" << QStringList{"row:5", "'x", "Tab"} << QStringList{"B5=x"} << "D5" << none << 0;
    QTest::newRow("a column heading frames the first cell of the column that shows")
        << "szjs" << QStringList{"col:K", "'5", "Enter"} << QStringList{"K2=5"} << "K3" << none << 0;
    QTest::newRow("a row heading passes every hidden cell of its row")
        << "szjs" << QStringList{"row:4", "'x", "Enter"} << QStringList{"C4=x"} << "B5" << none << 0;
    QTest::newRow("a drag over row headings selects them whole and frames a cell that shows")
        << "szjs" << QStringList{"row:3-5"} << QStringList{} << "B5 in A3:L5" << none << 0;
    QTest::newRow("typing after a drag over row headings")
        << "szjs" << QStringList{"row:3-5", "'x", "Enter"} << QStringList{"B5=x"} << "B6" << none << 0;
    QTest::newRow("a column heading selects the column whole, Delete")
        << "szjs" << QStringList{"col:K", "Del"} << QStringList{"K3=", "K7=", "K10=0.42927"} << "K2 in K1:K39"
        << none << 0;
    // A press acts on the grid as the user saw it, though the value it
    // commits widens a column (B1 holds the title's run-on, so column A
    // widens to the title); a heading selects the same cells wherever the
    // sheet is scrolled (G30 brings row 7 to the top), and frames a cell
    // that shows, within the selection.
    QTest::newRow("a click that commits a widening value frames the cell pressed")
        << "szjs" << QStringList{"B1", "'7", "G20", "'5", "Enter"} << QStringList{"B1=7", "G20=5"} << "G21" << none
        << 0;
    QTest::newRow("a double-click that commits a widening value edits the cell pressed")
        << "szjs" << QStringList{"B1", "'7", "dbl:G20"} << QStringList{"B1=7"} << "G20" << "1.5309" << 0;
    QTest::newRow("a heading click that commits a widening value selects the column pressed")
        << "szjs" << QStringList{"B1", "'7", "col:K", "Del"} << QStringList{"B1=7", "K3=", "K7=", "K10=0.42927"}
        << "K2 in K1:K39" << none << 0;
    QTest::newRow("a heading drag that commits a widening value selects the columns dragged over")
        << "szjs" << QStringList{"B1", "'7", "col:E-H"} << QStringList{"B1=7"} << "H1 in E1:H39" << none << 0;
    QTest::newRow("a drag over column headings at the top, Delete")
        << "szjs" << QStringList{"col:E-F", "Del"} << kEmptiedByEF << "F1 in E1:F39" << none << 0;
    QTest::newRow("a drag over column headings scrolled down, Delete")
        << "szjs" << QStringList{"G30", "col:E-F", "Del"} << kEmptiedByEF << "F7 in E1:F39" << none << 0;
    QTest::newRow("a drag over column headings scrolled down")
        << "szjs" << QStringList{"G30", "col:H-K"} << QStringList{} << "K7 in H1:K39" << none << 0;
    QTest::newRow("a column heading scrolled down frames a cell in view")
        << "szjs" << QStringList{"G30", "col:K"} << QStringList{} << "K7 in K1:K39" << none << 0;
    QTest::newRow("a column heading scrolled down, none of it showing in view, typing")
        << "szjs" << QStringList{"G30", "col:C", "'7", "Enter"} << QStringList{"C1=7"} << "C2" << none << 0;
    QTest::newRow("a column heading scrolled down, none of it showing in view")
        << "szjs" << QStringList{"G30", "col:E"} << QStringList{} << "E1 in E1:E39" << none << 0;
    QTest::newRow("figures: a row hidden inside merged cells is selected with them, Delete")
        << "jhtx" << QStringList{"row:33", "Del"} << QStringList{"E32="} << "A32 in A32:C35,D32:I33" << none << 0;
    QTest::newRow("figures: a row hidden inside merged cells, Delete undone")
        << "jhtx" << QStringList{"row:28", "Del", "C+Z"} << QStringList{}
        << "A27 in A27:C31,D27:E28,F27:I31" << none << 0;
    QTest::newRow("figures: a row hidden inside merged cells, Delete undone, Shift+Down")
        << "jhtx" << QStringList{"row:28", "Del", "C+Z", "S+Down"} << QStringList{} << "A32 in A27:A35" << none << 0;
    QTest::newRow("figures: a row hidden inside merged cells on the other sheet, Delete undone")
        << "jhtx" << QStringList{QString::fromUtf8("tab:体积"), "row:36", "Del", "C+Z"} << QStringList{}
        << "A33 in A33:C36,D35:I36" << none << 0;
    QTest::newRow("figures: a row hidden inside merged cells on the other sheet")
        << "jhtx" << QStringList{QString::fromUtf8("tab:体积"), "row:38"} << QStringList{}
        << "A37 in A37:C40,D37:I38" << none << 0;
    // Shift moves stretch the selection from the anchor: the cell framed by
    // the last click, heading or move without Shift, never one hidden inside
    // a merged range; every move starts from the framed cell.
    QTest::newRow("a row heading, Shift+Down stays in its rows, Delete")
        << "szjs" << QStringList{"row:6", "S+Down", "Del"}
        << QStringList{"A3=" + QString::fromUtf8("测站编号"), "B3=" + QString::fromUtf8("后尺"),
                       "B5=" + QString::fromUtf8("后视距"), "B6="}
        << "B7 in B6:C7" << none << 0;
    QTest::newRow("a column heading, Shift+Down stretches from its framed cell")
        << "szjs" << QStringList{"col:K", "S+Down"} << QStringList{} << "K3 in K2:K6" << none << 0;
    QTest::newRow("Space on a locked cell changes nothing, Shift+Down shrinks the selection")
        << "szjs" << QStringList{"G11", "S+Up", "S+Up", "Space", "S+Down"} << QStringList{} << "G10 in G10:G11"
        << none << 0;
    QTest::newRow("after a click on a merged range Up starts from it")
        << "szjs" << QStringList{"G38", "Down", "C+Home", "A39", "Up"} << QStringList{} << "A38" << none << 0;

    // The arrows, Tab and Shift+Tab step from the framed cell past its merged
    // range as a whole, back as well as on; Home and End go to the first and
    // the last cell of the row; at the grid's edge the frame stays, the only
    // cell selected. Space is typed into an input cell, replacing it, as any
    // character is (a blank alone is a text to the formulas); on a locked
    // cell it changes nothing, Ctrl or Shift held or not.
    QTest::newRow("Left from B7:C7 frames A7")
        << "szjs" << QStringList{"B7", "Left"} << QStringList{} << "A7" << none << 0;
    QTest::newRow("Shift+Tab from B7:C7 frames A7")
        << "szjs" << QStringList{"B7", "S+Tab"} << QStringList{} << "A7" << none << 0;
    QTest::newRow("Up from A3:A6 frames A2") << "szjs" << QStringList{"A3", "Up"} << QStringList{} << "A2" << none << 0;
    QTest::newRow("Up from G3:H4 frames G2") << "szjs" << QStringList{"G3", "Up"} << QStringList{} << "G2" << none << 0;
    QTest::newRow("Home frames the row's first cell")
        << "szjs" << QStringList{"G11", "Home"} << QStringList{} << "A11" << none << 0;
    QTest::newRow("End frames the row's last cell")
        << "szjs" << QStringList{"G11", "End"} << QStringList{} << "L11" << none << 0;
    QTest::newRow("Tab at the last column selects the framed cell alone, Delete")
        << "szjs" << QStringList{"G11", "S+Right", "S+Right", "S+Right", "S+Right", "S+Right", "Tab", "Del"}
        << QStringList{} << "L11" << none << 0;
    QTest::newRow("Space, typing replaces the cell") << "szjs" << QStringList{"G11", "Space", "'5", "Enter"}
                                                     << QStringList{"G11=5", "K14=1896.678255 "} << "G12" << none << 0;
    QTest::newRow("Space alone stores a blank")
        << "szjs" << QStringList{"G11", "Space", "Enter"} << QStringList{"G11= ", "K14=#VALUE!"} << "G12" << none << 0;
    QTest::newRow("Ctrl+Space on a locked cell keeps it selected")
        << "szjs" << QStringList{"G9", "C+Space"} << QStringList{} << "G9" << none << 0;
    QTest::newRow("Shift+Space on a locked cell, Shift+Down shrinks the selection")
        << "szjs" << QStringList{"G11", "S+Up", "S+Up", "S+Space", "S+Down"} << QStringList{} << "G10 in G10:G11"
        << none << 0;

    // While a value is being typed in, Ctrl and an arrow key commit it and
    // jump; after F2 they are the editor's.
    QTest::newRow("typing, Ctrl+Down commits and jumps")
        << "szjs" << QStringList{"G11", "'9", "C+Down"} << QStringList{"G11=9", "K14=1898.678255 "} << "G13" << none
        << 0;
    QTest::newRow("typing, Ctrl+Shift+Right commits and stretches the selection")
        << "szjs" << QStringList{"G11", "'9", "CS+Right"} << QStringList{"G11=9", "K14=1898.678255 "}
        << "J11 in G11:J14" << none << 0;
    QTest::newRow("full-width typing, Ctrl+Up commits and jumps")
        << "szjs" << QStringList{"G8", QString::fromUtf8("'１"), "C+Up"} << QStringList{"G8=1", "G9=0.66136 "} << "G3"
        << none << 0;
    QTest::newRow("Backspace, typing, Ctrl+Left commits and jumps")
        << "szjs" << QStringList{"K7", "BS", "'7", "C+Left"} << QStringList{"K7=7"} << "F7" << none << 0;
    QTest::newRow("after F2 Ctrl and the arrows move the caret")
        << "szjs" << QStringList{"G11", "F2", "C+Left", "C+Down", "CS+Right"} << QStringList{"G11=1.40177"} << "G11"
        << "1.40177" << 0;
    // So do Left and Right, as in a spreadsheet; after F2 they move the caret.
    QTest::newRow("typing, Right commits and moves, typing replaces")
        << "szjs" << QStringList{"G11", "'9", "Right", "'1.6", "Left"} << QStringList{"G11=9", "H11=1.6"} << "G11"
        << none << 0;
    QTest::newRow("typing, Shift+Left commits and stretches the selection")
        << "szjs" << QStringList{"H11", "'1.6", "S+Left"} << QStringList{"H11=1.6"} << "G11 in G11:H11" << none << 0;
    QTest::newRow("after F2 Left and Right move the caret")
        << "szjs" << QStringList{"G11", "F2", "Left", "'2", "Right", "Enter"} << QStringList{"G11=1.401727"} << "G12"
        << none << 0;
    QTest::newRow("after a double-click Left moves the caret")
        << "szjs" << QStringList{"dbl:G11", "Left"} << QStringList{"G11=1.40177"} << "G11" << "1.40177" << 0;
    QTest::newRow("typing, the keypad's Left commits and moves")
        << "szjs" << QStringList{"G11", "'9", "KpLeft"} << QStringList{"G11=9", "K14=1898.678255 "} << "F11" << none
        << 0;

    // Ctrl+Z takes back a committed edit, the computed cells following;
    // Ctrl+Y and Ctrl+Shift+Z make it again. In an open editor they act on
    // its text.
    QTest::newRow("undo a typed value") << "szjs" << QStringList{"G11", "'9", "Enter", "C+Z"} << QStringList{}
                                        << "G11" << none << 0;
    QTest::newRow("redo a typed value")
        << "szjs" << QStringList{"G11", "'9", "Enter", "C+Z", "C+Y"} << QStringList{"G11=9", "K14=1898.678255 "}
        << "G11" << none << 0;
    QTest::newRow("undo a many-cell Delete as one step")
        << "szjs" << QStringList{"G11", "'9", "Enter", "G7", "S+Right", "CS+Down", "Del", "C+Z"}
        << QStringList{"G11=9", "K14=1898.678255 "} << "H9 in G7:H9" << none << 0;
    QTest::newRow("redo a many-cell Delete with Ctrl+Shift+Z")
        << "szjs" << QStringList{"G7", "S+Right", "CS+Down", "Del", "C+Z", "CS+Z"}
        << QStringList{"G7=", "H7=", "G8=", "H8=", "I7=3.015500 ", "K10=1894.5384"} << "H9 in G7:H9" << none << 0;
    QTest::newRow("Ctrl+A Delete empties every input")
        << "szjs" << QStringList{"G11", "C+A", "Del"} << QStringList{"inputs=", "K38=0", "A1=" + kTitle} << "G11 in A1:L39"
        << none << 0;
    QTest::newRow("Ctrl+A Delete undone")
        << "szjs" << QStringList{"G11", "C+A", "Del", "C+Z"} << QStringList{"K38=1894.288585"} << "G11 in A1:L39"
        << none << 0;
    QTest::newRow("Ctrl+A Delete undone and redone")
        << "szjs" << QStringList{"G11", "C+A", "Del", "C+Z", "C+Y", "C+Z"} << QStringList{"K38=1894.288585"}
        << "G11 in A1:L39" << none << 0;
    QTest::newRow("the editor undoes its own typing")
        << "szjs" << QStringList{"G7", "'1", "Enter", "'2", "C+Z"} << QStringList{"G7=1", "G9=-0.23212 "} << "G8"
        << "1.23212" << 0;
    QTest::newRow("figures: undo turns back to the sheet of the edit")
        << "jhtx" << QStringList{"E8", "Del", "C+PgUp", "C+Z"} << QStringList{"H8=60.000" + QString::fromUtf8("°")}
        << "E8" << none << 0;
    QTest::newRow("figures: Ctrl+A Delete undone")
        << "jhtx" << QStringList{"E3", "C+A", "Del", "C+Z"} << QStringList{"H3=7.200 "} << "E3 in A1:I69" << none << 0;

    // A refused text, whichever way it was to be committed.
    const std::vector<std::pair<const char*, QStringList>> routes = {
        {"Down", {"Down"}}, {"Tab", {"Tab"}},         {"Enter", {"Enter"}},
        {"S+Enter", {"S+Enter"}}, {"click", {"K7"}}, {"heading", {"row:12"}},
        {"Ctrl+Down", {"C+Down"}}, {"Ctrl+Shift+Left", {"CS+Left"}}, {"Right", {"Right"}},
    };
    for (const auto& [route, steps] : routes) {
      const QStringList typed{"G11", "'=1+"};
      QTest::addRow("refused on %s: the editor stays", route)
          << "szjs" << typed + steps << QStringList{"G11=1.40177", "G12=1.49028", "K7=1894.5384"} << "G11" << "=1+"
          << 1;
      QTest::addRow("refused on %s: Delete empties the edited cell", route)
          << "szjs" << typed + steps + QStringList{"Esc", "Del"}
          << QStringList{"G11=", "G12=1.49028", "K7=1894.5384", "K10=1894.96767"} << "G11" << none << 1;
    }
    QTest::newRow("refused on the other tab: the editor stays")
        << "jhtx" << QStringList{"E3", "'=1+", QString::fromUtf8("tab:体积")} << QStringList{"E3=4", "E4=6"} << "E3"
        << "=1+" << 1;
    QTest::newRow("refused on the other tab: Delete empties the edited cell")
        << "jhtx" << QStringList{"E3", "'=1+", QString::fromUtf8("tab:体积"), "Esc", "Del"}
        << QStringList{"E3=", "E4=6", "H3=7.200 "} << "E3" << none << 1;
  }
  void keystrokesChangeOnlyTheMeantCells() {
    QFETCH(QString, menu);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QString, current);
    QFETCH(QString, editor);
    QFETCH(int, messages);
    BookWindow book(menu.toLatin1().constData(), menu == "szjs" ? kLevellingCaption : kFiguresCaption);
    QVERIFY(book.exposed);
    book.window->activateWindow();  // as the user's window is, so that keys reach the grid
    QVERIFY(test::WindowActive(book.window));
    QTableView* table = book.table;
    table->setFocus();
    for (const QString& step : steps) {
      PlayStep(book, step);
      if (QTest::currentTestFailed()) return;
    }
    const QAbstractItemModel* model = table->model();
    QStringList named;
    const sheet::Workbook& now = book.view->Book();
    for (const QString& expected : shown) {
      const QString cell = expected.section('=', 0, 0);
      named << cell;
      if (cell == "inputs") continue;
      if (cell.contains('!')) {  // a cell of the sheet not shown
        for (int i = 0; i < now.SheetCount(); ++i) {
          if (QString::fromStdString(now.SheetAt(i).Name()) != cell.section('!', 0, 0)) continue;
          const std::string shown_there = now.SheetAt(i).Shown(sheet::ParseRef(cell.section('!', 1).toStdString()));
          QCOMPARE(cell + "=" + QString::fromStdString(shown_there), expected);
        }
        continue;
      }
      QCOMPARE(cell + "=" + ShownAt(model, cell.toStdString()), expected);
    }
    // Every input cell not named, on every sheet, holds what it held at
    // opening (a value or a formula), or nothing after "inputs=".
    const sheet::Workbook opened = menu == "szjs" ? LevellingBook() : FiguresBook();
    QStringList changed;
    for (int i = 0; i < now.SheetCount(); ++i) {
      const sheet::Sheet& then = opened.SheetAt(i);
      for (int row = 1; row <= then.RowCount(); ++row) {
        for (int column = 1; column <= then.ColumnCount(); ++column) {
          const sheet::CellRef cell{row, column};
          const QString name = QString::fromStdString(sheet::RefText(cell));
          if (!then.Editable(cell) || (i == now.Selected() && named.contains(name)) ||
              named.contains(QString::fromStdString(then.Name() + "!") + name)) {
            continue;
          }
          const std::string expected = named.contains("inputs") ? std::string() : then.Typed(cell);
          if (now.SheetAt(i).Typed(cell) != expected) {
            changed << QString::fromStdString(then.Name() + "!") + name + "=" + QString::fromStdString(now.SheetAt(i).Typed(cell));
          }
        }
      }
    }
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(' ')));
    const QModelIndex at = table->currentIndex();
    QCOMPARE(QString::fromStdString(sheet::RefText({at.row() + 1, at.column() + 1})), current.section(' ', 0, 0));
    QVERIFY(table->selectionModel()->isSelected(at));
    // The frame stands on a cell that shows, hidden inside no merged range,
    // and in view.
    const auto* sheet_model = qobject_cast<const SheetModel*>(model);
    QVERIFY(sheet_model);
    QCOMPARE(sheet_model->Framed(at), at);
    QVERIFY(table->viewport()->rect().intersects(table->visualRect(at)));
    if (current.contains(" in ")) {
      // The selection is the given ranges, each cell once.
      std::set<std::pair<int, int>> expected_cells;
      for (const QString& text : current.section(' ', 2).split(',')) {
        const sheet::CellRange range = sheet::ParseRange(text.toStdString());
        for (int row = range.first.row; row <= range.last.row; ++row) {
          for (int column = range.first.column; column <= range.last.column; ++column) {
            expected_cells.insert({row, column});
          }
        }
      }
      const QModelIndexList selected = table->selectionModel()->selectedIndexes();
      std::set<std::pair<int, int>> held;
      for (const QModelIndex& cell : selected) held.insert({cell.row() + 1, cell.column() + 1});
      auto text = [](const std::set<std::pair<int, int>>& cells, qsizetype count) {
        QStringList names;
        for (const auto& [row, column] : cells) names << QString::fromStdString(sheet::RefText({row, column}));
        return names.join(' ') + QString(", %1 selected").arg(count);
      };
      QCOMPARE(text(held, selected.size()), text(expected_cells, static_cast<qsizetype>(expected_cells.size())));
    } else {
      // The selection is the current cell (with the cells merged with it).
      for (const QModelIndex& selected : table->selectionModel()->selectedIndexes()) {
        QVERIFY(selected.row() >= at.row() && selected.row() < at.row() + table->rowSpan(at.row(), at.column()));
        QVERIFY(selected.column() >= at.column() &&
                selected.column() < at.column() + table->columnSpan(at.row(), at.column()));
      }
    }
    QLineEdit* open = OpenEditor(table);
    QCOMPARE(open ? open->text() : QString(), editor);
    if (open) QVERIFY(open->hasFocus());
    QCOMPARE(book.f.messages.requests().size(), messages);
  }

  // The refusal's message as the program shows it: a modal box that takes
  // the keyboard while it is up. Once it is answered the window system may
  // leave no window active (no window manager, as here); keys then go to
  // the window's own focus: its editor, and after Escape the grid, so that
  // Delete empties the edited cell.
  void refusalInAModalBoxGivesTheKeyboardBack() {
    LevellingWindow book;
    QVERIFY(book.exposed);
    book.window->activateWindow();
    QVERIFY(test::WindowActive(book.window));
    int shown = 0;
    SetMessageBoxHandler([&shown](const MessageRequest& request) {
      ++shown;
      QMessageBox box;
      box.setText(request.prompt);
      box.setStandardButtons(QMessageBox::Ok);
      QTimer::singleShot(50, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
      box.exec();
      return MsgResult::Ok;
    });
    book.table->setFocus();
    for (const QString& step : {"G15", "'=1+", "Down"}) PlayStep(book, step);
    QCOMPARE(shown, 1);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete}) {
      QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : book.window->focusWidget();
      QVERIFY(keys);
      QTest::keyClick(keys, key);
    }
    QCOMPARE(ShownAt(book.table->model(), "G15"), QString());
    QCOMPARE(ShownAt(book.table->model(), "G16"), QString("1.54514"));
    QCOMPARE(book.window->focusWidget(), book.table);
  }

  // ---- The grid -------------------------------------------------------------

  // Another sheet comes only after the open editor's text is in its cell; a
  // text the sheet refuses keeps the sheet and the editor.
  void otherSheetTabCommitsTheOpenEditorFirst() {
    MessageBoxRecorder messages;
    SheetView view;
    ShowFirstSheet(view);
    QVERIFY(test::WindowExposed(&view));
    QTableView* table = view.Table();
    QTabBar* tabs = view.Tabs();
    const QPoint other_tab = tabs->tabRect(1).center();

    table->setCurrentIndex(table->model()->index(0, 0));
    table->setFocus();
    QTest::keyClicks(table, "=");  // typing starts the editor, which takes the rest
    QVERIFY(Editing(table));
    QTest::keyClicks(OpenEditor(table), "1+");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, other_tab);
    QCOMPARE(messages.prompts(), QStringList{QString::fromUtf8("公式有误：公式末尾缺少数值、单元格或函数")});
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(view.Book().Selected(), 0);
    QCOMPARE(OpenEditor(table)->text(), QString("=1+"));
    QCOMPARE(view.Book().SheetAt(0).Typed({1, 1}), std::string("2"));

    QTest::keyClicks(OpenEditor(table), "5");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, other_tab);
    QCOMPARE(messages.prompts().size(), 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(Shown(table->model(), 2, 1), QString("x"));
    QVERIFY(!Editing(table));
    QCOMPARE(view.Book().SheetAt(0).Shown({1, 2}), std::string("60"));
  }

  // A click on another cell commits the open editor first; a refused text
  // keeps the cell being edited current.
  void clickOnAnotherCellCommitsFirst() {
    MessageBoxRecorder messages;
    SheetView view;
    ShowFirstSheet(view);
    QVERIFY(test::WindowExposed(&view));
    QTableView* table = view.Table();
    const QPoint other_cell = table->visualRect(table->model()->index(0, 4)).center();
    table->setCurrentIndex(table->model()->index(0, 0));
    table->setFocus();
    QTest::keyClicks(table, "1");
    QTest::keyClicks(OpenEditor(table), "e999");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, other_cell);
    QCOMPARE(messages.prompts(), QStringList{kTooLarge});
    QCOMPARE(table->currentIndex(), table->model()->index(0, 0));
    QCOMPARE(OpenEditor(table)->text(), QString("1e999"));

    OpenEditor(table)->setText("3");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, other_cell);
    QVERIFY(!Editing(table));
    QCOMPARE(table->currentIndex(), table->model()->index(0, 4));
    QCOMPARE(Shown(table->model(), 0, 1), QString("30"));
    QCOMPARE(messages.prompts().size(), 1);
  }

  void viewShowsTheSelectedSheetWithTabsInOrder() {
    SheetView view;
    view.SetWorkbook(SmallBook());
    QTabBar* tabs = view.Tabs();
    QVERIFY(tabs);
    QCOMPARE(tabs->objectName(), QString("SheetTabs"));
    QCOMPARE(view.Table()->objectName(), QString("SheetTable"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("one"));
    QCOMPARE(tabs->tabText(1), QString("two"));
    QCOMPARE(tabs->currentIndex(), 1);
    const QAbstractItemModel* model = view.Table()->model();
    QCOMPARE(Shown(model, 2, 1), QString("x"));
    tabs->setCurrentIndex(0);
    QCOMPARE(view.Book().Selected(), 0);
    QCOMPARE(Shown(model, 0, 1), QString("20"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QString("E"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QString("1"));
    // The tabs lie below the grid.
    view.resize(400, 300);
    view.show();
    QVERIFY(tabs->geometry().top() >= view.Table()->geometry().bottom());

    sheet::Workbook single;
    single.AddSheet("only").Put("A1", "1");
    view.SetWorkbook(single);
    QVERIFY(view.Tabs() == nullptr);
    QCOMPARE(view.findChildren<QTabBar*>("SheetTabs").size(), 0);
  }

  void modelRoles() {
    SheetView view;
    sheet::Workbook book = SmallBook();
    book.Select(0);
    view.SetWorkbook(book);
    QTableView* table = view.Table();
    const QAbstractItemModel* model = table->model();
    QCOMPARE(Shown(model, 0, 2), QString("heading"));
    QCOMPARE(Shown(model, 0, 3), QString());
    QCOMPARE(table->columnSpan(0, 2), 2);
    QCOMPARE(model->data(model->index(0, 1), Qt::EditRole).toString(), QString("=A1*10"));
    QCOMPARE(model->data(model->index(0, 0), Qt::EditRole).toString(), QString("2"));
    QCOMPARE(model->data(model->index(0, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
    QVERIFY(!model->data(model->index(0, 0), Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(model->index(0, 2), Qt::ToolTipRole).toString(), QString("a note"));
    QVERIFY(!model->data(model->index(0, 0), Qt::ToolTipRole).isValid());
    QCOMPARE(Shown(model, 0, 4), QString("(0.500)"));
    QCOMPARE(model->data(model->index(0, 4), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(!model->data(model->index(0, 1), Qt::ForegroundRole).isValid());
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
  }

  void setDataEditsUnlockedCellsOnlyAndLeavesTheGivenBook() {
    SheetView view;
    sheet::Workbook book = SmallBook();
    book.Select(0);
    view.SetWorkbook(book);
    QAbstractItemModel* model = view.Table()->model();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QVERIFY(!model->setData(model->index(0, 1), "5"));
    QCOMPARE(model->data(model->index(0, 1), Qt::EditRole).toString(), QString("=A1*10"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(model->setData(model->index(0, 0), "3"));
    QCOMPARE(Shown(model, 0, 1), QString("30"));
    QCOMPARE(Shown(model, 0, 4), QString("(0.750)"));
    QVERIFY(changed.count() >= 1);
    const QModelIndex from = changed.last().at(0).value<QModelIndex>();
    const QModelIndex to = changed.last().at(1).value<QModelIndex>();
    QVERIFY(from.row() <= 0 && from.column() <= 1 && to.row() >= 0 && to.column() >= 4);
    QCOMPARE(book.SheetAt(0).Shown({1, 2}), std::string("20"));
  }

  void doubleClickOrTypingEditsAndEnterCommits() {
    SheetView view;
    sheet::Workbook book = SmallBook();
    book.Select(0);
    view.SetWorkbook(book);
    view.resize(600, 300);
    view.show();
    QVERIFY(test::WindowExposed(&view));
    QTableView* table = view.Table();

    DoubleClickCell(table, 0, 1);  // the locked formula
    QVERIFY(!Editing(table));

    DoubleClickCell(table, 0, 0);
    QVERIFY(Editing(table));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("2"));
    editor->selectAll();
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    TARNIX_TRY_VERIFY(!Editing(table));  // the commit is queued
    QCOMPARE(Shown(table->model(), 0, 1), QString("70"));

    // Typing on a selected cell starts an editor with what is typed.
    table->setCurrentIndex(table->model()->index(0, 0));
    table->setFocus();
    QTest::keyClicks(table, "4");
    QVERIFY(Editing(table));
    QTest::keyClick(table->viewport()->findChild<QLineEdit*>(), Qt::Key_Enter);
    TARNIX_TRY_VERIFY(!Editing(table));
    QCOMPARE(Shown(table->model(), 0, 1), QString("40"));

    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClicks(table, "9");
    QVERIFY(!Editing(table));
    QCOMPARE(Shown(table->model(), 0, 1), QString("40"));

    // The view may go while an editor is open (its window closes).
    DoubleClickCell(table, 0, 0);
    QVERIFY(Editing(table));
  }
};

TARNIX_GUI_TEST_MAIN(SpreadsheetWindowsTest)
#include "tst_spreadsheet_windows.moc"
