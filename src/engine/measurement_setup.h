#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/measurement_header.h"
#include "files/settings.h"
#include "files/setup_record.h"
#include "values/axis.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// The set-up values whose change others follow.
enum class SetupValue : std::uint8_t {
  TimeAxis,
  CurrentAxis,
  Potential,
  Damping,
  Period,
  // Any other field, or several at once (a whole record, header or set-up).
  Other,
};

// Where a change comes from, as the edit it is made in says.
enum class SetupOrigin : std::uint8_t {
  // A load, a new run, a field of the description: nothing else follows.
  Other,
  // A dialog for one value (Potential, Damping, Period, Y axis): it is
  // handed back after OK and after Cancel alike.
  ValueDialog,
  // The parameters overview, applying each value on its own.
  Overview,
};

struct SetupChange {
  SetupValue value;
  SetupOrigin origin;
};

class MeasurementSetup;

// Told of the set-up's changes. valueChanged follows every write at once,
// also one that writes the value already held (a dialog closed by Cancel
// hands back the old value); editFinished follows the end of the outermost
// edit, once however many values it changed.
class SetupListener {
 public:
  virtual void valueChanged(const SetupChange& change) { static_cast<void>(change); }
  virtual void editFinished(const MeasurementSetup& setup) { static_cast<void>(setup); }

 protected:
  ~SetupListener() = default;
};

// The settings record of the program together with the values parsed from
// its texts: the time axis, the current axis and the potential. It is the
// only writer of both. Every change that touches a parsed text (an axis, the
// potential, a whole header, set-up or settings record) parses the texts
// again in one place, parseTexts(): a text that does not parse leaves its
// parsed value as it was. Fields without a parsed value have plain setters.
class MeasurementSetup {
 public:
  // All-zero settings; the axes and the potential zero.
  MeasurementSetup() = default;
  // These settings, with their texts parsed.
  explicit MeasurementSetup(const Settings& settings);

  const Settings& settings() const { return settings_; }
  const AxisRange& timeAxis() const { return timeAxis_; }
  const AxisRange& currentAxis() const { return currentAxis_; }
  // Volts.
  const Real6& potential() const { return potential_; }

  // ---- Listeners ----
  // A listener stays registered until removed; a copy of the set-up has
  // none of the original's.
  void addListener(SetupListener& listener);
  void removeListener(SetupListener& listener);

  // Groups the changes of one command: the changes made while it lives
  // carry its origin, and when the outermost edit ends the listeners hear
  // editFinished once. Edits nest; an inner one's origin holds while it lives.
  class Edit {
   public:
    explicit Edit(MeasurementSetup& setup, SetupOrigin origin = SetupOrigin::Other);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

   private:
    MeasurementSetup& setup_;
    SetupOrigin outerOrigin_;
  };

  // ---- Changes that parse the texts again ----
  // The whole record (for example one a dialog edited on a copy).
  void replaceSettings(const Settings& settings);
  // The fields of a data file's header; the others stay.
  void applyHeader(const MeasurementHeader& header);
  // The fields of an experiment set-up; the others stay.
  void applySetup(const SetupRecord& setup);
  void setTimeAxisTexts(const AxisTexts& texts);
  void setCurrentAxisTexts(const AxisTexts& texts);
  // The time axis starts at "0" again, its end kept (a new run, New, Open).
  void startTimeAxisAtZero();
  // The potential text with its unit, e.g. "100 mV".
  void setPotentialText(const Text21& text);

  // ---- Fields without a parsed value ----
  void setDescription(const Description& description);
  // One description line; longer text is cut to 63 characters.
  void setDescriptionLine(std::size_t line, std::string_view text);
  void setDamping(std::int16_t damping);
  void setPeriod(const Real6& seconds);
  void setElectrodes(std::uint8_t count);
  void setElectrodeOffIfPause(bool on);
  void setStopIfMaxTime(bool on);
  void setAdcInput(std::uint8_t input);
  void setLineColor(ColorValue color);
  void setBackgroundColor(ColorValue color);
  void setCustomColors(const std::array<ColorValue, 16>& colors);
  // The directory the file dialogs start in; a directory longer than the
  // field holds is stored as "" (the dialogs then start in the current one).
  void setFileDirectory(std::string_view directory);
  void setPageLayout(const PageLayout& layout);

 private:
  void parseTexts();
  void changed(SetupValue value);

  // Copies and assignments leave the listeners and the open edits of the
  // set-up written to as they were.
  struct Listeners {
    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }
    std::vector<SetupListener*> list;
    int openEdits = 0;
    SetupOrigin origin = SetupOrigin::Other;
  };

  Listeners listeners_;
  Settings settings_;
  AxisRange timeAxis_;
  AxisRange currentAxis_;
  Real6 potential_;
};

}  // namespace tarnivex
