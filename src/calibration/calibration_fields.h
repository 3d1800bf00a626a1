#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/calibration_table.h"
#include "platform/dialog_logic.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// What the two calibration dialogs share: how they show and read the zero
// and gain fields, and how they read their other controls.

// A control's text as the dialogs read it: at most 20 characters.
Text21 readControl(const DialogControls& controls, int id);

// A zero or gain as its field shows it: six decimals, no leading blanks.
std::string coefficientText(const Real6& value);

// The field's text taken into value when the whole text is one number
// (leading blanks allowed); otherwise value keeps what it held.
void takeCoefficient(const DialogControls& controls, int id, Real6& value);

// The table entry of a range, nullptr for a range number the table has no
// entry for (above 7).
Real6* rangeEntry(CalibrationTable::Row& row, std::uint8_t range);

// A module's range name as a list shows it: at most 20 characters.
std::string listedName(std::string_view name);

// The zero and gain fields for one range of the working table: shown from
// it, and taken back into it.
struct CoefficientFields {
  int zeroId;
  int gainId;
  void show(DialogControls& controls, CalibrationTable::Row& zero, CalibrationTable::Row& gain,
            std::uint8_t range) const;
  void take(const DialogControls& controls, CalibrationTable::Row& zero,
            CalibrationTable::Row& gain, std::uint8_t range) const;
};

// The module range that list position stands for; nullopt when nothing is
// selected.
std::optional<std::uint8_t> listedRange(const DialogControls& controls, int listId,
                                        const std::vector<std::uint8_t>& ranges);

}  // namespace tarnivex
