// Inputs that several benchmarks share: a long transition curve typed into
// the main window, and a long tunnel design line with a ring centre beside
// its middle, split and read as a floor.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <QRadioButton>

#include "alignment/transition_elements.h"
#include "core/numbers.h"
#include "core/ui/text_box.h"
#include "main_window/form1.h"

namespace tarnix::bench {

// A long transition curve (R 5000, deflection 45, lo 100: about 4027 m of
// curve), listed at the given spacing.
inline TransitionCurveInput LongTransitionCurve(const char* spacing) {
  TransitionCurveInput in;
  in.zh_chainage = "10000";
  in.tangent_azimuth = "30";
  in.deflection = "45";
  in.transition_length = "100";
  in.radius = "5000";
  in.spacing = spacing;
  return in;
}

// Types the curve into the transition panel of the main window, with the
// full-line listing chosen ("全线坐标").
inline void TypeTransitionCurve(Form1& form, const TransitionCurveInput& in) {
  auto box = [&form](const char* name) { return form.findChild<TextBox*>(QString::fromLatin1(name)); };
  box("Text16")->setText(QString::fromStdString(in.zh_chainage));
  box("Text15")->setText(QString::fromStdString(in.tangent_azimuth));
  box("Text32")->setText(QString::fromStdString(in.deflection));
  box("Text17")->setText(QString::fromStdString(in.transition_length));
  box("Text18")->setText(QString::fromStdString(in.radius));
  box("Text21")->setText(QString::fromStdString(in.spacing));
  form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
}

// A graded design line at one point per metre along a gentle curve, in
// the coordinates of the tunnel-ring window's sample.
inline std::string DesignList(std::int64_t points) {
  std::string text;
  text.reserve(static_cast<std::size_t>(points) * 44);
  for (std::int64_t i = 0; i < points; ++i) {
    const double a = 0.6 + 1e-6 * static_cast<double>(i);
    const double s = static_cast<double>(i);
    text += std::to_string(7000 + i);
    text += ',';
    AppendPlainNumberText(text, RoundHalfEven(2774000 + s * std::cos(a), 4));
    text += ',';
    AppendPlainNumberText(text, RoundHalfEven(497000 + s * std::sin(a), 4));
    text += ',';
    AppendPlainNumberText(text, RoundHalfEven(50 + 0.003 * s, 3));
    text += "\r\n";
  }
  return text;
}

// A ring centre a few centimetres off the middle of that line, or 50 m
// past its last point, where every line read comes nearer than all before.
inline std::string MeasuredList(std::int64_t points, bool beyond_end = false) {
  const double s = beyond_end ? static_cast<double>(points) + 50.3
                              : static_cast<double>(points / 2) + 0.3;
  const double a = 0.6 + 1e-6 * s;
  std::string text = "1,";
  AppendPlainNumberText(text, RoundHalfEven(2774000 + s * std::cos(a) - 0.04, 3));
  text += ',';
  AppendPlainNumberText(text, RoundHalfEven(497000 + s * std::sin(a) + 0.03, 3));
  text += ",60\r\n";
  return text;
}

// Splits a design list into its lines and each line into its four fields,
// and sums what `read` makes of every field: reading the list once.
template <class Read>
double SumOfFields(std::string_view rest, Read read) {
  double sum = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    for (int field = 0; field < 4; ++field) {
      const std::size_t comma = line.find(',');
      sum += read(line.substr(0, comma));
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
    }
  }
  return sum;
}

// A field read with the standard library's std::from_chars.
inline double FromChars(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace tarnix::bench
