#!/usr/bin/env python3
"""Renders a text-art font of fonts/*.font into a PNG sheet for looking at the glyphs.

Usage: font_sheet.py FONT OUTPUT.png [--scale N] [--no-table] [--text LINE ...]

The sheet shows all 256 codes in a 16 by 16 table (a grey cell frame marks each glyph's
width and height, a red mark a code without a glyph), then the given lines of sample text,
drawn like DrawText with one pixel of spacing, once at the chosen scale and once at 1:1.
Sample text is UTF-8 and is converted to code page 437.
"""
import argparse
import struct
import zlib


def read_font(path):
    glyphs = {}
    height = 0
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i].rstrip("\r")
        i += 1
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "height":
            height = int(words[1])
        elif words[0] == "glyph":
            codes = words[1]
            first, _, last = codes.partition("-")
            first = int(first)
            last = int(last) if last else first
            width = int(words[words.index("width") + 1])
            rows = []
            while i < len(lines) and lines[i].rstrip("\r"):
                rows.append(lines[i].rstrip("\r"))
                i += 1
            for code in range(first, last + 1):
                glyphs[code] = (width, rows)
    return height, glyphs


def to_codes(text):
    codes = []
    for ch in text:
        try:
            codes.append(ch.encode("cp437")[0])
        except UnicodeEncodeError:
            codes.append(ord("?"))
    return codes


class Image:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(b"\xff" * (width * height * 3))

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            offset = (y * self.width + x) * 3
            self.pixels[offset:offset + 3] = bytes(colour)

    def block(self, x, y, scale, colour):
        for dy in range(scale):
            for dx in range(scale):
                self.put(x + dx, y + dy, colour)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


INK = (0, 0, 0)
FRAME = (200, 200, 200)
MISSING = (230, 60, 60)
LABEL = (40, 90, 200)


def draw_glyph(image, glyph, x, y, scale):
    width, rows = glyph
    for row, bits in enumerate(rows):
        for column, bit in enumerate(bits):
            if bit == "#":
                image.block(x + column * scale, y + row * scale, scale, INK)


def draw_text(image, glyphs, codes, x, y, scale, spacing=1):
    for code in codes:
        glyph = glyphs.get(code)
        if glyph is None:
            continue
        draw_glyph(image, glyph, x, y, scale)
        x += (glyph[0] + spacing) * scale


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("output")
    parser.add_argument("--scale", type=int, default=3)
    parser.add_argument("--text", nargs="*", default=[])
    parser.add_argument("--no-table", action="store_true", help="only the sample text")
    args = parser.parse_args()
    height, glyphs = read_font(args.font)
    scale = args.scale
    cell_w = (max(w for w, _ in glyphs.values()) + 3) * scale
    cell_h = (height + 3) * scale
    table_rows = 0 if args.no_table else 16
    table_w = 16 * cell_w + 8 if table_rows else 0
    lines = args.text
    text_w = max([sum(glyphs.get(c, (0,))[0] + 1 for c in to_codes(t)) for t in lines] + [0])
    width = max(table_w, text_w * scale + 8)
    text_h = len(lines) * (height + 4) * scale
    small_h = len(lines) * (height + 4)
    image = Image(width, table_rows * cell_h + 8 + text_h + 8 + small_h + 8)
    for code in range(table_rows * 16):
        x0 = 4 + (code % 16) * cell_w
        y0 = 4 + (code // 16) * cell_h
        glyph = glyphs.get(code)
        if glyph is None:
            image.block(x0, y0, scale, MISSING)
            continue
        width_px, rows = glyph
        for x in range(width_px * scale):
            image.put(x0 + x, y0 - 1, FRAME)
            image.put(x0 + x, y0 + height * scale, FRAME)
        for y in range(-1, height * scale + 1):
            image.put(x0 - 1, y0 + y, FRAME)
            image.put(x0 + width_px * scale, y0 + y, FRAME)
        if code % 16 == 0:
            image.block(x0 - 3, y0, 1, LABEL)
        draw_glyph(image, glyph, x0, y0, scale)
    y = table_rows * cell_h + 8
    for line in lines:
        draw_text(image, glyphs, to_codes(line), 4, y, scale)
        y += (height + 4) * scale
    y += 8
    for line in lines:
        draw_text(image, glyphs, to_codes(line), 4, y, 1)
        y += height + 4
    image.save(args.output)


if __name__ == "__main__":
    main()
