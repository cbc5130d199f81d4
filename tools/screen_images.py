"""Reads the pictures the Python tools compare: the 8-bit RGB or RGBA, non-interlaced PNG
files that zuduzoze-shot and weston write, and an X server's xwd dumps of 32 bits a pixel.
Each as (width, height, channels, rows), every row its pixels' bytes."""
import struct
import zlib


def read_png(path):
    """(width, height, channels, rows): each row its pixels' bytes, 3 or 4 a pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), (path, depth, colour)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def read_xwd(path):
    return parse_xwd(open(path, "rb").read())


def parse_xwd(data):
    """An xwd dump of 32 bits a pixel, as rows of RGB."""
    header = struct.unpack(">25I", data[:100])
    size, width, height, bits, stride, colours = (header[0], header[4], header[5], header[11],
                                                  header[12], header[19])
    red, green, blue = header[14:17]
    if bits != 32:
        raise ValueError(f"xwd gave {bits} bits a pixel, not 32")
    order = ">" if header[7] else "<"
    at = size + colours * 12
    shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red, green, blue)]
    rows = []
    for y in range(height):
        values = struct.unpack(f"{order}{width}I", data[at + y * stride:at + y * stride + width * 4])
        rows.append(bytes(b for v in values for b in ((v & m) >> s for m, s in shifts)))
    return width, height, 3, rows
