// The polygon area window "面积计算": the user gives the number of vertices,
// types each vertex into input boxes, and gets the area and the outline
// drawn to scale with every vertex numbered. Drawings accumulate until
// "清除图像". The main window's menu item and panel commands show and hide
// it; hiding keeps its boxes and drawing, closing discards them.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form11.h"

namespace tarnix {

class Form11 final : public DesignedWindow<Ui::Form11> {
 public:
  void Command1_Click();  // "计算并绘图"
  void Command2_Click();  // "清除图像"

 protected:
  void ControlsCreated(FormWindow& window) override;
};

}  // namespace tarnix
