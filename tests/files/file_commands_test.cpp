/*
 * Drives the New, Open, Save and Save as commands of a started main window, with scripted dialogs
 * and message boxes but real files in a test folder. A test queues the answers first, because a
 * command takes them while it runs, and then checks the bytes on disk, the title, the measurement
 * and the settings. The platform keeps its records of dialogs and message boxes across commands,
 * so later checks look at the last entry, count from an earlier total or clear the list first.
 * Filter numbers start at 1: data, text and set-up when saving, data and set-up when opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_handlers.h"
#include "files/file_commands.h"
#include "files/measurement_stream.h"
#include "files/setup_record.h"
#include "files/text_export.h"
#include "resources/command_ids.h"
#include "resources/program_messages.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::ScriptedPlatform;
using Answer = MessageAnswer;

// Both texts are compared with the complete message, so a new wording in the program has to be
// made here as well.
constexpr const char* kFullDisk = "Cannot write. Full disk.";
constexpr const char* kSaveQuestion = "Data not saved. Save the file?";

// Puts description and pattern into one string, so that a single comparison covers the texts, the
// number of filters and their order. The order matters because a filter is chosen by its position.
std::vector<std::string> descriptions(const std::vector<FileFilter>& filters) {
  std::vector<std::string> texts;
  for (const FileFilter& f : filters) {
    texts.push_back(f.description + "|" + f.pattern);
  }
  return texts;
}

// Lines drawn with the curve's pen.
std::size_t curveSegments(testing::ScriptedWindow& screen, const Pen& curvePen) {
  std::size_t n = 0;
  for (const auto& call : screen.drawing().ofOp(testing::DrawOp::LineTo)) {
    // Lines drawn with another pen add 0, so n points joined to one curve should give n - 1.
    n += call.pen == curvePen ? 1 : 0;
  }
  return n;
}

// The window is started anew for every test, so remembered filters, settings and titles do not
// carry over from one test to the next.
class FileCommandsTest : public StartedWindowTest {};

TEST_F(FileCommandsTest, SaveAsWritesTheDataFileAndTitlesTheMeasurement) {
  measure(5);
  editSettings([&](Settings& s) { s.description[2].assign("Cell 7"); });
  // A text that saving has no reason to write itself; finding it again at the end shows that Save
  // left the state field alone.
  screen().setControlText(control::kStateField, "   Pause");
  choose("run1.els");
  command(command::kSave);  // untitled: Save asks for a name

  // An ASSERT, since the next line takes the first entry and must not run on an empty list.
  ASSERT_EQ(platform.fileDialogs.size(), 1u);
  const auto& dialog = platform.fileDialogs[0];
  EXPECT_TRUE(dialog.save);
  EXPECT_EQ(descriptions(dialog.request.filters),
            (std::vector<std::string>{"Measuring data   (*.els)|*.els",
                                      "Text file data      (*.txt)|*.txt",
                                      "Experiment setup (*.$el)|*.$el"}));
  EXPECT_EQ(dialog.request.filterIndex, 1);
  EXPECT_EQ(dialog.request.defaultExtension, "els");
  EXPECT_TRUE(dialog.request.confirmOverwrite);
  EXPECT_EQ(dialog.request.fileName, "");
  EXPECT_EQ(dialog.request.initialDirectory, "");  // the default settings have none

  const std::vector<std::uint8_t> bytes = bytesOf("run1.els");
  // A data file takes 763 bytes without points and 14 more per point, so five points give 833.
  ASSERT_EQ(bytes.size(), 763u + 14u * 5u);
  // Decoded here directly instead of through Open, so that a fault in loading cannot hide one in
  // saving.
  const MeasurementDecode decoded = decodeMeasurement(bytes);
  ASSERT_TRUE(decoded.data);
  EXPECT_EQ(decoded.data->points, window->measurement().points());
  EXPECT_EQ(decoded.data->header.description[2].view(), "Cell 7");
  EXPECT_EQ(title(), "Tarnivex - [run1.els]");
  EXPECT_FALSE(window->measurement().dataModified());
  EXPECT_FALSE(window->measurement().untitled());
  EXPECT_EQ(field(control::kStateField), "   Pause");
  // The folder is stored in the settings, where the next file dialog takes its starting directory
  // from.
  EXPECT_EQ(window->setup().settings().fileDirectory.view(), folder.path());
  EXPECT_TRUE(platform.messageBoxes.empty());

  // Titled now: Save writes again without a dialog, the file replaced whole.
  keepFirstPoints(2);
  // Set by hand so that the last check proves that Save cleared the flag.
  window->measurement().setDataModified(true);
  command(command::kSave);
  EXPECT_EQ(platform.fileDialogs.size(), 1u);
  // 763 + 28 = 791 bytes, less than the 833 written before; bytes left over from the old file
  // would show in the size.
  EXPECT_EQ(bytesOf("run1.els").size(), 763u + 14u * 2u);
  EXPECT_FALSE(window->measurement().dataModified());
}

TEST_F(FileCommandsTest, TextExportAndSetUpKeepTheMeasurementsOwnFile) {
  measure(3);
  choose("own.els");
  command(command::kSaveAs);
  // With the flag set, an export that wrongly counts as saving the measurement would be seen to
  // clear it.
  window->measurement().setDataModified(true);

  choose("table.txt", 2);
  command(command::kSaveAs);
  // Still 1: the request is made before the user picks, so the choice of filter 2 shows up in the
  // next dialog.
  EXPECT_EQ(platform.fileDialogs.back().request.filterIndex, 1);
  const std::vector<std::uint8_t> table = bytesOf("table.txt");
  const std::string text(table.begin(), table.end());
  // 17 lines of description and parameters, then the three points in s and
  // uA, the units of the default axes.
  EXPECT_TRUE(text.starts_with("Tarnivex\r\n")) << text;
  // The currents are scaled to the unit of the heading: -3e-7 A is written as -0.300 in the uA
  // column.
  EXPECT_TRUE(
      text.ends_with("Time\tCurrent\r\n[s]\t[uA]\r\n"
                     "    0.5\t   -0.300\r\n"
                     "    1.0\t   -0.200\r\n"
                     "    1.5\t   -0.100\r\n"))
      << text;
  // The two heading lines belong to the 17, so 17 + 3 points = 20 line ends.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
  EXPECT_EQ(window->fileDialogs().saveFilterIndex(), 2u);  // the text filter is remembered

  choose("setup.$el", 3);
  command(command::kSaveAs);
  // Filter 2 was remembered from the text export. The set-up filter chosen now is not kept the
  // same way, as the index of 1 below shows.
  EXPECT_EQ(platform.fileDialogs.back().request.filterIndex, 2);
  // Decoding gives an empty optional for a record it refuses, hence the ASSERT before the fields
  // are read.
  const std::optional<SetupRecord> setup = decodeSetup(bytesOf("setup.$el"));
  ASSERT_TRUE(setup);
  EXPECT_EQ(bytesOf("setup.$el").size(), kSetupRecordSize);
  EXPECT_EQ(setup->potentialText.view(), "100 mV");
  EXPECT_EQ(setup->timeAxis.to.view(), "100 s");
  EXPECT_EQ(setup->damping, 50);
  EXPECT_EQ(window->fileDialogs().saveFilterIndex(), 1u);  // after a set-up: the data filter

  // Neither changed the measurement: Save writes its own data file.
  EXPECT_TRUE(window->measurement().dataModified());
  EXPECT_EQ(title(), "Tarnivex - [own.els]");
  keepFirstPoints(1);
  command(command::kSave);
  // One dialog each for the data file, the table and the set-up; the plain Save added none.
  EXPECT_EQ(platform.fileDialogs.size(), 3u);
  EXPECT_EQ(bytesOf("own.els").size(), 763u + 14u);
  EXPECT_FALSE(window->measurement().dataModified());
}

// Filter 2 under a name ending in .els must still write a text table. As that is an export, the
// measurement stays untitled and unsaved.
TEST_F(FileCommandsTest, SaveAsUsesTheFilterNotTheExtension) {
  measure(2);
  choose("looks_like_data.els", 2);
  command(command::kSaveAs);
  const std::vector<std::uint8_t> bytes = bytesOf("looks_like_data.els");
  // The table starts with its title line, 8 letters plus CR and LF, which a data stream would not.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "Tarnivex\r\n");
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_TRUE(window->measurement().dataModified());
}

TEST_F(FileCommandsTest, CancelledSaveAsRemembersFilterAndDirectoryOnly) {
  measure(2);
  cancelDialog(2);
  // Stands for the user browsing to another folder before cancelling: the directory is read from
  // the system after the dialog, not from a chosen file name.
  platform.systemServices.current = "/elsewhere";
  command(command::kSaveAs);
  EXPECT_EQ(window->fileDialogs().saveFilterIndex(), 2u);
  EXPECT_EQ(window->setup().settings().fileDirectory.view(), "/elsewhere");
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_TRUE(window->measurement().dataModified());
  // A cancelled dialog must not leave even an empty file behind.
  EXPECT_TRUE(folder.entries().empty());

  // The next dialog starts where this one ended.
  cancelDialog();
  command(command::kSaveAs);
  EXPECT_EQ(platform.fileDialogs.back().request.initialDirectory, "/elsewhere");
  EXPECT_EQ(platform.fileDialogs.back().request.filterIndex, 2);
}

TEST_F(FileCommandsTest, DirectoryTooLongForTheSettingsIsNotStoredCut) {
  // An older value is put in first, to tell a cleared setting from one that was left as it was.
  editSettings([&](Settings& s) { s.fileDirectory.assign("/old"); });
  cancelDialog();
  // 81 characters with the slash, more than the setting holds. A cut path could name a different
  // folder, so the setting becomes empty instead.
  platform.systemServices.current = "/" + std::string(80, 'd');
  command(command::kSaveAs);
  EXPECT_EQ(window->setup().settings().fileDirectory.view(), "");
}

// Each write is refused below its own free space, with message 4 and no
// other effect; at the limit it writes.
TEST_F(FileCommandsTest, TooLittleFreeSpaceRefusesEveryWrite) {
  struct Case {
    const char* name;
    int filter;
    std::uint64_t needed;  // with 4 points
  };
  // The limits are fixed per kind of file and lie above what is written: a data file with 4 points
  // has 763 + 56 = 819 bytes, yet 983 must be free.
  const Case cases[] = {{"data.els", 1, 983}, {"table.txt", 2, 1004}, {"setup.$el", 3, 754}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Renewed in each pass, because the data save of the first pass gives the measurement a file
    // name and clears its modified flag.
    measure(4);
    screen().setTitle("Tarnivex");
    platform.messageBoxes.clear();
    // One byte below the limit must refuse and the limit itself must pass, which pins the
    // comparison from both sides.
    platform.systemServices.free = c.needed - 1;
    choose(c.name, c.filter);
    command(command::kSaveAs);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kFullDisk});
    EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Exclamation);
    // The check comes before the file is created, so a refusal leaves no empty file.
    EXPECT_FALSE(exists(c.name));
    EXPECT_EQ(title(), "Tarnivex");
    EXPECT_TRUE(window->measurement().untitled());
    EXPECT_TRUE(window->measurement().dataModified());

    platform.messageBoxes.clear();
    platform.systemServices.free = c.needed;
    // Queued again, because the refused command had already shown its dialog and used up the first
    // answer.
    choose(c.name, c.filter);
    command(command::kSaveAs);
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_TRUE(exists(c.name));
  }
  platform.systemServices.free = std::nullopt;  // unknown counts as full
  choose("unknown.els", 1);
  // The last pass saved a set-up, which leaves the measurement untitled, so this Save still asks
  // for a name and takes the queued one.
  command(command::kSave);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kFullDisk});
}

// The check looks at the folder the file goes to: after a refused Save as
// onto a full drive, a save to a drive with room goes through, and a full
// target drive refuses even when the current directory has room.
TEST_F(FileCommandsTest, TheFreeSpaceCheckLooksAtTheFolderTheFileGoesTo) {
  std::filesystem::create_directory(folder.file("full"));
  std::filesystem::create_directory(folder.file("roomy"));
  platform.systemServices.free = 0;  // every other drive is full
  // Room by folder; a folder without an entry here falls back to the value of free above.
  auto& free = platform.systemServices.freeByFolder;
  free[folder.path()] = 1u << 20;
  free[folder.file("full")] = 0;
  free[folder.file("roomy")] = 1u << 20;
  for (const auto& [name, filter] :
       {std::pair{"data.els", 1}, {"table.txt", 2}, {"setup.$el", 3}}) {
    SCOPED_TRACE(name);
    measure(4);
    platform.messageBoxes.clear();
    // The target is full while the current directory has room, so a check of the wrong folder
    // would let this write through.
    choose(std::string("full/") + name, filter);
    command(command::kSaveAs);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kFullDisk});
    EXPECT_FALSE(exists(std::string("full/") + name));

    platform.messageBoxes.clear();
    // Now the other way round: the current directory is full and the target has room.
    platform.systemServices.current = folder.file("full");
    choose(std::string("roomy/") + name, filter);
    command(command::kSaveAs);
    // The streamed text is evaluated only if the expectation fails, when the list has an entry, so
    // front() is valid there.
    EXPECT_TRUE(platform.messageBoxes.empty()) << messageTexts().front();
    EXPECT_TRUE(exists(std::string("roomy/") + name));
    // Back to the folder with room, so that the refusal in the next pass again comes from the
    // target alone.
    platform.systemServices.current = folder.path();
  }
}

TEST_F(FileCommandsTest, FailedSaveNamesTheFileAndKeepsTheMeasurementUnsaved) {
  measure(3);
  choose("own.els");
  command(command::kSaveAs);
  window->measurement().setDataModified(true);

  // The folder "missing" is not created, so the write itself fails after the dialog and the free
  // space check have passed. Filter 1 makes it a data save, which would take over name and title
  // if it succeeded.
  platform.fileAnswers.push_back({true, folder.file("missing/other.els"), 1});
  command(command::kSaveAs);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_NE(platform.messageBoxes[0].text.find("missing/other.els"), std::string::npos)
      << platform.messageBoxes[0].text;
  EXPECT_TRUE(window->measurement().dataModified());
  EXPECT_EQ(title(), "Tarnivex - [own.els]");
  // The new name may be taken over only after a successful write; otherwise the next Save would go
  // to a file that does not exist.
  EXPECT_EQ(window->measurement().fileName(), folder.file("own.els"));
}

TEST_F(FileCommandsTest, SaveWritesToItsOwnFolderAfterTheCurrentDirectoryMoved) {
  measure(3);
  choose("own.els");
  command(command::kSaveAs);
  window->measurement().setDataModified(true);
  // The measurement keeps the full path of its file, so Save must not depend on the current
  // directory.
  platform.systemServices.current = "/nowhere";  // e.g. a calibration went home
  command(command::kSave);
  EXPECT_TRUE(platform.messageBoxes.empty());
  // A cleared flag together with no message means that the write went through.
  EXPECT_FALSE(window->measurement().dataModified());
}

TEST_F(FileCommandsTest, OpenLoadsADataFileBackWithItsHeader) {
  measure(6);
  editSettings([&](Settings& s) { s.description[3].assign("Operator X"); });
  editSettings([&](Settings& s) { s.potentialText.assign("250 mV"); });
  editSettings([&](Settings& s) { s.timeAxis = {Text21("0"), Text21("2 min")}; });
  editSettings([&](Settings& s) { s.currentAxis = {Text21("-5"), Text21("5 nA")}; });
  editSettings([&](Settings& s) { s.damping = 20; });
  choose("curve.els");
  command(command::kSaveAs);
  // Copies of points and settings, because New and the edits below change the window's own.
  const std::vector<MeasuredPoint> saved = window->measurement().points();
  const Settings savedSettings = window->setup().settings();

  command(command::kNew);
  EXPECT_TRUE(window->measurement().points().empty());
  // Other values than the saved ones, so that a match after Open can come only from the file.
  editSettings([&](Settings& s) { s.description[3].assign(""); });
  editSettings([&](Settings& s) { s.potentialText.assign("100 mV"); });
  editSettings([&](Settings& s) { s.damping = 50; });
  window->setup().setElectrodes(3);  // not in a data file: stays

  // Forgets the drawing done so far; the lines counted below then belong to Open.
  screen().drawing().clear();
  choose("curve.els");
  command(command::kOpen);

  // The first dialog was that of Save as, so Open's is the second.
  ASSERT_EQ(platform.fileDialogs.size(), 2u);
  const auto& dialog = platform.fileDialogs[1];
  EXPECT_FALSE(dialog.save);
  EXPECT_EQ(descriptions(dialog.request.filters),
            (std::vector<std::string>{"Measuring data   (*.els)|*.els",
                                      "Experiment setup (*.$el)|*.$el"}));
  EXPECT_TRUE(dialog.request.mustExist);
  EXPECT_EQ(dialog.request.defaultExtension, "els");
  EXPECT_EQ(dialog.request.initialDirectory, folder.path());

  EXPECT_EQ(window->measurement().points(), saved);
  EXPECT_EQ(window->setup().settings().description, savedSettings.description);
  EXPECT_EQ(window->setup().settings().potentialText.view(), "250 mV");
  EXPECT_EQ(window->setup().settings().damping, 20);
  EXPECT_EQ(window->setup().settings().timeAxis.to.view(), "2 min");
  EXPECT_EQ(window->setup().settings().electrodes, 3);
  // The texts are worked out again after loading, not just copied: "2 min" gives 120 s.
  EXPECT_DOUBLE_EQ(static_cast<double>(window->setup().timeAxis().to), 120.0);
  // The lower end "-5" has no unit of its own and takes nA from the upper end "5 nA", which makes
  // -5e-9 A.
  EXPECT_NEAR(static_cast<double>(window->setup().currentAxis().from), -5e-9, 1e-18);
  // 250 mV is 0.25 V; the tolerance allows for rounding in the stored number.
  EXPECT_NEAR(static_cast<double>(window->setup().potential().toLongDouble()), 0.25, 1e-9);
  EXPECT_EQ(field(control::kPotentialField), "250 mV");
  EXPECT_EQ(field(control::kStateField), "");
  EXPECT_EQ(title(), "Tarnivex - [curve.els]");
  EXPECT_FALSE(window->measurement().untitled());
  EXPECT_FALSE(window->measurement().dataModified());
  // Six points make five lines, which also shows that Open redraws the curve without a further
  // command.
  EXPECT_EQ(curveSegments(screen(), window->plotView().curvePen()), saved.size() - 1);  // the curve
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(FileCommandsTest, RejectedDataFileLeavesAnEmptyUntitledMeasurement) {
  editSettings([&](Settings& s) { s.potentialText.assign("100 mV"); });
  testing::writeBytes(folder.file("setup.$el"),
                      encodeSetup(setupFromSettings(window->setup().settings())));
  // Three bytes cannot hold a data stream; the set-up file above is a complete file of the wrong
  // kind.
  testing::writeBytes(folder.file("short.els"), {50, 0, 2});
  for (const char* name : {"setup.$el", "short.els"}) {
    SCOPED_TRACE(name);
    measure(4);
    platform.messageBoxes.clear();
    // The fresh points are unsaved, so Open asks about them first. No discards them and lets Open
    // go on.
    platform.messageAnswers.push_back(Answer::No);
    choose(name, 1);  // the data filter, whatever the name
    command(command::kOpen);
    ASSERT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(platform.messageBoxes[0].text, kSaveQuestion);
    // The second message names the full path, so the user can tell which file was refused.
    EXPECT_NE(platform.messageBoxes[1].text.find(folder.file(name)), std::string::npos)
        << platform.messageBoxes[1].text;
    // Open empties the measurement before it reads, so the old points do not come back when the
    // file is refused.
    EXPECT_TRUE(window->measurement().points().empty());
    EXPECT_TRUE(window->measurement().untitled());
    EXPECT_FALSE(window->measurement().dataModified());
    EXPECT_EQ(title(), "Tarnivex");
    EXPECT_EQ(field(control::kStateField), "");
  }
}

TEST_F(FileCommandsTest, OpenWithTheSetUpFilterReadsTheSetUpOnly) {
  // A changed copy; the window's own settings stay as they are until the file is opened.
  Settings other = window->setup().settings();
  other.potentialText.assign("-0.3 V");
  other.timeAxis = {Text21("10"), Text21("50 s")};
  other.description[4].assign("comment");
  testing::writeBytes(folder.file("exp.$el"), encodeSetup(setupFromSettings(other)));

  measure(3);
  // Marked as saved, so that Open goes to its dialog without the save question.
  window->measurement().setDataModified(false);
  choose("exp.$el", 2);
  command(command::kOpen);
  EXPECT_EQ(window->fileDialogs().openFilterIndex(), 2u);
  // Both sides are reduced to a set-up record, so settings that a set-up file does not hold cannot
  // spoil the comparison.
  EXPECT_EQ(setupFromSettings(window->setup().settings()), setupFromSettings(other));
  EXPECT_NEAR(static_cast<double>(window->setup().potential().toLongDouble()), -0.3, 1e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(window->setup().timeAxis().from), 10.0);
  EXPECT_EQ(field(control::kPotentialField), "-0.3 V");
  EXPECT_TRUE(window->measurement().points().empty());
  // A set-up is not the measurement's file: it gives no name and no title, so a later Save cannot
  // write data over it.
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_FALSE(window->measurement().dataModified());
  EXPECT_EQ(title(), "Tarnivex");

  // The next Open starts with the set-up filter; a short one changes nothing.
  testing::writeBytes(folder.file("bad.$el"), {1, 2, 3});
  // The first file left "10" as the start of the time axis. The reset to "0" is the one difference
  // expected, and all other settings must survive the refused file.
  Settings before = window->setup().settings();
  before.timeAxis.from.assign("0");  // Open resets the measurement first
  choose("bad.$el");
  command(command::kOpen);
  EXPECT_EQ(platform.fileDialogs.back().request.filterIndex, 2);
  EXPECT_EQ(window->setup().settings(), before);
  // The only message of the whole test, so neither Open asked about unsaved data.
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_NE(platform.messageBoxes[0].text.find("bad.$el"), std::string::npos);
}

// What a user sees of an opened file, and where the next dialog starts.
struct OpenOutcome {
  std::vector<std::string> messages;
  std::string title;
  std::vector<MeasuredPoint> points;
  Settings settings;
  std::uint32_t openFilterIndex = 0;
  bool untitled = false;
  std::string currentDirectory;
  // The defaulted comparison covers all members, so a field added here is checked without further
  // code.
  friend bool operator==(const OpenOutcome&, const OpenOutcome&) = default;
};

TEST_F(FileCommandsTest, AFileNamedAtStartOpensAsOpenWithItsKindsFilter) {
  // A data file, a set-up in capitals, a file too short and a missing one,
  // in a folder that is not the start-up folder.
  std::filesystem::create_directory(folder.file("data"));
  measure(5);
  choose("data/run.els");
  command(command::kSaveAs);
  Settings other = window->setup().settings();
  other.potentialText.assign("-0.3 V");
  // The capitals in the ending show that the kind of file is recognised whatever the case.
  testing::writeBytes(folder.file("data/exp.$EL"), encodeSetup(setupFromSettings(other)));
  testing::writeBytes(folder.file("data/short.els"), {50, 0, 2});
  const Settings start = window->setup().settings();

  // Brings measurement, settings, remembered filters and current directory back to one starting
  // state, so that both ways of opening can be compared. The messages are cleared last, which
  // leaves just those of the call under test.
  const auto outcome = [&](auto open) {
    command(command::kNew);
    window->setup().replaceSettings(start);
    window->fileDialogs().reset();
    platform.systemServices.current = folder.path();
    platform.messageBoxes.clear();
    open();
    return OpenOutcome{messageTexts(),
                       title(),
                       window->measurement().points(),
                       window->setup().settings(),
                       window->fileDialogs().openFilterIndex(),
                       window->measurement().untitled(),
                       platform.systemServices.current};
  };
  // The index is what a user would pick in the dialog; openNamedFile gets the name alone and has
  // to find the same filter from its ending.
  const struct {
    const char* name;
    int filterIndex;
    bool refused;
  } cases[] = {{"data/run.els", 1, false},
               {"data/exp.$EL", 2, false},
               {"data/short.els", 1, true},
               {"data/gone.els", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenOutcome byDialog = outcome([&] {
      choose(c.name, c.filterIndex);
      command(command::kOpen);
    });
    const OpenOutcome named = outcome([&] { openNamedFile(*window, folder.file(c.name)); });
    // Compares all that is recorded in one step, also for the refused files, where the error
    // messages must agree word for word.
    EXPECT_EQ(named, byDialog);
    EXPECT_EQ(named.messages.size(), c.refused ? 1u : 0u);
    EXPECT_EQ(named.currentDirectory, folder.file("data"));
    EXPECT_EQ(named.settings.fileDirectory.view(), folder.file("data"));
  }
  // Equal outcomes could also be equally wrong, so the results of one data file and one set-up are
  // checked by value.
  const OpenOutcome data = outcome([&] { openNamedFile(*window, folder.file("data/run.els")); });
  EXPECT_EQ(data.title, "Tarnivex - [run.els]");
  EXPECT_EQ(data.points.size(), 5u);
  const OpenOutcome setup = outcome([&] { openNamedFile(*window, folder.file("data/exp.$EL")); });
  EXPECT_EQ(setup.settings.potentialText.view(), "-0.3 V");
  EXPECT_EQ(setup.openFilterIndex, 2u);
}

// The save question and the reset come before the file dialog, so leaving the dialog does not
// bring the points or the old axis start back.
TEST_F(FileCommandsTest, CancelledOpenStillEmptiesTheMeasurement) {
  measure(4);
  editSettings([&](Settings& s) { s.timeAxis.from.assign("30"); });
  // The answer to the save question; without it the test would not be sure to reach the dialog.
  platform.messageAnswers.push_back(Answer::No);
  cancelDialog();
  command(command::kOpen);
  EXPECT_TRUE(window->measurement().points().empty());
  EXPECT_EQ(window->setup().settings().timeAxis.from.view(), "0");
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_FALSE(window->measurement().dataModified());
}

TEST_F(FileCommandsTest, NewAsksOnlyForUnsavedData) {
  // Cancel keeps everything.
  measure(4);
  platform.messageAnswers.push_back(Answer::Cancel);
  command(command::kNew);
  EXPECT_EQ(window->measurement().points().size(), 4u);
  EXPECT_TRUE(window->measurement().dataModified());

  // No discards.
  platform.messageAnswers.push_back(Answer::No);
  command(command::kNew);
  EXPECT_TRUE(window->measurement().points().empty());
  // The list is not cleared in this test: one question for Cancel and one for No.
  EXPECT_EQ(platform.messageBoxes.size(), 2u);

  // Saved data: no question.
  measure(2);
  editSettings([&](Settings& s) { s.timeAxis.from.assign("40"); });
  window->measurement().setDataModified(false);
  // Title and count are set by hand to have something that New must clear.
  screen().setTitle("Tarnivex - [x.els]");
  screen().setControlText(control::kCountField, "2");
  command(command::kNew);
  // Still two, so New did not ask about saved data.
  EXPECT_EQ(platform.messageBoxes.size(), 2u);
  EXPECT_TRUE(window->measurement().points().empty());
  EXPECT_EQ(window->setup().settings().timeAxis.from.view(), "0");
  // The number behind the text has to follow the reset too, or the plot would go on using 40.
  EXPECT_DOUBLE_EQ(static_cast<double>(window->setup().timeAxis().from), 0.0);
  EXPECT_EQ(title(), "Tarnivex");
  EXPECT_EQ(field(control::kCountField), "");
  EXPECT_TRUE(window->measurement().untitled());
}

TEST_F(FileCommandsTest, YesToTheSaveQuestionSavesThroughSave) {
  // Untitled: Yes opens Save as; the measurement is gone only once saved.
  measure(3);
  platform.messageAnswers.push_back(Answer::Yes);
  cancelDialog();
  command(command::kNew);
  // Cancelling the dialog cancels New as well; going on would lose the points the user asked to
  // save.
  EXPECT_EQ(window->measurement().points().size(), 3u);
  EXPECT_TRUE(window->measurement().dataModified());

  platform.messageAnswers.push_back(Answer::Yes);
  choose("kept.els");
  command(command::kNew);
  // 763 + 42 = 805 bytes: the three points were written before New emptied the measurement.
  EXPECT_EQ(bytesOf("kept.els").size(), 763u + 14u * 3u);
  EXPECT_TRUE(window->measurement().points().empty());

  // Titled: Yes writes the measurement's file without a dialog, also when
  // the window is closed.
  measure(5);
  choose("closing.els");
  command(command::kSaveAs);
  keepFirstPoints(4);
  window->measurement().setDataModified(true);
  platform.messageAnswers.push_back(Answer::Yes);
  // Taken just before closing, because the earlier saves have already added dialogs to the list.
  const std::size_t dialogsBefore = platform.fileDialogs.size();
  // True means that the window agreed to close, which it may do once the data are saved.
  EXPECT_TRUE(screen().userClose());
  EXPECT_EQ(platform.fileDialogs.size(), dialogsBefore);
  // Four points, not the five of the first save, so the file was written again on closing.
  EXPECT_EQ(bytesOf("closing.els").size(), 763u + 14u * 4u);
}

TEST_F(FileCommandsTest, ARunningMeasurementIsSavedAsItStandsAndStoppedByOpen) {
  command(command::kRun);
  ASSERT_EQ(window->acquisition().state(), RunState::Measuring);
  for (int t = 1000; t <= 3000; t += 1000) {
    // The clock has to move before the timer fires, since the run takes its times from it.
    devices.timers.clock = t;
    ASSERT_TRUE(screen().tick(MeasurementWindow::kRunTimerId));
  }
  const std::size_t recorded = window->measurement().points().size();
  // The exact number depends on the sampling, so the test asks for a few points and works with the
  // count it finds.
  ASSERT_GE(recorded, 2u);

  // Save during the run writes the points so far; the run and its state
  // text go on.
  choose("live.els");
  command(command::kSave);
  // The size follows from the count taken before the save, so a point lost or added during the
  // save would show.
  EXPECT_EQ(bytesOf("live.els").size(), 763u + 14u * recorded);
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
  EXPECT_EQ(field(control::kStateField), "Measuring");

  // Open ends the run before anything else: the cell is given back.
  cancelDialog();
  command(command::kOpen);
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
  // A timer left running would go on ticking for a measurement that has been emptied.
  EXPECT_EQ(screen().timers().count(MeasurementWindow::kRunTimerId), 0u);
  EXPECT_EQ(devices.kivo.owner, "");
  EXPECT_TRUE(window->measurement().points().empty());
}

// A file is opened and saved by the bytes of its name, UTF-8 or not; the
// title shows the name decoded as UTF-8, a stray byte as U+FFFD.
TEST_F(FileCommandsTest, AFileIsOpenedAndSavedByItsBytesAndTitledAsUtf8) {
  // C3 BC is valid UTF-8 and stays as it is. E4 followed by FF is not, so each of the two bytes
  // becomes its own U+FFFD, EF BF BD.
  const struct {
    std::string name;
    std::string title;
  } cases[] = {
      {"M\xC3\xBCller Zelle.els", "Tarnivex - [M\xC3\xBCller Zelle.els]"},
      {"Messung_\xE4\xFF.els", "Tarnivex - [Messung_\xEF\xBF\xBD\xEF\xBF\xBD.els]"},
  };
  measure(4);
  choose("run.els");
  command(command::kSaveAs);
  const std::vector<std::uint8_t> saved = testing::readBytes(folder.file("run.els"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    testing::writeBytes(folder.file(c.name), saved);
    command(command::kNew);
    platform.messageBoxes.clear();
    openNamedFile(*window, folder.file(c.name));
    EXPECT_TRUE(platform.messageBoxes.empty()) << messageTexts().front();
    EXPECT_EQ(window->measurement().points().size(), 4u);
    EXPECT_EQ(title(), c.title);
    // F3 writes the file that was opened, no other.
    std::filesystem::remove(folder.file(c.name));
    window->measurement().setDataModified(true);
    command(command::kSave);
    // readBytes gives an empty vector for a file that is not there, so a save under the decoded
    // name would fail here.
    EXPECT_EQ(testing::readBytes(folder.file(c.name)), saved);
  }
}

}  // namespace
}  // namespace tarnivex
