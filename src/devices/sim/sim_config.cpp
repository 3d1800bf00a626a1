/*
 * Turns the text of the configuration file into a SimConfigResult. Each value goes to a parser
 * that writes its output only on success, so a refused value leaves the setting as it was. A
 * refused line yields a text for problems, while a file that cannot be read fills unreadable and
 * is not parsed at all. The radius is settled after the last line, because it depends on which
 * other keys were accepted.
 */
#include "devices/sim/sim_config.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "devices/key_value_file.h"

namespace tarnivex::sim {

namespace {

bool parseLoad(std::string_view value, Load& load) {
  const std::string word = lowerCaseText(value);
  if (word == "cell") {
    load = Load::Cell;
  } else if (word == "resistor") {
    load = Load::Resistor;
  } else if (word == "open") {
    load = Load::OpenCircuit;
  } else {
    return false;
  }
  return true;
}

bool parseResistor(std::string_view value, double& ohms) {
  if (lowerCaseText(value) == "matched") {
    // Zero can serve as the mark for "matched" because the numeric path below refuses it.
    ohms = 0;
    return true;
  }
  // from_chars reads "1.5" alike in every locale; the program runs under the
  // user's locale, where strtod would stop at the point of "1.5k".
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end == value.data()) return false;
  // Whatever follows the number is the unit: "1.5k" stops at the k with 1.5 read, and the factor
  // 1e3 makes it 1500 ohms.
  const std::string unit =
      lowerCaseText(trimmedText(std::string_view(end, value.data() + value.size() - end)));
  double factor = 0;
  if (unit.empty() || unit == "ohm") {
    factor = 1;
  } else if (unit == "k" || unit == "kohm") {
    factor = 1e3;
  } else if (unit == "m" || unit == "mohm") {
    // Resistors have no use for milliohms here: "M" is mega, as on a
    // resistor's label.
    factor = 1e6;
  } else if (unit == "g" || unit == "gohm") {
    factor = 1e9;
  } else {
    return false;
  }
  const double result = number * factor;
  // Tested after scaling, since a finite number can still overflow: 1e308 with the unit k becomes
  // infinite.
  if (!std::isfinite(result) || result <= 0) return false;
  ohms = result;
  return true;
}

// Entry 0 stands for two electrodes, so "2,4" gives true, false, true. The list replaces the
// defaults instead of adding to them. Separators are optional and repeats do no harm, but one
// other character refuses the whole value.
bool parseElectrodes(std::string_view value, std::array<bool, 3>& electrodes) {
  std::array<bool, 3> found{false, false, false};
  bool any = false;
  for (char c : value) {
    if (c >= '2' && c <= '4') {
      found[static_cast<std::size_t>(c - '2')] = true;
      any = true;
    } else if (c != ',' && !std::isspace(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  // A value of nothing but commas and spaces would otherwise leave no electrode count supported.
  if (!any) return false;
  electrodes = found;
  return true;
}

bool parseInstrument(std::string_view value, std::string& instrument) {
  if (value.empty() || value.size() > 16) return false;
  for (char c : value) {
    // The cast matters: isalnum is undefined for a negative char other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') {
      return false;
    }
  }
  instrument = std::string(value);
  return true;
}

// A number in the locale-independent form, with an optional unit after it
// (any case). False when the text is not that number.
bool parseNumber(std::string_view value, std::string_view unit, double& number) {
  // from_chars takes a minus sign but no plus, so a plus is dropped first.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  // from_chars also reads "inf" and "nan"; the finiteness test keeps them out of the cell's
  // formulas.
  if (error != std::errc() || end == value.data() || !std::isfinite(read)) return false;
  const std::string after =
      lowerCaseText(trimmedText(std::string_view(end, value.data() + value.size() - end)));
  // The unit is checked, never converted: "5 uM" where mM is expected is refused, not scaled.
  if (!after.empty() && after != lowerCaseText(unit)) return false;
  number = read;
  return true;
}

bool parsePositive(std::string_view value, std::string_view unit, double& number) {
  double read = 0;
  if (!parseNumber(value, unit, read) || !(read > 0)) return false;
  number = read;
  return true;
}

bool parseElectrons(std::string_view value, unsigned& electrons) {
  unsigned read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  // The whole value must be used up: "2.5" reads as 2, stops at the point and is refused.
  if (error != std::errc() || end != value.data() + value.size() || read < 1 || read > 10) {
    return false;
  }
  electrons = read;
  return true;
}

}  // namespace

SimConfigResult parseSimConfig(std::string_view text) {
  SimConfigResult result;
  CellChemistry& cell = result.config.cell;
  bool describesElectrode = false;
  std::optional<double> radius;
  result.problems = readKeyValueLines(
      text, "expected \"key = value\"", [&](const std::string& key, std::string_view value) {
        bool ok = false;
        // formal_potential is not among these keys, so a file that sets it alone keeps the default
        // radius.
        const bool ofElectrode = key == "electrons" || key == "area" || key == "concentration" ||
                                 key == "diffusion" || key == "radius";
        if (key == "load") {
          ok = parseLoad(value, result.config.load);
        } else if (key == "resistor") {
          ok = parseResistor(value, result.config.resistorOhms);
        } else if (key == "electrodes") {
          ok = parseElectrodes(value, result.config.electrodes);
        } else if (key == "instrument") {
          ok = parseInstrument(value, result.config.instrument);
        } else if (key == "electrons") {
          ok = parseElectrons(value, cell.electrons);
        } else if (key == "area") {
          ok = parsePositive(value, "cm2", cell.areaCm2);
        } else if (key == "concentration") {
          ok = parsePositive(value, "mM", cell.concentrationMm);
        } else if (key == "diffusion") {
          ok = parsePositive(value, "cm2/s", cell.diffusionCm2PerS);
        } else if (key == "radius") {
          double cm = 0;
          ok = parsePositive(value, "cm", cm);
          if (ok) radius = cm;
        } else if (key == "formal_potential") {
          double millivolts = 0;
          ok = parseNumber(value, "mV", millivolts);
          // Given in millivolts but kept in volts: "150 mV" becomes 0.150. Zero and negative
          // values are allowed.
          if (ok) cell.formalPotential = millivolts / 1000;
        } else {
          return "unknown setting \"" + key + "\"";
        }
        // Only an accepted value counts, so "area = -1" does not turn the default electrode into a
        // planar one.
        if (ok && ofElectrode) describesElectrode = true;
        return ok ? std::string() : "bad value \"" + std::string(value) + "\" for " + key;
      });
  // With "area = 0.07" alone, radius is empty and replaces the default, which makes the electrode
  // planar; adding "radius = 0.02" makes it 0.02 cm. The order of the two lines does not matter.
  if (describesElectrode) cell.radiusCm = radius;
  return result;
}

SimConfigResult loadSimConfig(const std::string& directory) {
  const std::string path = directory + "/" + std::string(kSimConfigFileName);
  const KeyValueFileText file = readKeyValueFile(path);
  // A missing file is no problem to report: the result holds the defaults and both error texts are
  // empty.
  if (file.absent) return {};
  if (!file.ok) {
    SimConfigResult result;
    result.unreadablePath = path;
    result.unreadable = file.unreadable;
    return result;
  }
  return parseSimConfig(file.text);
}

std::string unusableConfigSentence(const SimConfigResult& result, std::size_t maxLength) {
  if (result.unreadable.empty()) return {};
  return unusableFileSentence("The simulator's configuration file", result.unreadablePath,
                              kSimConfigFileName, result.unreadable, maxLength);
}

}  // namespace tarnivex::sim
