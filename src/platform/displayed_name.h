#pragma once

#include <string>
#include <string_view>

namespace tarnivex {

// A file name or path as the program shows it: the system's bytes read as
// UTF-8, every byte that is not part of a well-formed UTF-8 sequence shown as
// U+FFFD. The result is always well-formed UTF-8. Only for showing: a file is
// always opened and created by its bytes as they are.
std::string displayedName(std::string_view bytes);

// True when the bytes are well-formed UTF-8 throughout.
bool isWellFormedUtf8(std::string_view bytes);

}  // namespace tarnivex
