/*
 * Builds the banner's text from a fixed greeting plus the locale's short date and long time, and
 * works out each scroll tick's new Left.
 */
#include "main_window/banner.h"

#include <QTime>

namespace tarnix {
namespace {

// The locale's long time format without its time-zone field: the time of
// day as the user's clock shows it.
QString LongTimeFormat(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString out;
  out.reserve(format.size());
  bool quoted = false;
  for (const QChar c : format) {
    // A quote toggles literal text, so a 't' inside quotes is kept and only unquoted time-zone
    // fields are dropped.
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    out.append(c);
  }
  // Collapses the blank left behind, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
  return out.simplified();
}

}  // namespace

float BannerScrollStep(float left, float width, float inner_width) {
  // E.g. left -21000, width 20610: sum -390, so the banner re-enters at inner_width before the
  // step.
  if (left + width < 0.0f) left = inner_width;
  return left - kBannerStep;
}

QString DateTimeText(const QDateTime& now, const QLocale& locale) {
  const QDate date = now.date();
  const QTime time = now.time();
  QString text = locale.toString(date, QLocale::ShortFormat);
  // Milliseconds are dropped, so midnight is judged to the second.
  const QTime to_second(time.hour(), time.minute(), time.second());
  if (to_second != QTime(0, 0, 0)) {
    text += u' ';
    text += locale.toString(to_second, LongTimeFormat(locale));
  }
  return text;
}

QString BannerText(const QDateTime& now, const QLocale& locale) {
  return QStringLiteral("欢迎使用！Tarnix1.1 ") + DateTimeText(now, locale);
}

}  // namespace tarnix
