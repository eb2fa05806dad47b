#include "tools/sheet/windows/sheet_view.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <variant>

#include "core/ui/services.h"

namespace tarnix {
namespace {

sheet::CellRef CellOf(const QModelIndex& index) { return {index.row() + 1, index.column() + 1}; }

// Paints a text too long for its cell across the empty cells to its right,
// as a spreadsheet does, so that titles and notes in one cell can be read.
class OverflowDelegate final : public QStyledItemDelegate {
 public:
  OverflowDelegate(QTableView* table) : QStyledItemDelegate(table), table_(table) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const int margin = 3;
    if (!(alignment & Qt::AlignLeft) || text.isEmpty() || text.contains(u'\n') ||
        option.fontMetrics.horizontalAdvance(text) + 2 * margin <= option.rect.width() ||
        table_->rowSpan(index.row(), index.column()) > 1) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QRect area = option.rect;
    const QAbstractItemModel* model = index.model();
    const int after = index.column() + table_->columnSpan(index.row(), index.column());
    for (int column = after; column < model->columnCount(); ++column) {
      if (area.width() >= option.fontMetrics.horizontalAdvance(text) + 2 * margin) break;
      const QModelIndex next = model->index(index.row(), column);
      if (table_->isColumnHidden(column) || !next.data(Qt::DisplayRole).toString().isEmpty() ||
          next.data(Qt::BackgroundRole).isValid() || table_->rowSpan(index.row(), column) > 1 ||
          table_->columnSpan(index.row(), column) > 1 ||
          table_->model()->flags(next) == Qt::NoItemFlags) {
        break;
      }
      area.setRight(table_->visualRect(next).right());
    }
    QStyleOptionViewItem bare = option;
    initStyleOption(&bare, index);
    bare.text.clear();
    table_->style()->drawControl(QStyle::CE_ItemViewItem, &bare, painter, table_);
    painter->save();
    painter->setFont(option.font);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                         : option.palette.color(option.state & QStyle::State_Selected
                                                                    ? QPalette::HighlightedText
                                                                    : QPalette::Text));
    painter->setClipRect(area);
    painter->drawText(area.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
  }

 private:
  QTableView* table_;
};

}  // namespace

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void SheetModel::SetSheet(sheet::Sheet* sheet) {
  beginResetModel();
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
  sheet::EditResult result = sheet_->Edit(CellOf(index), typed.toStdString());
  // The edit may have changed any cell that depends on this one.
  if (result) emit dataChanged(this->index(0, 0), this->index(rows_ - 1, columns_ - 1));
  return result;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  if (!sheet_ || !index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (sheet_->Editable(CellOf(index))) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) return QString::fromStdString(sheet::ColumnText(section + 1));
  return section + 1;
}

// The table of the grid, editing as a spreadsheet does: at most one editor
// is open, and its text reaches the sheet or stays in the editor.
class SheetTable final : public QTableView {
 public:
  SheetTable(SheetModel* model, QWidget* parent) : QTableView(parent), model_(model) { setModel(model); }

  // Commits the open editor, if any, and closes it. False, after the
  // message, when the sheet refuses its text: the editor stays open with it.
  bool CommitOpenEditor() {
    if (!editor_) return true;
    if (!Commit()) return false;
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
    return true;
  }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    if (!QTableView::edit(index, trigger, event)) return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!editor || editor == editor_) return true;
    editor_ = editor;
    editing_ = index;
    refused_ = nullptr;
    // Room for every text a cell holds, in UTF-16 units; a longer paste is
    // cut only where the sheet would refuse it anyway.
    editor->setMaxLength(2 * (static_cast<int>(sheet::kMaxCellCharacters) + 1));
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

  // The delegate commits on Enter and Tab.
  void commitData(QWidget* editor) override {
    if (editor != editor_) {
      QTableView::commitData(editor);
      return;
    }
    Commit();
  }

  // An editor whose text was just refused stays open; Escape closes it all
  // the same.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    if (editor == editor_) {
      if (editor == refused_ && hint != QAbstractItemDelegate::RevertModelCache) return;
      editor_ = nullptr;
      refused_ = nullptr;
    }
    QTableView::closeEditor(editor, hint);
  }

  // Moving to another cell, by a click or the keys, commits first; a
  // refused text keeps the cell being edited current.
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
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
      if (event->key() == Qt::Key_Delete) {
        // Empties the unlocked cells of the selection; locked ones stay.
        for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
          if (model_->flags(index) & Qt::ItemIsEditable) model_->Edit(index, QString());
        }
        return;
      }
      if (event->key() == Qt::Key_Backspace) {
        if (edit(currentIndex(), EditKeyPressed, event) && editor_) editor_->clear();
        return;
      }
    }
    QTableView::keyPressEvent(event);
  }

  // The editor losing the focus (to a message box, another window) neither
  // commits nor closes it, as the delegate would: a refused text would be
  // lost. The editor itself still learns of it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (editor_ && watched == editor_ && event->type() == QEvent::FocusOut) {
      static_cast<QObject*>(editor_.data())->event(event);
      return true;
    }
    return QTableView::eventFilter(watched, event);
  }

 private:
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

  SheetModel* model_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editing_;
  QPointer<QLineEdit> refused_;
  bool restoring_ = false;
};

SheetView::SheetView(QWidget* parent)
    : QWidget(parent), model_(new SheetModel(this)), table_(new SheetTable(model_, this)) {
  table_->setObjectName("SheetTable");
  table_->setItemDelegate(new OverflowDelegate(table_));
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setDefaultSectionSize(80);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(table_);
}

// An editor still open commits when the widget goes; by then the workbook is
// gone, so the model lets go of it first.
SheetView::~SheetView() { model_->SetSheet(nullptr); }

void SheetView::SetWorkbook(sheet::Workbook book) {
  model_->SetSheet(nullptr);  // the old copy goes now
  book_ = std::move(book);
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

void SheetView::ShowSheet(int index) {
  book_.Select(index);
  sheet::Sheet& sheet = book_.SheetAt(index);
  model_->SetSheet(&sheet);
  table_->clearSpans();
  for (const sheet::CellRange& range : sheet.MergedRanges()) {
    table_->setSpan(range.first.row - 1, range.first.column - 1, range.last.row - range.first.row + 1,
                    range.last.column - range.first.column + 1);
  }
  table_->scrollToTop();
}

sheet::Workbook& SheetView::Book() { return book_; }

QTableView* SheetView::Table() const { return table_; }

QTabBar* SheetView::Tabs() const { return tabs_; }

}  // namespace tarnix
