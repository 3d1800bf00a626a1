// The pages of the program's own help file, TARNIVEX.HLP.
#include <array>

#include "resources/help_documents.h"

namespace tarnivex {

namespace {

// The raw string ends at the closing parenthesis followed by html and a quote, so quotes and
// parentheses inside the page need no escapes, but that exact sequence must not occur in the text.
// Line breaks belong to the string, and HTML shows them as blanks. The contents list links to
// twelve pages by bare name; each name must equal an entry of kPages, letter for letter, because
// findHelpPage compares exactly. A page added to kPages does not appear in this list by itself and
// needs its own line here.
constexpr std::string_view kIndex = R"html(<html><body>
<h1>Tarnivex help</h1>
<p>Tarnivex controls a potentiostat: it holds the working electrode of a two-,
three- or four-electrode cell at a set potential, samples the cell current at a
fixed period, and plots current against run time while the measurement goes on.</p>
<h2>Contents</h2>
<ul>
<li><a href="setup.html">Setting up a measurement</a></li>
<li><a href="parameters.html">All measurement parameters at once</a></li>
<li><a href="run.html">Running a measurement</a></li>
<li><a href="pause.html">Pause and stop</a></li>
<li><a href="files.html">Files: measurements, set-ups, text tables, settings</a></li>
<li><a href="axes.html">Axes, colours and reading off points</a></li>
<li><a href="printing.html">Page set-up and printing, also to PDF</a></li>
<li><a href="calibration.html">Calibration and module checks</a></li>
<li><a href="adcinput.html">Choosing the ADC input</a></li>
<li><a href="moduletest.html">Testing the modules</a></li>
<li><a href="analysis.html">Analysing a chronoamperogram</a></li>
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
menus, or at once in the <a href="parameters.html">measurement parameters overview</a>
(button <b>M</b> or key M).</p>
<h2>Potential</h2>
<p><b>Range, Potential</b> (key V, or a double click on the potential field of the
status line) sets the potential of the working electrode. Type a number with one of
the units V, mV, uV or kV, for example <i>100 mV</i>, <i>0.1 V</i> or
<i>-250 mV</i>. A number without a unit is refused. The new potential reaches the
cell at the next tick of a running measurement, otherwise at the next Run or Pause.</p>
<p>The potential goes out in the smallest output range of the DAC that holds 1.1 times
it; on the simulated instrument +/-1 V for potentials up to 0.909 V (either sign),
+/-2.5 V up to 2.27 V, +/-5 V up to 4.55 V and +/-10 V above. Each range has its own
<a href="calibration.html">potential calibration</a>: calibrate the ranges your
measurements use.</p>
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
<b>Setup, ADC module</b> (see <a href="adcinput.html">Choosing the ADC input</a>).</p>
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

// The order told here is the one a user meets: first the save question, then the module check, and
// only then is the old plot emptied. The limit of 16000 points means about 16000 s, or 4 h 27 min,
// at a period of 1 s, but only about 880 s at 0.055 s. A journal forced to disk each second can
// miss about 18 points at that shorter period. The messages in italics are quoted from the
// program, so a changed wording there has to be copied here.
constexpr std::string_view kRun = R"html(<html><body>
<h1>Running a measurement</h1>
<p>Press <b>R</b> (button, key or <b>Work, Run</b>) to start. When the points in
memory have not been saved, the program first asks
<i>Data not saved. Save the file?</i>: Yes saves them, No drops them, Cancel keeps
them and starts nothing.</p>
<p>The program then checks that the four instrument modules are present and free. If
one is missing or its instrument does not answer it says <i>System not ready</i>; so it
does for a real instrument whose serial port another program holds. If another program
holds the modules it says <i>Modules are used by other program</i>. In every case
nothing is started, and the program writes which module refused and why to the terminal
it was started from (standard error), for example
<i>ADC module not ready: port held by minicom (pid 4711)</i>.</p>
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
<h2>The run journal</h2>
<p>While a measurement records, every point also goes to a run journal in the folder
the program started in, a file named after the start of the run, for example
<i>tarnivex-20261222-101507.journal</i>. It is written and forced to the disk at
least every second, so a crash or a power cut loses at most the points of the last
second. It lives as long as the points are at risk: through pauses and through a save
during the run, until the measurement is saved after the run or you give it up (New,
Open, a new Run, or Exit answered with No).</p>
<p>When the journal cannot be written, for example because the disk is full, a message
says so once, and the measurement goes on while it is open. The journal keeps every
point it could not write and tries again with the next ones, so once there is room
again it catches up with the run. Until then a crash would lose the points it lacks:
save the measurement when the run ends.</p>
<p>When the program starts and finds the journal of a program that ended before its
measurement was saved, it asks whether to recover it. Yes makes it the measurement in
memory, with its description and set-up, untitled and not saved yet: save it with F3.
No renames the journal to end in <i>.kept</i>; it is not offered again, and you can
give it back its name to be asked once more. A journal that cannot be read is reported
and kept aside the same way. A journal that another running program is writing is
left alone.</p>
<p>See also: <a href="pause.html">Pause and stop</a>,
<a href="files.html">Files</a>, <a href="index.html">Contents</a>.</p>
</body></html>)html";

// What R does depends on how P was used: after a running measurement was paused it resumes, after
// a hold from idle it starts a new run. The pause is left out of the run time: a run paused at 40
// s for 30 s goes on from 40 s, not from 70 s. The 300 ms refresh is separate from the measurement
// period and records nothing. Because stopped points are not yet saved, the next Run leads to the
// save question described on the run page.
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

// Two kinds of stored settings must not be mixed up here. A set-up file holds parameters, axes and
// description, and is opened and saved by the user like a measurement; tarnivex.ini also holds
// colours and page layout, is written by Config write and is read at the next start. Save as
// covers three formats, and it is the file type picked in the dialog that selects among them. The
// six comment lines are also counted on the printing page, so a change in their number touches
// both.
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
one page, on a printer or into a PDF file (see
<a href="printing.html">Page set-up and printing</a>).</li>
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

// A min limit without a unit borrows that of the max limit: -1 and 1 uA give -1 uA to 1 uA. Limits
// of 2 and 10 uA ask for a range that suits half of 10, so 5 uA. Reading off takes the first point
// after the click: with points at 1, 2 and 3 s, a click at 1.4 s marks the one at 2 s, which is
// number 1 as counting starts at 0. Some quoted messages are wrapped across source lines, so a
// search for the whole sentence can miss them.
constexpr std::string_view kAxes = R"html(<html><body>
<h1>Axes, colours and reading off points</h1>
<h2>Axis limits</h2>
<p><b>Range, X axis</b> (key X, or a double click below the plot) opens the
<i>Time axis</i> dialog; <b>Range, Y axis</b> (key Y, or a double click left of the
plot) opens the <i>Current axis</i> dialog. Each has two fields: <b>min</b>, the limit
at the left or bottom edge, and <b>max</b>, the limit at the right or top edge.</p>
<ul>
<li>Time: the units ms, s, min or h, for example <i>0</i> and <i>100 s</i>.</li>
<li>Current: the units pA, nA, uA, mA or A, for example <i>-1</i> and <i>1 uA</i>.</li>
</ul>
<p>The max limit needs a unit; a min limit without one takes the unit of the max
limit. Spaces are ignored, and each field takes at most 20 characters. The two limits
must differ; a min limit above the max limit turns the axis round. Values in the status
line and in exported tables are shown in the unit of the max limit.</p>
<p>OK with limits that cannot be read shows <i>Invalid value of time</i> or <i>Invalid
value of current</i> and keeps the dialog open with what you typed, so you can correct
it. Cancel (or Esc) keeps the old limits. Either way the plot is drawn again.</p>
<p>The current axis also chooses the measuring range of the potentiostat: the range
it offers for half the larger of the two limits. A running measurement uses it from its
next point. The axes can be changed while a measurement runs; the max time limit
then also decides when <b>Stop if max time</b> ends the run.</p>
<p>Every new measurement starts the time axis at 0 again.</p>
<h2>Colours</h2>
<p><b>Setup, Line color</b> and <b>Setup, Background color</b> open the colour dialog
for the colour of the curve and of the inside of the plot frame. The whole window is
drawn again in the new colours; during a measurement the curve goes on in the new line
colour at once. Cancel keeps the colour. The custom colours you define in the dialog
are kept, also when you cancel. <b>File, Config write</b> stores the colours and the
custom colours with the other settings.</p>
<h2>Reading off a point</h2>
<p>While no measurement runs, click into the plot (inside the frame, not on its line):
the first measured point after the clicked time is marked with a vertical line across
the plot, drawn by inverting the colours, and its time, current and number (counted
from 0) appear in the status line. A click before the first point shows the first
point; a click after the last one, or where the time axis lies below zero, shows
nothing. The next click moves the line; any redrawing of the plot removes it and
empties the fields.</p>
<h2>Double clicks</h2>
<table border="1" cellpadding="3">
<tr><th>Where</th><th>What it does</th></tr>
<tr><td>left of the plot, at the height of the frame</td><td>Y axis</td></tr>
<tr><td>below the plot</td><td>X axis</td></tr>
<tr><td>on the potential field of the status line</td><td>Potential</td></tr>
<tr><td>anywhere else on the plot</td><td>draws the plot again</td></tr>
</table>
<p>Double clicks also work while a measurement runs. A double click into the stopped
plot first reads off a point, as its first click does, and then draws the plot again,
which removes the mark.</p>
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
what they report (see <a href="moduletest.html">Testing the modules</a>);
<b>Setup, ADC module</b> chooses the analog input that carries the current signal (see
<a href="adcinput.html">Choosing the ADC input</a>).</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

// The thirteen rows cover the fourteen keys of mainAccelerators(), since S and Esc share a row and
// a command. The table is written by hand and has to follow that function when a key is added or
// moved. M and D deserve care: the menu shows no key beside Measurement and Description, so the
// list of keys is a main place to learn them. The rule about open dialogs matters because the keys
// are plain letters: typing 100 mV into a field must not call up the parameters or the potential.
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
<tr><td>A</td><td>Analysis window</td></tr>
<tr><td>F1</td><td>This help</td></tr>
<tr><td>F2</td><td>Open</td></tr>
<tr><td>F3</td><td>Save</td></tr>
<tr><td>F5</td><td>Print</td></tr>
</table>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

// The sixteen text lines add up as the file name, four lines for date, time, name and operator,
// six comments, three for potential, damping and period, and two for the axes: 1 + 4 + 6 + 3 + 2 =
// 16. A line added to the printout changes this count. Bad entries are treated differently by
// group: a width of 0.5 or a word keeps the old size, while a word as a margin gives 0. The labels
// quoted under Page set-up are those of pageSetupDialogTemplate() and have to change with it.
constexpr std::string_view kPrinting = R"html(<html><body>
<h1>Page set-up and printing</h1>
<p><b>File, Print</b> (F5) prints the measurement on one page: a frame with the title
<i>Tarnivex</i> at the top, below it sixteen lines describing the measurement, and in
the lower half the graph with the curve.</p>
<h2>What the page shows</h2>
<ul>
<li>The text block: the file name of the measurement (<i>File:</i> stays empty while
it has not been saved), the date, time, name and operator lines and the six comment
lines of <b>Work, Description</b>, then the potential, damping and period, and the
limits of both axes exactly as you typed them.</li>
<li>The graph: time across the whole width of the frame, current over the lower half.
Each edge carries ten marks. When zero lies inside an axis, a zero line is drawn and
the marks are shifted so that one of them falls on it. The limits are not printed
beside the marks: they are in the lines <i>X Axis:</i> and <i>Y Axis:</i>.</li>
<li>Every point of the curve is printed. A point outside the axis ranges is not left
out: the curve runs towards it and is cut at the edge of the graph, where its line
crosses the edge.</li>
</ul>
<h2>Printing</h2>
<p>The print dialog chooses the printer and its settings. It offers the choices of the
last print again, until the program ends. Choose <b>Selection</b> to print only the
curve, without the frame and the text, for example on a page printed before.</p>
<p>While the page is being prepared the status line shows <i>Printing</i> and the
wait cursor shows; the page then goes to the printing system. When the printer does
not accept the job or the page cannot be written, a message says so.</p>
<h2>Printing to a PDF file</h2>
<p>On a machine without a printer, or to keep the page as a file, choose the PDF file
printer in the print dialog (<i>Print to File (PDF)</i>), type the name of the file
and press <b>Print</b>. The PDF holds the texts as real text, so they can be searched
and copied. Choose a folder you may write to: a file that cannot be created is
reported and nothing is written.</p>
<h2>Page set-up</h2>
<p><b>File, Page setup</b> sets up the printed page:</p>
<ul>
<li><b>Size of frame [cm]</b>: width and height of the frame. A value below 1 cm, or
an entry that is not a number, keeps the size as it was.</li>
<li><b>Margins [cm]</b>: the distance of the frame from the left and top edges of
the printable area of the paper. An entry that is not a number gives 0.</li>
<li><b>Select font</b>: the font, its size and the colour of the printed texts; the
texts print at about the size chosen.</li>
<li><b>Line color</b>: the colour of the printed curve.</li>
</ul>
<p>Use a plain number with a point for decimals, for example <i>16.5</i>. <b>OK</b>
takes the new page set-up, <b>Cancel</b> keeps the old one. It is kept with the other
settings by <b>File, Config write</b>.</p>
<p>See also: <a href="files.html">Files</a>, <a href="index.html">Contents</a>.</p>
</body></html>)html";

// Rounding sends a half to the even neighbour: 50.5 lies between 50 and 51 and gives 50, while
// 99.5 gives 100, and 51.5 would give 52. The options are typed as text because the dialog has
// edit fields for them, so Yes with a capital switches an option off. OK works value by value: a
// period of 500 is reported and dropped while a valid damping beside it is still applied. The bold
// labels repeat those in parameters_dialog_template.cpp, and the four hardware lines match its
// group of static texts.
constexpr std::string_view kParameters = R"html(<html><body>
<h1>All measurement parameters at once</h1>
<p><b>Work, Measurement</b> (button <b>M</b> or key M) shows every parameter of a
measurement in one dialog, <i>Measurement parameters</i>, and lets you change any of them
together. It can be opened at any time, also while a measurement runs.</p>
<h2>Axes</h2>
<p><b>Time min</b> and <b>Time max</b> are the limits of the time axis (units ms, s, min
or h), for example <i>0</i> and <i>100 s</i>; <b>Current min</b> and <b>Current max</b>
those of the current axis (units pA, nA, uA, mA or A), for example <i>-1</i> and
<i>1 uA</i>. The upper limit needs its unit; a lower limit without one takes the unit of
the upper limit. The two limits must differ. The current range of the potentiostat is
chosen for the current axis. See <a href="axes.html">Axes, colours and reading off
points</a>.</p>
<h2>Measurement</h2>
<ul>
<li><b>Potential</b>: the potential of the working electrode, a number with V, mV, uV or
kV. During a measurement the new potential reaches the cell at the next sample.</li>
<li><b>Damping [%]</b>: from 0 to 100. A number with decimals is rounded to a whole
percentage (a half to the even neighbour: 50.5 gives 50, 99.5 gives 100).</li>
<li><b>Period [s]</b>: from 0.05 to 100 seconds. The program keeps up with periods of
0.055 s and more, so a shorter period is stored as 0.055. During a measurement the new
period takes effect at once; in a pause, when the measurement is resumed.</li>
</ul>
<h2>Options</h2>
<ul>
<li><b>Electrodes</b>: 2, 3 or 4, as far as your potentiostat supports the arrangement.
The check mark in the <b>Options</b> menu moves with it.</li>
<li><b>Off if pause</b> and <b>Stop if max</b>: type exactly <i>yes</i> (in small
letters) to switch the option on; anything else switches it off. They are the options
<b>Electr off if pause</b> and <b>Stop if max time</b> of the <b>Options</b> menu.</li>
</ul>
<h2>Hardware info</h2>
<p>These four lines show what the instrument modules make of the values in force when the
dialog opened: the measuring range and the input of the ADC, the output range of the DAC
for the potential, and the current range of the potentiostat for the current axis. They do
not follow what you type; open the dialog again to see the effect of a change.</p>
<h2>OK and Cancel</h2>
<p><b>OK</b> checks and applies each value on its own. A value that is not valid is
reported (for example <i>Invalid value of period</i>) and stays as it was, while all the
other values are still applied; the plot is drawn again. <b>Cancel</b> changes nothing.</p>
<p>As with the single commands, the values live in memory until <b>File, Config
write</b> stores them.</p>
<p>See also: <a href="setup.html">Setting up a measurement</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// Describes the dialog laid out by adcInputDialogTemplate(), whose caption gives way to the
// module's name. The input in use survives in two cases: Cancel, whatever was picked, and OK with
// nothing selected, which can happen when the stored input does not exist on the present module. A
// new choice does not touch a measurement already running; it waits for the next Run, Pause or
// current calibration. It also lasts only until the program ends unless Config write stores it, a
// rule shared with the other settings.
constexpr std::string_view kAdcInput = R"html(<html><body>
<h1>Choosing the ADC input</h1>
<p><b>Setup, ADC module</b> chooses which input of the analog-to-digital converter carries
the current signal of the potentiostat. The dialog carries the name of the ADC module in
its caption and lists the module's inputs from the lowest number to the highest; the input
in use is selected.</p>
<p>Pick an input and press <b>OK</b> to use it. <b>Cancel</b> keeps the input in use, even
after you picked another one. When the input in use is one the module does not have, no
input is selected, and OK without a choice keeps it.</p>
<p>The new input is used from the next Run, Pause or current calibration on. It is kept
in tarnivex.ini by <b>File, Config write</b>. The
<a href="parameters.html">measurement parameters overview</a> shows the input in use and
its range.</p>
<p>See also: <a href="calibration.html">Calibration and module checks</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// The four lines match the rows of moduleTestDialogTemplate(), and the fields are empty at first
// because the layout gives them no text; they fill with the first reading. A state on the screen
// can be up to about 0.4 seconds old. The name column is narrow, 37 units, so the full name and
// the reason for a refusal are left to the tips. The device path, program name and firmware number
// are examples of the form a tip takes, not fixed values.
constexpr std::string_view kModuleTest = R"html(<html><body>
<h1>Testing the modules</h1>
<p><b>Help, Module info</b> opens <i>Test of modules used</i>: a line for each of the four
modules through which the program reaches the instrument (ADC, DAC, KIVO and timer), with
the name the module reports and its state: <i>OK</i> when it is ready, <i>not ready</i>
when it is missing or does not answer. A missing module reports an empty name. Rest the
pointer on a name to see the module's whole name (for the Rodeostat its variant,
firmware and serial port, for example <i>Rodeostat microAmp, firmware 1.0.3: KIVO module
(potentiostat) on /dev/ttyACM0</i>), and on <i>not ready</i> to see why, for example
<i>no answer on /dev/ttyACM0</i> or <i>port held by minicom (pid 4711)</i>.</p>
<p>The lines are read again every 0.4 seconds while the dialog is open, so you can watch
a module come or go, for example while you switch the instrument on. The fields are empty
for the first moment after the dialog opens.</p>
<p>The test only asks the modules; it does not claim them, so it works also while another
program uses the instrument; a real instrument whose port another program holds shows
<i>not ready</i>, with that program in the tip. A measurement needs all four modules
ready.</p>
<p>See also: <a href="calibration.html">Calibration and module checks</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// The two formulas for D agree: ideal diffusion gives c = 2a, so c / (2 n F A C) equals a / (n F A
// C). Area in cm2 and C in mol/cm3 give D in cm2/s, hence the conversion from mM. As charge counts
// from t1, the line crosses zero there and q0 holds -c times the root of t1: with t1 = 4 s and c =
// 1e-6 that is -2e-6 C. For a window from 0 to 100 s, the steady state uses points from 90 s on.
// Two fitted values leave no spread with two points, hence the minimum of three.
constexpr std::string_view kAnalysis = R"html(<html><body>
<h1>Analysing a chronoamperogram</h1>
<p>When the cell is held at a potential that drives a reaction, the current decays
as the reacting species is used up near the electrode. <b>Work, Analysis</b> (key A)
opens a window beside the main window that says what the decay tells. The main window
goes on meanwhile: a run keeps measuring, and the analysis window follows each new
point within a tenth of a second. Opening a file, recovering a run journal, New and a
new run analyse the new points at once.</p>
<h2>The points analysed</h2>
<p>The analysis takes the points from <b>t1</b> to <b>t2</b> (both included). Type the
times with ms, s, min or h, for example <i>10 s</i>; a number alone is in seconds.
Left empty, t1 means the first point after 0 s and t2 the last point. Press
<b>Apply</b> (or Enter) to use what you typed: an entry that cannot be used is named in
a message with the reason, the cursor goes to it, and nothing changes until every entry
can be used. The parameters are kept in the file <i>tarnivex-workspace.conf</i> of the
folder the program started in and come back at the next start.</p>
<h2>The values</h2>
<ul>
<li><b>Points</b>: how many points lie in the window, and the times of the first and
last of them.</li>
<li><b>Charge Q</b>: the charge passed from the first point of the window to its last,
by the trapezoidal rule, in coulombs. The charge passed before the first sample is not
measured: Q is 0 at the window's first point.</li>
<li><b>Cottrell</b>: the straight line i = a &middot; t<sup>-1/2</sup> + b fitted to
the current by least squares, with the slope a (A s<sup>1/2</sup>), the intercept b
(A), their standard errors after <i>+-</i>, and R2, the coefficient of determination.
The left plot shows the current against t<sup>-1/2</sup>: a diffusion-controlled decay
lies on a straight line through the origin, a steady current (a spherical electrode,
or a background) lifts the intercept.</li>
<li><b>Anson</b>: the line Q = c &middot; t<sup>1/2</sup> + q0 fitted to the charge,
with c (C s<sup>-1/2</sup>), q0 (C), their standard errors and R2. The right plot shows
the charge against t<sup>1/2</sup>. Because the charge starts at 0 at the window's first
point t1, the intercept q0 also holds -c &middot; &radic;t1: it is not the
double-layer charge, nor the charge of adsorbed species. Each charge sums the noise of
all currents before it, so the Anson standard errors understate the spread of c.</li>
<li><b>Steady state</b>: the mean and the standard deviation of the current over the
points in the last tenth of the window's time span.</li>
<li><b>D from Cottrell a</b> and <b>D from Anson c</b>: with the number of electrons
n, the electrode area A (cm2) and the concentration C (mM) given, the diffusion
coefficient in cm2/s: &pi; a<sup>2</sup> / (n F A C)<sup>2</sup> and
&pi; (c / (2 n F A C))<sup>2</sup>, with C in mol/cm3 (1 mM = 1e-6 mol/cm3) and
F = 96485.33212 C/mol. Choose <b>D</b> instead of <b>C</b> to give the diffusion
coefficient: the window then gives the concentration from |a| and from |c|.</li>
</ul>
<p>A value that cannot be computed (fewer than 3 points in the window, or a parameter
not given) reads <i>not available</i>, and the line below the results says why. No
value is ever shown as 0 in its place.</p>
<p>In each plot the green lines mark the window's first and last point, the blue dots
are the points of the window and the red line is the fit. <b>Copy</b> puts the
parameters and every result on the clipboard as text, to paste into a notebook or a
spreadsheet. <b>Close</b> (or Esc) closes the window; the parameters stay.</p>
<p>See also: <a href="run.html">Running a measurement</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// Joins each page's name, title and text; the first field is what links and findHelpPage use, so
// renaming a page means changing each link to it as well. The order differs from the contents list
// on the index page, which is separate text. The count is part of the type, so a fourteenth page
// does not compile until 13 is raised. The outer braces belong to std::array and the inner ones to
// the array it wraps. The text constants must be declared above this table, since their values are
// used here.
constexpr std::array<HelpDocumentPage, 13> kPages = {{
    {"index.html", "Tarnivex help", kIndex},
    {"setup.html", "Setting up a measurement", kSetup},
    {"run.html", "Running a measurement", kRun},
    {"pause.html", "Pause and stop", kPause},
    {"files.html", "Files", kFiles},
    {"axes.html", "Axes, colours and reading off points", kAxes},
    {"printing.html", "Page set-up and printing", kPrinting},
    {"calibration.html", "Calibration and module checks", kCalibration},
    {"keys.html", "Keys", kKeys},
    {"parameters.html", "All measurement parameters at once", kParameters},
    {"adcinput.html", "Choosing the ADC input", kAdcInput},
    {"moduletest.html", "Testing the modules", kModuleTest},
    {"analysis.html", "Analysing a chronoamperogram", kAnalysis},
}};

}  // namespace

// Returns the one document made from the pages above. The calibration help is a second document
// with its own function, and findHelpDocument chooses between the two by the file name given here.
// Callers get a reference to a shared constant object, so a pointer found by findHelpDocument
// stays usable until the program ends.
const HelpDocument& programHelp() {
  // Built on the first call, and by C++ rules just once even if threads call together. The third
  // value names the page to open first and has to be one of the names in kPages, or a lookup of it
  // with findHelpPage would yield nullptr. The pages come from a constexpr table, so they are
  // ready before the first call, whatever the order in which other static objects are set up.
  static const HelpDocument document{kProgramHelpFile, "Tarnivex help", "index.html", kPages};
  return document;
}

}  // namespace tarnivex
