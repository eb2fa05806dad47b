#include "tools/form10.h"

#include <QTableView>

#include "tools/figure_diagram.h"
#include "tools/figures_book.h"
#include "tools/sheet_view.h"

namespace tarnix {

// The diagram column: a picture per figure over its merged cell.
constexpr int kDiagramColumn = 2;

void Form10::ControlsCreated(FormWindow&) {
  SheetView* sheet = ui()->Sheet1;
  sheet->Table()->setItemDelegateForColumn(kDiagramColumn,
                                           new FigureDiagramDelegate(sheet, sheet->Table()));
}

void Form10::Form_Load() { ui()->Sheet1->SetWorkbook(FiguresBook()); }

}  // namespace tarnix
