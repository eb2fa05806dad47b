// The levelling record book that the levelling window carries: one protected
// sheet "Sheet1" of a second-order levelling book with room for eight
// instrument set-ups, filled with a sample run from Z2 to Z40.
//
// Each set-up (block k = 1..8) takes rows r..r+3 with r = 7 + 4(k - 1):
// backsight readings in G r (first) and H r (second), foresight readings in
// G r+1 and H r+1, the differences back minus fore in G r+2 and H r+2, their
// mean in J r and the elevation of the point reached in K r+3, starting from
// the known elevation K7. A block whose backsight is 0 or empty counts its
// foresight from the last earlier set-up with a backsight (first readings
// decide for G and the elevation, second readings for H). The check column I
// holds first reading + 3.0155 - second reading, the staff constant.
#pragma once

#include "tools/sheet/workbook.h"

namespace tarnix {

// A fresh copy of the stored book, as the window opens it.
sheet::Workbook LevellingBook();

}  // namespace tarnix
