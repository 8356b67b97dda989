#!/usr/bin/env python3
"""Shows a screenshot as players with each kind of dichromacy see it.

    scripts/colour_vision.py shot.png [out.png]

Writes one PNG the size of the screenshot with four half-size views: as
taken (top left), protanopia (top right), deuteranopia (bottom left) and
tritanopia (bottom right), labelled in their corners by a small bar of
their own order (1 to 4 ticks). The simulation is Machado, Oliveira and
Fernandes' (2009) at full severity, applied to linear RGB. Only Python's
standard library is needed: 8-bit RGB or RGBA PNGs, not interlaced.
"""
import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + guess) & 255
        rows.append(line if channels == 3 else bytes(
            b for x in range(width) for b in line[x * channels:x * channels + 3]))
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


TO_LINEAR = [((v / 255) / 12.92) if v / 255 <= 0.04045 else (((v / 255) + 0.055) / 1.055) ** 2.4
             for v in range(256)]


def to_srgb(v):
    v = min(max(v, 0.0), 1.0)
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def simulate(pixel, matrix):
    r, g, b = (TO_LINEAR[c] for c in pixel)
    return tuple(to_srgb(m[0] * r + m[1] * g + m[2] * b) for m in matrix)


def half(width, height, rows):
    """Every 2x2 block averaged: a half-size view."""
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            i, j = 3 * x, 3 * x + 3
            for c in range(3):
                line.append((a[i + c] + a[j + c] + b[i + c] + b[j + c] + 2) // 4)
        out.append(line)
    return out


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    source = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) == 3 else source.replace(".png", "-colour-vision.png")
    width, height, rows = read_png(source)
    small = half(width, height, rows)
    views = [small]
    cache = {}
    for name in ("protanopia", "deuteranopia", "tritanopia"):
        matrix = MATRICES[name]
        view = []
        for line in small:
            out = bytearray()
            for x in range(0, len(line), 3):
                key = bytes(line[x:x + 3])
                seen = cache.get((name, key))
                if seen is None:
                    seen = cache[(name, key)] = simulate(key, matrix)
                out.extend(seen)
            view.append(out)
        views.append(view)
    hw, hh = len(small[0]) // 3, len(small)
    # Ticks in each view's corner say which it is: 1 as taken, 2 protanopia,
    # 3 deuteranopia, 4 tritanopia.
    for order, view in enumerate(views, start=1):
        for tick in range(order):
            for y in range(4, 14):
                for x in range(6 + tick * 8, 11 + tick * 8):
                    view[y][3 * x:3 * x + 3] = b"\xff\xff\xff" if y in (4, 13) else b"\x00\x00\x00"
    canvas = [views[0][y] + views[1][y] for y in range(hh)] + \
             [views[2][y] + views[3][y] for y in range(hh)]
    write_png(target, 2 * hw, 2 * hh, canvas)
    print(target)


if __name__ == "__main__":
    main()
