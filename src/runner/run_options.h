#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/output_kind.h"
#include "printing/figure.h"

namespace tarnivex {

// What the command line of tarnivex-run asks for.
struct RunOptions {
  enum class Mode { Run, Convert, Help, Version };
  Mode mode = Mode::Run;
  // Where the settings and the calibration are read; empty: the current one.
  std::string directory;
  std::string setupFile;
  // The run stops after this run time in seconds or this many points.
  std::optional<long double> seconds;
  std::optional<std::size_t> points;
  // The data file a run writes.
  std::string dataFile;
  // The data files a conversion reads.
  std::vector<std::string> inputs;
  // Further outputs; empty when not asked for. For a conversion each may
  // name a folder, which then receives a file named after each input.
  std::string textFile;
  std::string csvFile;
  std::string pdfFile;
  // The figure file (.svg, .png or .pdf), or for a conversion a folder that
  // receives a PNG figure of each input; the data files drawn behind the
  // measurement in it, and its size when not the default.
  std::string figureFile;
  std::vector<std::string> overlayFiles;
  std::optional<FigureSize> figureSize;
  bool quiet = false;
};

// An option that names a file the runner writes. Every check of the
// outputs (their paths made absolute, clashes with the inputs and with each
// other, whether they can be written) goes over this table, so an output
// option added to it is checked like the others.
struct OutputOption {
  std::string_view option;    // "--csv"
  std::string_view kind;      // for messages: "CSV file"
  std::string_view expected;  // for usage messages: "a CSV file"
  std::string RunOptions::*path;
  // What is written besides the data file, also by --convert, and the
  // extension of its files in a folder; none for the data file itself.
  std::optional<OutputKind> output;
  std::string_view extension;  // ".csv"
};
// --out, --text, --csv, --pdf, --figure.
std::span<const OutputOption> outputOptions();

struct RunOptionsParse {
  std::optional<RunOptions> options;
  std::string problem;  // when options is empty: what is wrong with the command line
};

// Reads the arguments after the program name. Options take their value as
// the next argument or after "="; "--" ends the options.
RunOptionsParse parseRunOptions(const std::vector<std::string>& arguments);

// Why path cannot take the figure of a run (a file without one of the
// three extensions) or, when folderAllowed, of a conversion (neither such a
// file nor a folder); empty when it can.
std::optional<std::string> figureTargetProblem(const std::string& path, bool folderAllowed);

// The usage text of --help.
std::string runUsage();

}  // namespace tarnivex
