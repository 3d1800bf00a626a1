#!/usr/bin/env python3
"""Checks the files of the command-line runner's end-to-end test.

  check_headless.py points DATA MIN MAX
      the data file holds from MIN to MAX points, their times rising
  check_headless.py csv CSV DATA modules|no-modules
      the CSV read with Python's csv module: the "# name: value" lines of the
      description and set-up (with the instrument's module names or without),
      the header time_s,current_A, and every point of the data file in
      seconds and amperes within the precision of its 6-byte reals

Exit code 0 when every check holds; otherwise the failed checks are printed.
"""
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_file_commands import check, failures, read_data  # noqa: E402


def check_points(path, low, high):
    points = read_data(path)[0]
    check(low <= len(points) <= high, f"{len(points)} points, expected {low} to {high}")
    times = [t for t, _ in points]
    check(all(a < b for a, b in zip(times, times[1:])), f"times not rising: {times}")
    print(len(points))


def check_csv(path, data_path, modules):
    points, description, axes, potential, damping, period = read_data(data_path)
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-8")
    comments = [line for line in text.split("\n") if line.startswith("#")]
    fields = dict(line[2:].split(": ", 1) for line in comments)
    expected = {
        "date": description[0], "time": description[1], "name": description[2],
        "operator": description[3], "potential": potential, "damping": f"{damping} %",
        "period": f"{period:g} s", "time axis": f"{axes[0]} to {axes[1]}",
        "current axis": f"{axes[2]} to {axes[3]}",
    }
    for name, value in expected.items():
        check(fields.get(name) == value, f"# {name}: {fields.get(name)!r}, expected {value!r}")
    names = [f"{m} module" for m in ("TIMERS", "KIVO", "DAC", "ADC")]
    if modules == "modules":
        for name in names:
            check(fields.get(name, "").startswith("Sim "), f"# {name}: {fields.get(name)!r}")
    else:
        check(not any(name in fields for name in names), "module names in a conversion")

    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(line for line in f if not line.startswith("#")))
    check(rows and rows[0] == ["time_s", "current_A"], f"header {rows[:1]}")
    values = [(float(t), float(c)) for t, c in rows[1:]]
    check(len(values) == len(points), f"{len(values)} rows for {len(points)} points")
    for k, ((t, c), (dt, dc)) in enumerate(zip(values, points)):
        # A 6-byte real has a 39-bit fraction.
        check(abs(t - dt) <= abs(dt) * 2.0 ** -40, f"row {k}: time {t}, data file {dt}")
        check(abs(c - dc) <= abs(dc) * 2.0 ** -40, f"row {k}: current {c}, data file {dc}")


def main():
    kind = sys.argv[1]
    if kind == "points":
        check_points(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif kind == "csv":
        check_csv(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        raise SystemExit(f"unknown check {kind}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
