/*
 * Fills the window's sheet control with the levelling book workbook on load.
 */
#include "tools/form6.h"

#include "tools/levelling_book.h"

namespace tarnix {

void Form6::Form_Load() { ui()->Sheet1->SetWorkbook(LevellingBook()); }

}  // namespace tarnix
