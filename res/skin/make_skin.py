#!/usr/bin/env python3
"""Draws the installer's skin: window backgrounds, button faces in their four states, banners,
the message area and the busy animation, each also in a 16-colour variant.

    make_skin.py resources OUTDIR   pictures built into Drovane.exe
    make_skin.py lang OUTDIR        button faces for a language folder (OUTDIR and OUTDIR/16)
    make_skin.py avi OUTDIR         copy.avi and 16copy.avi

The transparent colour of a background is its bottom-left pixel (magenta); the rounded outline
of each window is painted in it, so the window region follows the corners.
"""
import os
import sys

from raster import Canvas, VGA16, mix, rounded_box_distance, save_bmp24, save_bmp4
from stroke_font import draw_centred, draw_text, text_width
import avi

KEY = (255, 0, 255)
NAVY_DEEP = (12, 24, 44)
NAVY = (24, 48, 84)
NAVY_LINE = (44, 72, 112)
TEAL = (18, 164, 142)
TEAL_LIGHT = (36, 196, 170)
TEAL_DARK = (12, 124, 108)
BODY = (226, 231, 237)
BODY_EDGE = (178, 188, 200)
PANEL = (235, 235, 235)
WHITE = (255, 255, 255)
MIST = (168, 184, 206)
MESSAGE = (9, 18, 33)
MESSAGE_EDGE = (46, 70, 104)

MAIN_W, MAIN_H = 650, 372
BAND_TOP = 44          # end of the title band
FOOTER_TOP = 280       # start of the bottom band
DIALOG_W, DIALOG_H = 421, 142


def outline(canvas, radius, border):
    """Cuts the rounded outline (transparent colour outside) and draws a 1-pixel border."""
    w, h = canvas.width, canvas.height
    for y in range(h):
        for x in range(w):
            d = rounded_box_distance(x + 0.5, y + 0.5, 0, 0, w, h, radius)
            if d > -0.35:
                canvas.put(x, y, KEY)
    canvas.rounded_frame(0.6, 0.6, w - 0.6, h - 0.6, radius - 0.6, 1.0, border)
    for y in range(h):
        for x in range(w):
            if rounded_box_distance(x + 0.5, y + 0.5, 0, 0, w, h, radius) > -0.35:
                canvas.put(x, y, KEY)


def emblem(canvas, x, y, size):
    """The board maker's mark: a rounded teal square holding a chip."""
    canvas.rounded_rect(x, y, x + size, y + size, 5, TEAL)
    inner = size * 0.36
    cx, cy = x + size / 2.0, y + size / 2.0
    canvas.rounded_rect(cx - inner / 2, cy - inner / 2, cx + inner / 2, cy + inner / 2, 1.5, WHITE)
    pins = []
    for i in range(3):
        offset = -inner / 3 + i * inner / 3
        pins += [((cx + offset, cy - inner / 2 - 3.5), (cx + offset, cy - inner / 2)),
                 ((cx + offset, cy + inner / 2), (cx + offset, cy + inner / 2 + 3.5)),
                 ((cx - inner / 2 - 3.5, cy + offset), (cx - inner / 2, cy + offset)),
                 ((cx + inner / 2, cy + offset), (cx + inner / 2 + 3.5, cy + offset))]
    canvas.strokes(pins, 0.7, WHITE)


# The 16-colour pictures are drawn flat in VGA navy: a gradient would break into bands.
VGA_NAVY = (0, 0, 128)


def title_band(canvas, width, flat=False):
    if flat:
        canvas.fill_rect(0, 0, width, BAND_TOP, VGA_NAVY)
    else:
        canvas.horizontal_gradient(0, 0, width, BAND_TOP, NAVY_DEEP, NAVY)
    canvas.fill_rect(0, BAND_TOP - 2, width, BAND_TOP, TEAL)


def title_text(canvas, line1, line2, left):
    draw_text(canvas, line1, left, 10, 11, 2.1, WHITE, 2.2)
    draw_text(canvas, line2, left, 26, 7, 1.2, MIST, 2.6)


def main_background(flat=False):
    c = Canvas(MAIN_W, MAIN_H, BODY)
    title_band(c, MAIN_W, flat)
    emblem(c, 14, 9, 26)
    title_text(c, "Orvo Drovane", "Driver and utility setup", 52)
    # The list sits in a light well with a hairline edge.
    c.fill_rect(42, 54, 608, 267, BODY_EDGE)
    c.fill_rect(43, 55, 607, 266, PANEL)
    c.fill_rect(43, 266, 607, 268, (214, 220, 228))
    # Bottom band for the message area and the buttons.
    if flat:
        c.fill_rect(0, FOOTER_TOP, MAIN_W, MAIN_H, VGA_NAVY)
    else:
        c.vertical_gradient(0, FOOTER_TOP, MAIN_W, MAIN_H, NAVY, NAVY_DEEP)
    c.fill_rect(0, FOOTER_TOP, MAIN_W, FOOTER_TOP + 1, NAVY_LINE)
    outline(c, 12, NAVY_DEEP)
    return c


def message_panel(background):
    """The message area's own picture, drawn over the band where it sits (54, 295)."""
    c = background.crop(54, 295, 354, 46)
    c.rounded_rect(0, 0, 354, 46, 5, MESSAGE)
    c.rounded_frame(0, 0, 354, 46, 5, 1.0, MESSAGE_EDGE)
    return c


BUTTON_STYLES = {
    # face, text colour
    "primary": {"n": (TEAL, WHITE), "o": (TEAL_LIGHT, WHITE), "d": (TEAL_DARK, (210, 240, 235)),
                "ue": ((52, 72, 98), (118, 136, 160))},
    "amber": {"n": ((222, 146, 34), WHITE), "o": ((240, 170, 60), WHITE),
              "d": ((186, 118, 22), (250, 232, 200))},
    "neutral": {"n": ((64, 84, 114), WHITE), "o": ((86, 110, 146), WHITE),
                "d": ((46, 62, 88), (214, 222, 234)), "ue": ((44, 62, 88), (104, 122, 148))},
    # dialog buttons on the light body
    "dialog_primary": {"n": (NAVY, WHITE), "o": ((40, 74, 122), WHITE),
                       "d": (NAVY_DEEP, (200, 212, 228))},
    "dialog_plain": {"n": (WHITE, NAVY), "o": ((236, 242, 250), NAVY),
                     "d": ((206, 214, 226), NAVY_DEEP)},
}


def button(behind, label, style, state, size=9, border=None):
    c = behind.copy()
    face, ink = BUTTON_STYLES[style][state]
    shift = 1 if state == "d" else 0
    c.rounded_rect(0, 0, c.width, c.height, 4, face)
    if border:
        c.rounded_frame(0, 0, c.width, c.height, 4, 1.0, border)
    if state == "o":
        c.rounded_frame(0, 0, c.width, c.height, 4, 1.0, mix(face, WHITE, 0.45))
    weight = 1.7 if size >= 9 else 1.4
    draw_centred(c, label, c.width / 2.0 + shift, c.height / 2.0 + shift, size, weight, ink, 2.0)
    return c


def caption_button(behind, glyph, state, light=False):
    """Minimise and close buttons of a title band; `light` for the dialog's light strip."""
    c = behind.copy()
    w, h = c.width, c.height
    ink = NAVY if light else (214, 224, 238)
    if state == "o":
        hover = (214, 60, 60) if glyph == "close" else ((206, 216, 228) if light else NAVY_LINE)
        c.rounded_rect(0, 0, w, h, 3, hover)
        ink = WHITE if glyph == "close" or not light else NAVY
    elif state == "d":
        c.rounded_rect(0, 0, w, h, 3, (160, 40, 40) if glyph == "close" else
                       ((184, 196, 212) if light else NAVY_DEEP))
        ink = WHITE if glyph == "close" or not light else NAVY
    m = w * 0.32
    if glyph == "close":
        segs = [((m, m), (w - m, h - m)), ((w - m, m), (m, h - m))]
    else:
        segs = [((m, h * 0.62), (w - m, h * 0.62))]
    c.strokes(segs, 0.8, ink)
    return c


def banner(background, left, line1, line2, width=330, flat=False):
    c = background.crop(left, 0, width, BAND_TOP - 2)
    if flat:
        c.fill_rect(0, 0, width, BAND_TOP - 2, VGA_NAVY)
    else:
        c.horizontal_gradient(0, 0, width, BAND_TOP - 2, mix(NAVY_DEEP, NAVY, left / MAIN_W),
                              mix(NAVY_DEEP, NAVY, (left + width) / MAIN_W))
    title_text(c, line1, line2, 2)
    return c


def dialog_background():
    c = Canvas(DIALOG_W, DIALOG_H, BODY)
    c.fill_rect(0, 0, DIALOG_W, 26, (248, 250, 252))
    c.fill_rect(0, 0, 4, 26, TEAL)
    c.fill_rect(0, 26, DIALOG_W, 27, BODY_EDGE)
    c.fill_rect(19, 35, 401, 102, BODY_EDGE)
    c.fill_rect(20, 36, 400, 101, PANEL)
    outline(c, 7, NAVY)
    return c


def save_pair(draw, folder, name):
    """Saves draw(flat=False) as NAME.bmp and draw(flat=True) as the 16-colour NAME16.bmp."""
    save_bmp24(draw(False), os.path.join(folder, name + ".bmp"))
    save_bmp4(draw(True), os.path.join(folder, name + "16.bmp"))


def make_resources(out):
    os.makedirs(out, exist_ok=True)
    backgrounds = {False: main_background(False), True: main_background(True)}
    save_pair(lambda flat: backgrounds[flat], out, "main_bg")
    save_pair(lambda flat: message_panel(backgrounds[flat]), out, "main_message")
    for glyph, x in (("mini", 581), ("close", 610)):
        for state, name in (("n", "Up"), ("o", "Over"), ("d", "Down")):
            save_pair(lambda flat: caption_button(backgrounds[flat].crop(x, 9, 19, 19), glyph,
                                                  state), out, "main_%s_%s" % (glyph, name))
    save_pair(lambda flat: banner(backgrounds[flat], 52, "Setup Wizard",
                                  "Installing one item from the support CD", flat=flat), out,
              "main_wizard")
    save_pair(lambda flat: banner(backgrounds[flat], 50, "Drovane", "Driver installer",
                                  flat=flat), out, "main_logo")
    dialog = dialog_background()
    save_pair(lambda flat: dialog, out, "dialog_bg")
    behind = dialog.crop(383, 3, 17, 17)
    for state, name in (("n", "Up"), ("o", "Over"), ("d", "Down")):
        save_pair(lambda flat: caption_button(behind, "close", state, light=True), out,
                  "dialog_close_" + name)


MAIN_BUTTONS = [
    # file stem, label, style, states
    ("go", "Go", "primary", ("n", "o", "d", "ue")),
    ("pause", "Pause", "amber", ("n", "o", "d")),
    ("continue", "Continue", "primary", ("n", "o", "d")),
    ("cancel", "Cancel", "neutral", ("n", "o", "d", "ue")),
]
DIALOG_BUTTONS = [
    ("cfg_yes", "Yes", "dialog_primary", 115),
    ("cfg_no", "No", "dialog_plain", 219),
    ("cfg_ok", "OK", "dialog_primary", 167),
    ("cfg_Cancel", "Cancel", "dialog_plain", 219),
]


def make_lang(out):
    os.makedirs(os.path.join(out, "16"), exist_ok=True)
    backgrounds = {False: main_background(False), True: main_background(True)}
    for stem, label, style, states in MAIN_BUTTONS:
        left = 437 if stem != "cancel" else 525
        for state in states:
            name = "%s_%s.bmp" % (stem, state)
            save_bmp24(button(backgrounds[False].crop(left, 305, 72, 26), label, style, state),
                       os.path.join(out, name))
            save_bmp4(button(backgrounds[True].crop(left, 305, 72, 26), label, style, state),
                      os.path.join(out, "16", name))
    dialog = dialog_background()
    for stem, label, style, left in DIALOG_BUTTONS:
        behind = dialog.crop(left, 108, 76, 22)
        border = NAVY if style == "dialog_plain" else None
        for state in ("n", "o", "d"):
            face = button(behind, label, style, state, 8, border)
            name = "%s_%s.bmp" % (stem, state)
            save_bmp24(face, os.path.join(out, name))
            save_bmp4(face, os.path.join(out, "16", name))


def make_avi(out):
    os.makedirs(out, exist_ok=True)
    for flat, name in ((False, "copy.avi"), (True, "16copy.avi")):
        bg = main_background(flat)
        bg.paste(message_panel(bg), 54, 295)
        behind = bg.crop(53, 295, 314, 44)
        frames = avi.frames(behind.quantised(VGA16) if flat else behind, flat)
        avi.write(os.path.join(out, name), [f.quantised(VGA16) for f in frames] if flat else frames)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("resources", "lang", "avi"):
        sys.stderr.write(__doc__)
        return 2
    {"resources": make_resources, "lang": make_lang, "avi": make_avi}[argv[1]](argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
