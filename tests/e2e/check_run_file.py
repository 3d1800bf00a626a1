#!/usr/bin/env python3
"""Checks the data file of a run of about 3 s, a pause of 2 s and about 2 s
more at a period of 1 s: its layout (a collection of N points and one header,
763 + 14 N bytes), the point times (one period apart, except the step over
the pause, which leaves the pause out), the currents the simulated cell gave
(real, small, not all the same), and the header (date stamped, time axis from
"0"). The screenshot taken during the run must show red curve pixels inside
the plot frame.

Usage: check_run_file.py run.els during.ppm
"""
import re
import struct
import sys

from check_screenshot import read_ppm


def real6(b):
    if b[0] == 0:
        return 0.0
    fraction = b[1] | b[2] << 8 | b[3] << 16 | b[4] << 24 | (b[5] & 0x7F) << 32
    sign = -1.0 if b[5] & 0x80 else 1.0
    return sign * 2.0 ** (b[0] - 129) * (1 + fraction / 2.0 ** 39)


def text(b):
    return b.split(b"\0", 1)[0].decode("latin-1")


def main():
    data = open(sys.argv[1], "rb").read()
    failures = []
    collection, count, limit, delta = struct.unpack("<4H", data[:8])
    n = count - 1
    print(f"{len(data)} bytes, {n} points")
    if (collection, limit, delta) != (50, 16100, 0) or len(data) != 763 + 14 * n:
        raise SystemExit(f"FAIL: not a data file of {n} points: {collection} {limit} {delta}")

    times, currents = [], []
    for k in range(n):
        at = 8 + 14 * k
        if struct.unpack("<H", data[at:at + 2])[0] != 630:
            failures.append(f"point {k} has the wrong type id")
        times.append(real6(data[at + 2:at + 8]))
        currents.append(real6(data[at + 8:at + 14]))
    print("times", [round(t, 3) for t in times])
    print("currents", currents)

    if not 4 <= n <= 7:
        failures.append(f"{n} points; about 5 expected (3 before the pause, 2 after)")
    steps = [b - a for a, b in zip(times, times[1:])]
    if times and not 0.5 < times[0] < 1.5:
        failures.append(f"the first point is at {times[0]} s, not about one period after Run")
    if any(not 0.9 <= s < 2.0 for s in steps):
        failures.append(f"steps between points {steps}: one period each, the pause left out")
    if sum(1 for s in steps if s > 1.1) > 1:
        failures.append(f"more than one step over a pause: {steps}")
    if times and times[-1] > 7.0:
        failures.append(f"the last point at {times[-1]} s counts the 2 s pause")
    if any(c == 0 or abs(c) > 1e-3 for c in currents) or len(set(currents)) < 2:
        failures.append(f"currents {currents} are not a simulated cell's")

    header = 8 + 14 * n
    if struct.unpack("<H", data[header:header + 2])[0] != 631:
        failures.append("no header after the points")
    description = data[header + 2:header + 642]
    if not re.fullmatch(r"\d{4}\.\d\d\.\d\d", text(description[0:64])):
        failures.append(f"date line '{text(description[0:64])}'")
    if not re.fullmatch(r"\d{1,2}:\d\d:\d\d", text(description[64:128])):
        failures.append(f"time line '{text(description[64:128])}'")
    if text(data[header + 642:header + 663]) != "0":
        failures.append("the time axis does not start at 0")

    width, height, pixel = read_ppm(sys.argv[2])
    red = sum(1 for y in range(60, height - 26) for x in range(61, width - 21)
              if pixel(x, y)[0] > 200 and pixel(x, y)[1] < 80 and pixel(x, y)[2] < 80)
    print(f"{red} red pixels inside the frame during the run")
    if red < 5:
        failures.append("no live curve on the screen during the run")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
