// The tunnel-ring window "管片计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form5.ui at every
// opening and discarded when it closes.
//
// The user pastes the design line into Text1 and the measured ring centres
// into Text2; each of the four ring buttons checks one ring centre (line k - 1
// of Text2 for ring k) against the design line and shows its horizontal and
// vertical offset and its foot point in the ring's two boxes. A click changes
// only its own ring's boxes and shows no message.
#pragma once

#include <array>
#include <string>

#include "core/ui/secondary_window.h"
#include "ui_form5.h"

namespace tarnix {

class Form5 final : public DesignedWindow<Ui::Form5> {
 public:
  // The ring buttons' click handlers, rings 1 to 4.
  void Command2_Click() { RingClick(1); }
  void Command5_Click() { RingClick(2); }
  void Command8_Click() { RingClick(3); }
  void Command9_Click() { RingClick(4); }

  // The hidden texts a ring keeps between its steps: the nearest pair record
  // and the two azimuths. They start from their design texts at every opening.
  struct RingScratch {
    std::string nearest_pair_record;
    std::string line_azimuth;
    std::string centre_azimuth;
  };

 protected:
  void ControlsCreated(FormWindow& window) override;

 private:
  void RingClick(int ring);

  std::array<RingScratch, 4> scratch_;
};

}  // namespace tarnix
