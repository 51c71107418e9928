"""A geometric stroke font for the skin's capitals: each glyph is a set of polylines on a
grid 10 units high (y grows downwards), drawn with round caps at any size and weight."""
import math


def arc(cx, cy, rx, ry, start, end, steps=None):
    """Points of an elliptic arc; angles in degrees, 0 = right, 90 = down."""
    steps = steps or max(6, int(abs(end - start) / 10))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def _p_bowl():
    return [(0, 10), (0, 0), (3.3, 0)] + arc(3.3, 2.75, 2.75, 2.75, -90, 90) + [(0, 5.5)]


GLYPHS = {
    "A": (6.6, [[(0, 10), (3.3, 0), (6.6, 10)], [(1.25, 6.6), (5.35, 6.6)]]),
    "B": (6.3, [[(0, 0), (0, 10)],
                [(0, 0), (3.3, 0)] + arc(3.3, 2.5, 2.5, 2.5, -90, 90) + [(0, 5)],
                [(0, 5), (3.8, 5)] + arc(3.8, 7.5, 2.5, 2.5, -90, 90) + [(0, 10)]]),
    "C": (6.8, [arc(3.7, 5, 3.7, 5, -40, -320)]),
    "D": (6.6, [[(0, 0), (0, 10)], [(0, 0), (1.8, 0)] + arc(1.8, 5, 4.8, 5, -90, 90) + [(0, 10)]]),
    "E": (5.6, [[(5.6, 0), (0, 0), (0, 10), (5.6, 10)], [(0, 5), (4.6, 5)]]),
    "F": (5.4, [[(5.4, 0), (0, 0), (0, 10)], [(0, 5), (4.4, 5)]]),
    "G": (7.2, [arc(3.7, 5, 3.7, 5, -40, -360) + [(7.4, 5.6), (4.2, 5.6)]]),
    "H": (6.4, [[(0, 0), (0, 10)], [(6.4, 0), (6.4, 10)], [(0, 5), (6.4, 5)]]),
    "I": (0.0, [[(0, 0), (0, 10)]]),
    "J": (5.0, [[(5, 0), (5, 7.5)] + arc(2.5, 7.5, 2.5, 2.5, 0, 180)]),
    "K": (6.2, [[(0, 0), (0, 10)], [(6.2, 0), (0, 6.2)], [(2.3, 4), (6.2, 10)]]),
    "L": (5.4, [[(0, 0), (0, 10), (5.4, 10)]]),
    "M": (8.0, [[(0, 10), (0, 0), (4, 7.2), (8, 0), (8, 10)]]),
    "N": (6.4, [[(0, 10), (0, 0), (6.4, 10), (6.4, 0)]]),
    "O": (7.6, [arc(3.8, 5, 3.8, 5, 0, 360, 48)]),
    "P": (6.1, [_p_bowl()]),
    "Q": (7.6, [arc(3.8, 5, 3.8, 5, 0, 360, 48), [(4.6, 7.4), (7.6, 10.4)]]),
    "R": (6.3, [_p_bowl(), [(3.0, 5.5), (6.3, 10)]]),
    "S": (6.2, [arc(3.1, 2.6, 2.9, 2.6, -25, -270) + arc(3.1, 7.5, 3.1, 2.5, -90, 150)]),
    "T": (6.6, [[(0, 0), (6.6, 0)], [(3.3, 0), (3.3, 10)]]),
    "U": (6.4, [[(0, 0), (0, 6.6)] + arc(3.2, 6.6, 3.2, 3.4, 180, 0) + [(6.4, 0)]]),
    "V": (6.6, [[(0, 0), (3.3, 10), (6.6, 0)]]),
    "W": (9.4, [[(0, 0), (2.3, 10), (4.7, 1.6), (7.1, 10), (9.4, 0)]]),
    "X": (6.4, [[(0, 0), (6.4, 10)], [(6.4, 0), (0, 10)]]),
    "Y": (6.6, [[(0, 0), (3.3, 5.2), (6.6, 0)], [(3.3, 5.2), (3.3, 10)]]),
    "Z": (6.0, [[(0, 0), (6, 0), (0, 10), (6, 10)]]),
    "-": (3.2, [[(0, 5.6), (3.2, 5.6)]]),
    ".": (0.0, [[(0, 10), (0, 10)]]),
    "/": (4.0, [[(4, 0), (0, 10)]]),
    " ": (2.6, []),
}


def layout(text, size, tracking=2.4):
    """Segments of the text with its top-left at (0, 0) and capitals `size` pixels high, and
    the text's width in pixels."""
    scale = size / 10.0
    segments = []
    x = 0.0
    for ch in text.upper():
        width, lines = GLYPHS.get(ch, GLYPHS[" "])
        for line in lines:
            for a, b in zip(line, line[1:] or line):
                segments.append(((x + a[0] * scale, a[1] * scale), (x + b[0] * scale, b[1] * scale)))
        x += (width + tracking) * scale
    return segments, max(0.0, x - tracking * scale)


def draw_text(canvas, text, left, top, size, weight, colour, tracking=2.4, alpha=1.0):
    segments, _ = layout(text, size, tracking)
    moved = [((a[0] + left, a[1] + top), (b[0] + left, b[1] + top)) for a, b in segments]
    canvas.strokes(moved, weight / 2.0, colour, alpha)


def text_width(text, size, weight, tracking=2.4):
    return layout(text, size, tracking)[1] + weight


def draw_centred(canvas, text, cx, cy, size, weight, colour, tracking=2.4, alpha=1.0):
    width = layout(text, size, tracking)[1]
    draw_text(canvas, text, cx - width / 2.0, cy - size / 2.0, size, weight, colour, tracking,
              alpha)
