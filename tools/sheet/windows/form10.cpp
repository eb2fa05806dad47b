#include "tools/sheet/windows/form10.h"

#include <QTableView>
#include <algorithm>

#include "tools/sheet/windows/figure_diagram.h"
#include "tools/sheet/figures_book.h"
#include "tools/sheet/windows/sheet_view.h"

namespace tarnix {

// The diagram column: a picture per figure over its merged cell.
constexpr int kDiagramColumn = 2;
// The least height of a figure's rows, so that its labelled picture can be read.
constexpr int kDiagramHeight = 96;

void Form10::ControlsCreated(FormWindow&) {
  SheetView* sheet = ui()->Sheet1;
  sheet->Table()->setItemDelegateForColumn(kDiagramColumn,
                                           new FigureDiagramDelegate(sheet, sheet->Table()));
  // A figure of few rows gets taller rows, shared evenly, for its picture.
  QObject::connect(sheet, &SheetView::SheetShown, sheet, [sheet](int index) {
    QTableView* table = sheet->Table();
    for (const FigureBlock& block : FigureBlocks(sheet->Book().SheetAt(index).Name())) {
      int height = 0;
      for (int row = block.first_row - 1; row < block.last_row; ++row) height += table->rowHeight(row);
      if (height >= kDiagramHeight) continue;
      const int rows = block.last_row - block.first_row + 1;
      for (int row = block.first_row - 1; row < block.last_row; ++row) {
        table->setRowHeight(row, std::max(table->rowHeight(row), (kDiagramHeight + rows - 1) / rows));
      }
    }
  });
}

void Form10::Form_Load() {
  SheetView* sheet = ui()->Sheet1;
  // Both sheets share one column layout, which the grid widens where a text
  // or a General number needs more.
  sheet->SetColumnWidths({40, 80, 110, 85, 70, 90, 250, 90, 200});
  sheet->SetWorkbook(FiguresBook());
}

}  // namespace tarnix
