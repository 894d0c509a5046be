#!/usr/bin/env python3
"""Draws the program's own picture BITMAP_1 as an XPM file: 285 x 186 pixels,
the start-up and about picture, a total solar eclipse with its corona above
the limb of the Earth. Run only when the drawing changes; the file is kept in
the repository (platform/widgets/bitmaps/).

Usage: make_program_pictures.py OUTPUT_DIR
"""
import math
import sys

CHARS = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\')


def xpm(name, width, height, pixel):
    colours = {}
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            rgb = pixel(x, y)
            if rgb not in colours:
                colours[rgb] = len(colours)
            row.append(colours[rgb])
        rows.append(row)
    per = 1 if len(colours) <= len(CHARS) else 2

    def code(i):
        if per == 1:
            return CHARS[i]
        return CHARS[i // len(CHARS)] + CHARS[i % len(CHARS)]

    out = ["/* XPM */", "static const char* %s[] = {" % name,
           '"%d %d %d %d",' % (width, height, len(colours), per)]
    for rgb, i in colours.items():
        out.append('"%s c #%02x%02x%02x",' % ((code(i),) + rgb))
    for row in rows:
        out.append('"%s",' % "".join(code(i) for i in row))
    out[-1] = out[-1].rstrip(",")
    out.append("};")
    return "\n".join(out) + "\n"


def quant(v, step=3):
    return max(0, min(255, int(v) // step * step))


def eclipse_pixel(width, height, cx, cy, r, earth):
    def pixel(x, y):
        # Night sky darkening towards the top.
        sky = (quant(8 + 20 * y / height), quant(12 + 30 * y / height), quant(40 + 60 * y / height))
        if earth:
            ex, ey, er = width / 2, height + 420, 470
            d = math.hypot(x - ex, y - ey)
            if d < er:
                shade = 0.55 + 0.45 * (1 - (er - d) / 60) if er - d < 60 else 0.55
                land = (math.sin(x * 0.07) + math.sin(x * 0.023 + y * 0.05)) > 0.7
                base = (60, 120, 60) if land else (30, 70, 150)
                return tuple(quant(c * shade) for c in base)
            if d < er + 4:
                return (quant(90), quant(150), quant(230))
        d = math.hypot(x - cx, y - cy)
        if d < r:
            return (0, 0, 0)
        # Corona: brightness falling off with distance, with faint streamers.
        angle = math.atan2(y - cy, x - cx)
        streak = 1 + 0.35 * math.cos(4 * angle) + 0.15 * math.cos(9 * angle)
        glow = math.exp(-(d - r) / (r * 0.55 * streak))
        col = tuple(s + (t - s) * glow for s, t in zip(sky, (255, 250, 225)))
        if d < r + 1.5:
            col = (255, 170, 120)  # chromosphere
        return tuple(quant(c) for c in col)
    return pixel


def main():
    out = sys.argv[1]
    with open(out + "/bitmap_1.xpm", "w") as f:
        f.write(xpm("bitmap_1", 285, 186, eclipse_pixel(285, 186, 142, 78, 34, True)))


if __name__ == "__main__":
    main()
