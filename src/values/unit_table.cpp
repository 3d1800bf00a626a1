/*
 * Keeps one static array of symbols and factors per quantity and finds which symbol a typed text
 * holds. The table functions hand out spans over these arrays without copying. A search takes such
 * a span, walks it backwards and returns a pointer to the matching entry plus the text left over
 * for number conversion. Entry order is therefore part of the logic: a symbol contained in another
 * must stand before it.
 */
#include "values/unit_table.h"

#include <array>

#include "values/real6.h"

namespace tarnivex {

namespace {

// Factors are the Real6 values nearest to the decimal numbers.
const std::array<Unit, 7> kTimeUnits{{{"s", roundToReal6(1.0L)},
                                      {"min", roundToReal6(60.0L)},
                                      {"h", roundToReal6(3600.0L)},
                                      {"ms", roundToReal6(1E-3L)},
                                      {"us", roundToReal6(1E-6L)},
                                      {"ns", roundToReal6(1E-9L)},
                                      {"ps", roundToReal6(1E-12L)}}};

const std::array<Unit, 5> kCurrentUnits{{{"A", roundToReal6(1.0L)},
                                         {"mA", roundToReal6(1E-3L)},
                                         {"uA", roundToReal6(1E-6L)},
                                         {"nA", roundToReal6(1E-9L)},
                                         {"pA", roundToReal6(1E-12L)}}};

const std::array<Unit, 4> kPotentialUnits{{{"V", roundToReal6(1.0L)},
                                           {"mV", roundToReal6(1E-3L)},
                                           {"uV", roundToReal6(1E-6L)},
                                           {"kV", roundToReal6(1E3L)}}};

// With "5kohm" the search reaches "kohm" before "k" and leaves "5"; in the opposite order "k"
// would match first and leave "5ohm".
const std::array<Unit, 7> kResistanceUnits{{{"ohm", roundToReal6(1.0L)},
                                            {"k", roundToReal6(1E3L)},
                                            {"kohm", roundToReal6(1E3L)},
                                            {"M", roundToReal6(1E6L)},
                                            {"Mohm", roundToReal6(1E6L)},
                                            {"G", roundToReal6(1E9L)},
                                            {"Gohm", roundToReal6(1E9L)}}};

}  // namespace

UnitTable timeUnits() { return kTimeUnits; }
UnitTable currentUnits() { return kCurrentUnits; }
UnitTable potentialUnits() { return kPotentialUnits; }
UnitTable resistanceUnits() { return kResistanceUnits; }

// The returned unit points into the table's own storage, so that storage must outlive the match.
std::optional<UnitMatch> findUnit(std::string_view text, UnitTable table) {
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    const std::size_t at = text.find(it->symbol);
    if (at != std::string_view::npos) {
      std::string rest(text.substr(0, at));
      // The parts on both sides of the symbol are joined without a gap, so "1ms2" leaves "12".
      rest += text.substr(at + it->symbol.size());
      return UnitMatch{&*it, std::move(rest)};
    }
  }
  return std::nullopt;
}

std::string removeSpaces(std::string_view text) {
  std::string out;
  // The result is never longer than the input, so one reservation is enough.
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace tarnivex
