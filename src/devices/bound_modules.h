#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/device_modules.h"

namespace tarnivex {

// The four driver modules bound by module name and ordinal: the proxies the
// program calls. An operation whose module is missing, does not load or
// lacks its ordinal answers safely: false, an empty text, zero, a zero
// Real6, or nothing at all.
class BoundModules {
 public:
  // Binds TIMERS, KIVO, DAC and ADC from the libraries in directory (an
  // absolute path; a relative one binds nothing).
  static std::unique_ptr<BoundModules> bind(const std::string& directory);
  // Binds them from the program's own module directory; called once at
  // start-up.
  static std::unique_ptr<BoundModules> bindProgramModules();

  ~BoundModules();
  BoundModules(const BoundModules&) = delete;
  BoundModules& operator=(const BoundModules&) = delete;

  TimersModule& timers();
  KivoModule& kivo();
  DacModule& dac();
  AdcModule& adc();
  DeviceModules modules() { return {timers(), kivo(), dac(), adc()}; }

  const std::string& directory() const;
  // One line per module that did not load, saying why.
  std::vector<std::string> problems() const;

 private:
  struct Parts;
  explicit BoundModules(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace tarnivex
