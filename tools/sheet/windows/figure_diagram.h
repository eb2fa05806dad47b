// The little pictures of column C in the figures workbook: one outline per
// kind of figure, drawn to fit the figure's merged diagram cell.
#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

#include "tools/sheet/figures_book.h"

class QPainter;

namespace tarnix {

class SheetView;

// Draws `diagram` centred in `area`, as large as fits with a small margin.
void PaintFigureDiagram(QPainter& painter, const QRectF& area, FigureDiagram diagram);

// Draws the diagrams over the diagram column of the sheet that `view` shows:
// a figure's picture in the top cell of its block, which spans its rows.
class FigureDiagramDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  FigureDiagramDelegate(SheetView* view, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  SheetView* view_;
};

}  // namespace tarnix
