#include "tools/sheet/windows/sheet_view.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <variant>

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
  if (!sheet_ || !index.isValid() || role != Qt::EditRole) return false;
  if (!sheet_->Edit(CellOf(index), value.toString().toStdString())) return false;
  // The edit may have changed any cell that depends on this one.
  emit dataChanged(this->index(0, 0), this->index(rows_ - 1, columns_ - 1));
  return true;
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

SheetView::SheetView(QWidget* parent) : QWidget(parent), model_(new SheetModel(this)), table_(new QTableView(this)) {
  table_->setObjectName("SheetTable");
  table_->setModel(model_);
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
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
      if (index >= 0) ShowSheet(index);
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
