// The pages of the program's own help file, TARNIVEX.HLP.
#include <array>

#include "resources/help_documents.h"

namespace tarnivex {

namespace {

constexpr std::string_view kIndex = R"html(<html><body>
<h1>Tarnivex help</h1>
<p>Tarnivex controls a potentiostat: it holds the working electrode of a two-,
three- or four-electrode cell at a set potential, samples the cell current at a
fixed period, and plots current against run time while the measurement goes on.</p>
<h2>Contents</h2>
<ul>
<li><a href="setup.html">Setting up a measurement</a></li>
<li><a href="run.html">Running a measurement</a></li>
<li><a href="pause.html">Pause and stop</a></li>
<li><a href="files.html">Files: measurements, set-ups, text tables, settings</a></li>
<li><a href="axes.html">Axes, colours and reading off points</a></li>
<li><a href="calibration.html">Calibration and module checks</a></li>
<li><a href="keys.html">Keys</a></li>
</ul>
<h2>The main window</h2>
<p>The buttons at the top left are <b>R</b> (Run), <b>P</b> (Pause), <b>S</b> (Stop),
<b>M</b> (Measurement parameters) and <b>D</b> (Description). Beside them the status
line shows, from left to right: the state of the program (Measuring, Pause, or a file
activity), the set potential, the run time of the latest point, the latest current and
the number of points.</p>
<p>Below them is the plot: current (vertical) against run time (horizontal). The frame
carries the four axis limits exactly as you typed them, and a horizontal line marks
zero current when zero lies inside the current range.</p>
</body></html>)html";

constexpr std::string_view kSetup = R"html(<html><body>
<h1>Setting up a measurement</h1>
<p>Everything a measurement needs is set from the <b>Range</b> and <b>Options</b>
menus, or at once in the measurement parameters overview (button <b>M</b> or key M).</p>
<h2>Potential</h2>
<p><b>Range, Potential</b> (key V, or a double click on the potential field of the
status line) sets the potential of the working electrode. Type a number with one of
the units V, mV, uV or kV, for example <i>100 mV</i>, <i>0.1 V</i> or
<i>-250 mV</i>. A number without a unit is refused. The new potential reaches the
cell at the next tick of a running measurement, otherwise at the next Run or Pause.</p>
<h2>Damping</h2>
<p><b>Range, Damping</b> sets how long each sample is averaged, as a whole percentage
from 0 to 100 of the period. Each sample reads the current signal for
damping &times; period &times; 4 milliseconds, at most 2 seconds. With 0 each sample
takes readings for about one millisecond.</p>
<h2>Measurement period</h2>
<p><b>Range, Measurement period</b> sets the time between two points, from 0.05 to
100 seconds. A changed period takes effect at the next Run or when a paused
measurement is resumed.</p>
<h2>Electrodes and options</h2>
<p>The <b>Options</b> menu chooses the arrangement of the cell: 2, 3 or 4 electrodes.
Only the arrangements your potentiostat supports are offered; the check mark shows the
one in use. During a measurement a change takes effect at the next sample.</p>
<ul>
<li><b>Electr off if pause</b>: Pause disconnects the cell instead of holding it at
the potential.</li>
<li><b>Stop if max time</b>: the measurement stops by itself at the first point whose
run time reaches the upper limit of the time axis.</li>
</ul>
<p>The analog input that carries the current signal is chosen under
<b>Setup, ADC module</b>.</p>
<h2>Keeping the settings</h2>
<p>All these values live in memory. <b>File, Config write</b> stores them, with the
axes, colours, description and page layout, in the file tarnivex.ini in the directory
the program was started from; the next start in that directory reads them again.
Started from the desktop menu, the program starts in its data folder ~/Tarnivex,
made on first use; <i>tarnivex --directory FOLDER</i> starts it in another folder,
and <i>tarnivex --help</i> lists the other choices.</p>
<p>See also: <a href="run.html">Running a measurement</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kRun = R"html(<html><body>
<h1>Running a measurement</h1>
<p>Press <b>R</b> (button, key or <b>Work, Run</b>) to start. When the points in
memory have not been saved, the program first asks
<i>Data not saved. Save the file?</i>: Yes saves them, No drops them, Cancel keeps
them and starts nothing.</p>
<p>The program then checks that the four instrument modules are present and free. If
one is missing it says <i>System not ready</i>; if another program holds them it says
<i>Modules are used by other program</i>. In both cases nothing is started.</p>
<p>A new measurement stamps the date and time into the description, empties the
plot, starts the time axis at 0, applies the potential, the current range and the
electrode arrangement, and connects the cell. At every period one point is recorded:
the state field shows <i>Measuring</i>, and the time, current and number of points
appear in the status line while the curve grows in the plot.</p>
<p>A measurement ends when you stop it, after 16000 points, or, with
<b>Stop if max time</b> on, when the run time reaches the upper limit of the time
axis. The points stay in memory and on the screen until you start a new measurement,
choose New or open a file.</p>
<p>Pressing R while a measurement runs changes nothing.</p>
<p>See also: <a href="pause.html">Pause and stop</a>,
<a href="files.html">Files</a>, <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kPause = R"html(<html><body>
<h1>Pause and stop</h1>
<h2>Pause</h2>
<p><b>P</b> pauses a running measurement: no points are recorded and the run time
stands still. The state field shows <i>Pause</i>. The cell is held at the potential
and the current is still measured and shown every 300 ms, unless
<b>Options, Electr off if pause</b> is on: then the cell is disconnected.</p>
<p><b>R</b> resumes the paused measurement. The run time goes on where it stopped;
the length of the pause does not count.</p>
<p>P while nothing runs claims the instrument, applies the settings and holds the cell
at the potential without recording, so you can watch the current before you start.
R then starts a new measurement.</p>
<h2>Stop</h2>
<p><b>S</b> or <b>Esc</b> stops a measurement, a pause or a hold: the output goes to
0 V, the instrument is given back and the status fields are emptied. The measured
points stay; they are not yet saved.</p>
<p>See also: <a href="run.html">Running a measurement</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kFiles = R"html(<html><body>
<h1>Files</h1>
<table border="1" cellpadding="3">
<tr><th>Extension</th><th>Contents</th></tr>
<tr><td>.els</td><td>a measurement: its points with the parameters, axes and
description it was taken with</td></tr>
<tr><td>.$el</td><td>an experiment set-up: parameters, axes and description, no
points</td></tr>
<tr><td>.txt</td><td>a measurement as a text table with tab-separated columns</td></tr>
</table>
<h2>File menu</h2>
<ul>
<li><b>New</b> empties the measurement (after the save question when the points are
unsaved).</li>
<li><b>Open</b> (F2) reads a measurement (.els) or a set-up (.$el), as chosen by the
file type in the dialog. The measurement in memory is emptied first.</li>
<li><b>Save</b> (F3) writes the measurement to its file; a measurement without a
file name asks for one, as Save as does.</li>
<li><b>Save as</b> writes the measurement under a new name (.els), exports it as a
text table (.txt) or writes the set-up (.$el). The file type chosen in the dialog
decides what is written.</li>
<li><b>Page setup</b> and <b>Print</b> (F5) print the graph with its description on
one page.</li>
<li><b>Config write</b> stores the settings in tarnivex.ini
(see <a href="setup.html">Setting up</a>).</li>
<li><b>Exit</b> ends the program, after the save question when the points are
unsaved.</li>
</ul>
<p>When the disk is too full for a file, the program says
<i>Cannot write. Full disk.</i> and writes nothing.</p>
<p><b>Work, Description</b> (button <b>D</b>) holds the date, time, name, operator
and six comment lines of the measurement; they are saved with it and printed.</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kAxes = R"html(<html><body>
<h1>Axes, colours and reading off points</h1>
<h2>Axis limits</h2>
<p><b>Range, X axis</b> (key X, or a double click below the plot) sets the two limits
of the time axis, with the units ms, s, min or h, for example <i>0</i> and
<i>100 s</i>. <b>Range, Y axis</b> (key Y, or a double click left of the plot) sets
the current axis, with the units pA, nA, uA, mA or A, for example <i>-1</i> and
<i>1 uA</i>. The upper limit needs a unit; a lower limit without one takes the unit
of the upper limit. The two limits must differ. The current axis also chooses the
measuring range of the potentiostat.</p>
<p>Every new measurement starts the time axis at 0 again.</p>
<h2>Colours</h2>
<p><b>Setup, Line color</b> and <b>Setup, Background color</b> choose the colour of
the curve and of the plot background.</p>
<h2>Reading off a point</h2>
<p>While no measurement runs, click into the plot: the point nearest after the clicked
time is marked with a vertical line, and its time, current and number (counted from 0)
appear in the status line. A double click elsewhere in the window redraws the plot.</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kCalibration = R"html(<html><body>
<h1>Calibration and module checks</h1>
<p>The potentiostat corrects every potential output range and every current range
with a zero and a gain. They are kept in the file kivo.cal in the directory the
program was started from; without that file every zero is 0 and every gain 1.</p>
<ul>
<li><b>Setup, Potential calibration</b> corrects the potential output with an
external voltmeter.</li>
<li><b>Setup, Current calibration</b> corrects the current ranges with a reference
resistor in place of the cell.</li>
</ul>
<p>Both are available only while no measurement runs. Their own help button opens the
calibration help, which explains each step.</p>
<p><b>Help, Module info</b> shows whether the four instrument modules are present and
what they report; <b>Setup, ADC module</b> chooses the analog input that carries the
current signal.</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kKeys = R"html(<html><body>
<h1>Keys</h1>
<p>The keys work without Shift, Ctrl or Alt, and not while a dialog is open.</p>
<table border="1" cellpadding="3">
<tr><th>Key</th><th>Command</th></tr>
<tr><td>R</td><td>Run, or resume a paused measurement</td></tr>
<tr><td>P</td><td>Pause</td></tr>
<tr><td>S, Esc</td><td>Stop</td></tr>
<tr><td>M</td><td>Measurement parameters</td></tr>
<tr><td>D</td><td>Description</td></tr>
<tr><td>X</td><td>Time axis</td></tr>
<tr><td>Y</td><td>Current axis</td></tr>
<tr><td>V</td><td>Potential</td></tr>
<tr><td>F1</td><td>This help</td></tr>
<tr><td>F2</td><td>Open</td></tr>
<tr><td>F3</td><td>Save</td></tr>
<tr><td>F5</td><td>Print</td></tr>
</table>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::array<HelpDocumentPage, 8> kPages = {{
    {"index.html", "Tarnivex help", kIndex},
    {"setup.html", "Setting up a measurement", kSetup},
    {"run.html", "Running a measurement", kRun},
    {"pause.html", "Pause and stop", kPause},
    {"files.html", "Files", kFiles},
    {"axes.html", "Axes, colours and reading off points", kAxes},
    {"calibration.html", "Calibration and module checks", kCalibration},
    {"keys.html", "Keys", kKeys},
}};

}  // namespace

const HelpDocument& programHelp() {
  static const HelpDocument document{kProgramHelpFile, "Tarnivex help", "index.html", kPages};
  return document;
}

}  // namespace tarnivex
