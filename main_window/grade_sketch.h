// One of the four sketches of the vertical-curve panel (Picture1..Picture4):
// the two grades meeting at the point of intersection, drawn by the program.
#pragma once

#include <QWidget>

namespace tarnix {

class GradeSketch : public QWidget {
  Q_OBJECT
  // 1: falling then rising, 2: rising then falling, 3: both falling,
  // 4: both rising.
  Q_PROPERTY(int sketch READ sketch WRITE setSketch)

 public:
  explicit GradeSketch(QWidget* parent = nullptr);

  int sketch() const { return sketch_; }
  void setSketch(int sketch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int sketch_ = 1;
};

}  // namespace tarnix
