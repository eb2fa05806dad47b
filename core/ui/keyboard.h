// Keyboard rules that every window of the program follows beyond what Qt
// does by itself:
// - Enter (Return, or Enter on the keypad) on a focused command button,
//   plain or graphical, clicks it, as Space does. The buttons of message and
//   input boxes keep the dialogs' own rule, and Enter in a text box stays the
//   box's own key (a line end in a multi-line box).
// - F10 reaches the window's menu bar as a press and release of Alt does:
//   the first menu is highlighted for the arrow keys, and F10 again leaves
//   it, with a menu open too (Qt closes an open menu at Alt).
#pragma once

namespace tarnix {

// Installs the rules once per application object. Every window of the
// program calls it when it is built, so a window made on its own (as in the
// window tests) follows the rules as it does in the program.
void InstallKeyboardRules();

}  // namespace tarnix
