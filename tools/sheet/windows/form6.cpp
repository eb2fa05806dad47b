/*
 * Loads the stored levelling book into the window's sheet when the form loads.
 */
#include "tools/sheet/windows/form6.h"

#include "tools/sheet/levelling_book.h"

namespace tarnix {

// SetWorkbook replaces whatever workbook the sheet held before.
void Form6::Form_Load() { ui()->Sheet1->SetWorkbook(LevellingBook()); }

}  // namespace tarnix
