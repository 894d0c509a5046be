#!/usr/bin/env python3
"""Writes small files in the compressed World Data Bank II format from
Natural Earth coastlines, as test fixtures.

Usage:
  python3 tools/map/write_wdb.py NODE_MODULES OUT_DIR

Writes coast_plain.wdb (magic 0x20770002) and coast_shifted.wdb (magic
0x20770033, shift H = -2: segment origins are stored divided by 4, plus a
latitude and a longitude offset) holding the same points: the coastlines of
Iceland and of Great Britain from world-atlas@2.0.2 land-50m.json, in whole
seconds of arc, big-endian.

File: magic (4), header (16: unused, segment count, unused), [extension (32):
20 unused, shift, latitude offset, longitude offset], then segments: x and y
origin (4 each), identifier (4), stroke count (2), unused (2), strokes. A
stroke is 2 bytes when both moves fit (dx -64..63 in the high byte with bit
14 set, dy -128..127 in the low byte) or 8 bytes (dx 32-bit with bit 30
clear, dy 32-bit).
"""

import json
import os
import struct
import sys

from build_map_data import decode_arcs

MAGIC_PLAIN = 0x20770002
MAGIC_SHIFTED = 0x20770033
SHIFT = -2
LAT_OFFSET = 1234
LON_OFFSET = -5678

# (latitude, longitude) of a point inside each wanted island.
ISLANDS = [("Iceland", 65.0, -18.5), ("Great Britain", 53.0, -1.5)]


def rings(topo):
    arcs = decode_arcs(topo)
    for g in topo["objects"]["land"]["geometries"]:
        polys = g["arcs"] if g["type"] == "MultiPolygon" else [g["arcs"]]
        for p in polys:
            pts = []
            for i in p[0]:
                a = arcs[i] if i >= 0 else arcs[~i][::-1]
                pts.extend(a if not pts else a[1:])
            yield pts


def inside(ring, lon, lat):
    c = False
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        if (y0 > lat) != (y1 > lat) and lon < x0 + (lat - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def stroke(dx, dy):
    if -64 <= dx <= 63 and -128 <= dy <= 127:
        h = dx + 0x40 if dx >= 0 else dx + 0x100
        return bytes([h, dy & 0xFF])
    x = dx & 0xFFFFFFFF
    x &= ~0x40000000
    return struct.pack(">Ii", x, dy)


def write(path, segments, shifted):
    out = bytearray()
    out += struct.pack(">i", MAGIC_SHIFTED if shifted else MAGIC_PLAIN)
    out += struct.pack(">iiii", 0, len(segments), 0, 0)
    if shifted:
        out += bytes(20) + struct.pack(">iii", SHIFT, LAT_OFFSET, LON_OFFSET)
    for ident, pts in enumerate(segments):
        x0, y0 = pts[0]
        if shifted:
            sx, sy = (x0 - LON_OFFSET) >> 2, (y0 - LAT_OFFSET) >> 2
            assert (sx << 2) + LON_OFFSET == x0 and (sy << 2) + LAT_OFFSET == y0
        else:
            sx, sy = x0, y0
        body = bytearray()
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            body += stroke(xb - xa, yb - ya)
        out += struct.pack(">iiiHH", sx, sy, ident + 1, len(pts) - 1, 0) + body
    with open(path, "wb") as f:
        f.write(out)


def main():
    src, out_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(src, "world-atlas", "land-50m.json")) as f:
        topo = json.load(f)
    segments = []
    for name, lat, lon in ISLANDS:
        ring = next(r for r in rings(topo) if inside(r, lon, lat))
        pts = [(round(x * 3600), round(y * 3600)) for x, y in ring]
        # Origins must survive the division by 4 of the shifted file.
        x0, y0 = pts[0]
        pts[0] = (x0 - (x0 - LON_OFFSET) % 4, y0 - (y0 - LAT_OFFSET) % 4)
        segments.append(pts)
    os.makedirs(out_dir, exist_ok=True)
    write(os.path.join(out_dir, "coast_plain.wdb"), segments, False)
    write(os.path.join(out_dir, "coast_shifted.wdb"), segments, True)


if __name__ == "__main__":
    main()
