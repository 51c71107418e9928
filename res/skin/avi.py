"""The busy animation: chevrons carry a light from a disc to a chip, in an uncompressed AVI
(24-bit DIB frames, which the animation control plays without a codec)."""
import math
import struct

from raster import mix

FRAMES = 16
FRAME_USEC = 90000
DIM = (40, 62, 94)
BRIGHT = (36, 210, 182)
DISC = (196, 208, 224)
CHIP = (18, 164, 142)
WHITE = (255, 255, 255)
# 16-colour stand-ins from the VGA palette.
DIM16, BRIGHT16, DISC16, CHIP16 = (0, 0, 128), (0, 255, 255), (192, 192, 192), (0, 128, 128)


def _disc(c, cx, cy, frame, colours):
    disc, dim = colours
    c.disc(cx, cy, 13, disc)
    c.disc(cx, cy, 4.5, dim)
    c.disc(cx, cy, 2.5, c.get(2, 2))
    # A sheen that turns with the frames.
    angle = 2 * math.pi * frame / FRAMES
    for step in range(6):
        a = angle + step * 0.09
        c.strokes([((cx + 6 * math.cos(a), cy + 6 * math.sin(a)),
                    (cx + 11.5 * math.cos(a), cy + 11.5 * math.sin(a)))], 0.9, WHITE,
                  0.55 - step * 0.08)


def _chip(c, cx, cy, chip):
    c.rounded_rect(cx - 13, cy - 13, cx + 13, cy + 13, 5, chip)
    c.rounded_rect(cx - 5, cy - 5, cx + 5, cy + 5, 1.5, WHITE)
    pins = []
    for offset in (-3.3, 0, 3.3):
        pins += [((cx + offset, cy - 9), (cx + offset, cy - 5)),
                 ((cx + offset, cy + 5), (cx + offset, cy + 9)),
                 ((cx - 9, cy + offset), (cx - 5, cy + offset)),
                 ((cx + 5, cy + offset), (cx + 9, cy + offset))]
    c.strokes(pins, 0.7, WHITE)


def frames(behind, flat16=False):
    dim, bright = (DIM16, BRIGHT16) if flat16 else (DIM, BRIGHT)
    out = []
    count = 10
    for k in range(FRAMES):
        c = behind.copy()
        cy = 22
        _disc(c, 26, cy, k, (DISC16 if flat16 else DISC, dim))
        _chip(c, 288, cy, CHIP16 if flat16 else CHIP)
        head = (k / FRAMES) * (count + 4) - 2
        for i in range(count):
            x = 58 + i * 21
            light = max(0.0, 1.0 - abs(i - head) / 2.2)
            colour = (bright if light > 0.5 else dim) if flat16 else mix(dim, bright, light)
            c.strokes([((x, cy - 6), (x + 6, cy)), ((x + 6, cy), (x, cy + 6))], 1.4, colour)
        out.append(c)
    return out


def _chunk(fourcc, data):
    return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def _list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


def _dib(canvas):
    stride = (canvas.width * 3 + 3) & ~3
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.get(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    return b"".join(rows)


def write(path, canvases):
    width, height = canvases[0].width, canvases[0].height
    data = [_dib(c) for c in canvases]
    size = len(data[0])
    rate = 1000000 // FRAME_USEC
    avih = struct.pack("<IIIIIIIIII4I", FRAME_USEC, size * rate, 0, 0x10, len(data), 0, 1, size,
                       width, height, 0, 0, 0, 0)
    strh = b"vids" + b"DIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, FRAME_USEC, 1000000,
                                           0, len(data), size, 0xFFFFFFFF, 0, 0, 0, width,
                                           height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 0, 0, 0, 0)
    strl = _list(b"LIST", b"strl", _chunk(b"strh", strh) + _chunk(b"strf", strf))
    hdrl = _list(b"LIST", b"hdrl", _chunk(b"avih", avih) + strl)
    movi, index, offset = b"", b"", 4
    for frame in data:
        index += b"00db" + struct.pack("<III", 0x10, offset, len(frame))
        piece = _chunk(b"00db", frame)
        movi += piece
        offset += len(piece)
    body = hdrl + _list(b"LIST", b"movi", movi) + _chunk(b"idx1", index)
    with open(path, "wb") as f:
        f.write(_list(b"RIFF", b"AVI ", body))
