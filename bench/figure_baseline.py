#!/usr/bin/env python3
"""Peer baseline for figure_bench: matplotlib's savefig of the same
16000-point curve, as a 16 x 10 cm figure at 300 dpi with numbered axes and
their titles, written to SVG, PNG and PDF files.

Usage: figure_baseline.py ROUNDS FOLDER
Prints one line per format, "name median_ms", over ROUNDS saves each:
  mpl_svg  mpl_png  mpl_pdf
matplotlib keeps its defaults, among them the simplification of long paths
(path.simplify), which thins the curve before it is written.
"""
import math
import os
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
from matplotlib.figure import Figure  # noqa: E402

POINTS = 16000
CM = 1 / 2.54


def curve():
    """The bench's curve: a charging spike decaying to a noisy background
    over 0 to 100 s, in microamperes (the formula of figure_bench.cpp)."""
    ts, currents = [], []
    for i in range(POINTS):
        t = (i + 0.5) / POINTS
        ts.append(t * 100.0)
        currents.append(0.8 * math.exp(-t * 8.0) + 0.05 * math.sin(i * 0.7) - 0.2)
    return ts, currents


def median_ms(fn, rounds):
    fn()
    samples = []
    for _ in range(rounds):
        start = time.perf_counter()
        fn()
        samples.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(samples)


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    folder = sys.argv[2] if len(sys.argv) > 2 else "."
    ts, currents = curve()
    figure = Figure(figsize=(16 * CM, 10 * CM), dpi=300)
    axes = figure.add_subplot()
    axes.plot(ts, currents, color="red", linewidth=1.0)
    axes.axhline(0.0, color="black", linewidth=0.5)
    axes.set_xlim(0, 100)
    axes.set_ylim(-1, 1)
    axes.set_xlabel("Time / s")
    axes.set_ylabel("Current / uA")
    figure.tight_layout()
    for name in ("svg", "png", "pdf"):
        path = os.path.join(folder, "matplotlib." + name)
        ms = median_ms(lambda: figure.savefig(path, dpi=300, format=name), rounds)
        print(f"mpl_{name} {ms:.4f}")


if __name__ == "__main__":
    main()
