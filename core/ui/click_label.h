// A label that reports a click: a press and a release of the left mouse
// button inside the label, as a command button does. Used where a label has
// a click handler of its own (the vertical-curve panel's judgement label).
#pragma once

#include <QLabel>

namespace tarnix {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace tarnix
