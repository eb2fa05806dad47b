// The polygon window's drawing box: a black picture that keeps everything
// drawn into it in an image until it is cleared, so the drawing survives
// hiding, covering, minimising and resizing of the window.
//
// It has a user scale given by its upper-left and lower-right corners; each
// axis is scaled on its own so that the view fills the box, X to the right
// and Y downward. Until a scale is set the box counts in twips (15 per pixel)
// from its upper-left corner. It keeps a fore colour and a drawing position:
// a line moves the position to its end; printed text stands with its
// top-left corner at the position, which then moves to the box's left edge,
// one text line lower. Clearing empties the picture and moves the position
// to the scale's origin (0, 0); the scale and the fore colour stay.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include "tools/polygon_area.h"

namespace tarnix {

class PolygonPicture : public QWidget, public PolygonCanvas {
  Q_OBJECT

 public:
  explicit PolygonPicture(QWidget* parent = nullptr);

  QColor foreColor() const { return fore_color_; }
  void setForeColor(const QColor& color) { fore_color_ = color; }

  void SetScale(double left, double top, double right, double bottom) override;
  // A line in the fore colour.
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void PrintText(std::string_view text) override;
  void Clear();

  // What the box shows, one image pixel per screen pixel.
  const QImage& image() const { return image_; }
  // The drawing position in the current scale.
  QPointF currentPosition() const { return {current_x_, current_y_}; }
  // The scale's upper-left corner and its extent.
  QPointF scaleOrigin() const { return {scale_left_, scale_top_}; }
  QPointF scaleExtent() const { return {scale_width_, scale_height_}; }
  // A point of the current scale in image pixels.
  QPointF ToPixel(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();

  QImage image_;
  bool user_scale_ = false;
  double scale_left_ = 0;
  double scale_top_ = 0;
  double scale_width_ = 0;
  double scale_height_ = 0;
  double current_x_ = 0;
  double current_y_ = 0;
  QColor fore_color_ = Qt::black;
};

}  // namespace tarnix
