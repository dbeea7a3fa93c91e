#!/usr/bin/env python3
"""Draws the game's icon (a road running to the horizon on an orange tile) as
PNGs of the sizes the desktop asks for, and the same drawing as SVG.
    python3 tools/make_icons.py content/icons
"""
import struct
import sys
import zlib
from pathlib import Path

ORANGE = (0xFF, 0x9E, 0x1A)
ROAD = (0x1C, 0x20, 0x29)
LINE = (0xF4, 0xF6, 0xFF)
SIZES = (32, 48, 64, 128, 256, 512)

# The drawing in a 0..1 square, y down.
ROAD_SHAPE = [(0.44, 0.22), (0.56, 0.22), (0.86, 0.9), (0.14, 0.9)]
DASHES = [((0.492, 0.30), (0.508, 0.30), (0.512, 0.40), (0.488, 0.40)),
          ((0.486, 0.47), (0.514, 0.47), (0.520, 0.61), (0.480, 0.61)),
          ((0.477, 0.69), (0.523, 0.69), (0.531, 0.86), (0.469, 0.86))]


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def inside_tile(x, y, radius=0.2):
    cx, cy = min(max(x, radius), 1 - radius), min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    if not inside_tile(x, y):
        return None
    if any(inside_polygon(x, y, dash) for dash in DASHES):
        return LINE
    if inside_polygon(x, y, ROAD_SHAPE):
        return ROAD
    return ORANGE


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes([r // a, g // a, b // a, 255 * a // n] if a else [0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def svg():
    def poly(points, colour):
        coords = " ".join(f"{x * 256:.1f},{y * 256:.1f}" for x, y in points)
        return f'<polygon points="{coords}" fill="#{colour[0]:02X}{colour[1]:02X}{colour[2]:02X}"/>'
    shapes = [poly(ROAD_SHAPE, ROAD)] + [poly(d, LINE) for d in DASHES]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            '<rect width="256" height="256" rx="51.2" fill="#FF9E1A"/>\n' + "\n".join(shapes) + "\n</svg>\n")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/icons")
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        (out / f"streetline-{size}.png").write_bytes(png(size, render(size)))
    (out / "streetline.svg").write_text(svg())


if __name__ == "__main__":
    main()
