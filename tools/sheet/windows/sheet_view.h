// The grid in which the spreadsheet windows show their workbook: one table
// of the selected sheet and, for a workbook of several sheets, the sheet tabs
// below it. The view works on its own copy of the workbook, so edits last as
// long as the view and never reach the document the window was given.
//
// A double-click, F2, or typing (keys or an input method), on a cell the
// sheet lets the user change opens an editor with the cell's formula or
// typed text (typing replaces it, Backspace starts with an empty text). Tab
// and Shift+Tab commit it and move one cell right or left, Enter and
// Shift+Enter one cell down or up, a merged range counting as one cell; the
// cell moved to has no editor open, so typing replaces its content. The same
// keys move when no editor is open. Arrow keys, a click on another cell, on a
// heading or on the other sheet's tab commit as well (Left, Right and Ctrl
// with an arrow key only while a value is being typed in, not after F2 or a
// double-click, where the editor moves its caret with them); the cells that depend on the
// edited one show their new values; Escape drops the edit. A text the
// sheet refuses is not dropped: a message says why, and the current cell,
// the selection and the editor all stay on the edited cell. Delete empties
// the selected cells. A locked cell of a protected sheet may be current but
// opens no editor, and typing there changes nothing.
//
// No move frames a cell hidden inside a merged range: a key that moves onto
// the range frames its first cell. A heading click selects its row or
// column whole, or, where every cell of it is hidden inside merged cells,
// with the ranges that hide it, the same wherever the sheet is scrolled; a
// drag over headings selects the lines from the one first pressed. The frame
// goes to the first cell of the line that shows in view, else to its first
// cell that shows, brought into view. Every move starts from the framed
// cell, a merged range counting as one cell; with Shift it stretches the
// selection from the anchor, the cell framed by the last click, heading or
// move without Shift, never one hidden inside a merged range. Space on a
// locked cell changes nothing, the selection included. A press on a cell or
// heading acts on the grid as it stood when the button went down: widths
// and heights an edit committed by the press changes are fitted only when
// the button is released.
//
// Ctrl with an arrow key, Home or End moves the current cell and the
// selection together, as a spreadsheet does (see sheet::JumpTarget); with
// Shift as well, the selection stretches from its anchor. Ctrl+PgDn and
// Ctrl+PgUp turn to the next and the previous sheet, each sheet keeping its
// current cell. With no editor open, Ctrl+Z undoes the last committed edit
// (a typed value, or a Delete of any number of cells as one step) on the
// sheet it was made on and selects its cells; Ctrl+Y and Ctrl+Shift+Z redo.
// An open editor undoes its own typing.
//
// The grid sets raised and lowered characters (exponents, indices) smaller,
// above or below the line, marks a cell that has a note with a small red
// triangle in its top-right corner (the note is its tooltip), and lets a text
// too long for its cell run on over the empty cells to its right, without
// grid lines through it; a text of a cell merged over several rows wraps
// within it. Each time it shows a sheet it widens columns and raises rows
// until every shown text reads whole and every column that holds computed
// numbers or inputs fits an 11-character General number. After an edit it
// widens them again where a text or number grew, up to the width of 24
// Chinese characters for a cell; a number is never shown with digits
// missing: one that needs more room than that shows "#" across its cell.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <map>
#include <vector>

#include "tools/sheet/workbook.h"

class QTabBar;
class QTableView;

namespace tarnix {

// Model index (r - 1, c - 1) is cell (r, c) of the sheet it shows.
// Qt::DisplayRole gives the shown text, Qt::UserRole the same text as HTML
// with its raised runs in <sup> and lowered runs in <sub>.
class SheetModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SheetModel(QObject* parent = nullptr);

  // Shows the sheet at `index` of `book`, which must outlive the model or
  // be replaced first; the user's edits go through the book, which keeps
  // them for undo.
  void SetSheet(sheet::Workbook* book, int index);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A user's edit of the cell, as the sheet takes or refuses it.
  sheet::EditResult Edit(const QModelIndex& index, const QString& typed);
  // Empties those of the cells the user may change (Delete), as one step
  // of the book's history, telling the views once.
  void Empty(const QModelIndexList& cells);
  // Tells the views that any cell may have changed (after an undo or redo).
  void CellsChanged();
  // Where Ctrl and a moving key take the current cell (none: A1).
  QModelIndex Jump(const QModelIndex& from, sheet::Jump jump) const;
  // The cell a move onto `index` frames: the first cell of the merged range
  // that holds it, else the cell itself.
  QModelIndex Framed(const QModelIndex& index) const;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Whether the cell's value is a number.
  bool HoldsNumber(const QModelIndex& index) const;
  // The shown text of the cell in runs (none for an empty cell).
  sheet::TextRuns Runs(const QModelIndex& index) const;

 private:
  sheet::Workbook* book_ = nullptr;
  int sheet_index_ = 0;
  sheet::Sheet* sheet_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
};

// The text the grid paints in the cell at the table's present column
// widths: the shown text, except that a number too wide for its cell shows
// as "#" across it.
QString GridText(const QTableView& table, const QModelIndex& index);

class SheetTable;

class SheetView : public QWidget {
  Q_OBJECT
 public:
  explicit SheetView(QWidget* parent = nullptr);
  ~SheetView() override;
  // Shows a copy of `book`, selected sheet first; edits change only the view's copy.
  void SetWorkbook(sheet::Workbook book);
  sheet::Workbook& Book();
  QTableView* Table() const;
  QTabBar* Tabs() const;  // null when the workbook has one sheet
  // The widths the columns start from, first column first, before they are
  // widened to their content; columns after the list keep the default width.
  void SetColumnWidths(std::vector<int> widths);

 signals:
  // A sheet is shown and laid out, at opening and when its tab is chosen.
  void SheetShown(int index);

 private:
  void ShowSheet(int index);
  // Ctrl+Z (redo false), Ctrl+Y and Ctrl+Shift+Z (redo true): takes back or
  // makes again the last step, on the sheet it was made on, and selects its
  // cells.
  void TakeBack(bool redo);
  // Ctrl+PgDn (+1) and Ctrl+PgUp (-1): the next or the previous sheet, if any.
  void TurnSheet(int step);
  void FitToContent(bool after_edit);

  sheet::Workbook book_;
  SheetModel* model_;
  SheetTable* table_;
  QTabBar* tabs_ = nullptr;
  std::vector<int> column_widths_;
  // The sheet shown (-1 before the first), and the framed cell each sheet
  // had when another was shown in its place.
  int shown_ = -1;
  std::map<int, sheet::CellRef> framed_;
};

}  // namespace tarnix
