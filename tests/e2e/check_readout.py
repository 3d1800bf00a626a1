#!/usr/bin/env python3
"""Checks the screens of the readout end-to-end test (binary PPM screenshots
of the main window, menu bar included).

  check_readout.py click SHOT
      prints the window position "X Y" of a click at half the frame's width
      and half its height
  check_readout.py column BEFORE AFTER
      the click of "click" on the measurement of 100 points at 1 s .. 100 s
      (time axis 0 .. 100 s) inverted exactly one column: the column of the
      first point later than the clicked time, across the whole height of
      the frame, and changed nothing else below the tool bar
  check_readout.py same BEFORE AFTER
      the plot below the tool bar is the same on both

Exit code 0 when every check holds; otherwise the failed checks are printed.
"""
import sys

LEFT = 60  # the frame's left edge in the client area


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6":
        raise SystemExit(f"{path}: not a binary PPM")
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = data[pos + 1:]
    step = 2 if maxval > 255 else 1  # 16-bit samples: the high byte is the 8-bit value

    def pixel(x, y):
        i = (y * width + x) * 3 * step
        return tuple(pixels[i + k * step] for k in range(3))

    return width, height, pixel


def frame(width, height, pixel):
    """The frame's outline rows (top, bottom) and columns (left, right)."""
    best = (0, 0)
    run_start = None
    for y in range(height + 1):
        if y < height and pixel(LEFT, y) == (0, 0, 0):
            if run_start is None:
                run_start = y
        elif run_start is not None:
            if y - run_start > best[1] - best[0]:
                best = (run_start, y)
            run_start = None
    top, bottom = best[0], best[1] - 1
    if bottom - top < 100:
        raise SystemExit("FAIL: no plot frame found")
    return top, bottom, LEFT, width - 21


def click_position(width, height, pixel):
    top, bottom, left, right_outline = frame(width, height, pixel)
    span = right_outline + 1 - left  # right - left of the plot rectangle
    return left + span // 2, (top + bottom) // 2, span


def expected_column(span, x):
    """The column of the first point later than the clicked time."""
    clicked = 100 * (x - LEFT) / span
    time = int(clicked) + 1
    return LEFT + round(time * span / 100)  # Python rounds halves to even


def main():
    mode = sys.argv[1]
    if mode == "click":
        x, y, _ = click_position(*read_ppm(sys.argv[2]))
        print(x, y)
        return 0
    width, height, before = read_ppm(sys.argv[2])
    width2, height2, after = read_ppm(sys.argv[3])
    if (width, height) != (width2, height2):
        raise SystemExit("FAIL: the two screenshots differ in size")
    top, bottom, _, _ = frame(width, height, before)
    band = top - 40  # the tool bar and status line above the frame change text
    changed = [(x, y) for y in range(band + 40, height) for x in range(width)
               if before(x, y) != after(x, y)]
    failures = []
    if mode == "same":
        if changed:
            failures.append(f"{len(changed)} pixels differ, the first at {changed[0]}")
    elif mode == "column":
        x_click, _, span = click_position(width, height, before)
        column = expected_column(span, x_click)
        expected = {(column, y) for y in range(top, bottom + 1)}
        print(f"frame rows {top}..{bottom}; click at x = {x_click}; column at x = {column}")
        stray = [p for p in changed if p not in expected]
        if stray:
            failures.append(f"{len(stray)} pixels outside the column changed, first {stray[0]}")
        for (x, y) in sorted(expected):
            inverse = tuple(255 - c for c in before(x, y))
            if after(x, y) != inverse:
                failures.append(f"({x}, {y}) is {after(x, y)}, not the inverse {inverse}")
                break
    else:
        raise SystemExit(f"unknown mode {mode}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
