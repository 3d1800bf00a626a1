#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnivex {

// Keys by their virtual-key numbers: letters and digits are their upper-case
// character codes.
enum class Key : std::uint16_t {
  None = 0,
  Backspace = 0x08,
  Tab = 0x09,
  Return = 0x0D,
  Escape = 0x1B,
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Insert = 0x2D,
  Delete = 0x2E,
  Digit0 = '0',
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A = 'A',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1 = 0x70,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// The modifier keys held with a key press.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool any() const { return shift || control || alt; }
};

// One entry: a plain key (no modifier) and the command it sends.
struct Accelerator {
  Key key = Key::None;
  int command = 0;
  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

// An accelerator table resource. Its keys are plain keys: pressed with
// Shift, Ctrl or Alt they do nothing.
struct AcceleratorTable {
  std::string name;
  std::vector<Accelerator> entries;

  // The command of a key press; nullopt when the key is not in the table or
  // a modifier is held.
  std::optional<int> commandFor(Key key, KeyModifiers modifiers) const;
};

}  // namespace tarnivex
