#!/usr/bin/env python3
"""Checks a screenshot (binary PPM) of the started program's window: the plot
frame (left, top, right, bottom exclusive) sits 60 pixels from the left, 20
from the right and 25 from the bottom of the client area, so its outline lies
on the columns 60 and width - 21 and on the row height - 26, below a menu bar and the 40-pixel band of the tool bar and
labels; its zero line lies halfway between top and bottom; the inside is the
white background; the four limit labels have been drawn.

Usage: check_screenshot.py shot.ppm
Exit code 0 when every check holds; otherwise the failed checks are printed.
"""
import sys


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
    pos += 1
    step = 2 if maxval > 255 else 1
    pixels = data[pos:]

    def pixel(x, y):
        i = (y * width + x) * 3 * step
        return tuple(pixels[i + k * step] for k in range(3))

    return width, height, pixel


def main():
    width, height, pixel = read_ppm(sys.argv[1])
    failures = []

    def black(x, y):
        return pixel(x, y) == (0, 0, 0)

    def white(x, y):
        return pixel(x, y) == (255, 255, 255)

    # The frame's left edge: the longest black run in column 60.
    best = (0, 0)
    run_start = None
    for y in range(height + 1):
        if y < height and black(60, y):
            if run_start is None:
                run_start = y
        elif run_start is not None:
            if y - run_start > best[1] - best[0]:
                best = (run_start, y)
            run_start = None
    top, bottom = best[0], best[1] - 1
    right = width - 21
    print(f"window {width} x {height}; frame rows {top}..{bottom}, columns 60..{right}")
    if bottom - top < 100:
        raise SystemExit("no plot frame found in column 60")

    menu_bar = top - 40
    if not 10 <= menu_bar <= 80:
        failures.append(f"frame top {top} does not leave a menu bar and 40 pixels above it")
    if bottom != height - 26:
        failures.append(f"frame bottom {bottom} is not 25 pixels above the window's bottom {height}")
    for x in range(60, right + 1):
        if not black(x, top) or not black(x, bottom):
            failures.append(f"frame top or bottom edge not black at x = {x}")
            break
    for y in range(top, bottom + 1):
        if not black(right, y):
            failures.append(f"frame right edge not black at y = {y}")
            break
    if right + 1 < width and black(right + 1, (top + bottom) // 2):
        failures.append("frame reaches past its right edge")

    # The zero line: black rows strictly inside the frame, spanning it.
    lines = [y for y in range(top + 1, bottom)
             if all(black(x, y) for x in range(61, right))]
    middle = (top + bottom + 1) / 2  # halfway between the rectangle's top and bottom
    if len(lines) != 1:
        failures.append(f"expected one zero line, found rows {lines}")
    elif abs(lines[0] - middle) > 1:
        failures.append(f"zero line at row {lines[0]}, not halfway ({middle})")
    zero = lines[0] if lines else None

    # The inside is the background, apart from the zero line.
    for y in range(top + 1, bottom, 7):
        if y == zero:
            continue
        for x in range(61, right, 7):
            if not white(x, y):
                failures.append(f"inside of the frame not white at ({x}, {y}): {pixel(x, y)}")
                break
        else:
            continue
        break

    # Each label rectangle holds some dark text pixels.
    def has_text(x0, y0, x1, y1):
        return any(sum(pixel(x, y)) < 200
                   for y in range(max(y0, 0), min(y1, height))
                   for x in range(max(x0, 0), min(x1, width)))

    labels = {
        "time from": (61, bottom + 1, 120, bottom + 20),
        "time to": (right - 60, bottom + 1, right, bottom + 20),
        "current from": (0, bottom - 10, 58, bottom),
        "current to": (0, top - 10, 58, top + 10),
    }
    for name, box in labels.items():
        if not has_text(*box):
            failures.append(f"label '{name}' not drawn in {box}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
