#!/usr/bin/env python3
"""Peer baseline for export_bench: pandas writing the same two columns as CSV.

Arguments: a file of float64 values (the times, then as many currents) and
the number of rounds. Prints "pandas_to_csv median_ms rows", the median over
the rounds of DataFrame.to_csv into a string, without the index.
"""
import statistics
import sys
import time

import numpy as np
import pandas as pd


def main():
    values = np.fromfile(sys.argv[1], dtype="<f8")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    rows = len(values) // 2
    frame = pd.DataFrame({"time_s": values[:rows], "current_A": values[rows:]})
    text = frame.to_csv(index=False)
    samples = []
    for _ in range(rounds):
        start = time.perf_counter()
        text = frame.to_csv(index=False)
        samples.append((time.perf_counter() - start) * 1000.0)
    print("pandas_to_csv", statistics.median(samples), text.count("\n") - 1)


if __name__ == "__main__":
    main()
