#!/usr/bin/env python3
"""Checks a run journal left by a run at a period of 1 s: every record
whole (nothing torn after the last one), a header, and POINTS points (or
LOW to HIGH of them) one period apart from the first, none missing.

Usage: check_journal.py JOURNAL LOW [HIGH]
"""
import struct
import sys
import zlib

from check_run_file import real6


def main():
    data = open(sys.argv[1], "rb").read()
    low = int(sys.argv[2])
    high = int(sys.argv[3]) if len(sys.argv) > 3 else low
    if data[:8] != b"TNVXJRNL" or zlib.crc32(data[:12]) != struct.unpack("<I", data[12:16])[0]:
        raise SystemExit("FAIL: not a run journal")
    at, headers, times = 16, 0, []
    while at < len(data):
        kind, length = struct.unpack("<BI", data[at:at + 5])
        end = at + 5 + length
        if end + 4 > len(data) or zlib.crc32(data[at:end]) != struct.unpack(
                "<I", data[end:end + 4])[0]:
            raise SystemExit(f"FAIL: a torn or damaged record at byte {at} of {len(data)}")
        payload = data[at + 5:end]
        if kind == 1:
            headers += 1
        elif kind == 2:
            times += [real6(payload[k:k + 6]) for k in range(0, len(payload), 12)]
        else:
            raise SystemExit(f"FAIL: a record of kind {kind}")
        at = end + 4
    print(f"{len(times)} points, times {[round(t, 2) for t in times]}")
    if headers == 0:
        raise SystemExit("FAIL: no header record")
    if not low <= len(times) <= high:
        raise SystemExit(f"FAIL: {len(times)} points, expected {low} to {high}")
    steps = [b - a for a, b in zip(times, times[1:])]
    if any(abs(s - 1.0) > 0.25 for s in steps):
        raise SystemExit(f"FAIL: the points are not one period apart: {times}")
    print(f"journal: ok")


if __name__ == "__main__":
    main()
