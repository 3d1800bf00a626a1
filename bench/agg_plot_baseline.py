#!/usr/bin/env python3
"""Peer baseline for plot_bench: matplotlib's Agg renderer drawing the same
16000-point curve into a 1280 x 800 image.

Prints one line per figure, "name median_ms", measured over several rounds:
  agg_line    the curve alone, one solid 1-pixel path on a cleared canvas
  agg_figure  a whole figure: frame, tick labels and the curve
"""
import math
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
from matplotlib.backends.backend_agg import FigureCanvasAgg, RendererAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.path import Path  # noqa: E402
from matplotlib.transforms import IdentityTransform  # noqa: E402

WIDTH, HEIGHT, POINTS = 1280, 800, 16000
LEFT, TOP, RIGHT, BOTTOM = 60, 40, WIDTH - 20, HEIGHT - 25


def curve():
    """The bench's curve: a charging spike decaying to a noisy background, in
    pixels of the plot frame (the same formula as plot_bench.cpp)."""
    xs, ys = [], []
    for i in range(POINTS):
        t = i / (POINTS - 1)
        current = 0.8 * math.exp(-t * 8.0) + 0.05 * math.sin(i * 0.7) - 0.2
        xs.append(LEFT + t * (RIGHT - LEFT))
        ys.append(BOTTOM - (current + 1.0) / 2.0 * (BOTTOM - TOP))
    return xs, ys


def median_ms(fn, rounds):
    fn()
    samples = []
    for _ in range(rounds):
        start = time.perf_counter()
        fn()
        samples.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(samples)


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    xs, ys = curve()

    renderer = RendererAgg(WIDTH, HEIGHT, 100)
    gc = renderer.new_gc()
    gc.set_linewidth(0.72)  # one pixel at 100 dpi
    gc.set_foreground((1, 0, 0))
    gc.set_antialiased(False)
    # Agg's y runs upward.
    path = Path(list(zip(xs, [HEIGHT - y for y in ys])))

    def line():
        renderer.clear()
        renderer.draw_path(gc, path, IdentityTransform())

    figure = Figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    canvas = FigureCanvasAgg(figure)
    axes = figure.add_axes(
        [LEFT / WIDTH, 25 / HEIGHT, (RIGHT - LEFT) / WIDTH, (BOTTOM - TOP) / HEIGHT])
    axes.plot(xs, ys, color="red", linewidth=0.72, antialiased=False)
    axes.axhline(0.0, color="black", linewidth=0.72)

    def whole():
        canvas.draw()

    print(f"agg_line {median_ms(line, rounds):.4f}")
    print(f"agg_figure {median_ms(whole, rounds):.4f}")


if __name__ == "__main__":
    main()
