"""A small RGB canvas with anti-aliased shapes and BMP output (24-bit and 16-colour).

Only the standard library: the skin must be reproducible on any build machine.
"""
import math
import struct

# The 16 colours of the standard VGA palette, in the order Windows uses for 4-bit bitmaps.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def clamp01(value):
    return 0.0 if value < 0.0 else 1.0 if value > 1.0 else value


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rounded_box_distance(px, py, x0, y0, x1, y1, radius):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else clamp01(((px - ax) * dx + (py - ay) * dy) / length2)
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def get(self, x, y):
        return tuple(self.pixels[y * self.width + x])

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(colour)

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        pixel = self.pixels[y * self.width + x]
        for i in range(3):
            pixel[i] = int(round(pixel[i] + (colour[i] - pixel[i]) * min(alpha, 1.0)))

    def crop(self, x, y, width, height):
        out = Canvas(width, height)
        for row in range(height):
            for col in range(width):
                out.put(col, row, self.get(x + col, y + row))
        return out

    def paste(self, other, x, y):
        for row in range(other.height):
            for col in range(other.width):
                self.put(x + col, y + row, other.get(col, row))

    def copy(self):
        return self.crop(0, 0, self.width, self.height)

    def fill_rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour, alpha)

    def vertical_gradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1):
            colour = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
            self.fill_rect(x0, y, x1, y + 1, colour)

    def horizontal_gradient(self, x0, y0, x1, y1, left, right):
        for x in range(x0, x1):
            colour = mix(left, right, (x - x0) / max(1, x1 - x0 - 1))
            self.fill_rect(x, y0, x + 1, y1, colour)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour, alpha=1.0):
        """Fills the rounded rectangle whose edges lie on the pixel grid lines x0..x1, y0..y1."""
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(math.ceil(x1)) + 1)):
                d = rounded_box_distance(x + 0.5, y + 0.5, x0, y0, x1, y1, radius)
                self.blend(x, y, colour, alpha * clamp01(0.5 - d))

    def rounded_frame(self, x0, y0, x1, y1, radius, width, colour, alpha=1.0):
        """A ring of the given width just inside the rounded rectangle's edge."""
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(math.ceil(x1)) + 1)):
                d = rounded_box_distance(x + 0.5, y + 0.5, x0, y0, x1, y1, radius)
                coverage = clamp01(0.5 - d) * clamp01(d + width + 0.5)
                self.blend(x, y, colour, alpha * coverage)

    def disc(self, cx, cy, radius, colour, alpha=1.0):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius
                self.blend(x, y, colour, alpha * clamp01(0.5 - d))

    def strokes(self, segments, half_width, colour, alpha=1.0):
        """Draws line segments ((ax, ay), (bx, by)) with round caps, anti-aliased."""
        if not segments:
            return
        xs = [p[0] for s in segments for p in s]
        ys = [p[1] for s in segments for p in s]
        pad = half_width + 2
        for y in range(max(0, int(min(ys) - pad)), min(self.height, int(max(ys) + pad) + 1)):
            for x in range(max(0, int(min(xs) - pad)), min(self.width, int(max(xs) + pad) + 1)):
                px, py = x + 0.5, y + 0.5
                d = min(segment_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in segments)
                self.blend(x, y, colour, alpha * clamp01(half_width + 0.5 - d))

    def quantised(self, palette):
        """The canvas with every pixel replaced by the nearest palette colour."""
        out = Canvas(self.width, self.height)
        cache = {}
        for i, pixel in enumerate(self.pixels):
            key = tuple(pixel)
            if key not in cache:
                cache[key] = min(palette, key=lambda c: sum((c[j] - key[j]) ** 2 for j in range(3)))
            out.pixels[i] = list(cache[key])
        return out


def _bmp_file(width, height, bits, palette, rows):
    header_size = 14 + 40 + len(palette) * 4
    image = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(image), 2835, 2835,
                       len(palette), 0)
    colours = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in palette)
    head = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    return head + info + colours + image


def bmp24_rows(canvas):
    stride = (canvas.width * 3 + 3) & ~3
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.get(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    return rows


def save_bmp24(canvas, path):
    with open(path, "wb") as f:
        f.write(_bmp_file(canvas.width, canvas.height, 24, [], bmp24_rows(canvas)))


def save_bmp4(canvas, path):
    """A 16-colour bitmap with the VGA palette; colours are mapped to the nearest entry."""
    flat = canvas.quantised(VGA16)
    index = {c: i for i, c in enumerate(VGA16)}
    stride = ((canvas.width + 1) // 2 + 3) & ~3
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(0, canvas.width, 2):
            high = index[flat.get(x, y)]
            low = index[flat.get(x + 1, y)] if x + 1 < canvas.width else 0
            row.append((high << 4) | low)
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    with open(path, "wb") as f:
        f.write(_bmp_file(canvas.width, canvas.height, 4, VGA16, rows))
