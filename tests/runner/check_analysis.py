#!/usr/bin/env python3
"""Checks the analysis tarnivex-run wrote of a run of the simulated cell.

Usage: check_analysis.py FILE.json N AREA_CM2 CONCENTRATION_MM DIFFUSION_CM2_S
       RADIUS_CM POTENTIAL_V

The diffusion coefficient from the Cottrell slope lies within 2 % of the
cell's; the intercept holds the spherical term n F A C D / r and the leak
through the cell (potential / 2 MOhm) within 5 % of the spherical term.
"""

import json
import sys

FARADAY = 96485.33212
LEAK_OHMS = 2.0e6


def main():
    path = sys.argv[1]
    n, area, concentration_mm, diffusion, radius, volts = map(float, sys.argv[2:8])
    with open(path, encoding="ascii") as f:
        analysis = json.load(f)
    keys = ["points", "window_s", "charge_C", "cottrell", "anson", "steady_state_A",
            "parameters", "derived"]
    if list(analysis) != keys:
        sys.exit(f"keys {list(analysis)}, expected {keys}")
    if analysis["window_s"][0] < 10:
        sys.exit(f"the window starts at {analysis['window_s'][0]} s, before 10 s")
    parameters = analysis["parameters"]
    if parameters != {"electrons": n, "area_cm2": area, "concentration_mM": concentration_mm,
                      "diffusion_cm2_s": None}:
        sys.exit(f"parameters {parameters}")

    found = analysis["derived"]["diffusion_cottrell_cm2_s"]
    if found is None or abs(found / diffusion - 1) > 0.02:
        sys.exit(f"D from the Cottrell slope {found}, expected {diffusion} within 2 %")
    spherical = n * FARADAY * area * concentration_mm * 1e-6 * diffusion / radius
    intercept = analysis["cottrell"]["intercept_A"]
    expected = spherical + volts / LEAK_OHMS
    if abs(intercept - expected) > 0.05 * spherical:
        sys.exit(f"intercept {intercept} A, expected {expected} A "
                 f"(n F A C D / r = {spherical} A and the leak) within 5 %")
    print(f"D {found:.4g} cm2/s ({100 * (found / diffusion - 1):+.2f} %), intercept "
          f"{intercept:.4g} A against {expected:.4g} A")


if __name__ == "__main__":
    main()
