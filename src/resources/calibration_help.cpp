// The pages of the calibration help file, KIVOCAL.HLP.
#include <array>

#include "resources/help_documents.h"

namespace tarnivex {

namespace {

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
</ul>
</body></html>)html";

constexpr std::string_view kPotential = R"html(<html><body>
<h1>Potential calibration</h1>
<p>You need a voltmeter across the cell connections. The potentiostat is switched to
two electrodes while the dialog is open.</p>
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
<p>A real potential that is not a number, or 0 in the range step, is refused with
<i>Invalid value of potential</i>. You may also type a zero and a gain directly into
the two fields; they are taken over when you change the range, execute a step or
press OK.</p>
<p>See also: <a href="saving.html">Keeping the result</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kCurrent = R"html(<html><body>
<h1>Current calibration</h1>
<p>For the full calibration connect a reference resistor in place of the cell.</p>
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
does not suit the selected range; use the suggested value.</li>
<li><i>Reference resistor error</i>: the signal measured at 1 V is far from the
expected one; check the resistor and its connection. The new zero is kept, the gain is
not changed.</li>
</ul>
<p>The dialog does not respond while it measures.</p>
<p>See also: <a href="saving.html">Keeping the result</a>,
<a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::string_view kSaving = R"html(<html><body>
<h1>Keeping or dropping the result</h1>
<p><b>OK</b> asks <i>Save the calibration file KIVO.CAL?</i>. Yes writes the whole
table to kivo.cal in the directory the program was started from, so the next start
uses it; No keeps the new values only until the program ends. In both cases the
program uses the new values from now on.</p>
<p><b>Cancel</b> drops everything the dialog changed.</p>
<p>See also: <a href="index.html">Contents</a>.</p>
</body></html>)html";

constexpr std::array<HelpDocumentPage, 4> kPages = {{
    {"index.html", "Calibration help", kIndex},
    {"potential.html", "Potential calibration", kPotential},
    {"current.html", "Current calibration", kCurrent},
    {"saving.html", "Keeping or dropping the result", kSaving},
}};

}  // namespace

const HelpDocument& calibrationHelp() {
  static const HelpDocument document{kCalibrationHelpFile, "Calibration help", "index.html",
                                     kPages};
  return document;
}

}  // namespace tarnivex
