#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnivex {

// One unit of a quantity: its symbol (case-sensitive, at most 4 characters)
// and its value in the base unit, held at Real6 precision.
struct Unit {
  std::string_view symbol;
  long double factor;
};

// An ordered list of units. The search runs from the last entry to the
// first, so that a longer symbol containing a shorter one ("ms" holds "s")
// is tried first.
using UnitTable = std::span<const Unit>;

UnitTable timeUnits();
UnitTable currentUnits();
UnitTable potentialUnits();
UnitTable resistanceUnits();

struct UnitMatch {
  const Unit* unit;
  std::string rest;  // the text with that one occurrence of the symbol removed
};

// Finds the first table entry (searching from the last) whose symbol occurs
// in the text, and removes its first occurrence; later occurrences stay.
std::optional<UnitMatch> findUnit(std::string_view text, UnitTable table);

// Removes every space character (code 32); other characters stay.
std::string removeSpaces(std::string_view text);

}  // namespace tarnivex
