#!/usr/bin/env python3
"""Checks a screenshot (binary PPM) of the analysis window: its upper part
holds two plots side by side, each with points (blue, 0 0 200), a fitted
line (red, 220 0 0) and the window's two ends (green, 0 150 0, vertical
lines). Given an earlier shot (of the same size), the plots of the later one
must differ from it: the window's end at the newest point has moved.

Usage: check_analysis_window.py shot.ppm [earlier.ppm]
"""
import sys

from check_screenshot import read_ppm

BLUE = (0, 0, 200)
RED = (220, 0, 0)
GREEN = (0, 150, 0)


def plots(path):
    width, height, pixel = read_ppm(path)
    return [pixel(x, y) for y in range(height // 2) for x in range(width)]


def counts(path):
    width, height, pixel = read_ppm(path)
    halves = []
    for left, right in ((0, width // 2), (width // 2, width)):
        seen = {BLUE: 0, RED: 0, GREEN: 0}
        green_columns = set()
        for y in range(height // 2):
            for x in range(left, right):
                p = pixel(x, y)
                if p in seen:
                    seen[p] += 1
                    if p == GREEN:
                        green_columns.add(x)
        halves.append((seen, len(green_columns)))
    return halves


def main():
    failures = []
    shot = counts(sys.argv[1])
    for name, (seen, green_columns) in zip(("Cottrell", "Anson"), shot):
        if seen[BLUE] < 9:
            failures.append(f"{name}: no points ({seen[BLUE]} blue pixels)")
        if seen[RED] < 10:
            failures.append(f"{name}: no fitted line ({seen[RED]} red pixels)")
        if green_columns < 2 or seen[GREEN] < 40:
            failures.append(f"{name}: no window ends ({green_columns} green columns)")
    if len(sys.argv) > 2 and plots(sys.argv[1]) == plots(sys.argv[2]):
        failures.append("the plots show the same as before")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
