// The welcome banner of the main window: its text and its scroll step.
//
// The banner is a label inside the picture box Picture5. Its Left and Width
// are kept in twips as single-precision numbers, as the window system keeps
// control positions; each scroll tick moves it 100 twips to the left, and
// once its right end has passed Picture5's left inner edge it re-enters from
// the right inner edge.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tarnix {

// Twips the banner moves per scroll tick.
inline constexpr float kBannerStep = 100.0f;

// The banner's Left after one scroll tick, in twips. `left` and `width` are
// the banner's Left and Width; `inner_width` is the width of Picture5's
// client area. When left + width < 0 (strictly) the banner first jumps to
// `inner_width`; in every case it then moves kBannerStep to the left. All
// arithmetic is in single precision.
float BannerScrollStep(float left, float width, float inner_width);

// The system date and time of day as one text under the regional settings
// of `locale`: the short date, one blank, the long time of day; the time is
// left out when it is exactly midnight (to the second).
QString DateTimeText(const QDateTime& now, const QLocale& locale);

// The banner text: "欢迎使用！Tarnix1.1 " followed directly by DateTimeText.
QString BannerText(const QDateTime& now, const QLocale& locale = QLocale());

}  // namespace tarnix
