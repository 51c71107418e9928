#!/usr/bin/env python3
"""Writes the installer's busy animation: an uncompressed AVI (the kind the Windows animation
control plays without a codec) of a block moving across a strip.
    make_avi.py OUT.avi [--colours 16]
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES = 96, 24, 12


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


def frame(index, palette_16):
    # 24-bit bottom-up rows, each padded to 4 bytes.
    stride = (WIDTH * 3 + 3) & ~3
    block = (index * (WIDTH - 16)) // (FRAMES - 1)
    background = (192, 192, 192) if palette_16 else (235, 235, 240)
    colour = (0, 0, 128) if palette_16 else (176, 93, 42)  # BGR
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            inside = block <= x < block + 16 and 4 <= y < HEIGHT - 4
            row += bytes(colour if inside else background)
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    out = sys.argv[1]
    palette_16 = "--colours" in sys.argv
    frames = [frame(i, palette_16) for i in range(FRAMES)]
    size = len(frames[0])
    usec = 100000
    avih = struct.pack("<IIIIIIIIII4I", usec, size * 10, 0, 0x10, FRAMES, 0, 1, size,
                       WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = (b"vids" + b"DIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, 10, 0, FRAMES,
                                               size, 0xFFFFFFFF, 0, 0, 0, WIDTH, HEIGHT))
    strf = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, size, 0, 0, 0, 0)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", strf))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_body = b""
    index = b""
    offset = 4
    for data in frames:
        index += b"00db" + struct.pack("<III", 0x10, offset, len(data))
        c = chunk(b"00db", data)
        movi_body += c
        offset += len(c)
    movi = riff_list(b"LIST", b"movi", movi_body)
    body = hdrl + movi + chunk(b"idx1", index)
    with open(out, "wb") as f:
        f.write(riff_list(b"RIFF", b"AVI ", body))


if __name__ == "__main__":
    main()
