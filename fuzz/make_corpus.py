#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

Every seed is made here, from scratch: small curve files in each encoding and with each kind
of line break, with the rows that make the conversion refuse or fail, and number texts at the
edges of the reading and writing rules. Run it again after changing it, and commit its output.
"""
import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent
HEADER = "SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"


def curve(rows, first="Curve3 CGATS.17", begin=True, end=True, extra_top=()):
    lines = [first, "NUMBER_OF_FIELDS\t6", "BEGIN_DATA_FORMAT", HEADER, "END_DATA_FORMAT"]
    lines += list(extra_top)
    lines += ["NUMBER_OF_SETS\t%d" % len(rows)]
    if begin:
        lines.append("BEGIN_DATA")
    lines += rows
    if end:
        lines.append("END_DATA")
    return lines


GOOD = ["1\t0\t0\t0\t0\t0", "2\t25\t30.5\t28\t27.25\t31", "3\t90\t70\t95\t88.8\t100",
        "4\t100\t100\t100\t100\t100"]

TEXTS = {
    "good": curve(GOOD),
    "reflect-drops": curve(["1\t65\t30\t30\t30\t30", "2\t75\t50\t50\t50\t50", "3\t90\t80\t80\t80\t80"]),
    "all-dropped": curve(["1\t0\t100.00005\t0\t0\t0"]),
    "too-few-words": curve(GOOD[:2] + ["3\t90\t70\t95\t88.8"]),
    "blank-row": curve(GOOD[:2] + [""] + GOOD[2:]),
    "not-a-number": curve(["1\t1.2.3\t0\t0\t0\t0"]),
    "exponent-split": curve(["1\t50\t1.2E-03\t0\t0\t0\t0"]),
    "overflow": curve(["1\t1E400\t0\t0\t0\t0"]),
    "general-form": curve(["1\t1E22\t0\t0\t0\t0"]),
    "negative-reference": curve(["1\t150\t10\t10\t10\t10"]),
    "sample-id-two-words": curve(["P 1\t50\t10\t20\t30\t40", "P_2\t60\t10\t20\t30\t40"]),
    "decimal-comma": curve(["1\t25\t30\t28\t27\t31", "2\t30,5\t1,25\t0\t0\t0"]),
    "rounding-ties": curve(["1\t30.12345\t30.12335\t66.6666666\t0.00005\t99.99995"]),
    "no-start-marker": curve(GOOD, begin=False),
    "no-end-marker": curve(GOOD, end=False),
    "end-before-start": curve(["END_DATA"] + GOOD),
    "no-header": [line for line in curve(GOOD) if line != HEADER],
    "lower-case-markers": [line.lower() if "DATA" in line and "FORMAT" not in line else line
                           for line in curve(GOOD)],
    "no-curve-word": curve(GOOD, first="CGATS.17"),
    "two-tables": curve(GOOD) + ["BEGIN_DATA"] + GOOD + ["END_DATA"],
    "letters-of-other-scripts": curve(["1\tGr\u00f6\u00dfe\t0\t0\t0\t0", "2\t\u0661\u0662\t0\t0\t0\t0"]),
}

BREAKS = {"crlf": "\r\n", "lf": "\n", "cr": "\r"}


def encodings(text):
    yield "ansi", text.encode("cp1252", errors="replace")
    yield "utf8-bom", b"\xef\xbb\xbf" + text.encode("utf-8")
    yield "utf16le-bom", b"\xff\xfe" + text.encode("utf-16-le")
    yield "utf16be-bom", b"\xfe\xff" + text.encode("utf-16-be")


def conversion_seeds():
    seeds = {}
    for name, lines in TEXTS.items():
        seeds[name + ".crlf.ansi"] = ("\r\n".join(lines) + "\r\n").encode("cp1252", errors="replace")
    good = curve(GOOD)
    for brk_name, brk in BREAKS.items():
        for enc_name, data in encodings(brk.join(good) + brk):
            seeds["good.%s.%s" % (brk_name, enc_name)] = data
    seeds["good.mixed-breaks.ansi"] = "\n\r".join(good[:3]).encode() + b"\r\n" + "\r".join(good[3:]).encode()
    seeds["good.no-final-break.ansi"] = "\r\n".join(good).encode()
    seeds["nul-inside.ansi"] = "\r\n".join(good).encode().replace(b"END_DATA", b"END\0DATA")
    seeds["invalid-utf8.utf8-bom"] = b"\xef\xbb\xbf" + "\r\n".join(good).encode().replace(b"90", b"9\xc3")
    seeds["utf16-one-byte.utf16le-bom"] = b"\xff\xfe\x41"
    seeds["utf16le-no-bom"] = "\r\n".join(good).encode("utf-16-le")
    seeds["letters-of-other-scripts.crlf.utf8-bom"] = (
        b"\xef\xbb\xbf" + ("\r\n".join(TEXTS["letters-of-other-scripts"]) + "\r\n").encode("utf-8"))
    seeds["empty"] = b""
    seeds["only-bom.utf8-bom"] = b"\xef\xbb\xbf"
    seeds["only-crlf"] = b"\r\n"
    return seeds


NUMBER_TEXTS = [
    "0", "1", "30.5", "0.695", " -0.5 ", "+7", ".", "5.", ".5", "1e", "1E2", "1.2E", "1E4999",
    "1E5000", "1e-5119", "1e-5120", "1.2.3", "", "-", "  ", "INF", "NAN", "1,25", "100.00004",
    "100.00005", "30.12345", "30.12335", "66.6666666", "0.00005", "99.99995", "1E22",
    "18446744073709551615", "18446744073709551616", "123456789012345678901234567890",
    "0.0000005", "0.0000004999999999999", "999999999999.9999995", "1E400", "4E-7",
    # Where the general form begins: rounded to 18 digits, the first reaches 10^18.
    "999999999999999999.5", "999999999999999999.4",
]


def number_seeds():
    seeds = {}
    for i, text in enumerate(NUMBER_TEXTS):
        seeds["text-%02d" % i] = text.encode("latin-1")
    # Values to write, as the ten bytes of an extended value (x87 layout, little-endian).
    for i, value in enumerate([0.5, 2 / 3, 5e-7, 1.5e20, 0.695, 1.0, 123456.7890125]):
        mantissa, exponent = _extended_parts(value)
        seeds["value-%02d" % i] = struct.pack("<QH", mantissa, exponent)
    return seeds


# Percentage words around where whole numbers stop deciding them, and doubles near ties.
SHORT_WORDS = ["30.5", "100", "100.0001", "99.9999", ".", "5.", ".5", "12.3456", "12.34565",
               "123456789.9999", "1234567890", "0000000000.5", "30,5", "152", "1E2", "1.2.3"]


def short_decimal_seeds():
    seeds = {"word-%02d" % i: text.encode("latin-1") for i, text in enumerate(SHORT_WORDS)}
    for i, value in enumerate([5e-7, 0.5, 0.6955, 0.9999995, 2 / 3, 1.0]):
        seeds["double-%02d" % i] = struct.pack("<d", value)
    return seeds


PRESS_CURVES = {
    "written": "CYAN 1E+030 1E+030 2 0.5 0.55 1 1\r\nMAGENTA 1E+030 1E+030 2 0.5 0.53 1 1\r\n"
               "YELLOW 1E+030 1E+030 2 0.5 0.54 1 1\r\nBLACK 1E+030 1E+030 2 0.5 0.48 1 1\r\n",
    "comma-lf-steps": "CYAN 1E+030 1E+030 3 0 0 0,5 0,2 0,5 0,6\nMAGENTA 1E+030 1E+030 1 0,5 0,5\n"
                      "YELLOW 1E+030 1E+030 0\nBLACK 1E+030 1E+030 2 1 1 0 0",
    "far-values": "CYAN 1E+030 1E+030 2 -1E300 0 1E300 1\r\nMAGENTA 1E+030 1E+030 1 1E400 0\r\n"
                  "YELLOW 1E+030 1E+030 2 0.25 1E-400 0.25 -0.5\r\nBLACK 1E+030 1E+030 0\r\n",
    "count-mismatch": "CYAN 1E+030 1E+030 3 0 0 1 1\r\nMAGENTA 1E+030 1E+030 0\r\n"
                      "YELLOW 1E+030 1E+030 0\r\nBLACK 1E+030 1E+030 0\r\n",
}


def press_curves_seeds():
    seeds = {name: text.encode("latin-1") for name, text in PRESS_CURVES.items()}
    seeds["bom-separator-byte"] = b"\xef\xbb\xbf" + PRESS_CURVES["written"].replace(".", "\xb7").encode("latin-1")
    return seeds


def _extended_parts(value):
    import math
    m, e = math.frexp(abs(value))  # value = m * 2^e, 0.5 <= m < 1
    mantissa = int(m * (1 << 64))
    exponent = (e - 1 + 16383) | (0x8000 if value < 0 else 0)
    return mantissa, exponent


def write(target, seeds):
    folder = HERE / "corpus" / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in sorted(seeds.items()):
        (folder / name).write_bytes(data)
    print("%s: %d seeds" % (folder.relative_to(HERE.parent), len(seeds)))


if __name__ == "__main__":
    write("conversion", conversion_seeds())
    write("number_text", number_seeds())
    write("short_decimals", short_decimal_seeds())
    write("press_curves_reader", press_curves_seeds())
    # Both arithmetics get the curve files and the number texts.
    write("software_extended", {**conversion_seeds(),
                               **{name: data for name, data in number_seeds().items() if name.startswith("text-")}})
