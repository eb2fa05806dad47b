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

class DecorPicture : public QFrame {
  Q_OBJECT
  Q_PROPERTY(int picture READ picture WRITE setPicture)

 public:
  explicit DecorPicture(QWidget* parent = nullptr);

  int picture() const { return picture_; }
  void setPicture(int picture);

  // Starts drawing the picture for a client area of `inner` pixels on a
  // worker thread, so that the first paint at that size finds it drawn
  // while the window is still being built; a paint at another size draws
  // afresh.
  void Prepare(QSize inner);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int picture_ = 0;
  QPixmap cache_;  // the picture at the size last painted
  std::future<QImage> prepared_;  // the picture being drawn by Prepare
  QSize prepared_size_;           // in device pixels
};

}  // namespace tarnix
