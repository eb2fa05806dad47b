// The main window's decorative pictures: the background of the client area
// (picture 0) and the picture boxes Picture5 (picture 5) and Picture6
// (picture 6). They carry no behaviour; Picture5 holds the welcome banner and
// the header of the results box as its children.
//
// Every picture is drawn by the program itself (pictures.h); no image file
// is read.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <future>

namespace tarnix {

// A decorative picture being drawn on a worker thread, for a client area
// of a given size, so that a window can have it drawn while it is built.
class PreparedPicture {
 public:
  PreparedPicture() = default;
  PreparedPicture(int picture, QSize inner, qreal ratio);
  // The picture, once drawn; a null image when it was prepared for another
  // picture or size of device pixels, or not at all.
  QImage Take(int picture, QSize size);

 private:
  int picture_ = -1;
  QSize size_;  // in device pixels
  std::future<QImage> image_;
};

class DecorPicture : public QFrame {
  Q_OBJECT
  Q_PROPERTY(int picture READ picture WRITE setPicture)

 public:
  explicit DecorPicture(QWidget* parent = nullptr);

  int picture() const { return picture_; }
  void setPicture(int picture);

  // Takes a picture started on a worker thread before the box was built, so
  // that the first paint at its size finds it drawn while the window is
  // still being built; a paint at another size draws afresh.
  void Prepare(PreparedPicture prepared);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int picture_ = 0;
  QPixmap cache_;  // the picture at the size last painted
  PreparedPicture prepared_;
};

}  // namespace tarnix
