// The program's look, applied once to the whole application when the main
// window loads: every window of the process, open or opened later, gets it.
#pragma once

namespace tarnix {

// Gives every window of the process the program's look (style, colours and
// a font that carries the Chinese captions). Takes no arguments; returns 0
// when the look was applied, another number when part of it could not be.
// It never throws and never stops start-up: callers ignore the result.
int SkinH_Attach();

}  // namespace tarnix
