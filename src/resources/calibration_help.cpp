// The pages of the calibration help file, KIVOCAL.HLP.
#include <array>

#include "resources/help_documents.h"

namespace tarnivex {

namespace {

// Holds the calibration help as HTML pages in string constants, gathers them in a table of file
// name, title and text, and returns them as one document that opens at the index. Links between
// pages are plain file names, so each href has to match a name in that table. The pages quote
// captions of the calibration dialogs and describe their behaviour, so a change there needs the
// same change in this text. The html delimiter lets the pages contain quotes and parentheses
// freely, since a literal ends just at its full closing sequence.
constexpr std::string_view kIndex = R"html(<html><body>
<h1>Calibration help</h1>
<p>The potentiostat corrects each potential output range and each current range with
two values: a <b>zero</b>, an offset taken away first, and a <b>gain</b>, a factor
applied after it. Calibrate the potential first: the current calibration puts its
test voltages out through the corrected potential path.</p>
<ul>
<li><a href="potential.html">Potential calibration</a></li>
<li><a href="current.html">Current calibration</a></li>
<li><a href="saving.html">Keeping or dropping the result</a></li>
<li><a href="simulated.html">Calibrating the simulated instrument</a></li>
</ul>
<p>Calibrate every potential range you measure in, and, before the current
calibration, the range that puts out its 1 V (the range the DAC module chooses for
1.1 V: +/-2.5 V on the simulated instrument).</p>
</body></html>)html";

// The limits in the list are full scale divided by 1.1: 1 / 1.1 = 0.909 V and 2.5 / 1.1 = 2.27 V.
// A potential of 1 V needs 1.1 V of room and therefore falls in the 2.5 V range, which is why the
// current calibration depends on that range. The range step divides the commanded by the measured
// potential: 800 mV put out and 802.793 mV read give a gain of about 0.9965. A reading of 0 would
// be the divisor there, hence its refusal in that step. If the 1.1 or the 80 % changes, the
// numbers on this page and the simulated page change too.
constexpr std::string_view kPotential = R"html(<html><body>
<h1>Potential calibration</h1>
<p>You need a voltmeter across the cell connections (on the simulated instrument:
<a href="simulated.html">tarnivex-meter</a>). The potentiostat is switched to two
electrodes while the dialog is open. Only the ranges whose full scale lies below the
potentiostat's limit are offered; on the simulated instrument that is every range.</p>
<p>A measurement puts its potential out in the smallest range that holds 1.1 times
it. On the simulated instrument:</p>
<ul>
<li>+/-1 V for potentials up to 0.909 V (either sign),</li>
<li>+/-2.5 V up to 2.27 V,</li>
<li>+/-5 V up to 4.55 V,</li>
<li>+/-10 V above.</li>
</ul>
<p>Calibrate each range your measurements use.</p>
<ol>
<li>Choose the <b>Potential range</b> to calibrate. The fields <b>Zero</b> and
<b>Cal</b> show its present zero and gain.</li>
<li>With <b>Zero</b> selected the program puts out 0 mV. Read the meter and type the
value into <b>Real potential</b> in millivolts, then press <b>Execute</b>: the zero
is corrected and 0 mV is put out again with the new value.</li>
<li>Select <b>Range</b>: the program puts out 80 % of the range's full scale (800 mV
on a 1 V range) and shows that value. Type the value the meter shows and press
<b>Execute</b>: the gain becomes the ratio of the commanded to the measured
potential.</li>
<li>Repeat both steps until the meter agrees, then go on with the next range.</li>
</ol>
<p>A real potential that is not a number, 0 in the range step, or a zero step while
the gain (Cal) is 0, is refused with <i>Invalid value of potential</i>. A step on an
instrument that reported a fault takes nothing and shows the fault. You may also type a zero and a gain directly into
the two fields; they are taken over when you change the range, execute a step or
press OK.</p>
<p>See also: <a href="saving.html">Keeping the result</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// The suggested resistor follows from the 1 V test voltage: on the 1 uA range, 1 V / 1 uA = 1 M,
// and a 10.0 k resistor belongs to 100 uA. The accepted bounds are 0.67 and 1.5 times that value,
// so 1 M gives 670 k and 1.50 M. The page describes the zero as measured before the 1 V goes out,
// which explains why a resistor error leaves the new zero in place and the gain unchanged. The
// messages are quoted letter for letter, so that a user can find the one on the screen.
constexpr std::string_view kCurrent = R"html(<html><body>
<h1>Current calibration</h1>
<p>For the full calibration connect a reference resistor in place of the cell (on the
simulated instrument: <a href="simulated.html">load = resistor</a>). Calibrate the
potential first: the 1 V across the resistor goes out through the potential
calibration, in the DAC range chosen for 1.1 V. On the simulated instrument that is
the <b>+/-2.5 V</b> range: calibrate it before any other.</p>
<ol>
<li>Choose the <b>Current range</b>. The fields <b>Zero</b> and <b>Cal</b> show its
present zero and gain.</li>
<li><b>Only zeroing</b>: press <b>Execute</b>. The program puts out 0 V, waits for
the signal to settle and stores the mean of 2000 readings as the zero of the
range.</li>
<li><b>Full calibration</b>: the field <b>Reference resistor</b> suggests the
resistor that suits the range, for example <i>10.0 k</i>. Enter the value of the
resistor you connected, with its unit (ohm, k, M or G), and press <b>Execute</b>. The
program measures the zero as above, then puts 1 V across the resistor, measures
again and corrects the gain.</li>
</ol>
<p>Messages:</p>
<ul>
<li><i>Resistance value error</i>: the resistor value is not a resistance with a
unit.</li>
<li><i>Resistance value to low</i> or <i>Resistance value to high</i>: the resistor
does not suit the selected range: it may lie from 0.67 to 1.5 times the suggested
value, the bounds included (from 670 k to 1.50 M on the 1 uA range); use the
suggested value.</li>
<li><i>Reference resistor error</i>: the signal measured at 1 V is far from the
expected one; check the resistor and its connection. The new zero is kept, the gain is
not changed.</li>
</ul>
<p>The dialog does not respond while it measures.</p>
<p>See also: <a href="saving.html">Keeping the result</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

// Two separate choices are explained here: OK or Cancel decides whether the running program takes
// the new values, and Yes or No decides whether they also reach the file. No is therefore not a
// way to undo a calibration.
constexpr std::string_view kSaving = R"html(<html><body>
<h1>Keeping or dropping the result</h1>
<p><b>OK</b> asks <i>Save the calibration file KIVO.CAL?</i>. Yes writes the whole
table to kivo.cal in the directory the program was started from, so the next start
uses it; No keeps the new values only until the program ends. In both cases the
program uses the new values from now on.</p>
<p>When kivo.cal cannot be written (the disk is full, the folder or the file may not
be written) the message says which file and why, and the dialog stays open with
everything you calibrated: free some room and press OK again, or answer No to keep
the new values until the program ends.</p>
<p><b>Cancel</b> drops everything the dialog changed.</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

// The sample readings fit together and should be changed together: 801.174 mV across a 1 M
// resistor drives 0.801 uA, as the meter line shows. The range steps are 80 % of full scale, so
// the 2.5, 5 and 10 V ranges give 2000, 4000 and 8000 mV. The potential part comes before the
// current part because the latter sends its 1 V through the corrected 2.5 V range.
constexpr std::string_view kSimulated = R"html(<html><body>
<h1>Calibrating the simulated instrument</h1>
<p>The simulated potentiostat has what a lab has beside the real one: a meter at the
cell and a reference resistor. Its ranges carry small offset and gain errors of their
own, so the calibration corrects something real.</p>
<h2>The meter</h2>
<p>Open a terminal in the folder the program was started in and run
<b>tarnivex-meter</b> (it is installed beside the program). It prints the true
potential at the cell in millivolts and the current through it, for example
<i>801.174 mV&nbsp;&nbsp;0.801 uA</i>; <b>tarnivex-meter --watch</b> repeats that twice a
second. It reads the instrument's name from tarnivex-sim.conf in that folder; in
another folder give the name: <b>tarnivex-meter NAME</b>. While the electrodes are
off it shows <i>(electrodes off)</i>.</p>
<h2>Potential</h2>
<ol>
<li>Setup, Potential calibration. The range +/-1 V is selected and 0 mV put out.</li>
<li>Type the meter's millivolts into <b>Real potential</b> (for example 1.200) and
press <b>Execute</b>. The meter now shows almost 0.</li>
<li>Select <b>Range</b>: 800 mV is put out. Type the meter's value (for example
802.793) and press <b>Execute</b>. The meter now shows almost 800.</li>
<li>Repeat both steps once; the meter agrees within a few microvolts.</li>
<li>Do the same for +/-2.5 V (2000 mV in the range step; the current calibration
puts its 1 V out in this range), +/-5 V (4000 mV in the range step) and +/-10 V (8000 mV): a
measurement above 2.27 V uses +/-5 V, above 4.55 V +/-10 V. Press <b>OK</b> and
answer Yes to keep the table in kivo.cal.</li>
</ol>
<h2>Current</h2>
<ol>
<li>End the program, write <b>load = resistor</b> into tarnivex-sim.conf in its folder
and start it again. With <b>resistor = matched</b> (the default) the resistor always
suits the selected range, as a decade box switched with it would; or give a value,
for example <b>resistor = 1M</b>.</li>
<li>Setup, Current calibration. Select <b>Full calibration</b> and the range; the
suggested resistor (for example 1.00 M for 1 uA) is the matched one. Enter the value
you configured if it differs, press <b>Execute</b>, then <b>OK</b> and Yes.</li>
<li>A run across the resistor now measures the meter's potential divided by the
resistance. Write <b>load = cell</b> back when you are done.</li>
</ol>
<p>See also: <a href="potential.html">Potential calibration</a>,
<a href="current.html">Current calibration</a>, <a href="index.html">Contents</a>.</p>
</body></html>)html";

// Names here are the targets of the links, so renaming a page means editing each href that points
// to it. The array size is written out: a sixth entry without raising it does not compile, while a
// size set too high leaves empty pages at the end.
constexpr std::array<HelpDocumentPage, 5> kPages = {{
    {"index.html", "Calibration help", kIndex},
    {"potential.html", "Potential calibration", kPotential},
    {"current.html", "Current calibration", kCurrent},
    {"saving.html", "Keeping or dropping the result", kSaving},
    {"simulated.html", "Calibrating the simulated instrument", kSimulated},
}};

}  // namespace

const HelpDocument& calibrationHelp() {
  // The start page is given by name and must be one of those in kPages. The table and the texts
  // have static storage, so views of them stay valid until the program ends.
  static const HelpDocument document{kCalibrationHelpFile, "Calibration help", "index.html",
                                     kPages};
  return document;
}

}  // namespace tarnivex
