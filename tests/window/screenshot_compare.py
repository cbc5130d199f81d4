"""Compares a screenshot (weston's PNG, or an X server's xwd of 24-bit TrueColor) with the
headless runner's picture: finds the picture on the screen at a whole-number scale (where a
sample of its lit pixels all match), then counts the picture's pixels that differ there,
outside the stream's column and the seconds count.

Usage: screenshot_compare.py SCREENSHOT.png|.xwd HEADLESS.png; prints the count, where and
the scale; status 1 when the picture is not found."""
import struct
import sys
import zlib


def read_png(path):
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
    """An xwd dump of 32 bits a pixel, as rows of RGB."""
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height, bits, stride, colours = (header[0], header[4], header[5], header[11],
                                                  header[12], header[19])
    red, green, blue = header[14:17]
    assert bits == 32, (path, bits)
    order = ">" if header[7] else "<"
    at = size + colours * 12
    shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red, green, blue)]
    rows = []
    for y in range(height):
        values = struct.unpack(f"{order}{width}I", data[at + y * stride:at + y * stride + width * 4])
        rows.append(bytes(b for v in values for b in ((v & m) >> s for m, s in shifts)))
    return width, height, 3, rows


def pixel(rows, channels, x, y):
    return rows[y][x * channels:x * channels + 3]


def shown(head, head_c, x, y):
    """Whether the pixel can be compared: outside the stream's column and the seconds."""
    seconds = y // 16 == 18 and 53 <= x // 8 <= 55
    return x != 234 and not seconds


def main():
    reader = read_xwd if sys.argv[1].endswith(".xwd") else read_png
    shot_w, shot_h, shot_c, shot = reader(sys.argv[1])
    _, _, head_c, head = read_png(sys.argv[2])
    lit = [(x, y) for y in range(400) for x in range(640)
           if shown(head, head_c, x, y) and pixel(head, head_c, x, y) != b"\0\0\0"]
    samples = lit[::max(1, len(lit) // 400)]
    x0, y0 = lit[0]
    c0 = pixel(head, head_c, x0, y0)
    for scale in (1, 2, 3, 4):
        for y in range(shot_h):
            row = shot[y]
            for x in range(shot_w):
                if row[x * shot_c:x * shot_c + 3] != c0:
                    continue
                ox, oy = x - scale * x0, y - scale * y0
                if ox < 0 or oy < 0 or ox + 640 * scale > shot_w or oy + 400 * scale > shot_h:
                    continue
                if all(pixel(shot, shot_c, ox + sx * scale, oy + sy * scale) == pixel(head, head_c, sx, sy)
                       for sx, sy in samples):
                    differing = sum(
                        pixel(shot, shot_c, ox + px * scale, oy + py * scale) != pixel(head, head_c, px, py)
                        for py in range(400) for px in range(640) if shown(head, head_c, px, py))
                    print(f"{differing} at {ox},{oy} scale {scale}")
                    return 0
    print("the picture is not on the screen")
    return 1


sys.exit(main())
