/*
 * Provides the main window's key table, which pairs each key with a command id; it is built on the
 * first call and kept until the program ends.
 */
#include "resources/main_accelerators.h"

#include "resources/command_ids.h"

namespace tarnivex {

const AcceleratorTable& mainAccelerators() {
  using namespace command;
  // S and Escape share kStop. The menu shows key names as plain text beside its items, so a key
  // changed here must also be changed in main_menu.cpp and on the keys page of the program help.
  static const AcceleratorTable table{"MAIN_ACCEL",
                                      {
                                          {Key::R, kRun},
                                          {Key::P, kPause},
                                          {Key::S, kStop},
                                          {Key::M, kMeasurement},
                                          {Key::D, kDescription},
                                          {Key::Escape, kStop},
                                          {Key::X, kXAxis},
                                          {Key::Y, kYAxis},
                                          {Key::V, kPotential},
                                          {Key::F1, kHelpIndex},
                                          {Key::F2, kOpen},
                                          {Key::F3, kSave},
                                          {Key::F5, kPrint},
                                          {Key::A, kAnalysis},
                                      }};
  return table;
}

}  // namespace tarnivex
