// One of the four sketches of the vertical-curve panel (Picture1..Picture4),
// drawn by the program: white line drawings on a black ground showing the two
// grade lines from the start point ("起点") through the point of vertical
// intersection to the end point ("终点"), the curve between them, the grades
// marked i1 and i2 with their signs, and the sense of the curve.
//
// Each sketch has its own size (twips / 15 = pixels): setting the property
// `sketch` resizes the widget to it, keeping its top-left corner. The sketches
// are larger than the room the vertical-curve panel leaves them: their frame,
// the window's client area and the results box in front cut them off. The
// drawing is therefore laid out in the part that the window shows, so that
// every line and mark of it can be seen; the rest stays black ground.
#pragma once

#include <QSize>
#include <QWidget>

namespace tarnix {

class GradeSketch : public QWidget {
  Q_OBJECT
  // 1: falling then rising, a sag ("凹"), 6015 x 3495 twips;
  // 2: rising then falling, a crest ("凸"), 6375 x 3855 twips;
  // 3: both falling, a sag (marked "凹") beside a crest, 4215 x 3735 twips;
  // 4: both rising, a crest (marked "凸") beside a sag, 4695 x 3975 twips.
  Q_PROPERTY(int sketch READ sketch WRITE setSketch)

 public:
  explicit GradeSketch(QWidget* parent = nullptr);

  int sketch() const { return sketch_; }
  void setSketch(int sketch);

  // The size of a sketch in pixels.
  static QSize SketchSize(int sketch);
  QSize sizeHint() const override { return SketchSize(sketch_); }

  // The part of the sketch that its window shows, in its own coordinates:
  // its rectangle cut by each parent's, and by the largest piece left beside
  // any shown control stacked in front of it or of a parent.
  QRect ShownRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int sketch_ = 1;
  QRect laid_out_;  // the shown part the last drawing was laid out in
};

}  // namespace tarnix
