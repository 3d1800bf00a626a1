#pragma once

#include <optional>
#include <string_view>

#include "platform/message_box.h"

namespace tarnivex {

// The program's own message boxes, by code. All have the caption "Tarnivex".
namespace message {
inline constexpr int kSystemNotReady = 1;
inline constexpr int kModulesInUse = 2;
inline constexpr int kDataNotSaved = 3;
inline constexpr int kFullDisk = 4;
inline constexpr int kInvalidPotential = 5;
inline constexpr int kInvalidCurrent = 6;
inline constexpr int kInvalidElectrodes = 7;
inline constexpr int kInvalidTime = 8;
inline constexpr int kInvalidPeriod = 9;
inline constexpr int kInvalidDamping = 10;
}  // namespace message

inline constexpr std::string_view kProgramCaption = "Tarnivex";

struct MessageSpec {
  std::string_view text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

// The box of a code; nullopt for a code the program does not have.
std::optional<MessageSpec> messageSpec(int code);

}  // namespace tarnivex
