#pragma once

#include <cstdint>
#include <string_view>

#include "devices/module_abi.h"
#include "values/real6.h"

namespace tarnivex {

// The values as they cross the driver modules' C interface, converted in one
// place for the program's proxies and for the modules' own entry points.

// A 6-byte real passes as its six bytes.
TarnivexReal6 toModuleReal(const Real6& value);
Real6 fromModuleReal(const TarnivexReal6& value);

// A text passes as a length byte and at most TARNIVEX_TEXT_MAX_LENGTH
// characters in a buffer of TARNIVEX_TEXT_RESULT_SIZE bytes; a longer text is
// cut. Writing to no buffer writes nothing; no text reads as the empty text.
void writeModuleText(std::uint8_t* buffer, std::string_view text);
std::string_view readModuleText(const std::uint8_t* text);

}  // namespace tarnivex
