#!/usr/bin/env python3
"""Checks the files and screens of the file commands' end-to-end test.

  check_file_commands.py data FILE NAME DATE  -> prints the number of points
      the data file: 763 + 14 * N bytes, the collection and its items, the
      header's texts (description date line DATE and name line NAME, the
      default axes, potential, damping and period)
  check_file_commands.py table TABLE DATA
      the text table of the measurement in DATA: 17 + N lines ended by CR LF,
      the description and parameters, the column header, and every point's
      time and current in the axes' display units
  check_file_commands.py curve SHOT present|absent
      whether the red curve shows inside the plot of a screenshot (binary PPM)

Exit code 0 when every check holds; otherwise the failed checks are printed.
"""
import struct
import sys

failures = []


def check(condition, text):
    if not condition:
        failures.append(text)
    return condition


def real6(b):
    """The value of a 6-byte real."""
    if b[0] == 0:
        return 0.0
    fraction = int.from_bytes(b[1:5], "little") | ((b[5] & 0x7F) << 32)
    value = 2.0 ** (b[0] - 129) * (1 + fraction / 2.0 ** 39)
    return -value if b[5] & 0x80 else value


def text(b):
    return b.split(b"\0", 1)[0].decode("latin-1")


def read_data(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 763 or (len(data) - 763) % 14:
        raise SystemExit(f"FAIL: {path} has {len(data)} bytes, not 763 + 14 * N")
    n = (len(data) - 763) // 14
    type_id, count, limit, delta = struct.unpack_from("<4H", data, 0)
    check(type_id == 50, f"collection type id {type_id}")
    check(count == n + 1, f"count {count} for {n} points")
    check(limit >= count, f"limit {limit} below count {count}")
    points = []
    for k in range(n):
        at = 8 + 14 * k
        point_id = struct.unpack_from("<H", data, at)[0]
        check(point_id == 630, f"point {k} type id {point_id}")
        points.append((real6(data[at + 2:at + 8]), real6(data[at + 8:at + 14])))
    at = 8 + 14 * n
    check(struct.unpack_from("<H", data, at)[0] == 631, "header type id")
    header = data[at + 2:]
    description = [text(header[64 * i:64 * i + 64]) for i in range(10)]
    axes = [text(header[640 + 21 * i:661 + 21 * i]) for i in range(4)]
    potential = text(header[724:745])
    damping = struct.unpack_from("<h", header, 745)[0]
    period = real6(header[747:753])
    return points, description, axes, potential, damping, period


def check_data(path, name, date):
    points, description, axes, potential, damping, period = read_data(path)
    check(len(points) >= 2, f"only {len(points)} points measured")
    times = [t for t, _ in points]
    check(all(a < b for a, b in zip(times, times[1:])), f"times not rising: {times}")
    if times:
        check(0 < times[0] < 3, f"first point at {times[0]} s")
    check(all(abs(c) < 1e-3 for _, c in points), "a current beyond 1 mA")
    check(description[0] == date, f"date line '{description[0]}', expected '{date}'")
    check(description[1].count(":") == 2, f"time line '{description[1]}'")
    check(description[2] == name, f"name line '{description[2]}', expected '{name}'")
    check(description[3:] == [""] * 7, f"other lines {description[3:]}")
    check(axes == ["0", "100 s", "-1", "1 uA"], f"axis texts {axes}")
    check(potential == "100 mV", f"potential '{potential}'")
    check(damping == 50, f"damping {damping}")
    check(period == 1.0, f"period {period}")
    print(len(points))


def check_table(path, data_path):
    points, description, _, _, _, _ = read_data(data_path)
    with open(path, "rb") as f:
        raw = f.read()
    check(raw.endswith(b"\r\n"), "the table does not end with CR LF")
    lines = raw.decode("latin-1").split("\r\n")[:-1]
    check(len(lines) == 17 + len(points), f"{len(lines)} lines for {len(points)} points")
    head = ["Tarnivex", "Date: " + description[0], "Time: " + description[1],
            "Name: " + description[2], "Operator: "] + [""] * 6 + [
            "Potential: 100 mV", "Damping:  50", "Period:   1.0", "", "Time\tCurrent",
            "[s]\t[uA]"]
    for i, expected in enumerate(head):
        if i < len(lines):
            check(lines[i] == expected, f"line {i + 1} is {lines[i]!r}, expected {expected!r}")
    for k, (t, c) in enumerate(points):
        if 17 + k >= len(lines):
            break
        line = lines[17 + k]
        fields = line.split("\t")
        if not check(len(fields) == 2, f"point line {line!r}"):
            continue
        check(len(fields[0]) >= 7 and len(fields[1]) >= 9, f"field widths in {line!r}")
        check(fields[0].strip() == f"{t:.1f}", f"time {fields[0]!r} for {t} s")
        decimals = fields[1].strip().partition(".")[2]
        check(len(decimals) == 3, f"current {fields[1]!r} without 3 decimals")
        check(abs(float(fields[1]) - c * 1e6) <= 0.0005 + 1e-9, f"current {fields[1]!r} for {c} A")


def check_curve(path, expected):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = fields[4]
    step = 2 if maxval > 255 else 1
    red = 0
    for y in range(60, height - 26):
        for x in range(61, width - 21):
            i = (y * width + x) * 3 * step
            if (pixels[i], pixels[i + step], pixels[i + 2 * step]) == (255, 0, 0):
                red += 1
    print(f"{red} red pixels in the plot")
    if expected == "present":
        check(red >= 3, "no curve drawn")
    else:
        check(red == 0, "a curve is still drawn")


def main():
    kind = sys.argv[1]
    if kind == "data":
        check_data(sys.argv[2], sys.argv[3], sys.argv[4])
    elif kind == "table":
        check_table(sys.argv[2], sys.argv[3])
    elif kind == "curve":
        check_curve(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(f"unknown check {kind}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
