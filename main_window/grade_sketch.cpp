#include "main_window/grade_sketch.h"

#include <QPainter>

namespace tarnix {

GradeSketch::GradeSketch(QWidget* parent) : QWidget(parent) {}

void GradeSketch::setSketch(int sketch) {
  sketch_ = sketch;
  update();
}

void GradeSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
}

}  // namespace tarnix
