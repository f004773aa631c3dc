#!/usr/bin/env python3
"""Checks screenshots of whole-program runs (PNG, 8-bit RGB or RGBA, standard library only).

  png_check.py blank-not FILE                 the picture holds a real image, not one flat colour
  png_check.py drawn FILE X Y W H             the region holds drawn detail (edges, several colours)
  png_check.py differs FILE_A FILE_B X Y W H  the region changed between the two pictures
  png_check.py colour FILE X Y W H R G B TOL  some pixel of the region is within TOL of the colour
  png_check.py -                              one check per line of standard input (the words
                                              above without "png_check.py"); each file is read
                                              once, so many checks of large pictures stay quick

Regions are fractions of the picture's width and height (0..1), so checks do not depend on
the window size. Exits 1 with a message when a check fails, 2 on unreadable input.
"""
import struct
import sys
import zlib


_cache = {}


def read_png(path):
    if path not in _cache:
        _cache[path] = _read_png(path)
    return _cache[path]


def _read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA non-interlaced PNGs are supported")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        ftype, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def region_pixels(img, fx, fy, fw, fh):
    width, height, channels, rows = img
    x0, y0 = int(fx * width), int(fy * height)
    x1, y1 = max(x0 + 1, int((fx + fw) * width)), max(y0 + 1, int((fy + fh) * height))
    for y in range(y0, min(y1, height)):
        row = rows[y]
        for x in range(x0, min(x1, width)):
            i = x * channels
            yield x, y, (row[i], row[i + 1], row[i + 2])


def fail(message):
    print("png_check: " + message, file=sys.stderr)
    sys.exit(1)


def main(argv):
    cmd, args = argv[1], argv[2:]
    if cmd == "blank-not":
        img = read_png(args[0])
        colours = {p for _, _, p in region_pixels(img, 0, 0, 1, 1)}
        if len(colours) < 16:
            fail(f"{args[0]} is nearly blank: {len(colours)} colours")
        print(f"{args[0]}: {len(colours)} colours")
    elif cmd == "drawn":
        img = read_png(args[0])
        fx, fy, fw, fh = map(float, args[1:5])
        pixels = list(region_pixels(img, fx, fy, fw, fh))
        colours = {p for _, _, p in pixels}
        # Edges: neighbouring pixels along a row that differ clearly.
        edges, last = 0, None
        for x, y, p in pixels:
            if last is not None and last[0] == y and sum(abs(a - b) for a, b in zip(p, last[1])) > 60:
                edges += 1
            last = (y, p)
        if len(colours) < 8 or edges < 20:
            fail(f"{args[0]} region {args[1:5]} holds nothing drawn: {len(colours)} colours, {edges} edges")
        print(f"{args[0]} region {args[1:5]}: {len(colours)} colours, {edges} edges")
    elif cmd == "differs":
        a, b = read_png(args[0]), read_png(args[1])
        fx, fy, fw, fh = map(float, args[2:6])
        changed = total = 0
        for (_, _, p), (_, _, q) in zip(region_pixels(a, fx, fy, fw, fh), region_pixels(b, fx, fy, fw, fh)):
            total += 1
            if sum(abs(x - y) for x, y in zip(p, q)) > 30:
                changed += 1
        if total == 0 or changed < max(50, total // 500):
            fail(f"{args[0]} and {args[1]} are the same in region {args[2:6]} ({changed} of {total} pixels changed)")
        print(f"region {args[2:6]}: {changed} of {total} pixels changed")
    elif cmd == "colour":
        img = read_png(args[0])
        fx, fy, fw, fh = map(float, args[1:5])
        want, tol = tuple(map(int, args[5:8])), int(args[8])
        if not any(max(abs(a - b) for a, b in zip(p, want)) <= tol for _, _, p in region_pixels(img, fx, fy, fw, fh)):
            fail(f"{args[0]} region {args[1:5]} has no pixel near {want}")
        print(f"{args[0]} region {args[1:5]}: found {want}")
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "-":
        try:
            for line in sys.stdin:
                if line.strip():
                    main([sys.argv[0]] + line.split())
        except (OSError, ValueError, zlib.error, struct.error, IndexError) as e:
            print(f"png_check: {e}", file=sys.stderr)
            sys.exit(2)
        sys.exit(0)
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    try:
        main(sys.argv)
    except (OSError, ValueError, zlib.error, struct.error, IndexError) as e:
        print(f"png_check: {e}", file=sys.stderr)
        sys.exit(2)
