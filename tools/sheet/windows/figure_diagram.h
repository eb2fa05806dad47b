// The little pictures of column C in the figures workbook: one outline per
// kind of figure, drawn to fit the figure's merged diagram cell, labelled
// with the symbols of the figure's inputs (column D) at the sides, heights,
// radii, angles and faces they name.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStyledItemDelegate>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/sheet/figures_book.h"

class QPainter;

namespace tarnix {

class SheetView;

// The column holding the inputs' symbols (D), counted from 1.
inline constexpr int kParameterColumn = 4;

// The symbol of a column D text, without what it adds in brackets:
// "α(°)" -> "α", "h1（斜边高）" -> "h1".
std::string DiagramSymbol(std::string_view parameter);

// The point on the part of `diagram` that `symbol` names, beside which its
// text stands, in the 100 x 100 box the drawings use (x to the right, y
// down); none when the drawing has no part that the symbol names (the half
// perimeter s of a triangle, the number of sides n).
std::optional<QPointF> LabelPosition(FigureDiagram diagram, std::string_view symbol);

// The symbols of a figure's inputs, top to bottom, each once.
std::vector<std::string> BlockSymbols(const sheet::Sheet& sheet, const FigureBlock& block);

// A diagram as drawn, in the painter's coordinates: the area its lines,
// arcs and outlines cover (solid and dashed alike, a dash's gaps counted as
// covered) and the rectangle that each label's text covers.
struct DiagramDrawing {
  QPainterPath ink;
  std::vector<std::pair<std::string, QRectF>> labels;
};

// Draws `diagram` centred in `area`, as large as fits with a small margin,
// with `symbols` written in the painter's font beside the parts they name.
DiagramDrawing PaintFigureDiagram(QPainter& painter, const QRectF& area, FigureDiagram diagram,
                                  const std::vector<std::string>& symbols = {});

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
