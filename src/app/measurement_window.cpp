#include "app/measurement_window.h"

#include <array>
#include <cstdio>

#include "app/command_handlers.h"
#include "devices/instrument_binding.h"
#include "display/plot_geometry.h"
#include "engine/program_records.h"
#include "resources/command_ids.h"
#include "resources/icons.h"
#include "resources/main_accelerators.h"
#include "resources/main_menu.h"
#include "resources/program_messages.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

struct ToolButton {
  int id;
  const char* text;
};
constexpr std::array<ToolButton, 5> kToolButtons = {{
    {command::kRun, "R"},
    {command::kPause, "P"},
    {command::kStop, "S"},
    {command::kMeasurement, "M"},
    {command::kDescription, "D"},
}};
constexpr int kButtonWidth = 30;
constexpr int kToolBarHeight = 20;

// The black frames of the status line: x and width; the sixth stays empty.
constexpr std::array<std::array<int, 2>, 6> kStatusFrames = {{
    {150, 91},
    {240, 81},
    {320, 81},
    {400, 81},
    {480, 61},
    {540, 700},
}};

struct StatusField {
  int id;
  int x;
  int width;
};
constexpr std::array<StatusField, 5> kStatusFields = {{
    {control::kStateField, 160, 75},
    {control::kPotentialField, 250, 65},
    {control::kTimeField, 330, 65},
    {control::kCurrentField, 410, 65},
    {control::kCountField, 490, 48},
}};

}  // namespace

MeasurementWindow::MeasurementWindow(Platform& platform, const DeviceModules& modules)
    : platform_(platform),
      modules_(modules),
      window_(platform.createMainWindow()),
      session_(modules_, platform.system(), acquisitionScreen_) {
  window_->setTitle(measurement().title());
  measurement().setListener(&titleScreen_);
  window_->setMenu(mainMenu());
  window_->setIcon(programIcon());
  createToolBar();

  SystemServices& system = platform_.system();
  ProgramRecords records = loadProgramRecords(system);
  session_.setup().replaceSettings(records.settings);
  session_.setCalibration(records.table);
  startupProblems_ = std::move(records.problems);
  WorkspaceFile::Load workspace = WorkspaceFile::load(system);
  workspace_ = std::move(workspace.workspace);
  if (workspace.problem) startupProblems_.push_back(std::move(*workspace.problem));
  analysisWindow_.loadParameters(startupProblems_);
  // The instrument's modules read their own configuration; they say here
  // what they could not use.
  if (std::optional<StartupProblem> problem = moduleConfigProblem(modules_)) {
    startupProblems_.push_back(std::move(*problem));
  }

  loadOverlays();
  checkFigureSize();

  startDirectory_ = system.currentDirectory();
  session_.journal().setFolder(startDirectory_);
  window_->setHandler(this);
}

MeasurementWindow::~MeasurementWindow() {
  // A run still going gives the cell and the modules back, and its drawing
  // context goes before the window it draws on.
  if (acquisition().state() != RunState::Stopped) {
    session_.stop();
  }
  plotView_.endLive();
  if (window_) {
    window_->setHandler(nullptr);
  }
}

void MeasurementWindow::createToolBar() {
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    window_->addPushButton(kToolButtons[i].id, kToolButtons[i].text,
                           Rect::fromPositionAndSize(static_cast<int>(i) * kButtonWidth, 0,
                                                     kButtonWidth, kToolBarHeight));
  }
  for (const auto& [x, width] : kStatusFrames) {
    window_->addStatic(kNoId, "", Rect::fromPositionAndSize(x, 0, width, kToolBarHeight),
                       StaticStyle::BlackFrame);
  }
  for (const StatusField& field : kStatusFields) {
    window_->addStatic(field.id, "",
                       Rect::fromPositionAndSize(field.x, 1, field.width, kToolBarHeight - 2),
                       StaticStyle::Text);
  }
}

void MeasurementWindow::setUpWindow() {
  const Size client = window_->clientSize();
  const Settings& settings = setup().settings();
  plotView_.setPlotRect(initialPlotRect(client.width, client.height));
  fileDialogs_.reset();
  plotView_.setCurvePen(Pen{settings.lineColor, 1, PenStyle::Solid});

  for (std::uint8_t n = 2; n <= 4; ++n) {
    if (!modules_.kivo.kivoSupportsElectrodes(n)) {
      window_->removeMenuItem(command::electrodeItem(n));
    }
  }
  window_->checkMenuItem(command::electrodeItem(settings.electrodes), true);
  if (settings.electrodeOffIfPause) {
    window_->checkMenuItem(command::kElectrodeOffIfPause, true);
  }
  if (settings.stopIfMaxTime) {
    window_->checkMenuItem(command::kStopIfMaxTime, true);
  }
  plotView_.setCursorX(0);
  showPotentialText();
}

void MeasurementWindow::showPotentialText() {
  window_->setControlText(control::kPotentialField, setup().settings().potentialText.view());
}

void MeasurementWindow::show() {
  window_->show();
  window_->setAccelerators(mainAccelerators());
  for (const StartupProblem& problem : startupProblems_) {
    platform_.messageBox(problem.text(), kProgramCaption, MessageButtons::Ok,
                         MessageIcon::Exclamation);
  }
  startupProblems_.clear();
  recoverJournals(*this);
}

void MeasurementWindow::addStartupProblem(const StartupProblem& problem) {
  startupProblems_.push_back(problem);
}

void MeasurementWindow::showPendingProblems() {
  // A box lets the run's ticks through; what they report waits for this
  // loop.
  if (showingProblems_) {
    return;
  }
  showingProblems_ = true;
  while (!pendingProblems_.empty()) {
    const std::string problem = std::move(pendingProblems_.front());
    pendingProblems_.erase(pendingProblems_.begin());
    platform_.messageBox(problem, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
  }
  showingProblems_ = false;
}

bool MeasurementWindow::onCloseRequest() {
  if (!askToSaveData()) {
    return false;
  }
  session_.stop();
  showPendingProblems();
  // The points were saved or given up: their journal goes with them. The
  // window is going, with the title it has.
  journal().giveUp();
  measurement().setListener(nullptr);
  measurement().cleared();
  window_->killTimer(kRunTimerId);
  window_->killTimer(kNoticeTimerId);
  return true;
}

MessageAnswer MeasurementWindow::showMessage(int code) {
  const std::optional<MessageSpec> spec = messageSpec(code);
  if (!spec) {
    return MessageAnswer::None;
  }
  return platform_.messageBox(spec->text, kProgramCaption, spec->buttons, spec->icon);
}

bool MeasurementWindow::askToSaveData() {
  if (!measurement().dataModified()) {
    return true;
  }
  switch (showMessage(message::kDataNotSaved)) {
    case MessageAnswer::Yes:
      // The caller may drop the points only once they are on disk: a Save
      // that was cancelled in its file dialog or failed keeps them, and the
      // caller stops as on Cancel.
      onCommand(command::kSave);
      return !measurement().dataModified();
    case MessageAnswer::No:
      return true;
    default:
      // Cancel, or a box closed without an answer: keep everything.
      return false;
  }
}

void MeasurementWindow::onTimer(int timerId) {
  if (timerId == kRunTimerId) {
    acquisition().tick();
    // A box opened inside this tick would hold the run timer until it is
    // closed: it opens once the tick has returned.
    if (!pendingProblems_.empty() && !showingProblems_) {
      window_->startTimer(kNoticeTimerId, 0);
    }
  } else if (timerId == kNoticeTimerId) {
    window_->killTimer(kNoticeTimerId);
    showPendingProblems();
  }
}

// ---- The acquisition's view ----

void MeasurementWindow::AcquisitionScreen::setStatusText(int field, std::string_view text) {
  window_.window_->setControlText(field, text);
}

void MeasurementWindow::AcquisitionScreen::enableCalibration(bool enabled) {
  window_.window_->enableMenuItem(command::kCurrentCalibration, enabled);
  window_.window_->enableMenuItem(command::kPotentialCalibration, enabled);
}

void MeasurementWindow::AcquisitionScreen::startRunTimer(std::int32_t intervalMs) {
  window_.window_->startTimer(kRunTimerId, intervalMs);
}

void MeasurementWindow::AcquisitionScreen::stopRunTimer() {
  window_.window_->killTimer(kRunTimerId);
}

void MeasurementWindow::AcquisitionScreen::showMessage(int code) { window_.showMessage(code); }

void MeasurementWindow::AcquisitionScreen::explainRefusal(std::string_view reason) {
  // The message box says only that the system is not ready or in use; the
  // terminal the program was started from learns which module and why.
  std::fprintf(stderr, "tarnivex: %.*s\n", static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
}

void MeasurementWindow::AcquisitionScreen::reportProblem(std::string_view text) {
  window_.pendingProblems_.emplace_back(text);
}

void MeasurementWindow::AcquisitionScreen::beginLiveCurve() {
  window_.drawPlotFrame();
  // The overlays stay for the run; its ticks draw only the new segment.
  if (!window_.plotView_.overlays().empty()) {
    const std::unique_ptr<DrawContext> dc = window_.window_->drawContext();
    window_.drawOverlays(*dc);
    window_.drawLegend(*dc);
  }
  window_.plotView_.beginLive(window_.window_->drawContext());
}

void MeasurementWindow::AcquisitionScreen::plotLivePoint(const MeasuredPoint& point) {
  window_.plotView_.plotLive(point, window_.setup().timeAxis(), window_.setup().currentAxis());
  window_.analysisWindow_.pointAdded(point);
}

void MeasurementWindow::AcquisitionScreen::endLiveCurve() { window_.plotView_.endLive(); }

void MeasurementWindow::TitleScreen::pointsReplaced(const Measurement&) {
  window_.analysisWindow_.pointsReplaced();
}

void MeasurementWindow::TitleScreen::titleChanged(const Measurement& measurement) {
  window_.window_->setTitle(measurement.title());
}

// ---- The file operations' view ----

std::string MeasurementWindow::FileScreen::stateText() {
  return window_.window_->controlText(control::kStateField).value_or("");
}

void MeasurementWindow::FileScreen::setStateText(std::string_view text) {
  window_.window_->setControlText(control::kStateField, text);
}

std::string MeasurementWindow::FileScreen::title() { return window_.window_->title(); }

void MeasurementWindow::FileScreen::setTitle(std::string_view title) {
  window_.window_->setTitle(title);
}

void MeasurementWindow::FileScreen::showMessage(int code) { window_.showMessage(code); }

void MeasurementWindow::FileScreen::reportProblem(const std::string& text) {
  window_.platform_.messageBox(text, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
}

void MeasurementWindow::FileScreen::redrawPlot() { window_.redrawPlot(); }

}  // namespace tarnivex
