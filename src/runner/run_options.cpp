/*
 * Turns the argument list into a RunOptions or into one message that says what is wrong with it.
 * Options that take a value are looked up in a single table whose entries check the text and store
 * it; the output options join that table from kOutputOptions. Rules that span several options are
 * applied after the last argument, so the order in which options were given does not matter to
 * them. The target of --figure is judged apart by figureTargetProblem, which the parser does not
 * call.
 */
#include "runner/run_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "display/overlay_palette.h"
#include "engine/run_timing.h"
#include "files/file_result.h"
#include "printing/figure_file.h"
#include "runner/output_paths.h"

namespace tarnivex {

namespace {

// The character check comes first because stold would also take leading spaces, "inf", "nan" and
// hexadecimal such as "0x10". So "1e3" gives 1000 and "5s" is refused for its s.
std::optional<long double> positiveSeconds(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
    return std::nullopt;
  }
  std::size_t used = 0;
  long double value = 0;
  try {
    // Throws for text that holds no number, such as "-", and for a number out of range, such as
    // "1e99999"; both count as not accepted.
    value = std::stold(text, &used);
  } catch (...) {
    return std::nullopt;
  }
  // stold stops at the first character that does not fit: of "1.5.2" it uses 3 of 5 characters, so
  // the text is refused instead of being read as 1.5.
  if (used != text.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// from_chars takes no leading space or sign, so " 5", "+5" and "-5" are refused. Empty text and a
// number too large for size_t come back as an error, and "12x" leaves at short of end.
std::optional<std::size_t> pointCount(const std::string& text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value == 0 || value > kPointLimit) return std::nullopt;
  return value;
}

// path is a pointer to a member, so one loop over this table can read or set the matching field of
// any RunOptions.
constexpr OutputOption kOutputOptions[] = {
    {"--out", "measurement file", "a data file", &RunOptions::dataFile, std::nullopt, ""},
    {"--text", "text file", "a text file", &RunOptions::textFile, OutputKind::Text, ".txt"},
    {"--csv", "CSV file", "a CSV file", &RunOptions::csvFile, OutputKind::Csv, ".csv"},
    {"--pdf", "PDF file", "a PDF file", &RunOptions::pdfFile, OutputKind::Pdf, ".pdf"},
    {"--figure", "figure", "a figure file (.svg, .png or .pdf)", &RunOptions::figureFile,
     OutputKind::Figure, ".png"},
};

// An option that needs a value, given as the next argument or after "=". take both checks the text
// and stores it.
struct ValueOption {
  std::string_view name;
  // False when the value is not accepted.
  std::function<bool(RunOptions&, const std::string&)> take;
  // Follows the word "needs" in messages, so it is a noun phrase: --points needs a number of
  // points from 1 to 16000, not "0".
  std::string expected;
};

// Built on the first call and then kept, so the pointer that parseRunOptions holds to an entry
// stays valid.
const std::vector<ValueOption>& valueOptions() {
  static const std::vector<ValueOption> options = [] {
    std::vector<ValueOption> all = {
        {"--directory",
         [](RunOptions& o, const std::string& v) {
           // Stored before the check: a refusal drops the options as a whole, so the empty value
           // goes no further.
           o.directory = v;
           return !v.empty();
         },
         "a folder"},
        {"--setup",
         [](RunOptions& o, const std::string& v) {
           o.setupFile = v;
           return !v.empty();
         },
         "a set-up file"},
        {"--seconds",
         [](RunOptions& o, const std::string& v) {
           o.seconds = positiveSeconds(v);
           return o.seconds.has_value();
         },
         "a number of seconds above 0"},
        {"--points",
         [](RunOptions& o, const std::string& v) {
           o.points = pointCount(v);
           return o.points.has_value();
         },
         "a number of points from 1 to 16000"},
        {"--overlay",
         [](RunOptions& o, const std::string& v) {
           // Each use adds a file, whereas a repeated use of another option in this table replaces
           // its earlier value.
           if (v.empty()) return false;
           o.overlayFiles.push_back(v);
           return true;
         },
         "a data file"},
        {"--figure-size",
         [](RunOptions& o, const std::string& v) {
           o.figureSize = parseFigureSize(v);
           return o.figureSize.has_value();
         },
         "WIDTHxHEIGHT in cm (as 16x10), each " + figureSizeLimitsText()},
    };
    // The output options only store their path here; the lambda keeps its own copy of the member
    // pointer. Whether the file can be written is not asked at this point.
    for (const OutputOption& output : outputOptions()) {
      all.push_back({output.option,
                     [path = output.path](RunOptions& o, const std::string& v) {
                       o.*path = v;
                       return !v.empty();
                     },
                     std::string(output.expected)});
    }
    return all;
  }();
  return options;
}

RunOptionsParse refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

// The span views a static table, so it stays valid for the whole program.
std::span<const OutputOption> outputOptions() { return kOutputOptions; }

RunOptionsParse parseRunOptions(const std::vector<std::string>& arguments) {
  RunOptions options;
  bool convert = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument and a lone "-" count as file names. Inputs are gathered even when
    // --convert has not been seen, since it may still follow; without it they are refused after
    // the loop.
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, so the rules after the loop are skipped: "--help --bogus" gives the Help
    // mode, but "--bogus --help" is refused because the unknown option is met first.
    if (argument == "--help" || argument == "-h") {
      options.mode = RunOptions::Mode::Help;
      return {options, {}};
    }
    if (argument == "--version") {
      options.mode = RunOptions::Mode::Version;
      return {options, {}};
    }
    if (argument == "--convert") {
      convert = true;
      continue;
    }
    if (argument == "--quiet") {
      options.quiet = true;
      continue;
    }
    // Only the first "=" splits: "--out=a=b.els" has the value "a=b.els". Without one, equals is
    // npos and substr takes the whole argument. The switches above are compared whole, so
    // "--quiet=1" arrives here and is refused as unknown option --quiet.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const ValueOption* option = nullptr;
    for (const ValueOption& candidate : valueOptions()) {
      if (candidate.name == name) option = &candidate;
    }
    if (option == nullptr) return refuse("unknown option " + name);
    std::string value;
    // "--out=" counts as given with an empty value, which take refuses; it does not fall back to
    // the next argument.
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Taken as it stands, even when it starts with "-"; moving i on keeps the loop from reading
      // it again as an argument.
      value = arguments[++i];
    } else {
      return refuse(name + " needs " + std::string(option->expected));
    }
    // Tested before take adds the file, so that overlayFiles never grows past kMaxOverlays and the
    // message can name the one too many.
    if (name == "--overlay" && options.overlayFiles.size() >= kMaxOverlays) {
      return refuse("--overlay: a figure shows at most " + std::to_string(kMaxOverlays) +
                    " overlays; \"" + value + "\" would be one more");
    }
    if (!option->take(options, value)) {
      return refuse(name + " needs " + std::string(option->expected) + ", not \"" + value + "\"");
    }
  }

  // Holds for a run and a conversion alike. Being checked here, "--overlay a.els --figure f.svg"
  // is accepted although --figure comes second.
  if (options.figureFile.empty()) {
    if (!options.overlayFiles.empty()) return refuse("--overlay belongs to --figure");
    if (options.figureSize) return refuse("--figure-size belongs to --figure");
  }
  if (convert) {
    options.mode = RunOptions::Mode::Convert;
    if (options.inputs.empty()) return refuse("--convert needs at least one data file");
    // The first match in this order is the one reported: with both --points and --seconds given,
    // the message names --seconds.
    for (const auto& [given, name] : {std::pair{!options.dataFile.empty(), "--out"},
                                      std::pair{!options.setupFile.empty(), "--setup"},
                                      std::pair{options.seconds.has_value(), "--seconds"},
                                      std::pair{options.points.has_value(), "--points"}}) {
      if (given) return refuse(std::string(name) + " belongs to a run, not to --convert");
    }
    // This list is kept apart from kOutputOptions: a further output that --convert can write has
    // to be added here as well.
    if (options.textFile.empty() && options.csvFile.empty() && options.pdfFile.empty() &&
        options.figureFile.empty()) {
      return refuse("--convert needs --text, --csv, --pdf or --figure to write");
    }
    return {options, {}};
  }
  if (!options.inputs.empty()) {
    return refuse("unexpected argument \"" + options.inputs.front() +
                  "\" (data files to convert follow --convert)");
  }
  // mode still has its default, Run, at this point.
  if (options.dataFile.empty()) return refuse("a run needs --out FILE.els");
  return {options, {}};
}

// The extension is tried first, so "plot.svg" passes without a look for a folder. With
// folderAllowed, "plots/" passes even before that folder exists, since namesFolder accepts a
// trailing slash.
std::optional<std::string> figureTargetProblem(const std::string& path, bool folderAllowed) {
  if (figureFormatOf(path) || (folderAllowed && namesFolder(path))) return std::nullopt;
  return "--figure needs a file ending in .svg, .png or .pdf" +
         std::string(folderAllowed ? " or a folder" : "") + ", not " + quotedFileName(path);
}

// The limits and defaults in this text (16000 points, 8 overlays, 16x10, 4 to 50 cm) are written
// out by hand, so a change to the constants or to the option table needs a matching change here.
std::string runUsage() {
  return "Usage:\n"
         "  tarnivex-run [--directory DIR] [--setup FILE.$el] [--seconds S] [--points N]\n"
         "               --out FILE.els [--text FILE.txt] [--csv FILE.csv] [--pdf FILE.pdf]\n"
         "               [--figure FILE.svg|.png|.pdf [--overlay F.els]... [--figure-size WxH]]\n"
         "               [--quiet]\n"
         "  tarnivex-run --convert FILE.els... [--directory DIR] [--text F.txt|DIR]\n"
         "               [--csv F.csv|DIR] [--pdf F.pdf|DIR] [--figure F.svg|.png|.pdf|DIR\n"
         "               [--overlay F.els]... [--figure-size WxH]] [--quiet]\n"
         "\n"
         "Runs a measurement on the instrument without a window, or converts data files.\n"
         "\n"
         "  --directory DIR  read tarnivex.ini and kivo.cal from DIR (default: the\n"
         "                   current folder)\n"
         "  --setup FILE     take the experiment set-up from FILE\n"
         "  --seconds S      stop after S seconds of run time\n"
         "  --points N       stop after N points (at most 16000)\n"
         "  --out FILE       the data file of the run\n"
         "  --text FILE      also write the text table\n"
         "  --csv FILE       also write a CSV file (pandas: read_csv(FILE, comment=\"#\"))\n"
         "  --pdf FILE       also write the printed page as a PDF file\n"
         "  --figure FILE    also write the plot as a figure with numbered axes, in the\n"
         "                   format of its extension (SVG, PNG at 300 dpi, or PDF); a\n"
         "                   folder for --convert receives a PNG of each data file\n"
         "  --overlay FILE   draw the points of that data file behind the measurement in\n"
         "                   the figure, named in its legend (up to 8 times)\n"
         "  --figure-size WxH  the figure's width and height in cm (default 16x10, each\n"
         "                   from 4 to 50)\n"
         "  --convert        convert the data files given instead of running; a folder\n"
         "                   given to --text, --csv, --pdf or --figure receives a file\n"
         "                   named after each (one named with a trailing / is made when\n"
         "                   missing)\n"
         "  --quiet          no progress on standard error\n"
         "\n"
         "A run also stops at 16000 points, at the end of the time axis when \"Stop if\n"
         "max time\" is on, and on SIGINT or SIGTERM; what was measured is written.\n"
         "Exit status: 0 done, 1 device or file error, 2 bad usage.\n"
         "\n"
         "  --help           print this text and exit\n"
         "  --version        print the version and exit\n";
}

}  // namespace tarnivex
