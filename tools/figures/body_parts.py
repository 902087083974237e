"""The parts of the one humanoid rig: head, faces, hair, hats, torso, arms, hands, legs, boots,
capes and the things the hands hold.

Parts whose colour comes from a skin are drawn twice: "<part>-fill" in the neutral body that a
tint colours, and "<part>-ink" with the outline, inner details and highlight, drawn over it
untinted, so every figure keeps the one ink line whatever its colours. The other parts carry
their own colours. All head parts share one frame, so faces, hair and hats line up by drawing.
"""

import math

from palette import (INK, WHITE, GOLD, STEEL, WOOD, LEATHER, RED, PINK, BONE, GREEN, PURPLE, CYAN,
                     ORANGE, GREY, SLATE, BLUE, BRONZE, FIRE, LEGEND, ICE, DUSK, HOLY, SHINE_OPACITY)
from svgkit import Path, fmt, star_points
from figkit import NEUTRAL, new_picture

# The head frame: 160 x 220, the neck (head bone) at (80, 170), the skull centred on (84, 127).
HEAD_FRAME = (160, 220)
HEAD_PIVOT = (80, 170)
HX, HY, HRX, HRY = 84.0, 127.0, 45.0, 41.0

# The weapon frame matches the sword pictures: 120 x 360, held at (60, 310).
WEAPON_FRAME = (120, 360)
WEAPON_GRIP = (60, 310)


def smooth(points, closed=True):
    """A Catmull-Rom curve through `points`, as cubic Bezier path data."""
    n = len(points)
    path = Path().M(*points[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        path.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    return path.Z() if closed else path


def ellipse_points(cx, cy, rx, ry, count=16, start=0.0, bumps=()):
    """Points round an ellipse; bumps are (angle, width, height) swellings (ears, buns)."""
    pts = []
    for i in range(count):
        a = start + 2 * math.pi * i / count
        grow = 0.0
        for angle, width, height in bumps:
            d = math.atan2(math.sin(a - angle), math.cos(a - angle))
            grow += height * math.exp(-(d / width) ** 2)
        pts.append((cx + (rx + grow) * math.cos(a), cy + (ry + grow) * math.sin(a)))
    return pts


class Layered:
    """One tintable part: a neutral fill picture and an ink picture over it."""

    def __init__(self, width, height):
        self.fill = new_picture(width, height)
        self.ink = new_picture(width, height)

    def body(self, d, shading=True):
        self.fill.path(d, fill=self.fill.tone(NEUTRAL) if shading else NEUTRAL.base)
        self.ink.path(d, **self.ink.outline())

    def shade(self, d, opacity=0.5):
        """A darker patch of the body colour (folds, the shaded side)."""
        self.fill.path(d, fill=NEUTRAL.dark, fill_opacity=opacity)

    def light(self, d, opacity=0.6):
        self.fill.path(d, fill=WHITE, fill_opacity=opacity)

    def line(self, d, width=None):
        self.ink.path(d, **(self.ink.outline(width) if width else self.ink.outline(3.5)))

    def shine(self, cx, cy, rx, ry, angle=-28, opacity=SHINE_OPACITY):
        self.ink.shine(cx, cy, rx, ry, angle=angle, opacity=opacity)


def add_layered(sheet, name, layered, pivot, family=""):
    sheet.add(f"{name}-fill", layered.fill, pivot, family)
    sheet.add(f"{name}-ink", layered.ink, pivot, family)


# --- head, faces and hair ----------------------------------------------------------------------

def head_shape():
    return smooth(ellipse_points(HX, HY, HRX, HRY, 20, bumps=((math.pi, 0.22, 9),)))


def draw_head(sheet):
    part = Layered(*HEAD_FRAME)
    d = head_shape()
    part.body(d)
    part.shade(smooth(ellipse_points(HX - 6, HY + 14, HRX - 10, HRY - 18, 14)), 0.25)
    part.line(Path().M(HX - 44, HY - 4).Q(HX - 38, HY + 6, HX - 46, HY + 12), 3)
    part.shine(HX + 18, HY - 24, 12, 6)
    add_layered(sheet, "head", part, HEAD_PIVOT)


def _eye(pic, x, y, size=1.0, closed=None, glow=None):
    if closed == "happy":
        pic.path(Path().M(x - 6 * size, y + 2).Q(x, y - 8 * size, x + 6 * size, y + 2), **pic.outline(3.5))
        return
    if closed == "hurt":
        pic.path(Path().M(x - 6, y - 6).L(x + 5, y).L(x - 6, y + 6), **pic.outline(3.5))
        return
    if closed == "dead":
        pic.path(Path().M(x - 5, y - 5).L(x + 5, y + 5).M(x + 5, y - 5).L(x - 5, y + 5), **pic.outline(3.5))
        return
    if closed == "sleep":
        pic.path(Path().M(x - 6, y).Q(x, y + 5, x + 6, y), **pic.outline(3.5))
        return
    pic.ellipse(x, y, 5.5 * size, 8 * size, fill=glow or INK)
    pic.circle(x - 1.6 * size, y - 3.4 * size, 2.3 * size, fill=WHITE)
    pic.circle(x + 1.8 * size, y + 3.2 * size, 1.1 * size, fill=WHITE, fill_opacity=0.8)


def _brows(pic, kind):
    if kind == "angry":
        pic.path(Path().M(HX - 2, HY - 18).L(HX + 14, HY - 11), **pic.outline(4))
        pic.path(Path().M(HX + 40, HY - 20).L(HX + 26, HY - 11), **pic.outline(4))
    elif kind == "worried":
        pic.path(Path().M(HX - 2, HY - 12).L(HX + 12, HY - 17), **pic.outline(3.5))
        pic.path(Path().M(HX + 40, HY - 13).L(HX + 27, HY - 17), **pic.outline(3.5))


def _mouth(pic, kind):
    mx, my = HX + 22, HY + 20
    if kind == "smile":
        pic.path(Path().M(mx - 7, my - 2).Q(mx, my + 6, mx + 7, my - 2), **pic.outline(3.5))
    elif kind == "open":
        pic.path(Path().M(mx - 8, my - 3).Q(mx, my + 12, mx + 8, my - 3).Z(), fill="#c93a48", **pic.ink(3.5))
        pic.path(Path().M(mx - 4, my + 3).Q(mx, my + 6, mx + 4, my + 3), fill="#ff8a8a")
    elif kind == "frown":
        pic.path(Path().M(mx - 7, my + 4).Q(mx, my - 4, mx + 7, my + 4), **pic.outline(3.5))
    elif kind == "teeth":
        pic.path(Path().M(mx - 11, my - 2).L(mx + 10, my - 4).Q(mx + 2, my + 11, mx - 11, my - 2).Z(),
                 fill="#7e1f33", **pic.ink(3.5))
        pic.polygon([(mx - 7, my - 2), (mx - 4, my + 3), (mx - 2, my - 3)], fill=WHITE)
        pic.polygon([(mx + 3, my - 3), (mx + 5, my + 2), (mx + 7, my - 4)], fill=WHITE)
    elif kind == "ouch":
        pic.ellipse(mx, my + 2, 5, 6, fill="#7e1f33", **pic.ink(3.5))
    elif kind == "flat":
        pic.path(Path().M(mx - 6, my + 1).L(mx + 6, my + 1), **pic.outline(3.5))
    elif kind == "cat":
        pic.path(Path().M(mx - 8, my - 1).Q(mx - 4, my + 5, mx, my).Q(mx + 4, my + 5, mx + 8, my - 1),
                 **pic.outline(3.5))


FACES = {
    # name: (eyes, brows, mouth, blush)
    "face": (None, None, "smile", True),
    "face-happy": ("happy", None, "open", True),
    "face-hurt": ("hurt", "worried", "ouch", False),
    "face-dead": ("dead", None, "flat", False),
    "face-shout": (None, "angry", "open", True),
    "face-sleep": ("sleep", None, "flat", True),
    "face-angry": (None, "angry", "teeth", False),
    "face-angry-hurt": ("hurt", "angry", "ouch", False),
    "face-angry-win": ("happy", "angry", "teeth", False),
    "face-cute": (None, None, "cat", True),
    "face-cute-happy": ("happy", None, "cat", True),
    "face-scared": (None, "worried", "ouch", True),
    "face-glow": ("glow", "angry", "flat", False),
}


def draw_faces(sheet):
    for name, (eyes, brows, mouth, blush) in FACES.items():
        pic = new_picture(*HEAD_FRAME)
        if blush:
            pic.ellipse(HX + 2, HY + 14, 7, 4.5, fill=PINK.base, fill_opacity=0.45)
            pic.ellipse(HX + 40, HY + 12, 5, 4, fill=PINK.base, fill_opacity=0.45)
        glow = "#ff3a3a" if eyes == "glow" else None
        closed = None if eyes in (None, "glow") else eyes
        _eye(pic, HX + 10, HY + 1, closed=closed, glow=glow)
        _eye(pic, HX + 34, HY - 1, 0.92, closed=closed, glow=glow)
        _brows(pic, brows)
        _mouth(pic, mouth)
        sheet.add(name, pic, HEAD_PIVOT)


# Hair: front pieces are outlines in the head frame; the back pieces hang behind the body.
HAIR_FRONT = {
    "short": [(128, 118), (126, 98), (116, 88), (100, 82), (84, 82), (66, 84), (50, 92), (39, 112), (36, 132),
              (42, 150), (46, 134), (56, 118), (70, 108), (84, 112), (96, 104), (108, 110), (118, 104)],
    "spiky": [(132, 116), (124, 100), (134, 84), (114, 86), (106, 70), (92, 82), (78, 66), (70, 84), (52, 76),
              (52, 94), (36, 100), (40, 120), (34, 136), (44, 146), (50, 126), (62, 112), (76, 106), (90, 112),
              (100, 102), (112, 112), (122, 104)],
    "bob": [(132, 142), (132, 112), (122, 92), (104, 82), (82, 80), (60, 86), (44, 100), (36, 124), (36, 150),
            (44, 164), (54, 160), (54, 130), (66, 110), (84, 106), (100, 112), (112, 104), (122, 118), (126, 146)],
    "long": [(132, 130), (128, 102), (114, 86), (94, 80), (72, 82), (52, 90), (40, 108), (34, 132), (34, 162),
             (44, 166), (50, 132), (62, 112), (80, 104), (98, 108), (110, 100), (120, 114), (124, 134)],
    "curly": [(132, 122), (136, 104), (124, 94), (126, 80), (108, 80), (100, 70), (86, 76), (72, 70), (62, 80),
              (46, 80), (44, 96), (32, 104), (36, 122), (30, 136), (40, 150), (50, 140), (54, 122), (68, 110),
              (86, 114), (100, 106), (114, 114), (122, 108)],
    "mohawk": [(122, 96), (116, 76), (104, 60), (92, 66), (84, 54), (74, 64), (62, 58), (56, 72), (46, 76),
               (50, 92), (60, 100), (76, 92), (92, 92), (106, 96)],
    "bun": [(128, 118), (124, 96), (110, 86), (104, 72), (88, 62), (70, 66), (64, 82), (50, 90), (38, 110),
            (36, 134), (42, 150), (48, 132), (58, 116), (72, 108), (86, 112), (98, 104), (110, 110), (120, 104)],
    "pigtails": [(130, 120), (126, 98), (112, 86), (92, 82), (72, 82), (52, 90), (40, 108), (36, 130), (42, 148),
                 (50, 128), (62, 112), (80, 106), (96, 110), (108, 102), (120, 112)],
    "fringe": [(132, 126), (130, 100), (118, 86), (98, 80), (76, 80), (56, 86), (42, 100), (36, 122), (38, 142),
               (46, 146), (50, 126), (60, 112), (74, 116), (86, 108), (98, 116), (110, 106), (122, 118)],
}

HAIR_BACK = {
    "long": [(44, 110), (30, 140), (28, 190), (40, 212), (62, 206), (70, 180), (66, 150)],
    "ponytail": [(46, 104), (22, 110), (12, 134), (16, 166), (26, 184), (34, 168), (34, 140), (48, 128)],
    "pigtails": [(52, 120), (26, 134), (14, 162), (22, 186), (34, 170), (40, 150), (56, 140)],
    "bob": [(44, 112), (34, 140), (38, 168), (56, 172), (64, 150)],
}


def draw_hair(sheet):
    for name, pts in HAIR_FRONT.items():
        part = Layered(*HEAD_FRAME)
        d = smooth(pts)
        part.body(d)
        part.light(smooth([(p[0] - 4, p[1] + 4) for p in pts[1:5]] + [(pts[3][0], pts[3][1] + 14)]), 0.35)
        part.shine(HX + 14, HY - 36, 10, 4.5)
        add_layered(sheet, f"hair-{name}", part, HEAD_PIVOT)
    for name, pts in HAIR_BACK.items():
        part = Layered(*HEAD_FRAME)
        part.body(smooth(pts))
        part.shade(smooth([(p[0] + 4, p[1]) for p in pts]), 0.25)
        add_layered(sheet, f"hair-back-{name}", part, HEAD_PIVOT, family=f"hair-back-{name}")
    # The bun on top of its style and the two ribbons of pigtails are drawn with the back hair.


# --- hats and head wear (own colours) ------------------------------------------------------------

def _hat(sheet, name, draw):
    pic = new_picture(*HEAD_FRAME)
    draw(pic)
    sheet.add(f"hat-{name}", pic, HEAD_PIVOT, family=f"hat-{name}")


def _crown(pic, family=GOLD, y=84, gem=RED):
    pts = [(56, y + 8), (58, y - 18), (70, y - 4), (84, y - 26), (98, y - 4), (110, y - 18), (112, y + 8)]
    pic.path(Path().poly(pts), fill=pic.tone(family), **pic.ink())
    pic.rect(56, y + 2, 56, 9, r=3, fill=family.dark, **pic.detail())
    pic.circle(84, y - 6, 5, fill=pic.orb(gem), **pic.detail())
    for x in (58, 84, 110):
        pic.circle(x, [y - 18, y - 26, y - 18][[58, 84, 110].index(x)], 3.5, fill=family.light, **pic.detail())
    pic.shine(66, y - 2, 4, 2.5)


def _helmet(pic, family, plume=None, horns=None, visor=True):
    if horns:
        for side in (-1, 1):
            x0 = HX + side * 40
            pic.path(Path().M(x0, HY - 20).Q(x0 + side * 26, HY - 30, x0 + side * 22, HY - 62)
                     .Q(x0 + side * 10, HY - 40, x0 - side * 6, HY - 34).Z(), fill=pic.tone(horns), **pic.ink())
    if plume:
        pic.path(smooth([(HX - 6, HY - 40), (HX - 20, HY - 68), (HX - 46, HY - 74), (HX - 40, HY - 56),
                         (HX - 30, HY - 40)]), fill=pic.tone(plume), **pic.ink())
    dome = Path().M(HX - 48, HY + 2).C(HX - 50, HY - 62, HX + 50, HY - 62, HX + 48, HY + 2).Z()
    pic.path(dome, fill=pic.tone(family), **pic.ink())
    pic.rect(HX - 50, HY - 6, 100, 12, r=5, fill=family.dark, **pic.detail())
    pic.line(HX, HY - 40, HX, HY - 8, **pic.detail(family.dark))
    for x in (HX - 36, HX - 12, HX + 12, HX + 36):
        pic.circle(x, HY, 2.5, fill=family.light)
    pic.shine(HX + 16, HY - 28, 10, 5)


def _cap(pic, family, brim=True):
    pic.path(Path().M(HX - 44, HY - 6).C(HX - 44, HY - 56, HX + 40, HY - 58, HX + 44, HY - 10).Z(),
             fill=pic.tone(family), **pic.ink())
    if brim:
        pic.path(Path().M(HX + 30, HY - 14).Q(HX + 70, HY - 18, HX + 70, HY - 6).Q(HX + 50, HY - 2, HX + 28, HY - 4).Z(),
                 fill=family.dark, **pic.ink())
    pic.circle(HX - 2, HY - 46, 5, fill=family.light, **pic.detail())
    pic.shine(HX + 10, HY - 36, 9, 4)


def _pointed(pic, family, band=None, tall=90, tilt=-22, brim=True, stars=False):
    tip = (HX + tilt, HY - 40 - tall)
    if brim:
        pic.ellipse(HX, HY - 26, 62, 12, fill=pic.tone(family), **pic.ink())
    cone = Path().M(HX - 40, HY - 26).Q(HX - 30, HY - 70, tip[0], tip[1]).Q(HX + 20, HY - 70, HX + 40, HY - 26).Z()
    pic.path(cone, fill=pic.tone(family), **pic.ink())
    if band:
        pic.path(Path().M(HX - 38, HY - 34).Q(HX, HY - 26, HX + 38, HY - 34).L(HX + 36, HY - 44)
                 .Q(HX, HY - 38, HX - 36, HY - 44).Z(), fill=band, **pic.detail())
    if stars:
        pic.polygon(star_points(HX - 6, HY - 70, 8, 3.5), fill=GOLD.base, **pic.detail())
        pic.polygon(star_points(HX + 12, HY - 52, 5, 2.2), fill=GOLD.light)
    pic.shine(HX - 12, HY - 64, 8, 4)


def _ears(pic, family, inner, kind):
    for x, lean in ((HX - 26, -14), (HX + 20, 10)):
        if kind == "cat":
            pts = [(x - 14, HY - 34), (x + lean * 0.6, HY - 70), (x + 16, HY - 36)]
            pic.path(Path().poly(pts), fill=pic.tone(family), **pic.ink())
            pic.path(Path().poly([(x - 7, HY - 38), (x + lean * 0.5, HY - 60), (x + 8, HY - 39)]), fill=inner)
        else:
            pic.path(smooth([(x - 10, HY - 36), (x - 8 + lean * 0.4, HY - 84), (x + 4 + lean * 0.8, HY - 96),
                             (x + 10 + lean * 0.5, HY - 82), (x + 10, HY - 36)]), fill=pic.tone(family), **pic.ink())
            pic.path(smooth([(x - 3, HY - 44), (x - 2 + lean * 0.5, HY - 80), (x + 4 + lean * 0.6, HY - 84),
                             (x + 4, HY - 44)]), fill=inner)


def _band(pic, family, knot=True):
    pic.path(Path().M(HX - 46, HY - 18).Q(HX, HY - 34, HX + 44, HY - 24).L(HX + 44, HY - 12)
             .Q(HX, HY - 22, HX - 46, HY - 6).Z(), fill=pic.tone(family), **pic.ink())
    if knot:
        pic.path(smooth([(HX - 44, HY - 12), (HX - 66, HY - 22), (HX - 72, HY - 4), (HX - 48, HY - 4)]),
                 fill=family.base, **pic.ink())
        pic.path(smooth([(HX - 46, HY - 8), (HX - 62, HY + 8), (HX - 50, HY + 16), (HX - 42, HY - 2)]),
                 fill=family.dark, **pic.ink())


def _flower(pic, family, x=HX + 34, y=HY - 34):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        pic.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, fill=pic.orb(family), **pic.ink(3.5))
    pic.circle(x, y, 6, fill=pic.orb(GOLD), **pic.ink(3.5))


def _bow_ribbon(pic, family, x=HX - 10, y=HY - 44):
    pic.path(smooth([(x, y), (x - 22, y - 16), (x - 26, y + 6), (x - 6, y + 4)]), fill=pic.tone(family), **pic.ink())
    pic.path(smooth([(x, y), (x + 22, y - 16), (x + 26, y + 6), (x + 6, y + 4)]), fill=pic.tone(family), **pic.ink())
    pic.circle(x, y, 6, fill=family.dark, **pic.ink(3.5))


def _hood(pic, family, beak=False):
    hood = smooth([(HX + 50, HY + 26), (HX + 54, HY - 10), (HX + 40, HY - 44), (HX + 4, HY - 60), (HX - 34, HY - 52),
                   (HX - 56, HY - 20), (HX - 58, HY + 20), (HX - 50, HY + 40), (HX - 38, HY + 16), (HX - 36, HY - 12),
                   (HX - 16, HY - 34), (HX + 16, HY - 36), (HX + 38, HY - 12), (HX + 42, HY + 24)])
    pic.path(hood, fill=pic.tone(family), **pic.ink())
    if beak:
        pic.path(smooth([(HX + 16, HY - 40), (HX + 44, HY - 44), (HX + 64, HY - 34), (HX + 40, HY - 30)]),
                 fill=pic.tone(ORANGE), **pic.ink())
        for x in (HX - 8, HX + 16):
            pic.circle(x, HY - 46, 7, fill=WHITE, **pic.ink(3.5))
            pic.circle(x + 2, HY - 46, 3.5, fill=INK)
    pic.shine(HX - 10, HY - 46, 10, 4)


def _mask(pic, family):
    """A guard's hood and plain face mask with a small round mark."""
    _hood(pic, SLATE)
    pic.ellipse(HX + 12, HY + 6, 36, 34, fill=pic.tone(family), **pic.ink())
    pic.circle(HX + 18, HY, 6, **pic.outline(3.5))
    pic.shine(HX, HY - 14, 10, 5)


def _tophat(pic, family, band):
    pic.ellipse(HX, HY - 32, 54, 10, fill=pic.tone(family), **pic.ink())
    pic.rect(HX - 32, HY - 100, 64, 70, r=6, fill=pic.tone_across(family), **pic.ink())
    pic.rect(HX - 32, HY - 52, 64, 12, fill=band, **pic.detail())
    pic.shine(HX - 16, HY - 84, 6, 12, angle=0)


def _halo(pic):
    pic.ellipse(HX + 2, HY - 70, 36, 10, **pic.outline(12, INK))
    pic.ellipse(HX + 2, HY - 70, 36, 10, **pic.outline(6, GOLD.light))


def _horns(pic, family):
    for side in (-1, 1):
        x0 = HX + side * 24
        pic.path(Path().M(x0 - 8, HY - 34).Q(x0 + side * 6, HY - 64, x0 + side * 24, HY - 74)
                 .Q(x0 + side * 12, HY - 50, x0 + 10, HY - 36).Z(), fill=pic.tone(family), **pic.ink())


def _beanie(pic, family, stripe):
    pic.path(Path().M(HX - 46, HY - 8).C(HX - 48, HY - 70, HX + 46, HY - 70, HX + 46, HY - 8).Z(),
             fill=pic.tone(family), **pic.ink())
    pic.rect(HX - 48, HY - 18, 96, 16, r=6, fill=stripe, **pic.ink())
    pic.circle(HX, HY - 60, 11, fill=pic.orb(family), **pic.ink())


def _tiara(pic, family, gem):
    pic.path(Path().M(HX - 34, HY - 34).Q(HX, HY - 48, HX + 34, HY - 34).L(HX + 24, HY - 40).L(HX + 10, HY - 52)
             .L(HX, HY - 62).L(HX - 10, HY - 52).L(HX - 24, HY - 40).Z(), fill=pic.tone(family), **pic.ink())
    pic.circle(HX, HY - 48, 5, fill=pic.orb(gem), **pic.detail())


def _bandana(pic, family):
    pic.path(Path().M(HX - 46, HY - 4).C(HX - 48, HY - 60, HX + 46, HY - 62, HX + 46, HY - 10).Z(),
             fill=pic.tone(family), **pic.ink())
    for x, y in ((HX - 20, HY - 36), (HX + 8, HY - 44), (HX + 26, HY - 26), (HX - 30, HY - 16)):
        pic.circle(x, y, 3.5, fill=WHITE, fill_opacity=0.85)
    pic.path(smooth([(HX - 44, HY - 10), (HX - 70, HY - 4), (HX - 66, HY + 14), (HX - 42, HY + 2)]),
             fill=family.dark, **pic.ink())


def _goggles(pic, family):
    pic.rect(HX - 44, HY - 30, 90, 10, r=4, fill=LEATHER.base, **pic.detail())
    for x in (HX - 6, HX + 24):
        pic.circle(x, HY - 30, 12, fill=pic.orb(family), **pic.ink())
        pic.circle(x, HY - 30, 6, fill=pic.orb(CYAN), **pic.detail())


HATS = {
    "crown": lambda p: _crown(p),
    "crown-silver": lambda p: _crown(p, STEEL, gem=BLUE),
    "helmet": lambda p: _helmet(p, STEEL),
    "helmet-plume": lambda p: _helmet(p, STEEL, plume=RED),
    "helmet-gold": lambda p: _helmet(p, GOLD, plume=PURPLE),
    "helmet-bronze": lambda p: _helmet(p, BRONZE),
    "helmet-horned": lambda p: _helmet(p, GREY, horns=BONE),
    "helmet-dark": lambda p: _helmet(p, SLATE, horns=RED),
    "cap-red": lambda p: _cap(p, RED),
    "cap-blue": lambda p: _cap(p, BLUE),
    "cap-green": lambda p: _cap(p, GREEN),
    "leather-cap": lambda p: _cap(p, LEATHER, brim=False),
    "wizard": lambda p: _pointed(p, PURPLE, band=GOLD.base, stars=True),
    "wizard-blue": lambda p: _pointed(p, BLUE, band=WHITE, stars=True),
    "witch": lambda p: _pointed(p, DUSK, band=PURPLE.base, tall=100, tilt=-36),
    "party": lambda p: _pointed(p, PINK, band=GOLD.light, tall=62, tilt=4, brim=False),
    "cat-ears": lambda p: _ears(p, SLATE, PINK.light, "cat"),
    "fox-ears": lambda p: _ears(p, ORANGE, WHITE, "cat"),
    "bunny-ears": lambda p: _ears(p, BONE, PINK.light, "bunny"),
    "headband-red": lambda p: _band(p, RED),
    "headband-blue": lambda p: _band(p, BLUE),
    "headband-gold": lambda p: _band(p, GOLD, knot=False),
    "flower-pink": lambda p: _flower(p, PINK),
    "flower-blue": lambda p: _flower(p, CYAN),
    "bow-red": lambda p: _bow_ribbon(p, RED),
    "bow-purple": lambda p: _bow_ribbon(p, PURPLE),
    "hood-green": lambda p: _hood(p, GREEN),
    "hood-red": lambda p: _hood(p, RED),
    "hood-dark": lambda p: _hood(p, SLATE),
    "hood-purple": lambda p: _hood(p, PURPLE),
    "hood-brown": lambda p: _hood(p, LEATHER),
    "hood-duck": lambda p: _hood(p, GOLD, beak=True),
    "tophat": lambda p: _tophat(p, SLATE, RED.base),
    "halo": lambda p: _halo(p),
    "horns-red": lambda p: _horns(p, RED),
    "horns-bone": lambda p: _horns(p, BONE),
    "horns-purple": lambda p: _horns(p, PURPLE),
    "beanie-orange": lambda p: _beanie(p, ORANGE, WHITE),
    "beanie-cyan": lambda p: _beanie(p, CYAN, BLUE.base),
    "tiara": lambda p: _tiara(p, GOLD, PINK),
    "tiara-ice": lambda p: _tiara(p, ICE, CYAN),
    "bandana-red": lambda p: _bandana(p, RED),
    "bandana-purple": lambda p: _bandana(p, PURPLE),
    "goggles": lambda p: _goggles(p, BRONZE),
    "mask": lambda p: _mask(p, GREY),
}


def draw_hats(sheet):
    for name, draw in HATS.items():
        _hat(sheet, name, draw)


# --- body ------------------------------------------------------------------------------------------

BODY_FRAME, BODY_PIVOT = (64, 64), (32, 54)
ARM_FRAME, ARM_PIVOT = (26, 40), (13, 7)
HAND_FRAME, HAND_PIVOT = (24, 24), (12, 12)
LEG_FRAME, LEG_PIVOT = (26, 36), (13, 5)
BOOT_FRAME, BOOT_PIVOT = (34, 22), (13, 7)
CAPE_FRAME, CAPE_PIVOT = (70, 80), (35, 10)

TORSOS = {
    "tunic": [(14, 12), (32, 9), (50, 12), (55, 30), (58, 56), (32, 60), (6, 56), (9, 30)],
    "armor": [(11, 10), (32, 6), (53, 10), (57, 28), (55, 52), (32, 58), (9, 52), (7, 28)],
    "dress": [(16, 12), (32, 9), (48, 12), (51, 28), (61, 58), (32, 62), (3, 58), (13, 28)],
    "robe": [(14, 11), (32, 8), (50, 11), (54, 30), (60, 62), (32, 64), (4, 62), (10, 30)],
    "round": [(12, 14), (32, 8), (52, 14), (60, 34), (56, 56), (32, 62), (8, 56), (4, 34)],
}


def draw_body(sheet):
    for name, pts in TORSOS.items():
        part = Layered(*BODY_FRAME)
        part.body(smooth(pts))
        part.shade(smooth([(6, 44), (32, 48), (58, 44), (58, 56), (32, 60), (6, 56)]), 0.3)
        if name == "armor":
            part.line(Path().M(12, 26).Q(32, 34, 52, 26))
            part.line(Path().M(32, 30).L(32, 52))
            part.light(smooth([(16, 14), (30, 12), (28, 24), (16, 24)]), 0.5)
        elif name in ("tunic", "round"):
            part.line(Path().M(24, 11).L(32, 22).L(40, 11))
        elif name == "dress":
            part.line(Path().M(14, 30).Q(32, 36, 50, 30))
            for x in (20, 32, 44):
                part.line(Path().M(x, 38).L(x + (x - 32) * 0.3, 56), 3)
        else:
            part.line(Path().M(32, 12).L(32, 60))
        part.shine(18, 20, 5, 3)
        add_layered(sheet, f"torso-{name}", part, BODY_PIVOT)

    arm = Layered(*ARM_FRAME)
    arm.body(Path().M(5, 8).Q(5, 1, 13, 1).Q(21, 1, 21, 8).L(20, 30).Q(13, 36, 6, 30).Z())
    arm.shine(9, 10, 2, 5, angle=0)
    add_layered(sheet, "arm", arm, ARM_PIVOT)

    hand = Layered(*HAND_FRAME)
    hand.body(smooth(ellipse_points(12, 12, 8.5, 8.5, 12, bumps=((-math.pi / 2 + 0.9, 0.4, 3.5),))))
    hand.shine(9, 9, 2.5, 1.5)
    add_layered(sheet, "hand", hand, HAND_PIVOT)

    leg = Layered(*LEG_FRAME)
    leg.body(Path().M(5, 4).Q(5, 1, 13, 1).Q(21, 1, 21, 4).L(20, 30).Q(13, 34, 6, 30).Z())
    leg.shade(Path().M(14, 3).L(20, 3).L(19, 30).L(14, 31).Z(), 0.35)
    add_layered(sheet, "leg", leg, LEG_PIVOT)

    boot = Layered(*BOOT_FRAME)
    boot.body(smooth([(4, 4), (20, 3), (23, 10), (31, 12), (32, 19), (17, 20), (3, 19)]))
    boot.shade(Path().M(3, 16).L(32, 16).L(32, 19).L(3, 19).Z(), 0.6)
    boot.shine(10, 7, 4, 2)
    add_layered(sheet, "boot", boot, BOOT_PIVOT)

    cape = Layered(*CAPE_FRAME)
    cape.body(smooth([(22, 6), (35, 4), (48, 6), (60, 50), (66, 76), (35, 72), (4, 76), (10, 50)]))
    cape.shade(smooth([(35, 8), (46, 8), (58, 50), (62, 74), (35, 70)]), 0.35)
    add_layered(sheet, "cape", cape, CAPE_PIVOT)

    belt = new_picture(*BODY_FRAME)
    belt.rect(6, 40, 52, 9, r=4, fill=belt.tone(LEATHER), **belt.ink(3.5))
    belt.rect(26, 38.5, 12, 12, r=3, fill=belt.tone(GOLD), **belt.ink(3.5))
    belt.rect(29.5, 42, 5, 5, r=1, fill=LEATHER.dark)
    sheet.add("belt", belt, BODY_PIVOT)


# --- held things -----------------------------------------------------------------------------------

def _weapon_picture():
    return new_picture(*WEAPON_FRAME)


def _grip(pic, family=LEATHER, top=278, bottom=332):
    pic.rect(52, top, 16, bottom - top, r=5, fill=pic.tone_across(family), **pic.ink())
    for y in range(int(top) + 10, int(bottom) - 4, 12):
        pic.line(53, y, 67, y - 5, **pic.detail(family.dark))
    pic.circle(60, bottom + 8, 10, fill=pic.orb(family if family is not LEATHER else BRONZE), **pic.ink())


def draw_blades(sheet):
    """The two plain blades the hero starts with: 0 is a wooden practice sword, 1 an iron one."""
    wood = _weapon_picture()
    _grip(wood, LEATHER)
    wood.path(Path().M(48, 270).L(50, 96).L(60, 76).L(70, 96).L(72, 270).Z(), fill=wood.tone_across(WOOD), **wood.ink())
    wood.line(60, 96, 60, 260, **wood.detail(WOOD.dark))
    wood.rect(34, 264, 52, 16, r=7, fill=wood.tone(WOOD), **wood.ink())
    wood.shine(54, 140, 3, 30, angle=0)
    sheet.add("blade-0", wood, WEAPON_GRIP)

    iron = _weapon_picture()
    _grip(iron, LEATHER)
    iron.path(Path().M(46, 268).L(48, 70).L(60, 40).L(72, 70).L(74, 268).Z(), fill=iron.tone_across(STEEL), **iron.ink())
    iron.line(60, 70, 60, 258, **iron.detail(STEEL.dark))
    iron.rect(26, 262, 68, 18, r=8, fill=iron.tone(GREY), **iron.ink())
    iron.shine(53, 120, 3, 36, angle=0)
    sheet.add("blade-1", iron, WEAPON_GRIP)


def draw_enemy_weapons(sheet):
    club = _weapon_picture()
    club.path(smooth([(52, 330), (48, 230), (40, 150), (44, 100), (60, 84), (78, 98), (82, 150), (72, 230),
                      (68, 330)]), fill=club.tone_across(WOOD), **club.ink())
    for x, y in ((52, 130), (70, 170), (56, 200)):
        club.circle(x, y, 4, fill=WOOD.dark)
    club.shine(52, 110, 4, 14, angle=10)
    sheet.add("club", club, WEAPON_GRIP)

    axe = _weapon_picture()
    axe.rect(53, 90, 14, 250, r=6, fill=axe.tone_across(WOOD), **axe.ink())
    axe.path(smooth([(62, 100), (104, 80), (114, 130), (104, 180), (62, 162)]), fill=axe.tone_across(STEEL), **axe.ink())
    axe.path(Path().M(100, 92).Q(112, 130, 100, 170), **axe.outline(3.5, WHITE))
    sheet.add("axe", axe, WEAPON_GRIP)

    spear = _weapon_picture()
    spear.rect(54, 60, 12, 290, r=5, fill=spear.tone_across(WOOD), **spear.ink())
    spear.path(Path().M(46, 80).L(60, 10).L(74, 80).L(60, 92).Z(), fill=spear.tone_across(STEEL), **spear.ink())
    spear.rect(50, 86, 20, 12, r=4, fill=spear.tone(RED), **spear.ink(3.5))
    sheet.add("spear", spear, WEAPON_GRIP)

    mace = _weapon_picture()
    mace.rect(53, 130, 14, 210, r=6, fill=mace.tone_across(LEATHER), **mace.ink())
    for a in range(0, 360, 45):
        x, y = 60 + 40 * math.cos(math.radians(a)), 110 + 40 * math.sin(math.radians(a))
        mace.polygon([(60 + 28 * math.cos(math.radians(a - 14)), 110 + 28 * math.sin(math.radians(a - 14))), (x, y),
                      (60 + 28 * math.cos(math.radians(a + 14)), 110 + 28 * math.sin(math.radians(a + 14)))],
                     fill=STEEL.base, **mace.ink(3.5))
    mace.circle(60, 110, 30, fill=mace.orb(GREY), **mace.ink())
    mace.shine(50, 98, 8, 5)
    sheet.add("mace", mace, WEAPON_GRIP)

    staff = _weapon_picture()
    staff.path(Path().M(54, 345).L(56, 90).L(64, 90).L(66, 345).Z(), fill=staff.tone_across(WOOD), **staff.ink())
    staff.path(smooth([(44, 96), (40, 70), (60, 50), (80, 70), (76, 96), (60, 86)]), fill=staff.tone(WOOD), **staff.ink())
    staff.glow(60, 66, 34, PURPLE.light)
    staff.circle(60, 68, 14, fill=staff.orb(PURPLE), **staff.ink())
    staff.shine(55, 62, 5, 3)
    sheet.add("staff", staff, WEAPON_GRIP)

    scythe = _weapon_picture()
    scythe.rect(54, 40, 12, 305, r=5, fill=scythe.tone_across(DUSK), **scythe.ink())
    scythe.path(Path().M(60, 50).Q(0, 20, 6, 110).Q(24, 64, 62, 76).Z(), fill=scythe.tone_across(STEEL), **scythe.ink())
    sheet.add("scythe", scythe, WEAPON_GRIP)

    trident = _weapon_picture()
    trident.rect(54, 80, 12, 270, r=5, fill=trident.tone_across(GOLD), **trident.ink())
    trident.path(Path().M(30, 40).L(36, 96).L(84, 96).L(90, 40).L(80, 80).L(66, 80).L(60, 20).L(54, 80).L(40, 80).Z(),
                 fill=trident.tone(GOLD), **trident.ink())
    sheet.add("trident", trident, WEAPON_GRIP)

    wand = _weapon_picture()
    wand.rect(55, 200, 10, 150, r=4, fill=wand.tone_across(PINK), **wand.ink())
    wand.polygon(star_points(60, 176, 34, 15), fill=wand.tone(GOLD), **wand.ink())
    wand.shine(52, 166, 5, 3)
    sheet.add("wand", wand, WEAPON_GRIP)


BOW_FRAME, BOW_PIVOT = (64, 150), (48, 75)
ARROW_FRAME, ARROW_PIVOT = (96, 18), (24, 9)
SHIELD_FRAME, SHIELD_PIVOT = (64, 64), (32, 32)
BLASTER_FRAME, BLASTER_PIVOT = (76, 44), (20, 30)


def draw_archery(sheet):
    for name, family in (("bow", WOOD), ("bow-dark", DUSK), ("bow-gold", GOLD)):
        bow = new_picture(*BOW_FRAME)
        bow.line(26, 10, 26, 140, stroke=INK, stroke_width=2.5)
        limb = Path().M(26, 8).Q(62, 30, 50, 75).Q(62, 120, 26, 142)
        bow.path(limb, **bow.outline(12))
        bow.path(limb, **bow.outline(6, family.base))
        bow.rect(42, 62, 14, 26, r=5, fill=bow.tone(LEATHER), **bow.ink(3.5))
        sheet.add(name, bow, BOW_PIVOT)
    arrow = new_picture(*ARROW_FRAME)
    arrow.line(10, 9, 78, 9, **arrow.outline(8))
    arrow.line(10, 9, 78, 9, **arrow.outline(3.5, WOOD.light))
    arrow.polygon([(74, 2), (94, 9), (74, 16)], fill=arrow.tone(STEEL), **arrow.ink(3.5))
    arrow.polygon([(2, 3), (16, 9), (2, 15), (8, 9)], fill=RED.base, **arrow.ink(3))
    sheet.add("arrow", arrow, ARROW_PIVOT)


def draw_shields(sheet):
    from parts import shield  # the art's own heater shield, so both read as one set
    for name, rim, field in (("shield", STEEL, RED), ("shield-blue", STEEL, BLUE), ("shield-wood", WOOD, GREEN)):
        pic = new_picture(*SHIELD_FRAME)
        with pic.placed(32, 32):
            shield(pic, 50, 58, rim, field)
        sheet.add(name, pic, SHIELD_PIVOT)


def draw_blaster(sheet):
    pic = new_picture(*BLASTER_FRAME)
    pic.rect(14, 8, 56, 18, r=7, fill=pic.tone(SLATE), **pic.ink())
    pic.rect(62, 12, 12, 10, r=3, fill=pic.tone(PINK), **pic.ink(3.5))
    pic.path(Path().M(18, 22).L(30, 22).L(26, 40).L(14, 40).Z(), fill=pic.tone(SLATE), **pic.ink())
    pic.circle(40, 17, 4, fill=PINK.light)
    pic.shine(28, 12, 8, 2.5, angle=0)
    sheet.add("blaster", pic, BLASTER_PIVOT)


def draw_all(sheet):
    draw_head(sheet)
    draw_faces(sheet)
    draw_hair(sheet)
    draw_hats(sheet)
    draw_body(sheet)
    draw_blades(sheet)
    draw_enemy_weapons(sheet)
    draw_archery(sheet)
    draw_shields(sheet)
    draw_blaster(sheet)
