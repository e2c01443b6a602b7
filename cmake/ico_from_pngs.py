#!/usr/bin/env python3
"""Joins square PNG images into one Windows icon file, each image stored as PNG.

Usage: ico_from_pngs.py OUTPUT.ico IMAGE.png...
"""

import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path, data):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"ico_from_pngs: {path} is no PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if width > 256 or height > 256:
        sys.exit(f"ico_from_pngs: {path} is larger than an icon image may be (256 pixels)")
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, paths = sys.argv[1], sys.argv[2:]
    images = []
    for path in paths:
        with open(path, "rb") as file:
            images.append((path, file.read()))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for path, data in images:
        width, height = png_size(path, data)
        # 256 is written as 0; planes 1, 32 bits per pixel.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as file:
        file.write(directory)
        for _, data in images:
            file.write(data)


if __name__ == "__main__":
    main()
