// The program's own pictures, drawn at run time: the main window's
// background, the two decorative picture boxes and the program icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

class QPainter;

namespace tarnix {

// 0: the main window's background (plotting paper); 5: Picture5 (a route
// alignment across contour lines); 6: Picture6 (a tunnel lining ring).
// Any other number gives the background.
QImage DrawPicture(int picture, QSize size);

// The background's plotting paper drawn whole onto `p` over `size`, line by
// line; DrawPicture gives the same pixels from one strip of it.
void DrawPaperSheet(QPainter& p, QSize size);

// The program icon: a levelling target with a curve across it.
QIcon ProgramIcon();

}  // namespace tarnix
