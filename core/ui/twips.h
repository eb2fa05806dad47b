// The window system's unit of places and sizes: the twip, 15 to a screen
// pixel. Layouts, the banner, the sketches, the polygon drawing's default
// scale and the ball game keep their geometry in twips and turn it into
// pixels only where they place or size a control.
#pragma once

namespace tarnix {

inline constexpr int kTwipsPerPixel = 15;

}  // namespace tarnix
