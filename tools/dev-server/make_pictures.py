#!/usr/bin/env python3
"""Draws the development server's fixture pictures (game icons, news art) as PNG files."""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x / width, y / height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def icon(top, bottom, shape):
    def pixel(u, v):
        c = mix(top, bottom, v)
        d = math.hypot(u - 0.5, v - 0.5)
        if d > 0.47:  # rounded frame
            return mix(c, (20, 20, 28), 0.6)
        if shape(u, v):
            return mix((250, 250, 245), c, 0.15)
        return c
    return pixel


SHAPES = {
    "harbor-drift": lambda u, v: abs(v - 0.62 - 0.06 * math.sin(u * 12)) < 0.05 or (abs(u - 0.5) < 0.04 and 0.25 < v < 0.6),
    "sky-courier": lambda u, v: abs(v - 0.5 + 0.5 * (u - 0.5)) < 0.05 and 0.2 < u < 0.8 or math.hypot(u - 0.7, v - 0.35) < 0.08,
    "pixel-garden": lambda u, v: (int(u * 8) + int(v * 8)) % 2 == 0 and math.hypot(u - 0.5, v - 0.5) < 0.3,
    "night-tram": lambda u, v: 0.3 < u < 0.7 and 0.3 < v < 0.62 and not (0.36 < u < 0.64 and 0.36 < v < 0.48) or abs(v - 0.7) < 0.02,
}
COLOURS = {
    "harbor-drift": ((30, 110, 190), (10, 40, 90)),
    "sky-courier": ((250, 170, 60), (200, 60, 90)),
    "pixel-garden": ((90, 200, 110), (20, 90, 60)),
    "night-tram": ((70, 60, 150), (15, 15, 40)),
}


def banner(top, bottom, accent):
    def pixel(u, v):
        c = mix(top, bottom, v)
        if v > 0.72:  # road with dashes
            c = (50, 52, 58)
            if abs(v - 0.86) < 0.015 and int(u * 10) % 2 == 0:
                c = (240, 220, 90)
        elif abs(v - 0.72 + 0.18 * math.exp(-((u - 0.55) ** 2) * 30)) < 0.02:
            c = accent
        return c
    return pixel


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for name, shape in SHAPES.items():
        top, bottom = COLOURS[name]
        png(out / f"game-{name}.png", 128, 128, icon(top, bottom, shape))
    news = {
        "summer-cup": ((255, 190, 90), (230, 90, 60), (255, 255, 255)),
        "new-district": ((110, 180, 240), (40, 80, 160), (250, 230, 120)),
        "night-race": ((40, 30, 90), (10, 10, 30), (255, 90, 160)),
    }
    for name, (top, bottom, accent) in news.items():
        png(out / f"news-{name}.png", 512, 256, banner(top, bottom, accent))
        png(out / f"button-{name}.png", 96, 96, icon(top, bottom, lambda u, v: abs(u - 0.5) + abs(v - 0.5) < 0.22))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "fixtures" / "pictures")
