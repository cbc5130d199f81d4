#!/usr/bin/env python3
"""Converts the Shinonome 16-dot PCF fonts into the glyph tables built into the program.

Run from the repository root, with the Debian package xfonts-shinonome installed:

    python3 tools/fonts/convert_fonts.py

It rewrites, byte for byte the same on every run:

  data/fonts/single_byte_8x16.bin   256 glyphs by byte code (JIS X 0201), 16 bytes each
  data/fonts/double_byte_16x16.bin  94x94 glyphs by JIS X 0208 row and cell, index
                                    (row - 1) * 94 + (cell - 1), 32 bytes each (16 rows of
                                    2 bytes, big-endian)

Rows run top to bottom, the most significant bit is the leftmost dot, and codes the font
lacks are blank, as are the single-byte codes outside JIS X 0201's two graphic ranges
(0x20-0x7E and 0xA1-0xDF). Each bitmap is placed in its cell by its metrics: the baseline lies
FONT_ASCENT rows below the top of the cell and the bitmap starts at its left bearing.

A PCF file is a table of contents followed by tables; each table begins with its own
format word, which gives its byte order and, for bitmaps, the row padding, bit order and
scan unit. Only the tables needed here are read: metrics, bitmaps, encodings and the
accelerators (for the font ascent).
"""

import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/fonts/X11/misc"
SINGLE_BYTE_FONT = os.path.join(FONT_DIR, "shnm8x16r.pcf.gz")  # jisx0201.1976-0
DOUBLE_BYTE_FONT = os.path.join(FONT_DIR, "shnmk16.pcf.gz")  # jisx0208.1990-0, gothic

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT_DIR = os.path.join(REPO_ROOT, "data", "fonts")

CELL_HEIGHT = 16

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_COMPRESSED_METRICS = 0x100
PCF_FORMAT_MASK = 0xFFFFFF00
PCF_BYTE_MSB_FIRST = 1 << 2
PCF_BIT_MSB_FIRST = 1 << 3
NO_GLYPH = 0xFFFF


class PcfError(Exception):
    pass


class Glyph:
    def __init__(self, left_bearing, right_bearing, ascent, descent):
        self.left_bearing = left_bearing
        self.right_bearing = right_bearing
        self.ascent = ascent
        self.descent = descent
        self.rows = []  # each row an int, bit (width - 1) the leftmost dot

    @property
    def width(self):
        return self.right_bearing - self.left_bearing

    @property
    def height(self):
        return self.ascent + self.descent


class Table:
    """One table of a PCF file, read in the byte order its format word gives."""

    def __init__(self, data, offset):
        self.data = data
        self.position = offset
        (self.format,) = struct.unpack_from("<I", data, offset)
        self.position += 4
        self.order = ">" if self.format & PCF_BYTE_MSB_FIRST else "<"

    def read(self, fields):
        values = struct.unpack_from(self.order + fields, self.data, self.position)
        self.position += struct.calcsize(fields)
        return values

    def base_format(self):
        return self.format & PCF_FORMAT_MASK


class PcfFont:
    def __init__(self, path):
        with gzip.open(path, "rb") as stream:
            self.data = stream.read()
        self.path = path
        if self.data[:4] != b"\x01fcp":
            raise PcfError(f"{path}: not a PCF file")
        (count,) = struct.unpack_from("<i", self.data, 4)
        self.tables = {}
        for entry in range(count):
            kind, _format, _size, offset = struct.unpack_from("<iiii", self.data, 8 + 16 * entry)
            self.tables[kind] = offset
        self.glyphs = self._read_metrics()
        self._read_bitmaps()
        self.encoding = self._read_encodings()
        self.font_ascent, self.font_descent = self._read_font_extent()

    def _table(self, kind):
        if kind not in self.tables:
            raise PcfError(f"{self.path}: table {kind:#x} missing")
        return Table(self.data, self.tables[kind])

    def _read_metrics(self):
        table = self._table(PCF_METRICS)
        glyphs = []
        if table.base_format() == PCF_COMPRESSED_METRICS:
            (count,) = table.read("h")
            for _ in range(count):
                left, right, _width, ascent, descent = (v - 0x80 for v in table.read("5B"))
                glyphs.append(Glyph(left, right, ascent, descent))
        else:
            (count,) = table.read("i")
            for _ in range(count):
                left, right, _width, ascent, descent, _attributes = table.read("5hH")
                glyphs.append(Glyph(left, right, ascent, descent))
        return glyphs

    def _read_bitmaps(self):
        table = self._table(PCF_BITMAPS)
        (count,) = table.read("i")
        if count != len(self.glyphs):
            raise PcfError(f"{self.path}: {count} bitmaps for {len(self.glyphs)} glyphs")
        offsets = table.read(f"{count}i")
        table.read("4i")  # bitmap sizes for each padding
        start = table.position
        row_padding = 1 << (table.format & 3)
        lsb_byte_first = not table.format & PCF_BYTE_MSB_FIRST
        lsb_bit_first = not table.format & PCF_BIT_MSB_FIRST
        scan_unit = 1 << ((table.format >> 4) & 3)
        for glyph, offset in zip(self.glyphs, offsets):
            row_bytes = (glyph.width + 7) // 8
            stride = (row_bytes + row_padding - 1) // row_padding * row_padding
            raw = bytearray(self.data[start + offset :][: stride * glyph.height])
            # The scan units' byte order applies to the glyph's bitmap as a whole, then
            # each byte's bit order.
            if lsb_byte_first != lsb_bit_first and scan_unit > 1:
                for unit in range(0, len(raw) - scan_unit + 1, scan_unit):
                    raw[unit : unit + scan_unit] = raw[unit : unit + scan_unit][::-1]
            if lsb_bit_first:
                raw = bytearray(int(f"{byte:08b}"[::-1], 2) for byte in raw)
            for row in range(glyph.height):
                bits = int.from_bytes(raw[row * stride :][:row_bytes], "big")
                glyph.rows.append(bits >> (row_bytes * 8 - glyph.width))

    def _read_encodings(self):
        table = self._table(PCF_BDF_ENCODINGS)
        min_byte2, max_byte2, min_byte1, max_byte1, _default = table.read("5h")
        span = max_byte2 - min_byte2 + 1
        count = span * (max_byte1 - min_byte1 + 1)
        indices = table.read(f"{count}H")
        encoding = {}
        for position, index in enumerate(indices):
            if index != NO_GLYPH:
                code = (min_byte1 + position // span) << 8 | (min_byte2 + position % span)
                encoding[code] = index
        return encoding

    def _read_font_extent(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        table = self._table(kind)
        table.read("8B")  # flags and padding
        ascent, descent = table.read("ii")
        return ascent, descent

    def render(self, code, cell_width):
        """The glyph for code as CELL_HEIGHT rows of cell_width dots, or None if absent."""
        if code not in self.encoding:
            return None
        glyph = self.glyphs[self.encoding[code]]
        cell = [0] * CELL_HEIGHT
        top = self.font_ascent - glyph.ascent
        dots_right_of_bitmap = cell_width - glyph.right_bearing
        for row, bits in enumerate(glyph.rows):
            if bits == 0:
                continue
            if dots_right_of_bitmap >= 0:
                placed = bits << dots_right_of_bitmap
                cut = 0
            else:
                placed = bits >> -dots_right_of_bitmap
                cut = bits & ((1 << -dots_right_of_bitmap) - 1)
            y = top + row
            if cut or placed >> cell_width or not 0 <= y < CELL_HEIGHT:
                raise PcfError(f"{self.path}: glyph {code:#x} reaches outside its cell")
            cell[y] = placed
        return cell


def is_jis_x0201_graphic(code):
    return 0x20 <= code <= 0x7E or 0xA1 <= code <= 0xDF


def single_byte_table(font):
    # The font also draws line-drawing shapes at the control codes; they are not JIS X 0201
    # characters, so those codes stay blank like every code outside the two graphic ranges.
    out = bytearray()
    for code in range(256):
        rows = font.render(code, 8) if is_jis_x0201_graphic(code) else None
        out += bytes(rows or [0] * CELL_HEIGHT)
    return out


def double_byte_table(font):
    out = bytearray()
    for row in range(1, 95):
        for cell in range(1, 95):
            rows = font.render((row + 0x20) << 8 | (cell + 0x20), 16) or [0] * CELL_HEIGHT
            for bits in rows:
                out += bits.to_bytes(2, "big")
    return out


def main():
    fonts = [(SINGLE_BYTE_FONT, "single_byte_8x16.bin", single_byte_table),
             (DOUBLE_BYTE_FONT, "double_byte_16x16.bin", double_byte_table)]
    os.makedirs(OUTPUT_DIR, exist_ok=True)
    for source, name, build in fonts:
        font = PcfFont(source)
        if font.font_ascent + font.font_descent != CELL_HEIGHT:
            raise PcfError(f"{source}: not a {CELL_HEIGHT}-dot font")
        path = os.path.join(OUTPUT_DIR, name)
        with open(path, "wb") as stream:
            stream.write(build(font))
        print(f"{os.path.relpath(path, REPO_ROOT)}: from {source}")


if __name__ == "__main__":
    try:
        main()
    except PcfError as error:
        sys.exit(f"convert_fonts: {error}")
