#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/chrono_analysis.h"
#include "files/workspace_file.h"
#include "platform/startup_problem.h"

namespace tarnivex {

// The parameters of the analysis window as the user typed them, and as the
// workspace file keeps them. An empty text is a value not given: t1 and t2
// then take the whole run, and a cell value not given leaves the values
// derived from it absent.
struct AnalysisParameters {
  enum Field { T1, T2, Electrons, Area, Concentration, Diffusion, kFieldCount };
  std::array<std::string, kFieldCount> texts;
  // Which of the concentration and the diffusion coefficient is given.
  bool diffusionGiven = false;
  friend bool operator==(const AnalysisParameters&, const AnalysisParameters&) = default;
};

// The workspace key of each field ("analysis.t1", "analysis.electrons", ...)
// and of the choice ("analysis.given": "concentration" or "diffusion").
std::string_view analysisKey(AnalysisParameters::Field field);
inline constexpr std::string_view kAnalysisGivenKey = "analysis.given";

// The field's name as the window labels it ("From t1", "Area A").
std::string_view analysisFieldName(AnalysisParameters::Field field);

// A field's text read: its value (none when empty), or why it is refused,
// one clause without a full stop ("\"abc\" is not a time; type a number
// with ms, s, min or h, for example 10 s").
struct FieldReading {
  std::optional<double> value;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};
FieldReading readAnalysisField(AnalysisParameters::Field field, std::string_view text);

// The analysis window and the cell the texts give; each field must read
// (readAnalysisField). The field that is not chosen of concentration and
// diffusion is left out.
struct AnalysisInput {
  AnalysisWindow window;
  CellParameters cell;
};
// The input, or the first field refused with the sentence for the user
// ("From t1: ... ."); t2 before t1 is refused at To t2.
struct AnalysisInputReading {
  std::optional<AnalysisInput> input;
  AnalysisParameters::Field refusedField = AnalysisParameters::T1;
  std::string refusal;
};
AnalysisInputReading readAnalysisInput(const AnalysisParameters& parameters);

// The parameters the workspace holds. A value that cannot be used is left
// empty (the default) and said in problems with
// WorkspaceFile::unusableValue.
AnalysisParameters loadAnalysisParameters(const WorkspaceFile& workspace,
                                          std::vector<StartupProblem>& problems);
// Writes each value that differs from `before` to the workspace; the first
// write that fails is returned (the later values are set all the same).
WriteResult storeAnalysisParameters(WorkspaceFile& workspace, const AnalysisParameters& before,
                                    const AnalysisParameters& after);

}  // namespace tarnivex
