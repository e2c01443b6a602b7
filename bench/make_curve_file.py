#!/usr/bin/env python3
"""Writes a synthetic G7 curve file of N patches, for the benchmarks.

Usage: make_curve_file.py PATCHES OUTPUT

The patches run from 0 % to 100 % in the reference column with channel values around it, with
two decimals as a curve program writes them; lines end with CR LF. A few patches per thousand
leave the range so that the range filter drops them.
"""
import random
import sys


def main():
    patches = int(sys.argv[1])
    rng = random.Random(patches)
    lines = ["Curve3 CGATS.17", 'ORIGINATOR\t"Orvanel benchmark generator"',
             "NUMBER_OF_FIELDS\t6", "BEGIN_DATA_FORMAT",
             "SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K", "END_DATA_FORMAT",
             "NUMBER_OF_SETS\t%d" % patches, "BEGIN_DATA"]
    for i in range(patches):
        reference = 100.0 * i / max(patches - 1, 1)
        channels = [min(max(reference + rng.uniform(-6, 6), 0.0), 100.0) for _ in range(4)]
        if rng.random() < 0.003:
            channels[rng.randrange(4)] = 100.5  # dropped by the range filter
        lines.append("%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f" % (i + 1, reference, *channels))
    lines.append("END_DATA")
    with open(sys.argv[2], "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
