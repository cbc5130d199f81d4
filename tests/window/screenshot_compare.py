"""Compares a screenshot (weston's PNG, or an X server's xwd of 24-bit TrueColor) with the
headless runner's picture: finds the picture on the screen at a whole-number scale (where a
sample of its lit pixels all match), then counts the picture's pixels that differ there,
outside the stream's column and the seconds count.

Usage: screenshot_compare.py SCREENSHOT.png|.xwd HEADLESS.png; prints the count, where and
the scale; status 1 when the picture is not found."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from screen_images import read_png, read_xwd  # noqa: E402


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
