#!/usr/bin/env python3
"""Checks the outcome of the calibrations on the simulated instrument: the
table in kivo.cal (384 bytes; the +/-1 V and +/-2.5 V ranges and the 1 uA
current range corrected, everything else neutral) and a run across the
1 Mohm reference resistor, whose currents must be the meter's potential over
the resistance within 0.2 %, with the meter at 100 mV within 0.1 mV.

Usage: check_calibration.py kivo.cal run.els METER_MILLIVOLTS
"""
import struct
import sys

from check_run_file import real6

RESISTOR = 1e6


def main():
    table = open(sys.argv[1], "rb").read()
    data = open(sys.argv[2], "rb").read()
    meter_mv = float(sys.argv[3])
    failures = []
    if len(table) != 384:
        raise SystemExit(f"FAIL: kivo.cal holds {len(table)} bytes")
    rows = [[real6(table[48 * a + 6 * i:48 * a + 6 * i + 6]) for i in range(8)] for a in range(8)]
    print("potential zero", rows[0][:2], "gain", rows[1][:2])
    print("current zero", rows[2][2], "gain", rows[3][2])
    # The simulator's +/-1 V range: +1.2 mV, +0.35 %; +/-2.5 V: -2 mV, -0.25 %;
    # 1 uA: +1 mV, +0.5 %. The current's gain is read through the noise of
    # the simulated resistor (a slow drift of 0.05 % of the current, 30 ms,
    # which a damped sample averages over a few of its time constants only)
    # and of every reading: it is held to 0.2 %, still well clear of the
    # 0.5 % an uncorrected range would show.
    expected = [(0, 0, 0.0012, 1e-4), (1, 0, 1 / 1.0035, 2e-4), (0, 1, -0.0020, 1e-4),
                (1, 1, 1 / 0.9975, 2e-4), (2, 2, 0.0010, 1e-4), (3, 2, 1 / 1.005, 2e-3)]
    for row, index, value, tolerance in expected:
        if abs(rows[row][index] - value) > tolerance:
            failures.append(f"table row {row} entry {index} is {rows[row][index]}, not {value}")
    for row in range(8):
        for index in range(8):
            if (row, index) in {(r, i) for r, i, _, _ in expected}:
                continue
            neutral = 1.0 if row % 2 else 0.0
            if rows[row][index] != neutral:
                failures.append(f"table row {row} entry {index} changed: {rows[row][index]}")

    collection, count, limit, delta = struct.unpack("<4H", data[:8])
    n = count - 1
    currents = [real6(data[8 + 14 * k + 8:8 + 14 * k + 14]) for k in range(n)]
    print(f"{n} points, currents {currents}, meter {meter_mv} mV")
    if n < 2:
        failures.append(f"the run recorded {n} points")
    if abs(meter_mv - 100) > 0.1:
        failures.append(f"the meter shows {meter_mv} mV during the run at 100 mV")
    expected_current = meter_mv / 1000 / RESISTOR
    for k, current in enumerate(currents[1:], 1):
        if abs(current / expected_current - 1) > 0.002:
            failures.append(f"point {k}: {current} A, not {expected_current} A within 0.2 %")
    if failures:
        raise SystemExit("FAIL: " + "; ".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
