// The program's look, applied once to the whole application when the main
// window loads: every window of the process, open or opened later, gets it;
// and the window system's defaults (face and label wrapping), in place before
// the first window is built.
#pragma once

namespace tarnix {

// Gives every window of the process the program's look (style and colours).
// Takes no arguments; returns 0
// when the look was applied, another number when part of it could not be.
// It never throws and never stops start-up: callers ignore the result.
int SkinH_Attach();

// What the window system gives every window before the first one is built,
// once per application:
// - the default face of captions and boxes, "宋体" 9 pt, with "宋体" and
//   "SimSun" mapped to a Song face of the same metrics (blanks and ASCII half
//   an em, Chinese characters one em), so that captions that place words with
//   runs of blanks line up over their boxes;
// - labels placed at a fixed size wrap their captions within their width,
//   breaking between words and between Chinese characters.
// Controls that take a style sheet resolve their face when they are built,
// which is why this runs before the first window rather than at its load.
void ApplyWindowSystemDefaults();

}  // namespace tarnix
