#!/usr/bin/env python3
"""Checks the screens of the overlay end-to-end test (binary PPM screenshots
of the main window, menu bar included).

  check_overlays.py shown SHOT
      the measurement of 100 points at 1 s .. 100 s (0.5 uA sin(t / 10 s))
      is drawn in the line colour at its points, the overlay 0.3 uA above it
      in the first overlay colour (orange) and the one 0.3 uA below it in
      the second (sky blue) at theirs, and the legend in the frame's top right
      corner holds a sample line of each colour
  check_overlays.py plain SHOT
      the measurement's curve is there and neither overlay colour is drawn
      anywhere in the frame (no overlay, no legend)

Positions are those of the plot's mapping (x = left + t * width / 100 s,
y = bottom - (i + 1 uA) * height / 2 uA), each allowed one pixel either way
for the rounding. Exit code 0 when every check holds; otherwise the failed
checks are printed.
"""
import math
import sys

from check_readout import LEFT, frame, read_ppm

LINE = (255, 0, 0)
FIRST = (230, 159, 0)
SECOND = (86, 180, 233)


def curve(offset_ua):
    return [(t, 0.5 * math.sin(t / 10.0) + offset_ua) for t in range(1, 101)]


def found_near(pixel, x, y, color):
    return any(pixel(x + dx, y + dy) == color for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def main():
    mode, shot = sys.argv[1], sys.argv[2]
    width, height, pixel = read_ppm(shot)
    top, bottom_outline, left, right_outline = frame(width, height, pixel)
    right, bottom = right_outline + 1, bottom_outline + 1
    span_x, span_y = right - left, bottom - top

    def position(t, current_ua):
        return (left + round(t * span_x / 100), bottom - round((current_ua + 1.0) * span_y / 2.0))

    # Points inside the frame, away from its edges and from the legend's
    # corner (the right half of the top quarter).
    def checked(points):
        out = []
        for t, i in points:
            x, y = position(t, i)
            if left + 2 < x < right - 2 and top + 2 < y < bottom - 2 and not (
                    x > left + span_x // 2 and y < top + span_y // 4):
                out.append((x, y))
        return out

    failures = []

    def expect_curve(name, points, color):
        where = checked(points)
        missing = [p for p in where if not found_near(pixel, p[0], p[1], color)]
        if len(missing) > len(where) // 20:
            failures.append(f"{name}: {len(missing)} of {len(where)} points not in {color}, "
                            f"first at {missing[0]}")

    expect_curve("measurement", curve(0.0), LINE)
    inside = [(x, y) for y in range(top + 1, bottom_outline) for x in range(left + 1, right_outline)]
    if mode == "shown":
        expect_curve("overlay above", curve(0.3), FIRST)
        expect_curve("overlay below", curve(-0.3), SECOND)
        corner = [(x, y) for (x, y) in inside if x > left + span_x // 2 and y < top + span_y // 4]
        for name, color in (("line", LINE), ("first", FIRST), ("second", SECOND)):
            rows = {}
            for x, y in corner:
                if pixel(x, y) == color:
                    rows[y] = rows.get(y, 0) + 1
            if not any(n >= 15 for n in rows.values()):
                failures.append(f"no legend sample line in the {name} colour {color}")
    elif mode == "plain":
        for name, color in (("first", FIRST), ("second", SECOND)):
            drawn = [p for p in inside if pixel(*p) == color]
            if drawn:
                failures.append(f"{len(drawn)} pixels in the {name} overlay colour, first {drawn[0]}")
    else:
        raise SystemExit(f"unknown mode {mode}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
