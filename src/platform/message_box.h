#pragma once

namespace tarnivex {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class MessageIcon { None, Exclamation, Information, Question, Stop };

// The button the user pressed; the numbers are the classic command ids.
enum class MessageAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

}  // namespace tarnivex
