/*
 * Turns the texts typed for the chronoamperogram analysis into the numbers it takes, and keeps
 * those texts in the workspace file. A single field is read by readAnalysisField, which hands
 * times to readTime and cell values to readPositive; readAnalysisInput runs it over the fields in
 * use and then checks the two times against each other. Loading goes through the same readers, so
 * a stored value is held to the rules of a typed one. The texts, not the numbers, are compared and
 * stored, which keeps the user's own units.
 */
#include "app/analysis_parameters.h"

#include <cmath>

#include "values/number_text.h"
#include "values/unit_table.h"

namespace tarnivex {

namespace {

using Field = AnalysisParameters::Field;

// Indexed by Field, so the order must be that of the enum. An entry forgotten for a new field
// still compiles and leaves an empty key, as std::array fills missing elements with empty views.
constexpr std::array<std::string_view, AnalysisParameters::kFieldCount> kKeys = {
    "analysis.t1",
    "analysis.t2",
    "analysis.electrons",
    "analysis.area_cm2",
    "analysis.concentration_mm",
    "analysis.diffusion_cm2_s",
};

constexpr std::array<std::string_view, AnalysisParameters::kFieldCount> kNames = {
    "From t1", "To t2", "Electrons n", "Area A", "Concentration C", "Diffusion coefficient D",
};

constexpr std::string_view kConcentrationChoice = "concentration";
constexpr std::string_view kDiffusionChoice = "diffusion";

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A time: a number with one of the time units, or without one in seconds.
FieldReading readTime(std::string_view text) {
  const std::string compact = removeSpaces(text);
  std::string number = compact;
  long double factor = 1;
  // Without a unit the whole text is the number and the factor stays 1, which means seconds. With
  // one, "2 min" becomes "2min", then the number 2 and the factor 60, giving 120.
  if (const std::optional<UnitMatch> unit = findUnit(compact, timeUnits())) {
    number = unit->rest;
    factor = unit->unit->factor;
  }
  const std::optional<long double> value = convertNumber(number);
  // The product is tested after the cast to double, because a number that fits a long double can
  // still be too large for the double the analysis takes.
  if (!value || !std::isfinite(static_cast<double>(*value * factor))) {
    return {std::nullopt, quoted(text) +
                              " is not a time; type a number with ms, s, min or h, for "
                              "example 10 s"};
  }
  if (*value < 0) {
    return {std::nullopt, quoted(text) + " lies before the run's start; type 0 s or later"};
  }
  return {static_cast<double>(*value * factor), {}};
}

// A number above 0, without a unit (the field's label names it).
FieldReading readPositive(std::string_view text, std::string_view example) {
  const std::optional<long double> value = convertNumber(removeSpaces(text));
  if (!value) {
    return {std::nullopt, quoted(text) + " is not a number; type one without a unit, for example " +
                              std::string(example)};
  }
  // Written as a negated comparison so that a NaN is refused too, along with 0 and negative
  // numbers.
  if (!(*value > 0)) {
    return {std::nullopt, quoted(text) + " must be above 0, for example " + std::string(example)};
  }
  return {static_cast<double>(*value), {}};
}

}  // namespace

std::string_view analysisKey(Field field) { return kKeys[field]; }

std::string_view analysisFieldName(Field field) { return kNames[field]; }

FieldReading readAnalysisField(Field field, std::string_view text) {
  // A blank field is a valid answer: the reading has neither value nor refusal, so ok() is true
  // and callers take the value as not given.
  if (removeSpaces(text).empty()) return {};
  switch (field) {
    case AnalysisParameters::T1:
    case AnalysisParameters::T2:
      return readTime(text);
    case AnalysisParameters::Electrons:
      return readPositive(text, "1");
    case AnalysisParameters::Area:
      return readPositive(text, "0.0707");
    case AnalysisParameters::Concentration:
      return readPositive(text, "1");
    case AnalysisParameters::Diffusion:
      return readPositive(text, "1e-5");
    case AnalysisParameters::kFieldCount:
      break;
  }
  return {};
}

AnalysisInputReading readAnalysisInput(const AnalysisParameters& parameters) {
  AnalysisInputReading reading;
  std::array<std::optional<double>, AnalysisParameters::kFieldCount> values;
  for (int i = 0; i < AnalysisParameters::kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    // Concentration counts only while diffusionGiven is false, Diffusion only while it is true,
    // and the other fields in both cases. A skipped field stays empty in values, so bad text in it
    // refuses nothing and the analysis gets at most one of the two.
    const bool chosen = field == AnalysisParameters::Concentration
                            ? !parameters.diffusionGiven
                            : field != AnalysisParameters::Diffusion || parameters.diffusionGiven;
    if (!chosen) continue;
    FieldReading r = readAnalysisField(field, parameters.texts[i]);
    if (!r.ok()) {
      reading.refusedField = field;
      reading.refusal = std::string(analysisFieldName(field)) + ": " + r.refusal + ".";
      return reading;
    }
    values[i] = r.value;
  }
  const std::optional<double> t1 = values[AnalysisParameters::T1];
  const std::optional<double> t2 = values[AnalysisParameters::T2];
  // Both are in seconds by now, so "2 min" and "90 s" are compared as 120 and 90 and refused.
  // Equal times pass.
  if (t1 && t2 && *t2 < *t1) {
    reading.refusedField = AnalysisParameters::T2;
    reading.refusal = "To t2: " + quoted(parameters.texts[AnalysisParameters::T2]) +
                      " lies before t1 (" + parameters.texts[AnalysisParameters::T1] +
                      "); the window ends at or after its start.";
    return reading;
  }
  AnalysisInput input;
  input.window = {t1, t2};
  input.cell.electrons = values[AnalysisParameters::Electrons];
  input.cell.areaCm2 = values[AnalysisParameters::Area];
  input.cell.concentrationMm = values[AnalysisParameters::Concentration];
  input.cell.diffusionCm2PerS = values[AnalysisParameters::Diffusion];
  reading.input = input;
  return reading;
}

AnalysisParameters loadAnalysisParameters(const WorkspaceFile& workspace,
                                          std::vector<StartupProblem>& problems) {
  AnalysisParameters parameters;
  for (int i = 0; i < AnalysisParameters::kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    const std::optional<std::string> text = workspace.value(analysisKey(field));
    if (!text) continue;
    const FieldReading r = readAnalysisField(field, *text);
    if (r.ok()) {
      parameters.texts[i] = *text;
    } else {
      problems.push_back(workspace.unusableValue(analysisKey(field), r.refusal));
    }
  }
  if (const std::optional<std::string> given = workspace.value(kAnalysisGivenKey)) {
    if (*given == kDiffusionChoice) {
      parameters.diffusionGiven = true;
    } else if (*given != kConcentrationChoice) {
      problems.push_back(workspace.unusableValue(
          kAnalysisGivenKey, quoted(*given) + " is neither concentration nor diffusion"));
    }
  }
  // A window whose end lies before its start cannot be used as a whole.
  const AnalysisInputReading reading = readAnalysisInput(parameters);
  // Each text kept above has already been read on its own, so a refusal at T2 here can only mean
  // that it lies before t1. Only the copy in parameters is emptied; the workspace is const here
  // and keeps its text.
  if (!reading.input && reading.refusedField == AnalysisParameters::T2) {
    problems.push_back(workspace.unusableValue(
        analysisKey(AnalysisParameters::T2),
        "it lies before analysis.t1 (" + parameters.texts[AnalysisParameters::T1] + ")"));
    parameters.texts[AnalysisParameters::T2].clear();
  }
  return parameters;
}

WriteResult storeAnalysisParameters(WorkspaceFile& workspace, const AnalysisParameters& before,
                                    const AnalysisParameters& after) {
  WriteResult first;
  auto keep = [&first](WriteResult r) {
    if (first.ok() && !r.ok()) first = std::move(r);
  };
  for (int i = 0; i < AnalysisParameters::kFieldCount; ++i) {
    // Texts are compared as typed: "10 s" changed to "10s" is written although the time is the
    // same, and a field the user emptied is written as an empty text.
    if (before.texts[i] != after.texts[i]) {
      keep(workspace.set(analysisKey(static_cast<Field>(i)), after.texts[i]));
    }
  }
  if (before.diffusionGiven != after.diffusionGiven) {
    keep(
        workspace.set(kAnalysisGivenKey,
                      std::string(after.diffusionGiven ? kDiffusionChoice : kConcentrationChoice)));
  }
  return first;
}

}  // namespace tarnivex
