/*
 * Analyses a chronoamperogram and writes the results as a JSON file. exportAnalysisJson checks the
 * free space, runs the analysis, has formatAnalysisJson build the whole text in memory and saves
 * it in one call. The text is put together from JsonObject levels: each inner object is finished
 * as a string and then added to the root as the value of a key. A result the analysis could not
 * give is written as null, so the file has the same keys every time.
 */
#include "files/analysis_json.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace tarnivex {

namespace {

// The shortest decimal that reads back as the same double (JSON has no
// infinity or NaN; the analysis gives none).
std::string number(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminator, which is why the string is built from the two pointers.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "null";
  return std::string(buffer, end);
}

std::string number(const std::optional<double>& value) { return value ? number(*value) : "null"; }

// One level of an object: "key": value lines, a comma after all but the
// last.
class JsonObject {
 public:
  // Two spaces for each level: at depth 1 the closing brace is indented by two and the fields by
  // four. The opening brace has no indent because it follows its key on the same line.
  explicit JsonObject(int depth) : indent_(static_cast<std::size_t>(2 * depth), ' ') {}
  // The value must already be JSON text (a number, null, an array or a finished object), as it is
  // written without quotes or escapes. Fields come out in the order they were added.
  void add(std::string_view key, std::string value) {
    fields_.emplace_back(std::string(key), std::move(value));
  }
  std::string text() const {
    std::string out = "{\n";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      out += indent_ + "  \"" + fields_[i].first + "\": " + fields_[i].second;
      out += i + 1 < fields_.size() ? ",\n" : "\n";
    }
    return out + indent_ + "}";
  }

 private:
  std::string indent_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

std::string lineObject(const std::optional<LineFit>& fit, std::string_view slopeKey,
                       std::string_view interceptKey) {
  // Takes a pointer to the member, so that the test for a missing fit stands in one place and
  // gives null for each of the five fields.
  const auto value = [&](double LineFit::*field) {
    return fit ? number((*fit).*field) : std::string("null");
  };
  JsonObject object(1);
  object.add(slopeKey, value(&LineFit::slope));
  object.add("slope_se", value(&LineFit::slopeError));
  object.add(interceptKey, value(&LineFit::intercept));
  object.add("intercept_se", value(&LineFit::interceptError));
  object.add("r2", value(&LineFit::r2));
  return object.text();
}

}  // namespace

std::string formatAnalysisJson(const ChronoAnalysis& analysis, const CellParameters& cell) {
  JsonObject root(0);
  root.add("points", std::to_string(analysis.points));
  // The window is written only when both times are there; with just one of them the whole pair
  // becomes null.
  root.add("window_s",
           analysis.firstTime && analysis.lastTime
               ? "[" + number(*analysis.firstTime) + ", " + number(*analysis.lastTime) + "]"
               : std::string("null"));
  root.add("charge_C", number(analysis.charge));
  root.add("cottrell", lineObject(analysis.cottrell, "slope_A_s05", "intercept_A"));
  root.add("anson", lineObject(analysis.anson, "slope_C_s-05", "intercept_C"));
  // Depth 1 because the object goes into the root at depth 0; another depth would only spoil the
  // indentation.
  JsonObject steady(1);
  steady.add("mean", number(analysis.steadyMean));
  steady.add("sd", number(analysis.steadySd));
  root.add("steady_state_A", steady.text());
  JsonObject parameters(1);
  parameters.add("electrons", number(cell.electrons));
  parameters.add("area_cm2", number(cell.areaCm2));
  parameters.add("concentration_mM", number(cell.concentrationMm));
  parameters.add("diffusion_cm2_s", number(cell.diffusionCm2PerS));
  root.add("parameters", parameters.text());
  JsonObject derived(1);
  derived.add("diffusion_cottrell_cm2_s", number(analysis.diffusionCottrell));
  derived.add("diffusion_anson_cm2_s", number(analysis.diffusionAnson));
  derived.add("concentration_cottrell_mM", number(analysis.concentrationCottrell));
  derived.add("concentration_anson_mM", number(analysis.concentrationAnson));
  root.add("derived", derived.text());
  return root.text() + "\n";
}

WriteResult exportAnalysisJson(const std::string& path, std::span<const MeasuredPoint> points,
                               const AnalysisRequest& request, const SystemServices& system,
                               FileSync sync) {
  // Checked before the analysis, so that a full disk is reported without computing anything or
  // touching the file. The text does not exist yet, so a fixed size stands for its length.
  if (WriteResult space = checkFreeSpace(system, path, kAnalysisJsonBytes); !space.ok()) {
    return space;
  }
  // The same cell parameters go into the analysis and into the text, so the file records the
  // values its derived results were computed with.
  const ChronoAnalysis analysis = analyseChronoamperogram(points, request.window, request.cell);
  const std::string text = formatAnalysisJson(analysis, request.cell);
  // A view of the characters of text, not a copy: text has to live until saveFileBytes returns.
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return saveFileBytes("analysis file", path, std::span(data, text.size()), sync);
}

}  // namespace tarnivex
