#!/usr/bin/env python3
"""The script a user would write for Standard mode, as the benchmarks' comparison: read the
curve file, take the data lines bottom-up, turn each percentage p into 1 - p/100 with float
arithmetic and '%.6f', drop patches outside 0 to 1, and write the four press-curves lines.

Usage: standard_mode.py INPUT OUTPUT
"""
import re
import sys


def main():
    with open(sys.argv[1], encoding="latin-1", newline="") as f:
        lines = f.read().splitlines()
    begin = lines.index("BEGIN_DATA")
    end = lines.index("END_DATA")
    channels = [[], [], [], []]
    for line in reversed(lines[begin + 1:end]):
        words = re.findall(r"[A-Za-z0-9.]+", line)
        values = [1 - float(w) / 100 for w in words[1:6]]
        if any(v < 0 or v > 1 for v in values[1:]):
            continue
        reference = "%.6f" % values[0]
        for channel, value in zip(channels, values[1:]):
            channel.append("%s %.6f" % (reference, value))
    names = ["CYAN", "MAGENTA", "YELLOW", "BLACK"]
    with open(sys.argv[2], "w", newline="") as out:
        for name, pairs in zip(names, channels):
            out.write(" ".join(["%s 1E+030 1E+030 %d" % (name, len(pairs))] + pairs) + "\r\n")


if __name__ == "__main__":
    main()
