#include "tools/sheet/windows/sheet_view.h"

#include <QBrush>
#include <QCoreApplication>
#include <QColor>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

#include "core/ui/services.h"

namespace tarnix {
namespace {

constexpr int kTextMargin = 3;  // blank on each side of a cell's text
constexpr int kDefaultColumnWidth = 80;
constexpr int kDefaultRowHeight = 20;
constexpr int kFitRoom = 2 * kTextMargin + 3;  // the margins, the grid line, a little air

// The widest a column grows for one line of text or a number: 24 Chinese
// characters.
int WidestLine(const QFontMetrics& metrics) { return 24 * metrics.horizontalAdvance(QChar(0x4E2D)); }

// A number's text as it fits `width` pixels of its cell: whole, or, when it
// needs more room, "#" across the cell as spreadsheets show it; never a
// number with digits missing.
QString FittedNumberText(const QFont& font, const QString& text, int width) {
  const QFontMetrics metrics(font);
  const int room = width - 2 * kTextMargin;
  if (metrics.horizontalAdvance(text) <= room) return text;
  QString hashes(std::max(0, room / std::max(1, metrics.horizontalAdvance(u'#'))), u'#');
  while (!hashes.isEmpty() && metrics.horizontalAdvance(hashes) > room) hashes.chop(1);
  return hashes;
}

bool HoldsNumber(const QModelIndex& index) {
  const auto* model = qobject_cast<const SheetModel*>(index.model());
  return model && model->HoldsNumber(index);
}

sheet::CellRef CellOf(const QModelIndex& index) { return {index.row() + 1, index.column() + 1}; }

// The face of raised and lowered characters: about three quarters of the text's.
QFont SmallFace(const QFont& font) {
  QFont small = font;
  if (font.pointSizeF() > 0) {
    small.setPointSizeF(font.pointSizeF() * 0.72);
  } else {
    small.setPixelSize(std::max(6, qRound(font.pixelSize() * 0.72)));
  }
  return small;
}

int LineCount(const sheet::TextRuns& runs) {
  int lines = 1;
  for (const sheet::TextRun& run : runs) lines += static_cast<int>(std::count(run.text.begin(), run.text.end(), '\n'));
  return lines;
}

// The width of a text in `font`, raised and lowered runs set smaller; of
// its widest line when it has several.
int TextRunsWidth(const QFont& font, const sheet::TextRuns& runs) {
  const QFontMetrics metrics(font);
  const QFontMetrics small(SmallFace(font));
  int widest = 0;
  int line = 0;
  for (const sheet::TextRun& run : runs) {
    const QFontMetrics& face = run.placement == sheet::TextPlacement::Plain ? metrics : small;
    const QStringList pieces = QString::fromStdString(run.text).split(u'\n');
    for (int i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        widest = std::max(widest, line);
        line = 0;
      }
      line += face.horizontalAdvance(pieces[i]);
    }
  }
  return std::max(widest, line);
}

sheet::TextRuns RunsOf(const QModelIndex& index) {
  if (const auto* model = qobject_cast<const SheetModel*>(index.model())) return model->Runs(index);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return {};
  return {{sheet::TextPlacement::Plain, text.toStdString()}};
}

bool AllPlain(const sheet::TextRuns& runs) {
  return std::all_of(runs.begin(), runs.end(),
                     [](const sheet::TextRun& run) { return run.placement == sheet::TextPlacement::Plain; });
}

// Draws the runs in `rect`: one line set run by run, or plain text as it
// stands, over several lines where it holds line feeds or, when `wrap`, where
// it is wider than `rect`, broken between words and Chinese characters.
void PaintTextRuns(QPainter& painter, const QRect& rect, int alignment, const QFont& font,
                   const sheet::TextRuns& runs, bool wrap) {
  if (LineCount(runs) > 1 || (wrap && AllPlain(runs))) {
    std::string text;
    for (const sheet::TextRun& run : runs) text += run.text;
    painter.setFont(font);
    painter.drawText(rect, alignment | (wrap ? Qt::TextWordWrap : 0), QString::fromStdString(text));
    return;
  }
  const QFontMetrics metrics(font);
  const QFont small = SmallFace(font);
  const int width = TextRunsWidth(font, runs);
  int x = rect.left();
  if (alignment & Qt::AlignRight) x = rect.right() + 1 - width;
  if (alignment & Qt::AlignHCenter) x = rect.left() + (rect.width() - width) / 2;
  const int baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
  for (const sheet::TextRun& run : runs) {
    const QString text = QString::fromStdString(run.text);
    int y = baseline;
    if (run.placement == sheet::TextPlacement::Raised) y -= qRound(metrics.ascent() * 0.38);
    if (run.placement == sheet::TextPlacement::Lowered) y += qRound(metrics.descent() * 0.9);
    const QFont& face = run.placement == sheet::TextPlacement::Plain ? font : small;
    painter.setFont(face);
    painter.drawText(QPoint(x, y), text);
    x += QFontMetrics(face).horizontalAdvance(text);
  }
}

// Draws the cell's text in `rect` in the cell's colour, never beyond it; a
// text of a cell merged over several rows wraps within it.
void PaintCellText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& rect, bool wrap) {
  sheet::TextRuns runs = RunsOf(index);
  if (runs.empty()) return;
  if (HoldsNumber(index)) {
    runs = {{sheet::TextPlacement::Plain,
             FittedNumberText(option.font, index.data().toString(), rect.width()).toStdString()}};
  }
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  const QVariant foreground = index.data(Qt::ForegroundRole);
  painter.setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                      : option.palette.color(option.state & QStyle::State_Selected
                                                                 ? QPalette::HighlightedText
                                                                 : QPalette::Text));
  PaintTextRuns(painter, rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                index.data(Qt::TextAlignmentRole).toInt(), option.font, runs, wrap);
  painter.restore();
}

// Whether nothing stands in the cell, so that a text from its left may run
// on over it.
bool Free(const QTableView* table, const QModelIndex& cell) {
  return !table->isColumnHidden(cell.column()) && cell.data(Qt::DisplayRole).toString().isEmpty() &&
         !cell.data(Qt::BackgroundRole).isValid() && table->rowSpan(cell.row(), cell.column()) == 1 &&
         table->columnSpan(cell.row(), cell.column()) == 1 && cell.model()->flags(cell) != Qt::NoItemFlags;
}

// The last column that the cell's text may run on into, as a spreadsheet
// lets a left-aligned one-line text of an unmerged cell run over the empty
// cells to its right; the cell's own column when it may not.
int RunOnLimit(const QTableView* table, const QModelIndex& index) {
  const int column = index.column();
  if (table->rowSpan(index.row(), column) > 1 || table->columnSpan(index.row(), column) > 1 ||
      !(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft)) {
    return column;
  }
  const sheet::TextRuns runs = RunsOf(index);
  if (runs.empty() || LineCount(runs) > 1) return column;
  int last = column;
  while (last + 1 < index.model()->columnCount() && Free(table, index.siblingAtColumn(last + 1))) ++last;
  return last;
}

// The last column that the cell's text covers at the present widths.
int RunOnEnd(const QTableView* table, const QModelIndex& index) {
  const int limit = RunOnLimit(table, index);
  if (limit == index.column()) return limit;
  const int need = TextRunsWidth(table->font(), RunsOf(index)) + 2 * kTextMargin;
  int last = index.column();
  int width = table->columnWidth(last) - 1;
  while (width < need && last < limit) width += table->columnWidth(++last);
  return last;
}

// Paints a cell as the style does, then its text in runs, then the mark of
// a note. A text that runs on over its neighbours is left to the table,
// which paints it after the grid lines so that none crosses it.
class OverflowDelegate final : public QStyledItemDelegate {
 public:
  OverflowDelegate(QTableView* table) : QStyledItemDelegate(table), table_(table) {}

  // Room for every text a cell holds, in UTF-16 units; a longer paste is
  // cut only where the sheet would refuse it anyway. Set before the editor
  // takes its first text and key, as setting it later clears the editor's
  // undo.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(2 * (static_cast<int>(sheet::kMaxCellCharacters) + 1));
    }
    return editor;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem bare = option;
    initStyleOption(&bare, index);
    bare.text.clear();
    table_->style()->drawControl(QStyle::CE_ItemViewItem, &bare, painter, table_);
    if (RunOnEnd(table_, index) == index.column()) {
      PaintCellText(*painter, option, index, option.rect, table_->rowSpan(index.row(), index.column()) > 1);
    }
    if (!index.data(Qt::ToolTipRole).toString().isEmpty()) {
      // The note's mark: a small red triangle in the top-right corner.
      const QRect& r = option.rect;
      const int side = 6;
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor(Qt::red));
      painter->drawPolygon(QPolygon({QPoint(r.right() - side + 1, r.top()), QPoint(r.right() + 1, r.top()),
                                     QPoint(r.right() + 1, r.top() + side)}));
      painter->restore();
    }
  }

 private:
  QTableView* table_;
};

}  // namespace

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void SheetModel::SetSheet(sheet::Workbook* book, int index) {
  beginResetModel();
  book_ = book;
  sheet_index_ = index;
  sheet::Sheet* sheet = book ? &book->SheetAt(index) : nullptr;
  sheet_ = sheet;
  // The grid keeps the document's extent while the sheet is shown, whatever
  // is typed or emptied in it.
  rows_ = sheet ? sheet->RowCount() : 0;
  columns_ = sheet ? sheet->ColumnCount() : 0;
  endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!sheet_ || !index.isValid()) return {};
  const sheet::CellRef cell = CellOf(index);
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(sheet_->Shown(cell));
    case Qt::UserRole: {
      QString html;
      for (const sheet::TextRun& run : sheet_->Runs(cell)) {
        const QString text = QString::fromStdString(run.text).toHtmlEscaped();
        switch (run.placement) {
          case sheet::TextPlacement::Plain: html += text; break;
          case sheet::TextPlacement::Raised: html += "<sup>" + text + "</sup>"; break;
          case sheet::TextPlacement::Lowered: html += "<sub>" + text + "</sub>"; break;
        }
      }
      return html;
    }
    case Qt::EditRole: return QString::fromStdString(sheet_->Typed(cell));
    case Qt::ForegroundRole:
      if (sheet_->ShownRed(cell)) return QBrush(Qt::red);
      return {};
    case Qt::BackgroundRole:
      if (const auto fill = sheet_->Fill(cell)) return QBrush(QColor(fill->red, fill->green, fill->blue));
      return {};
    case Qt::ToolTipRole: {
      const std::string note = sheet_->Note(cell);
      if (note.empty()) return {};
      return QString::fromStdString(note);
    }
    case Qt::TextAlignmentRole: {
      // Numbers to the right, logical values and errors centred, texts left.
      const sheet::Value value = sheet_->ValueAt(cell);
      if (std::holds_alternative<double>(value)) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (std::holds_alternative<bool>(value) || std::holds_alternative<sheet::ErrorValue>(value)) {
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
      }
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
  }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  return Edit(index, value.toString()).accepted;
}

sheet::EditResult SheetModel::Edit(const QModelIndex& index, const QString& typed) {
  if (!sheet_ || !index.isValid()) return {};
  sheet::EditResult result = book_->Edit(sheet_index_, CellOf(index), typed.toStdString());
  // The edit may have changed any cell that depends on this one.
  if (result) emit dataChanged(this->index(0, 0), this->index(rows_ - 1, columns_ - 1));
  return result;
}

void SheetModel::Empty(const QModelIndexList& cells) {
  if (!sheet_) return;
  std::vector<sheet::CellRef> refs;
  for (const QModelIndex& index : cells) {
    if (index.isValid()) refs.push_back(CellOf(index));
  }
  if (book_->Empty(sheet_index_, refs)) CellsChanged();
}

void SheetModel::CellsChanged() {
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

QModelIndex SheetModel::Framed(const QModelIndex& index) const {
  if (!sheet_ || !index.isValid()) return index;
  const auto merged = sheet_->MergedRangeOf(CellOf(index));
  return merged ? this->index(merged->first.row - 1, merged->first.column - 1) : index;
}

QModelIndex SheetModel::Jump(const QModelIndex& from, sheet::Jump jump) const {
  if (!sheet_ || rows_ == 0 || columns_ == 0) return {};
  const sheet::CellRef start = from.isValid() ? CellOf(from) : sheet::CellRef{1, 1};
  const sheet::CellRef to = sheet::JumpTarget(*sheet_, start, jump, {rows_, columns_});
  return index(to.row - 1, to.column - 1);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  if (!sheet_ || !index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (sheet_->Editable(CellOf(index))) flags |= Qt::ItemIsEditable;
  return flags;
}

bool SheetModel::HoldsNumber(const QModelIndex& index) const {
  return sheet_ && index.isValid() && std::holds_alternative<double>(sheet_->ValueAt(CellOf(index)));
}

sheet::TextRuns SheetModel::Runs(const QModelIndex& index) const {
  if (!sheet_ || !index.isValid()) return {};
  return sheet_->Runs(CellOf(index));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) return QString::fromStdString(sheet::ColumnText(section + 1));
  return section + 1;
}

// A row or column heading of the grid that tells the table when a button
// goes down on it, before it acts, so that an open editor commits first
// (`pressing` false drops the press), and when the button comes up.
class SheetHeader final : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;
  std::function<bool()> pressing;
  std::function<void()> released;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (pressing && !pressing()) {
      event->accept();
      return;
    }
    QHeaderView::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QHeaderView::mouseReleaseEvent(event);
    if (released) released();
  }
};

// The table of the grid, editing as a spreadsheet does: at most one editor
// is open, and its text reaches the sheet or stays in the editor. After the
// cells and grid lines are painted, the texts that run on over empty
// neighbours are painted across them, on a clean background.
class SheetTable final : public QTableView {
 public:
  SheetTable(SheetModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    for (const Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
      auto* header = new SheetHeader(along, this);
      header->setSectionsClickable(true);
      header->setHighlightSections(true);
      header->pressing = [this] { return BeginPress(true); };
      header->released = [this] { EndPress(); };
      if (along == Qt::Horizontal) {
        setHorizontalHeader(header);
      } else {
        setVerticalHeader(header);
      }
      // After the view has handled the heading pressed (or dragged over),
      // the selection and the frame are set anew from the lines.
      connect(header, &QHeaderView::sectionPressed, this, [this, along](int line) { SelectLines(along, line, true); });
      connect(header, &QHeaderView::sectionEntered, this, [this, along](int line) { SelectLines(along, line, false); });
    }
    setModel(model);
  }

  // Commits the open editor, if any, and closes it. False, after the
  // message, when the sheet refuses its text: the editor stays open with it.
  bool CommitOpenEditor() {
    if (!editor_) return true;
    if (!Commit()) return false;
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
    return true;
  }

  // Makes `cells` the selection and frames the first of them that shows, as
  // the anchor that Shift extends the selection from (an undo comes back to
  // the cell that was framed, listed first). Where every one of them is
  // hidden inside merged cells, the first one's range is framed and
  // selected with them.
  void SelectCells(const std::vector<sheet::CellRef>& cells) {
    if (cells.empty()) return;
    QItemSelection selection;
    QModelIndex framed;
    for (const sheet::CellRef cell : cells) {
      const QModelIndex index = model_->index(cell.row - 1, cell.column - 1);
      if (!index.isValid()) continue;
      selection.select(index, index);
      if (!framed.isValid() && Shows(index)) framed = index;
    }
    if (!framed.isValid()) {
      framed = model_->Framed(model_->index(cells.front().row - 1, cells.front().column - 1));
      if (!framed.isValid()) return;
      selection.select(framed, RangeEnd(framed));
    }
    setCurrentIndex(framed);
    selectionModel()->select(selection, QItemSelectionModel::Select);
  }

  // Where an edit may have changed the widths of columns and the heights of
  // rows, they are fitted to the cells again (`refit`), but not while a
  // mouse button is down on the grid or its headings: the press acts on the
  // cells as the user saw them, and the grid changes once it is released.
  void RequestRefit() {
    if (pressed_) {
      refit_pending_ = true;
    } else if (refit) {
      refit();
    }
  }
  std::function<void()> refit;

  // What the view does for the keys that act beyond the grid's cells.
  std::function<void(bool redo)> take_back;
  std::function<void(int step)> turn_sheet;

 protected:
  // Tab and Shift+Tab move the current cell, not the focus to the next widget.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      if (const auto move = MoveOfKey(*static_cast<QKeyEvent*>(event))) {
        CommitAndMove(*move);
        return true;
      }
    }
    return QTableView::event(event);
  }

  // What an input method commits on a cell with no editor open (a Chinese
  // one in full-width mode commits every digit so) starts the editor with
  // it, replacing the cell's content, as typed keys do; the view's own
  // handling would open the editor and drop the characters.
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (!editor_ && !event->commitString().isEmpty() && edit(currentIndex(), AnyKeyPressed, event) && editor_) {
      editor_->selectAll();
      QCoreApplication::sendEvent(editor_, event);
      return;
    }
    QTableView::inputMethodEvent(event);
  }

  // No search by typed letters: typing on a cell the sheet locks changes
  // nothing, the current cell included.
  void keyboardSearch(const QString&) override {}

  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() == 0) return;
    QPainter painter(viewport());
    int first = rowAt(event->rect().top());
    int last = rowAt(event->rect().bottom());
    if (first < 0) first = 0;
    if (last < 0) last = model()->rowCount() - 1;
    const int grid = showGrid() ? 1 : 0;
    for (int row = first; row <= last; ++row) {
      if (isRowHidden(row)) continue;
      for (int column = 0; column < model()->columnCount(); ++column) {
        const QModelIndex index = model()->index(row, column);
        const int end = RunOnEnd(this, index);
        if (end == column) continue;
        QRect area = visualRect(index).united(visualRect(index.siblingAtColumn(end)));
        area.adjust(0, 0, -grid, -grid);
        for (int k = column; k < end; ++k) {
          const int x = columnViewportPosition(k) + columnWidth(k) - 1;
          painter.fillRect(QRect(x, area.top(), 1, area.height()), palette().color(QPalette::Base));
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (index == currentIndex() && (hasFocus() || viewport()->hasFocus())) {
          option.state |= QStyle::State_HasFocus;
        }
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
          // The selection and the current-cell frame of a cell whose text
          // runs on cover the stretch the text covers, so that the frame
          // goes round the text, not through a character of it where the
          // cell ends.
          option.rect = visualRect(index).united(visualRect(index.siblingAtColumn(end)));
          option.index = index;
          painter.fillRect(option.rect, palette().color(QPalette::Base));
          if (const QVariant fill = index.data(Qt::BackgroundRole); fill.isValid()) {
            option.backgroundBrush = fill.value<QBrush>();
          }
          style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
        }
        PaintCellText(painter, option, index, area, false);
      }
    }
  }

  // Every key that moves the frame (arrows, PgUp and PgDn, Home and End,
  // Ctrl moves, Tab and Enter) comes here for the cell moved to. A move onto
  // a merged range frames its first cell, as a spreadsheet does: the view's
  // own page moves would stop on a cell hidden inside the range, where a
  // typed value would be kept unseen.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    return model_->Framed(MovedTo(action, modifiers));
  }

  // Ctrl and an arrow key, Home or End move as a spreadsheet does: to the
  // edge of the run of filled cells, A1, or the last used cell. The other
  // moves start from the framed cell (see StepFromFrame).
  QModelIndex MovedTo(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) {
      std::optional<sheet::Jump> jump;
      switch (action) {
        case MoveUp: jump = sheet::Jump::Up; break;
        case MoveDown: jump = sheet::Jump::Down; break;
        case MoveLeft: jump = sheet::Jump::Left; break;
        case MoveRight: jump = sheet::Jump::Right; break;
        case MoveHome: jump = sheet::Jump::Home; break;
        case MoveEnd: jump = sheet::Jump::End; break;
        default: break;
      }
      if (jump) return model_->Jump(currentIndex(), *jump);
    }
    if (const auto step = StepFromFrame(action)) return *step;
    return QTableView::moveCursor(action, modifiers);
  }

  // An arrow key (Tab and Enter move as the arrows), Home and End move from
  // the framed cell: one cell up, down, left or right of it, past its merged
  // range as a whole, or to the first or the last cell of its row; at the
  // edge of the grid the frame stays. The view's own moves start from a cell
  // it remembers inside the framed merged range, the one a key last moved
  // to, even after a click or a jump has framed the range anew (Down from
  // G38 onto the footer, Ctrl+Home, a click on the footer, then Up, would
  // come back to G38 instead of A38). None for the other moves.
  std::optional<QModelIndex> StepFromFrame(CursorAction action) const {
    const QModelIndex framed = model_->Framed(currentIndex());
    if (!framed.isValid()) return std::nullopt;
    const int row = framed.row();
    const int column = framed.column();
    QModelIndex to;
    switch (action) {
      case MoveUp: to = framed.siblingAtRow(row - 1); break;
      case MoveDown: to = framed.siblingAtRow(row + rowSpan(row, column)); break;
      case MoveLeft: to = framed.siblingAtColumn(column - 1); break;
      case MoveRight: to = framed.siblingAtColumn(column + columnSpan(row, column)); break;
      case MoveHome: to = framed.siblingAtColumn(0); break;
      case MoveEnd: to = framed.siblingAtColumn(model_->columnCount() - 1); break;
      default: return std::nullopt;
    }
    return to.isValid() ? to : framed;
  }

  // The selection follows the current cell on every move, Ctrl held or
  // not: the view alone moves only the current cell when Ctrl is held.
  // With Shift the selection stretches from its anchor to the cell moved to.
  // A current cell the program sets (Tab and Enter moves, an undo) is the
  // only selected cell and the anchor, whatever keys are held; one it frames
  // within a selection it keeps (see Reframe) leaves the selection as it is.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
    if (!event) return keep_selection_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if ((key->modifiers() & Qt::ControlModifier) && MovesCurrentCell(*key)) {
        const QKeyEvent plain(key->type(), key->key(), key->modifiers() & ~Qt::ControlModifier, key->text());
        return QTableView::selectionCommand(index, &plain);
      }
    }
    return QTableView::selectionCommand(index, event);
  }

  // The selection and the current-cell frame of a cell whose text runs on
  // are painted across the stretch the text covers (see paintEvent), so a
  // change of either paints that stretch again as a whole, not only the
  // cell's own rectangle.
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
    QTableView::selectionChanged(selected, deselected);
    for (const QItemSelection* change : {&selected, &deselected}) {
      for (const QItemSelectionRange& range : *change) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
          for (int column = range.left(); column <= range.right(); ++column) {
            UpdateStretch(model_->index(row, column));
          }
        }
      }
    }
  }

  void focusInEvent(QFocusEvent* event) override {
    QTableView::focusInEvent(event);
    UpdateStretch(currentIndex());
  }

  void focusOutEvent(QFocusEvent* event) override {
    QTableView::focusOutEvent(event);
    UpdateStretch(currentIndex());
  }

  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    if (!QTableView::edit(index, trigger, event)) return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!editor || editor == editor_) return true;
    editor_ = editor;
    editing_ = index;
    refused_ = nullptr;
    typing_ = trigger == AnyKeyPressed;
    editor->installEventFilter(this);
    if (trigger == EditKeyPressed) {  // F2: the caret after the text, nothing selected
      editor->deselect();
      editor->end(false);
    } else if (trigger == DoubleClicked) {  // the caret where the click was
      editor->deselect();
      const auto* mouse = event && event->type() == QEvent::MouseButtonDblClick ? static_cast<QMouseEvent*>(event) : nullptr;
      if (mouse) {
        editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), mouse->position().toPoint())));
      } else {
        editor->end(false);
      }
    }
    return true;
  }

  // A commit the delegate asks for goes through the sheet's check as well.
  void commitData(QWidget* editor) override {
    if (editor != editor_) {
      QTableView::commitData(editor);
      return;
    }
    Commit();
  }

  // An editor whose text was just refused stays open; Escape closes it all
  // the same.
  // The keys go back to the grid when the editor held them, also where the
  // window is not the active one (as after a message box, until the window
  // system activates it again), where the view alone would leave the window
  // with no focus and its keys nowhere.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    if (editor == editor_) {
      if (editor == refused_ && hint != QAbstractItemDelegate::RevertModelCache) return;
      editor_ = nullptr;
      refused_ = nullptr;
    }
    const bool held_keys = editor != nullptr && window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (held_keys) setFocus(Qt::OtherFocusReason);
  }

  // Moving to another cell in any other way (the keys and clicks commit
  // before they move) commits first; a refused text keeps the cell being
  // edited current.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (editor_ && !restoring_ && previous == editing_) {
      if (!Commit()) {
        restoring_ = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        restoring_ = false;
        return;
      }
      closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }
    QTableView::currentChanged(current, previous);
    UpdateStretch(current);
    UpdateStretch(previous);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // A key that moves the current cell (one the editor leaves, as Up and
    // Down) commits first; a refused text keeps the cell, the selection and
    // the editor where they are.
    if (editor_ && MovesCurrentCell(*event) && !CommitOpenEditor()) {
      event->accept();
      return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+PgDn and Ctrl+PgUp turn to the next and the previous sheet, as
    // the sheet tabs do; the current cell stays.
    if ((event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) && (modifiers & Qt::ControlModifier)) {
      if (modifiers == Qt::ControlModifier && turn_sheet) turn_sheet(event->key() == Qt::Key_PageDown ? 1 : -1);
      event->accept();
      return;
    }
    // The editor undoes its own typing; with none open, Ctrl+Z takes back
    // the last committed edit, Ctrl+Y and Ctrl+Shift+Z make it again.
    if (!editor_ && state() != EditingState && take_back &&
        ((event->key() == Qt::Key_Z && (modifiers == Qt::ControlModifier ||
                                        modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) ||
         (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))) {
      take_back(event->key() == Qt::Key_Y || (modifiers & Qt::ShiftModifier));
      event->accept();
      return;
    }
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier) && MovesCurrentCell(*event)) {
      QTableView::keyPressEvent(event);
      // Where the move ends, the frame is the selection, also when it could
      // not go further (the view changes nothing then).
      setCurrentIndex(currentIndex());
      return;
    }
    // Space is typed into the cell where it opens an editor; on a locked
    // cell it changes nothing. The view would add the cell to the selection
    // there and fix the selection as it stands, so that a Shift move after
    // it could only add to it, never shrink it.
    if (event->key() == Qt::Key_Space && state() != EditingState) {
      edit(currentIndex(), AnyKeyPressed, event);
      event->accept();
      return;
    }
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
      if (event->key() == Qt::Key_Delete) {
        // The current cell first: an undo makes it current again.
        QModelIndexList cells = selectionModel()->selectedIndexes();
        if (const int at = static_cast<int>(cells.indexOf(currentIndex())); at > 0) cells.move(at, 0);
        model_->Empty(cells);
        return;
      }
      if (event->key() == Qt::Key_Backspace) {
        // A value typed afresh, as when typing starts the editor.
        if (edit(currentIndex(), EditKeyPressed, event) && editor_) {
          editor_->clear();
          typing_ = true;
        }
        return;
      }
    }
    QTableView::keyPressEvent(event);
  }

  // A click on another cell commits first; a refused text keeps the cell,
  // the selection and the editor where they are. The cell pressed is the
  // one under the pointer as the user saw the grid: the columns and rows
  // an accepted text widens change only when the button is released.
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    relaid_cell_ = QPersistentModelIndex();
    pressed_cell_ = indexAt(at);
    pressed_rect_ = visualRect(pressed_cell_);
    if (editor_ && pressed_cell_ != editing_ && !BeginPress(false)) {
      event->accept();
      return;
    }
    pressed_ = true;
    QTableView::mousePressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    QTableView::mouseReleaseEvent(event);
    EndPress();
  }

  // The second press of a double-click whose first press committed a value
  // that widened the grid lands, as the user aims it, on the cell of the
  // first press, at the same place within it: the grid took its new widths
  // between the two.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (!relaid_cell_.isValid()) {
      QTableView::mouseDoubleClickEvent(event);
      return;
    }
    const QRect now = visualRect(relaid_cell_);
    const QPoint within = event->position().toPoint() - pressed_rect_.topLeft();
    const QPoint at(now.left() + std::clamp(within.x(), 0, std::max(0, now.width() - 1)),
                    now.top() + std::clamp(within.y(), 0, std::max(0, now.height() - 1)));
    relaid_cell_ = QPersistentModelIndex();
    QMouseEvent aimed(event->type(), at, mapToGlobal(at), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    QTableView::mouseDoubleClickEvent(&aimed);
    event->setAccepted(aimed.isAccepted());
  }

  // The editor losing the focus (to a message box, another window) neither
  // commits nor closes it, as the delegate would: a refused text would be
  // lost. The editor itself still learns of it. Tab and Enter in the editor
  // commit and move instead of the delegate's handling, which would open an
  // editor on the next cell. While a value is being typed in (typing or
  // Backspace started the editor), Left, Right and Ctrl with an arrow key,
  // Shift held or not, commit it and move or jump as with no editor open;
  // after F2 or a double-click the editor keeps them for its caret. A refused text keeps
  // the cell, the selection and the editor where they are.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (editor_ && watched == editor_) {
      if (event->type() == QEvent::FocusOut) {
        static_cast<QObject*>(editor_.data())->event(event);
        return true;
      }
      if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const auto move = MoveOfKey(*key)) {
          CommitAndMove(*move);
          return true;
        }
        if (typing_ && EndsTypedValue(*key)) {
          if (CommitOpenEditor()) keyPressEvent(key);
          return true;
        }
      }
    }
    return QTableView::eventFilter(watched, event);
  }

 private:
  void UpdateStretch(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int end = RunOnEnd(this, index);
    if (end != index.column()) viewport()->update(visualRect(index).united(visualRect(index.siblingAtColumn(end))));
  }

  // Puts the editor's text into its cell. False when the sheet refuses it,
  // after the message naming why; the editor keeps the focus.
  bool Commit() {
    const sheet::EditResult result = model_->Edit(editing_, editor_->text());
    if (result.accepted || result.refusal.empty()) {
      refused_ = nullptr;
      return true;
    }
    refused_ = editor_;
    MessageBox(QString::fromStdString(result.refusal));
    if (editor_) editor_->setFocus();
    return false;
  }

  // The move a key commits to, as in a spreadsheet: Tab and Shift+Tab one
  // cell right and left, Enter (the keypad's too) and Shift+Enter one cell
  // down and up. None for other keys.
  static std::optional<CursorAction> MoveOfKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (modifiers != Qt::NoModifier && !shift) return std::nullopt;
    switch (key.key()) {
      case Qt::Key_Tab: return shift ? MoveLeft : MoveRight;
      case Qt::Key_Backtab: return MoveLeft;
      case Qt::Key_Return:
      case Qt::Key_Enter: return shift ? MoveUp : MoveDown;
      default: return std::nullopt;
    }
  }

  // The arrow keys that end a value being typed in and then move as with no
  // editor open, Shift held or not: Ctrl with any arrow, and Left and Right
  // (Up and Down already leave every editor, through the view).
  static bool EndsTypedValue(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (key.key()) {
      case Qt::Key_Up:
      case Qt::Key_Down: return modifiers == Qt::ControlModifier;
      case Qt::Key_Left:
      case Qt::Key_Right: return modifiers == Qt::ControlModifier || modifiers == Qt::NoModifier;
      default: return false;
    }
  }

  static bool MovesCurrentCell(const QKeyEvent& key) {
    switch (key.key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End: return true;
      default: return false;
    }
  }

  // A press on a cell or a heading begins: an open editor commits first
  // (false, after the message, when the sheet refuses its text; the press
  // is then dropped), and the grid keeps its widths and heights until the
  // button is released. While a heading is held the view does not scroll,
  // so that a drag reads the headings where they stood.
  bool BeginPress(bool heading) {
    pressed_ = true;
    if (!CommitOpenEditor()) {
      pressed_ = false;
      return false;
    }
    if (heading) {
      heading_held_ = true;
      setAutoScroll(false);
    }
    return true;
  }

  // The button is released: the grid is fitted to an edit the press
  // committed, and the frame, which a wider column may have pushed aside or
  // a held heading not scrolled to, is brought into view.
  void EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    const bool refit_now = refit_pending_;
    refit_pending_ = false;
    if (refit_now && refit) {
      refit();
      if (!heading_held_) relaid_cell_ = pressed_cell_;
    }
    const bool heading = heading_held_;
    if (heading) {
      heading_held_ = false;
      setAutoScroll(true);
    }
    if (refit_now || heading) BringFrameIntoView();
  }

  void BringFrameIntoView() {
    if (currentIndex().isValid()) scrollTo(currentIndex());
  }

  // Whether the cell shows: it is hidden inside no merged range (it is the
  // first cell of its range, or merged with none).
  bool Shows(const QModelIndex& index) const { return index.isValid() && model_->Framed(index) == index; }

  // The last cell of the merged range that `first` begins, or `first`.
  QModelIndex RangeEnd(const QModelIndex& first) const {
    return model_->index(first.row() + rowSpan(first.row(), first.column()) - 1,
                         first.column() + columnSpan(first.row(), first.column()) - 1);
  }

  bool InView(const QModelIndex& index) const { return viewport()->rect().intersects(visualRect(index)); }

  // The cells of a row (`along` Vertical, the row headings) or a column.
  QModelIndex CellOfLine(Qt::Orientation along, int line, int at) const {
    return along == Qt::Vertical ? model_->index(line, at) : model_->index(at, line);
  }
  int LineLength(Qt::Orientation along) const {
    return along == Qt::Vertical ? model_->columnCount() : model_->rowCount();
  }

  // A heading pressed, or entered by a drag from the heading first pressed
  // (`pressed` false), selects the lines from the one first pressed to this
  // one, the same wherever the sheet is scrolled: each line whole, and a
  // line of which no cell shows (every cell hidden inside merged cells) with
  // the merged ranges that hide it. The frame goes to the line pressed or
  // entered: to its first cell that shows in view, else to its first cell
  // that shows, brought into view; on a line with no cell that shows, to the
  // first of the ranges that hide it, in view first. The cell framed on the
  // line first pressed is the anchor of later Shift moves.
  void SelectLines(Qt::Orientation along, int line, bool pressed) {
    if (line < 0 || line >= (along == Qt::Vertical ? model_->rowCount() : model_->columnCount())) return;
    if (pressed) heading_anchor_ = line;
    const int first = std::min(heading_anchor_, line);
    const int last = std::max(heading_anchor_, line);
    const int rows = model_->rowCount();
    const int columns = model_->columnCount();
    // Cells selected, row by row; ranges of a line and of merged cells
    // overlap, and each cell must be selected once.
    std::vector<char> chosen(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
    auto choose = [&](const QModelIndex& from, const QModelIndex& to) {
      for (int r = from.row(); r <= to.row(); ++r) {
        for (int c = from.column(); c <= to.column(); ++c) chosen[static_cast<std::size_t>(r * columns + c)] = 1;
      }
    };
    for (int l = first; l <= last; ++l) {
      const int length = LineLength(along);
      choose(CellOfLine(along, l, 0), CellOfLine(along, l, length - 1));
      bool shows = false;
      for (int at = 0; at < length && !shows; ++at) shows = Shows(CellOfLine(along, l, at));
      if (shows) continue;
      for (int at = 0; at < length; ++at) {
        const QModelIndex head = model_->Framed(CellOfLine(along, l, at));
        choose(head, RangeEnd(head));
      }
    }
    QItemSelection selection;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns;) {
        if (!chosen[static_cast<std::size_t>(r * columns + c)]) {
          ++c;
          continue;
        }
        int end = c;
        while (end + 1 < columns && chosen[static_cast<std::size_t>(r * columns + end + 1)]) ++end;
        selection.select(model_->index(r, c), model_->index(r, end));
        c = end + 1;
      }
    }
    const QModelIndex at = FrameOfLine(along, line);
    if (pressed) {
      Reframe(at);
    } else {
      selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }

  QModelIndex FrameOfLine(Qt::Orientation along, int line) const {
    const int length = LineLength(along);
    QModelIndex first_shown;
    for (int at = 0; at < length; ++at) {
      const QModelIndex cell = CellOfLine(along, line, at);
      if (!Shows(cell)) continue;
      if (InView(cell)) return cell;
      if (!first_shown.isValid()) first_shown = cell;
    }
    if (first_shown.isValid()) return first_shown;
    QModelIndex first_head;
    for (int at = 0; at < length; ++at) {
      const QModelIndex head = model_->Framed(CellOfLine(along, line, at));
      if (InView(head)) return head;
      if (!first_head.isValid()) first_head = head;
    }
    return first_head;
  }

  // Frames `at` and makes it the anchor that Shift moves stretch the
  // selection from, as setCurrentIndex does, but leaves the selection as it
  // is. Framing it on the selection model alone would leave the view's
  // anchor where it was, on the cell hidden inside a merged range that a
  // heading framed first, or on the cell of an earlier click: Shift+Down
  // after row 6's heading would then stretch from A6, inside A3:A6, and
  // select A3:C7.
  void Reframe(const QModelIndex& at) {
    keep_selection_ = true;
    setCurrentIndex(at);
    keep_selection_ = false;
  }

  // Commits the open editor, if any, and makes the neighbour in `move` (past
  // a merged range as a whole) the current and only selected cell, with no
  // editor open: typing then replaces its content. A refused text keeps the
  // edited cell.
  void CommitAndMove(CursorAction move) {
    if (!CommitOpenEditor()) return;
    const QModelIndex next = moveCursor(move, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
  }

  SheetModel* model_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editing_;
  QPointer<QLineEdit> refused_;
  // Whether the open editor was started by typing (or Backspace), not by F2
  // or a double-click.
  bool typing_ = false;
  bool restoring_ = false;
  // While Reframe sets the current cell.
  bool keep_selection_ = false;
  // While a mouse button pressed on the grid or a heading is down; whether
  // an edit then waits to be fitted to; whether the press is on a heading.
  bool pressed_ = false;
  bool refit_pending_ = false;
  bool heading_held_ = false;
  // The line of the heading last pressed, from which a drag selects.
  int heading_anchor_ = 0;
  // The cell under the last press on the grid and where it stood then; the
  // same cell once the grid was refitted at that press's release.
  QPersistentModelIndex pressed_cell_;
  QRect pressed_rect_;
  QPersistentModelIndex relaid_cell_;
};

SheetView::SheetView(QWidget* parent)
    : QWidget(parent), model_(new SheetModel(this)), table_(new SheetTable(model_, this)) {
  table_->setObjectName("SheetTable");
  table_->setItemDelegate(new OverflowDelegate(table_));
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(table_);
  table_->take_back = [this](bool redo) { TakeBack(redo); };
  table_->turn_sheet = [this](int step) { TurnSheet(step); };
  // An edit may make any number or text longer.
  table_->refit = [this] {
    if (book_.SheetCount() > 0) FitToContent(true);
  };
  connect(model_, &QAbstractItemModel::dataChanged, table_, &SheetTable::RequestRefit);
}

// An editor still open commits when the widget goes; by then the workbook is
// gone, so the model lets go of it first.
SheetView::~SheetView() { model_->SetSheet(nullptr, 0); }

void SheetView::SetWorkbook(sheet::Workbook book) {
  model_->SetSheet(nullptr, 0);  // the old copy goes now
  book_ = std::move(book);
  shown_ = -1;
  framed_.clear();
  delete tabs_;
  tabs_ = nullptr;
  if (book_.SheetCount() > 1) {
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("SheetTabs");
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    for (int i = 0; i < book_.SheetCount(); ++i) tabs_->addTab(QString::fromStdString(book_.SheetAt(i).Name()));
    tabs_->setCurrentIndex(book_.Selected());
    // The other sheet comes only after an open editor's text is in its cell.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      if (index < 0 || index == book_.Selected()) return;
      if (!table_->CommitOpenEditor()) {
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(book_.Selected());
        return;
      }
      ShowSheet(index);
    });
    static_cast<QVBoxLayout*>(layout())->addWidget(tabs_, 0, Qt::AlignLeft);
  }
  if (book_.SheetCount() > 0) ShowSheet(book_.Selected());
}

// A sheet shown in place of another gets back the framed cell it had, as
// in a spreadsheet; shown for the first time so, A1. The frame and the
// selection stand on that cell, so that keys act on it at once.
void SheetView::ShowSheet(int index) {
  const bool turning = shown_ >= 0 && shown_ != index;
  if (turning && table_->currentIndex().isValid()) framed_[shown_] = CellOf(table_->currentIndex());
  shown_ = index;
  book_.Select(index);
  sheet::Sheet& sheet = book_.SheetAt(index);
  model_->SetSheet(&book_, index);
  table_->clearSpans();
  for (const sheet::CellRange& range : sheet.MergedRanges()) {
    table_->setSpan(range.first.row - 1, range.first.column - 1, range.last.row - range.first.row + 1,
                    range.last.column - range.first.column + 1);
  }
  FitToContent(false);
  table_->scrollToTop();
  if (turning) {
    const auto framed = framed_.find(index);
    table_->SelectCells({framed != framed_.end() ? framed->second : sheet::CellRef{1, 1}});
  }
  emit SheetShown(index);
}

void SheetView::TakeBack(bool redo) {
  const std::optional<sheet::EditStep> step = redo ? book_.Redo() : book_.Undo();
  if (!step) return;
  if (step->sheet != book_.Selected()) {
    if (tabs_) {
      const QSignalBlocker blocker(tabs_);
      tabs_->setCurrentIndex(step->sheet);
    }
    ShowSheet(step->sheet);
  } else {
    model_->CellsChanged();
  }
  table_->SelectCells(step->cells);
}

void SheetView::TurnSheet(int step) {
  if (!tabs_) return;
  const int next = book_.Selected() + step;
  // Through the tabs, which commit an open editor first.
  if (next >= 0 && next < tabs_->count()) tabs_->setCurrentIndex(next);
}

void SheetView::SetColumnWidths(std::vector<int> widths) {
  column_widths_ = std::move(widths);
  if (book_.SheetCount() > 0) ShowSheet(book_.Selected());
}

// Starts from the designed sizes and widens columns and raises rows where
// the shown sheet needs it: a text too long for its cell gets the width of
// its cell, or of the empty cells it runs on over, at the last column it
// covers, unless it is longer than 24 Chinese characters and its cell is
// merged over rows enough to hold it wrapped; a text of several lines gets
// their height; a column that holds a computed number or an input cell fits
// an 11-character General number.
//
// After an edit the same rules run again from the present sizes, so that a
// number or text that no longer reads whole widens its column as at
// opening; columns and rows never shrink then, so that the grid does not
// shift under the user, and no cell grows wider than 24 Chinese characters:
// a number that needs more shows "#", a text is cut at its cell as
// spreadsheets do.
void SheetView::FitToContent(bool after_edit) {
  const sheet::Sheet& sheet = book_.SheetAt(book_.Selected());
  const QFontMetrics metrics(table_->font());
  const int room = kFitRoom;
  const int number_width =
      std::max(metrics.horizontalAdvance(QStringLiteral("88888888888")),
               metrics.horizontalAdvance(QStringLiteral("-8.8888E+88"))) + room;
  const int row_height = std::max(kDefaultRowHeight, metrics.height() + 6);
  // Shorter lines keep to one line, as a heading or a formula reads best.
  const int widest_line = WidestLine(metrics);
  if (!after_edit) {
    for (int column = 0; column < model_->columnCount(); ++column) {
      table_->setColumnWidth(column, column < static_cast<int>(column_widths_.size())
                                         ? column_widths_[static_cast<std::size_t>(column)]
                                         : kDefaultColumnWidth);
    }
    table_->verticalHeader()->setDefaultSectionSize(row_height);
    for (int row = 0; row < model_->rowCount(); ++row) table_->setRowHeight(row, row_height);
  }

  auto widen = [this, after_edit, widest_line](int first, int last, int need) {
    if (after_edit && need > widest_line) return;
    int width = 0;
    for (int column = first; column <= last; ++column) width += table_->columnWidth(column);
    if (width < need) table_->setColumnWidth(last, table_->columnWidth(last) + need - width);
  };
  auto raise = [this](int first, int last, int need) {
    int height = 0;
    for (int row = first; row <= last; ++row) height += table_->rowHeight(row);
    if (height < need) table_->setRowHeight(last, table_->rowHeight(last) + need - height);
  };
  // Texts that run on come last, when the widths of the cells they cover are
  // known: the first and last column each covers and the width it needs.
  struct RunningOn {
    int first, last, need;
  };
  std::vector<RunningOn> running_on;
  for (int row = 0; row < model_->rowCount(); ++row) {
    for (int column = 0; column < model_->columnCount(); ++column) {
      const QModelIndex index = model_->index(row, column);
      const sheet::CellRef cell = CellOf(index);
      if (const auto merged = sheet.MergedRangeOf(cell); merged && !(merged->first == cell)) continue;
      const int rows = table_->rowSpan(row, column);
      const int columns = table_->columnSpan(row, column);
      const bool computed = std::holds_alternative<double>(sheet.ValueAt(cell)) && sheet.Typed(cell).starts_with('=');
      if (columns == 1 && (sheet.Editable(cell) || computed)) {
        widen(column, column, number_width);
      }
      const sheet::TextRuns runs = sheet.Runs(cell);
      if (runs.empty()) continue;
      raise(row, row + rows - 1, LineCount(runs) * metrics.lineSpacing() + 6);
      const int need = TextRunsWidth(table_->font(), runs) + room;
      if (const int limit = RunOnLimit(table_, index); limit > column) {
        running_on.push_back({column, limit, need});
        continue;
      }
      if (rows > 1 && AllPlain(runs) && need > widest_line) {
        // A long text merged over several rows may wrap, if it then fits their height.
        int width = 0;
        for (int c = column; c < column + columns; ++c) width += table_->columnWidth(c);
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width - room, 1 << 20), Qt::TextWordWrap,
                                                   index.data().toString());
        int height = 0;
        for (int r = row; r < row + rows; ++r) height += table_->rowHeight(r);
        if (need > width && wrapped.width() <= width - room && wrapped.height() + 6 <= height) continue;
      }
      widen(column, column + columns - 1, need);
    }
  }
  for (const RunningOn& text : running_on) widen(text.first, text.last, text.need);
}

QString GridText(const QTableView& table, const QModelIndex& index) {
  const QString shown = index.data().toString();
  if (!HoldsNumber(index)) return shown;
  // The room the cell's painting has: its visual rectangle, grid line left out.
  return FittedNumberText(table.font(), shown, table.visualRect(index).width());
}

sheet::Workbook& SheetView::Book() { return book_; }

QTableView* SheetView::Table() const { return table_; }

QTabBar* SheetView::Tabs() const { return tabs_; }

}  // namespace tarnix
