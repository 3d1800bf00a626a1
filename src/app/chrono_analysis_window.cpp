/*
 * Drives the modeless analysis dialog: it feeds the measurement's points to a running analysis,
 * shows the values as text lines and draws the Cottrell and Anson plots. While the dialog is open,
 * pointAdded queues new points and starts a timer, and onTimer empties the queue through
 * takePending and calls show; changed parameters or replaced points go through analyseAll, a full
 * pass. Points that come while it is closed are not queued, so open starts with a full pass.
 * parameters_ holds the accepted texts, input_ the numbers read from them and analysis_ the latest
 * result, and show expects the three to agree.
 */
#include "app/chrono_analysis_window.h"

#include <cmath>
#include <filesystem>

#include "platform/displayed_name.h"
#include "values/quantity_text.h"

namespace tarnivex {

namespace {

using namespace analysis_control;

constexpr std::string_view kAbsent = "not available";

// The edit field of each parameter.
constexpr std::array<int, AnalysisParameters::kFieldCount> kFieldEdits = {
    kT1Edit, kT2Edit, kElectronsEdit, kAreaEdit, kConcentrationEdit, kDiffusionEdit,
};

std::string valueOr(const std::optional<double>& value, std::string (*text)(double)) {
  return value ? text(*value) : std::string(kAbsent);
}

std::string seconds(double v) { return prefixedText(v, "s"); }
std::string amperes(double v) { return prefixedText(v, "A"); }
std::string coulombs(double v) { return prefixedText(v, "C"); }
// The value comes in mmol/L and goes on in mol/L, so that prefixedText can choose the prefix: 1 mM
// is passed as 0.001 M. Without the factor a second prefix would be put on a number already in
// milli.
std::string millimolar(double v) { return prefixedText(v * 1e-3, "M"); }
std::string diffusion(double v) { return exponentText(v, "cm2/s"); }

// "1.234 uA s^1/2 +- 2.10 nA s^1/2" for a fitted value and its standard
// error.
std::string withError(double value, double error, std::string_view unit) {
  return prefixedText(value, unit) + " +- " + prefixedText(error, unit, 3);
}

// A parameter as the user gave it, or what its absence means.
std::string given(const std::string& text, std::string_view otherwise) {
  return text.empty() ? std::string(otherwise) : text;
}

// "n = 1" with the unit, or "n not given".
std::string givenValue(std::string_view name, const std::string& text, std::string_view unit) {
  if (text.empty()) return std::string(name) + " not given";
  return std::string(name) + " = " + text + (unit.empty() ? "" : " " + std::string(unit));
}

}  // namespace

ChronoAnalysisWindow::ChronoAnalysisWindow(Platform& platform, WorkspaceFile& workspace,
                                           const Measurement& measurement)
    : platform_(platform),
      workspace_(workspace),
      measurement_(measurement),
      cottrell_("Cottrell: i against t^-1/2", "t^-1/2", "s^-1/2", "A"),
      anson_("Anson: Q against t^1/2", "t^1/2", "s^1/2", "C") {}

// The dialog was given this object as its handler, so it goes first, while the members its
// callbacks use still exist.
ChronoAnalysisWindow::~ChronoAnalysisWindow() { dialog_.reset(); }

void ChronoAnalysisWindow::loadParameters(std::vector<StartupProblem>& problems) {
  parameters_ = loadAnalysisParameters(workspace_, problems);
  if (const AnalysisInputReading reading = readAnalysisInput(parameters_); reading.input) {
    input_ = *reading.input;
  }
}

// A dialog that has ended stays in dialog_ until open or the destructor drops it, so both tests
// are needed.
bool ChronoAnalysisWindow::isOpen() const { return dialog_ != nullptr && dialog_->isOpen(); }

void ChronoAnalysisWindow::close() {
  if (isOpen()) dialog_->controls().endDialog(kClose);
}

void ChronoAnalysisWindow::open() {
  if (isOpen()) {
    dialog_->raise();
    return;
  }
  dialog_.reset();
  // A refresh may have been due when the former dialog closed. With refreshDue_ left true,
  // pointAdded would not start a timer for the new dialog.
  refreshDue_ = false;
  shownLines_ = {};
  cottrellShown_ = {};
  ansonShown_ = {};
  analyseAll();
  dialog_ = platform_.openModelessDialog(analysisWindowTemplate(), *this);
  show();
}

void ChronoAnalysisWindow::onInit(DialogControls& controls) { fillFields(controls); }

void ChronoAnalysisWindow::fillFields(DialogControls& controls) {
  for (int i = 0; i < AnalysisParameters::kFieldCount; ++i) {
    controls.setText(kFieldEdits[static_cast<std::size_t>(i)], parameters_.texts[i]);
  }
  controls.checkRadioButton(kConcentrationGiven, kDiffusionGiven,
                            parameters_.diffusionGiven ? kDiffusionGiven : kConcentrationGiven);
  controls.enable(kConcentrationEdit, !parameters_.diffusionGiven);
  controls.enable(kDiffusionEdit, parameters_.diffusionGiven);
}

void ChronoAnalysisWindow::analyseAll() {
  // One pass: the running analysis takes the points one by one, and each
  // that joins the window goes into the plots with the charge up to it.
  pending_.clear();
  // Starting from no points rather than all of them lets the loop see the charge after each point,
  // which the Anson plot needs; a single reset over the whole run would give only the final
  // charge.
  running_.reset({}, input_.window, input_.cell);
  cottrell_.clear();
  anson_.clear();
  ChronoAnalysis result = running_.result();
  for (const MeasuredPoint& point : measurement_.points()) {
    running_.add(point);
    const std::size_t before = result.points;
    result = running_.result();
    // The count grows only when the point falls inside the window, which keeps the others out of
    // the plots. With t1 = 1 s, a point at 0.5 s leaves the count at 0 and the next at 1 s makes
    // it 1.
    if (result.points > before) addToPlots(point, result);
  }
  analysis_ = std::move(result);
}

void ChronoAnalysisWindow::addToPlots(const MeasuredPoint& point, const ChronoAnalysis& result) {
  const double t = static_cast<double>(point.time.toLongDouble());
  // With t1 typed as 0 a point at t = 0 belongs to the window, but t^-1/2 does not exist there, so
  // it is left off both plots. A point at 4 s lands at 0.5 on the Cottrell axis and at 2 on the
  // Anson axis.
  if (!(t > 0)) return;
  cottrell_.add(1 / std::sqrt(t), static_cast<double>(point.current.toLongDouble()));
  if (result.charge) anson_.add(std::sqrt(t), *result.charge);
}

void ChronoAnalysisWindow::pointAdded(const MeasuredPoint& point) {
  if (!isOpen()) return;
  pending_.push_back(point);
  if (!refreshDue_) {
    // One timer serves all points that arrive before it fires. If it cannot be started,
    // refreshDue_ stays false and the next point tries again, while the queue keeps the points.
    refreshDue_ = dialog_->controls().startTimer(kRefreshTimerId, kRefreshMs);
  }
}

void ChronoAnalysisWindow::onTimer(DialogControls& controls, int timerId) {
  if (timerId != kRefreshTimerId) return;
  // Killing the timer makes it fire once per request; the next point queued starts another, so an
  // idle run causes no refreshes.
  controls.killTimer(kRefreshTimerId);
  refreshDue_ = false;
  takePending();
  show();
}

void ChronoAnalysisWindow::takePending() {
  for (const MeasuredPoint& point : pending_) {
    const std::size_t before = analysis_.points;
    running_.add(point);
    analysis_ = running_.result();
    if (analysis_.points > before) addToPlots(point, analysis_);
  }
  pending_.clear();
}

void ChronoAnalysisWindow::pointsReplaced() {
  if (!isOpen()) return;
  // The running sums cannot take a point back out, so a changed set needs the full pass. It also
  // empties the queue, so a timer still due adds none of the old points.
  analyseAll();
  show();
}

void ChronoAnalysisWindow::show() {
  if (!isOpen()) return;
  DialogControls& controls = dialog_->controls();
  const std::vector<std::string> lines = resultLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (shownLines_[i] != lines[i]) {
      shownLines_[i] = lines[i];
      // Line i of resultLines belongs to the control kFirstResult + i, so the ids must run in the
      // order of the lines.
      controls.setText(kFirstResult + static_cast<int>(i), lines[i]);
    }
  }
  // The last slot is kept for the problem text, so shownLines_ has to be longer than the list
  // resultLines returns; otherwise the two would overwrite each other.
  if (shownLines_.back() != analysis_.problem) {
    shownLines_.back() = analysis_.problem;
    controls.setText(kProblemText, analysis_.problem);
  }

  std::vector<double> cottrellMarks;
  std::vector<double> ansonMarks;
  for (const std::optional<double>& end : {analysis_.firstTime, analysis_.lastTime}) {
    if (end && *end > 0) {
      cottrellMarks.push_back(1 / std::sqrt(*end));
      ansonMarks.push_back(std::sqrt(*end));
    }
  }
  cottrell_.setMarks(cottrellMarks);
  anson_.setMarks(ansonMarks);
  cottrell_.setLine(std::nullopt);
  anson_.setLine(std::nullopt);
  if (analysis_.firstTime && analysis_.lastTime && *analysis_.firstTime > 0) {
    const double first = *analysis_.firstTime;
    const double last = *analysis_.lastTime;
    if (const std::optional<LineFit>& f = analysis_.cottrell) {
      // t^-1/2 falls as time grows, so the last time gives the left end: for a window from 1 s to
      // 100 s this line runs from 0.1 to 1, the Anson line from 1 to 10.
      cottrell_.setLine(
          PlotLine{f->slope, f->intercept, 1 / std::sqrt(last), 1 / std::sqrt(first)});
    }
    if (const std::optional<LineFit>& f = analysis_.anson) {
      anson_.setLine(PlotLine{f->slope, f->intercept, std::sqrt(first), std::sqrt(last)});
    }
  }
  // A pane is repainted only when what it shows has changed: late in a long
  // run most new points fall on pixels already drawn.
  const PlotPicture cottrell = cottrell_.picture(dialog_->paneSize(kCottrellPane));
  if (cottrell != cottrellShown_) {
    cottrellShown_ = cottrell;
    controls.invalidatePane(kCottrellPane);
  }
  const PlotPicture anson = anson_.picture(dialog_->paneSize(kAnsonPane));
  if (anson != ansonShown_) {
    ansonShown_ = anson;
    controls.invalidatePane(kAnsonPane);
  }
}

void ChronoAnalysisWindow::onPaintPane(DialogControls&, int id, DrawContext& dc) {
  if (id == kCottrellPane) {
    // The picture is built again at the size being painted and remembered, so that show compares
    // the next one with what is really on the pane.
    cottrellShown_ = cottrell_.picture(dc.deviceSize());
    ColumnPlot::draw(cottrellShown_, dc);
  } else if (id == kAnsonPane) {
    ansonShown_ = anson_.picture(dc.deviceSize());
    ColumnPlot::draw(ansonShown_, dc);
  }
}

std::vector<std::string> ChronoAnalysisWindow::resultLines() const {
  const ChronoAnalysis& a = analysis_;
  std::vector<std::string> lines;
  std::string points = "Points: " + std::to_string(a.points);
  if (a.firstTime && a.lastTime) {
    points += ", from " + seconds(*a.firstTime) + " to " + seconds(*a.lastTime);
  }
  lines.push_back(points);
  lines.push_back("Charge Q: " + valueOr(a.charge, coulombs));
  // Adds three lines whether or not the fit exists, as show relies on each line keeping its place.
  auto fit = [&lines](std::string_view name, const std::optional<LineFit>& f,
                      std::string_view slopeName, std::string_view slopeUnit,
                      std::string_view interceptName, std::string_view interceptUnit) {
    const std::string n(name);
    lines.push_back(n + " slope " + std::string(slopeName) + ": " +
                    (f ? withError(f->slope, f->slopeError, slopeUnit) : std::string(kAbsent)));
    lines.push_back(
        n + " intercept " + std::string(interceptName) + ": " +
        (f ? withError(f->intercept, f->interceptError, interceptUnit) : std::string(kAbsent)));
    lines.push_back(n + " R2: " + (f ? decimalText(f->r2, 5) : std::string(kAbsent)));
  };
  fit("Cottrell", a.cottrell, "a", "A s^1/2", "b", "A");
  fit("Anson", a.anson, "c", "C s^-1/2", "q0", "C");
  // The mean can exist without the deviation, which divides by n - 1 and so needs at least two
  // points.
  lines.push_back("Steady state: " +
                  (a.steadyMean ? "mean " + amperes(*a.steadyMean) + ", sd " +
                                      (a.steadySd ? amperes(*a.steadySd) : std::string(kAbsent))
                                : std::string(kAbsent)));
  if (parameters_.diffusionGiven) {
    lines.push_back("C from Cottrell a: " + valueOr(a.concentrationCottrell, millimolar));
    lines.push_back("C from Anson c: " + valueOr(a.concentrationAnson, millimolar));
  } else {
    lines.push_back("D from Cottrell a: " + valueOr(a.diffusionCottrell, diffusion));
    lines.push_back("D from Anson c: " + valueOr(a.diffusionAnson, diffusion));
  }
  const auto& t = parameters_.texts;
  lines.push_back("Given: " + givenValue("n", t[AnalysisParameters::Electrons], "") + ", " +
                  givenValue("A", t[AnalysisParameters::Area], "cm2") + ", " +
                  (parameters_.diffusionGiven
                       ? givenValue("D", t[AnalysisParameters::Diffusion], "cm2/s")
                       : givenValue("C", t[AnalysisParameters::Concentration], "mM")));
  return lines;
}

std::string ChronoAnalysisWindow::resultsText() const {
  std::string text = "Tarnivex analysis of ";
  text += measurement_.untitled()
              ? std::string("an unsaved measurement")
              : displayedName(std::filesystem::path(measurement_.fileName()).filename().string());
  text += "\n";
  const auto& t = parameters_.texts;
  text += "Window: from " + given(t[AnalysisParameters::T1], "the first point after 0 s") + " to " +
          given(t[AnalysisParameters::T2], "the last point") + "\n";
  for (const std::string& line : resultLines()) text += line + "\n";
  if (!analysis_.problem.empty()) text += analysis_.problem + "\n";
  return text;
}

void ChronoAnalysisWindow::onCommand(DialogControls& controls, int id,
                                     ControlNotification notification) {
  if (notification != ControlNotification::Clicked) return;
  switch (id) {
    // Choosing which value is given takes over the whole form at once, edited texts included, just
    // as Apply does.
    case kApply:
    case kConcentrationGiven:
    case kDiffusionGiven:
      apply(controls);
      break;
    case kCopy:
      copy();
      break;
    case kClose:
      controls.endDialog(kClose);
      break;
    default:
      break;
  }
}

void ChronoAnalysisWindow::apply(DialogControls& controls) {
  AnalysisParameters typed;
  for (int i = 0; i < AnalysisParameters::kFieldCount; ++i) {
    typed.texts[i] = controls.text(kFieldEdits[static_cast<std::size_t>(i)]);
  }
  typed.diffusionGiven = controls.isChecked(kDiffusionGiven);
  controls.enable(kConcentrationEdit, !typed.diffusionGiven);
  controls.enable(kDiffusionEdit, typed.diffusionGiven);
  // The one of concentration and diffusion that is not given is kept for
  // when it is given again, but only as a value that reads: what it holds
  // otherwise goes back to the value kept.
  const auto unused =
      typed.diffusionGiven ? AnalysisParameters::Concentration : AnalysisParameters::Diffusion;
  // readAnalysisInput skips this field, so bad text in it would otherwise be accepted and written
  // to the workspace.
  if (!readAnalysisField(unused, typed.texts[unused]).ok()) {
    typed.texts[unused] = parameters_.texts[unused];
    controls.setText(kFieldEdits[static_cast<std::size_t>(unused)], typed.texts[unused]);
  }
  const AnalysisInputReading reading = readAnalysisInput(typed);
  if (!reading.input) {
    // Nothing is taken over until every field reads; the field stays as
    // typed for the user to mend.
    platform_.messageBox(reading.refusal, kCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    controls.setFocus(kFieldEdits[static_cast<std::size_t>(reading.refusedField)]);
    return;
  }
  if (typed == parameters_) return;
  // Has to come before parameters_ is replaced, as only values that differ from the old ones are
  // written. A failed write does not stop the new values from being used; it is reported once they
  // are shown.
  const WriteResult written = storeAnalysisParameters(workspace_, parameters_, typed);
  parameters_ = typed;
  input_ = *reading.input;
  analyseAll();
  show();
  if (!written.ok()) {
    report("The analysis parameters are used but not kept for the next start: " + written.message);
  }
}

void ChronoAnalysisWindow::copy() {
  // The points of the run up to now, also those the next refresh would
  // have shown.
  takePending();
  show();
  // resultsText reads analysis_, so the queue had to be emptied first for the copied text to
  // include the latest points.
  if (!platform_.setClipboardText(resultsText())) {
    report("The results could not be put on the clipboard: the system has none.");
  }
}

void ChronoAnalysisWindow::report(const std::string& text) {
  platform_.messageBox(text, kCaption, MessageButtons::Ok, MessageIcon::Exclamation);
}

}  // namespace tarnivex
