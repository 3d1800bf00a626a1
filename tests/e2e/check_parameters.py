#!/usr/bin/env python3
"""Checks of the parameters overview test.

  check_parameters.py dialog SHOT.ppm      the dialog is on the screen: a
      light dialog face with dark text on it near the top left of the window
  check_parameters.py settings FILE        the settings file after damping
      99.5 and period 0.05 were applied: 979 bytes, damping 100, period 0.055
      as a 6-byte real, the other measurement values still the defaults
"""
import struct
import sys
from fractions import Fraction

from check_screenshot import read_ppm


def real6_bytes(value):
    """The 6-byte real nearest to value: 40 bits of mantissa, a tie away from
    zero, computed exactly."""
    value = Fraction(value)
    if value == 0:
        return bytes(6)
    sign = 0x80 if value < 0 else 0
    value = abs(value)
    exponent = 129
    while value >= 2:
        value /= 2
        exponent += 1
    while value < 1:
        value *= 2
        exponent -= 1
    scaled = value * 2**39
    mantissa = int(scaled)
    if scaled - mantissa >= Fraction(1, 2):
        mantissa += 1
    if mantissa == 2**40:
        mantissa //= 2
        exponent += 1
    fraction = mantissa - 2**39
    return bytes([exponent]) + (fraction | sign << 32).to_bytes(5, "little")


def text(b):
    return b.split(b"\0", 1)[0].decode("latin-1")


def check_settings(path):
    data = open(path, "rb").read()
    if len(data) != 979:
        raise SystemExit(f"FAIL: {len(data)} bytes, not a settings record of 979")
    failures = []
    (damping,) = struct.unpack_from("<h", data, 0)
    if damping != 100:
        failures.append(f"damping {damping}, expected 100")
    expected = real6_bytes(Fraction(55, 1000))
    if data[2:8] != expected:
        failures.append(f"period {data[2:8].hex(' ')}, expected {expected.hex(' ')} (0.055)")
    # The values the dialog did not change, as the program's defaults.
    unchanged = {
        "time axis": ((text(data[648:669]), text(data[669:690])), ("0", "100 s")),
        "current axis": ((text(data[690:711]), text(data[711:732])), ("-1", "1 uA")),
        "potential": (text(data[732:753]), "100 mV"),
        "electrodes and options": (tuple(data[753:757]), (2, 1, 1, 2)),
    }
    for name, (found, wanted) in unchanged.items():
        if found != wanted:
            failures.append(f"{name} {found}, expected {wanted}")
    if failures:
        raise SystemExit("FAIL: " + "; ".join(failures))
    print(f"settings: damping {damping}, period bytes {data[2:8].hex(' ')}")


def check_dialog(path):
    _, _, pixel = read_ppm(path)
    # The dialog's face is the light grey of the widgets, not the white of
    # the plot, and text is drawn on it.
    face = dark = 0
    for y in range(60, 300):
        for x in range(40, 520):
            r, g, b = pixel(x, y)
            if 200 <= r < 250 and abs(r - g) < 8 and abs(g - b) < 8:
                face += 1
            elif r < 80 and g < 80 and b < 80:
                dark += 1
    if face < 40000 or dark < 1000:
        raise SystemExit(f"FAIL: no dialog with text on the screen ({face} face, {dark} dark)")


def main():
    if sys.argv[1] == "settings":
        check_settings(sys.argv[2])
    elif sys.argv[1] == "dialog":
        check_dialog(sys.argv[2])
    else:
        raise SystemExit(f"unknown check {sys.argv[1]}")


if __name__ == "__main__":
    main()
