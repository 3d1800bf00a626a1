#!/usr/bin/env python3
"""Checks the data file saved from a recovered run journal: the run was
killed about KILLED seconds after R at a period of 1 s, so it had recorded a
point at about every whole second; the file must hold them all but at most
the newest, one period apart, with the currents the simulated cell gave.

Usage: check_recovered_file.py recovered.els KILLED
"""
import math
import struct
import sys

from check_run_file import real6


def main():
    data = open(sys.argv[1], "rb").read()
    killed = float(sys.argv[2])
    collection, count = struct.unpack("<2H", data[:4])
    n = count - 1
    if collection != 50 or len(data) != 763 + 14 * n:
        raise SystemExit(f"FAIL: not a data file of {n} points")
    times = [real6(data[8 + 14 * k + 2:8 + 14 * k + 8]) for k in range(n)]
    currents = [real6(data[8 + 14 * k + 8:8 + 14 * k + 14]) for k in range(n)]
    print(f"{n} points, times {[round(t, 2) for t in times]}")
    # Ticks at whole seconds after R; the last one before the kill may be
    # missing from the journal, and R may have taken effect a little late.
    recorded = math.floor(killed - 0.2)
    if not recorded - 1 <= n <= recorded + 1:
        raise SystemExit(f"FAIL: {n} points, expected {recorded - 1} to {recorded + 1}")
    steps = [b - a for a, b in zip(times, times[1:])]
    if any(abs(s - 1.0) > 0.25 for s in steps) or not 0.5 <= times[0] <= 1.5:
        raise SystemExit(f"FAIL: the points are not one period apart from the start: {times}")
    if not all(0 < abs(c) < 1e-5 for c in currents) or len(set(currents)) < 2:
        raise SystemExit(f"FAIL: currents are not the simulated cell's: {currents}")
    print("recovered file: ok")


if __name__ == "__main__":
    main()
