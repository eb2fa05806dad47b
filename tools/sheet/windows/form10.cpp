#include "tools/sheet/windows/form10.h"

#include <QTableView>
#include <iterator>

#include "tools/sheet/windows/figure_diagram.h"
#include "tools/sheet/figures_book.h"
#include "tools/sheet/windows/sheet_view.h"

namespace tarnix {

// The diagram column: a picture per figure over its merged cell.
constexpr int kDiagramColumn = 2;

void Form10::ControlsCreated(FormWindow&) {
  SheetView* sheet = ui()->Sheet1;
  sheet->Table()->setItemDelegateForColumn(kDiagramColumn,
                                           new FigureDiagramDelegate(sheet, sheet->Table()));
}

void Form10::Form_Load() {
  SheetView* sheet = ui()->Sheet1;
  sheet->SetWorkbook(FiguresBook());
  // Both sheets share one column layout: room for the formula texts and
  // remarks, and for General numbers of eleven characters.
  static constexpr int kColumnWidths[] = {40, 90, 80, 90, 70, 90, 240, 100, 250};
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    sheet->Table()->setColumnWidth(column, kColumnWidths[column]);
  }
}

}  // namespace tarnix
