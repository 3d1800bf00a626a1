#pragma once

#include <string_view>

#include "platform/help_document.h"

namespace tarnivex {

inline constexpr std::string_view kProgramHelpFile = "TARNIVEX.HLP";
inline constexpr std::string_view kCalibrationHelpFile = "KIVOCAL.HLP";

// The program's own help and the calibration help, each opened at its index.
const HelpDocument& programHelp();
const HelpDocument& calibrationHelp();

// The document of a help file name, compared without regard to letter case;
// nullptr for a name the program has no help for.
const HelpDocument* findHelpDocument(std::string_view fileName);

// A page of a document by its name; nullptr when it has none of that name.
const HelpDocumentPage* findHelpPage(const HelpDocument& document, std::string_view name);

}  // namespace tarnivex
