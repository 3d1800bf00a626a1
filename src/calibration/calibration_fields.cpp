/*
 * Moves zero and gain values between a working table and the dialog's text fields. Showing and
 * taking back both go through the same range lookup, so a range without an entry shows empty
 * fields and stores nothing.
 */
#include "calibration/calibration_fields.h"

#include "values/value_text.h"

namespace tarnivex {

namespace {

constexpr int kCoefficientDecimals = 6;

}  // namespace

Text21 readControl(const DialogControls& controls, int id) {
  Text21 text;
  text.assign(controls.text(id));
  return text;
}

std::string coefficientText(const Real6& value) {
  return fixedText(value.toLongDouble(), kCoefficientDecimals);
}

// Because the field holds six decimals, taking back an untouched field stores the shown value, not
// the further digits the entry had.
void takeCoefficient(const DialogControls& controls, int id, Real6& value) {
  const DecimalResult result = parseDecimal(readControl(controls, id).view());
  if (result.ok()) value = Real6::of(result.value);
}

// The pointer refers into the row itself, so writing through it changes the table.
Real6* rangeEntry(CalibrationTable::Row& row, std::uint8_t range) {
  return range < row.size() ? &row[range] : nullptr;
}

std::string listedName(std::string_view name) { return std::string(Text21(name).view()); }

void CoefficientFields::show(DialogControls& controls, CalibrationTable::Row& zero,
                             CalibrationTable::Row& gain, std::uint8_t range) const {
  const Real6* z = rangeEntry(zero, range);
  const Real6* g = rangeEntry(gain, range);
  controls.setText(zeroId, z ? coefficientText(*z) : std::string());
  controls.setText(gainId, g ? coefficientText(*g) : std::string());
}

void CoefficientFields::take(const DialogControls& controls, CalibrationTable::Row& zero,
                             CalibrationTable::Row& gain, std::uint8_t range) const {
  // The two fields are independent: a zero that is not a number keeps its old value while a valid
  // gain is still taken.
  if (Real6* z = rangeEntry(zero, range)) takeCoefficient(controls, zeroId, *z);
  if (Real6* g = rangeEntry(gain, range)) takeCoefficient(controls, gainId, *g);
}

std::optional<std::uint8_t> listedRange(const DialogControls& controls, int listId,
                                        const std::vector<std::uint8_t>& ranges) {
  const int position = controls.selectedListItem(listId);
  // With ranges {0, 2, 5}, position 1 gives range 2; position 3 or a negative one gives nothing.
  if (position < 0 || static_cast<std::size_t>(position) >= ranges.size()) return std::nullopt;
  return ranges[static_cast<std::size_t>(position)];
}

}  // namespace tarnivex
