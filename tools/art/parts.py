"""Shapes shared by many pictures: gems, coins, stars, shields, keys, locks, marks, panels.

Each part is drawn around (0, 0) at the size given; place it with Picture.placed(). Drawing order
is always fills first, then inner details, then the ink outline, then the highlight.
"""

import math

from palette import INK, LINE, DETAIL, WHITE, GOLD, GREEN, STEEL, BONE, WOOD, PUMPKIN, DUSK
from svgkit import Path, star_points, fmt


def thick_line(pic, pairs, width, colour, closed=False):
    """A fat rounded stroke with an ink rim: marks, arrows, letters without text."""
    thick_lines(pic, [list(pairs) + ([pairs[0]] if closed else [])], width, colour)


def thick_lines(pic, strokes, width, colour):
    """Several fat strokes sharing one rim, so crossings stay clean (x, +)."""
    for pts in strokes:
        pic.polyline(pts, **pic.ink(width + 2 * LINE))
    for pts in strokes:
        pic.polyline(pts, **pic.ink(width, colour))


def sparkle(pic, x, y, r, colour=WHITE, opacity=1.0):
    """A four-point twinkle, never outlined."""
    k = r * 0.22
    pic.path(Path().M(x, y - r).Q(x + k, y - k, x + r, y).Q(x + k, y + k, x, y + r)
             .Q(x - k, y + k, x - r, y).Q(x - k, y - k, x, y - r).Z(), fill=colour, fill_opacity=opacity)


def round_gem(pic, r, family):
    pic.circle(0, 0, r, fill=pic.orb(family), **pic.ink())
    pic.circle(r * 0.12, r * 0.15, r * 0.55, fill=family.dark, fill_opacity=0.25)
    pic.shine(-r * 0.32, -r * 0.35, r * 0.34, r * 0.2, opacity=0.8)


def cut_gem(pic, w, h, family):
    """A brilliant-cut gem: a flat table on top, a girdle, a point below."""
    top, girdle, bottom = -h / 2, -h * 0.16, h / 2
    left, right, tl, tr = -w / 2, w / 2, -w * 0.28, w * 0.28
    pic.polygon([(tl, top), (tr, top), (right, girdle), (left, girdle)], fill=family.light)
    pic.polygon([(left, girdle), (-w * 0.17, girdle), (0, bottom)], fill=family.base)
    pic.polygon([(-w * 0.17, girdle), (w * 0.17, girdle), (0, bottom)], fill=pic.tone(family))
    pic.polygon([(w * 0.17, girdle), (right, girdle), (0, bottom)], fill=family.dark)
    pic.polygon([(tl, top), (-w * 0.1, top), (-w * 0.17, girdle), (left, girdle)], fill=WHITE, fill_opacity=0.35)
    d = pic.detail(family.dark)
    pic.polyline([(left, girdle), (right, girdle)], **d)
    pic.polyline([(-w * 0.17, girdle), (0, bottom), (w * 0.17, girdle)], **d)
    pic.polyline([(tl, top), (-w * 0.17, girdle)], **d)
    pic.polyline([(tr, top), (w * 0.17, girdle)], **d)
    pic.polygon([(tl, top), (tr, top), (right, girdle), (0, bottom), (left, girdle)], **pic.outline())
    sparkle(pic, -w * 0.22, top + h * 0.17, h * 0.13)


def coin(pic, r, family=GOLD, mark="star"):
    pic.circle(0, r * 0.08, r, fill=family.dark, **pic.ink())
    pic.circle(0, 0, r, fill=pic.orb(family), **pic.ink())
    pic.circle(0, 0, r * 0.72, fill=pic.linear([(0, family.dark), (1, family.base)]), **pic.detail(family.dark))
    if mark == "star":
        pic.polygon(star_points(0, r * 0.02, r * 0.48, r * 0.22), fill=family.light, **pic.detail(family.dark))
    pic.shine(-r * 0.42, -r * 0.46, r * 0.3, r * 0.16, opacity=0.85)


def star(pic, r, family=GOLD, empty=False):
    pts = star_points(0, r * 0.06, r, r * 0.48)
    if empty:
        pic.polygon(pts, fill=INK, fill_opacity=0.35, **pic.ink())
        return
    pic.polygon(pts, fill=pic.tone(family), **pic.ink())
    pic.polygon(star_points(-r * 0.04, r * 0.02, r * 0.6, r * 0.28), fill=family.light, fill_opacity=0.7)
    pic.shine(-r * 0.2, -r * 0.32, r * 0.22, r * 0.12, opacity=0.85)


def shield_path(w, h):
    """A heater shield, its top edge at -h/2 and its point at h/2."""
    top, bottom, x = -h / 2, h / 2, w / 2
    return (Path().M(-x, top + h * 0.06).Q(0, top - h * 0.06, x, top + h * 0.06).L(x, top + h * 0.42)
            .C(x, top + h * 0.74, w * 0.18, bottom - h * 0.06, 0, bottom)
            .C(-w * 0.18, bottom - h * 0.06, -x, top + h * 0.74, -x, top + h * 0.42).Z())


def shield(pic, w, h, rim, field, emblem="star"):
    pic.path(shield_path(w, h), fill=pic.tone(rim), **pic.ink())
    inner = shield_path(w * 0.74, h * 0.74)
    with pic.group(f"translate(0 {fmt(-h * 0.02)})"):
        pic.path(inner, fill=pic.tone(field), **pic.detail(rim.dark))
        pic.line(0, -h * 0.36, 0, h * 0.36, **pic.detail(field.dark))
        if emblem == "star":
            pic.polygon(star_points(0, -h * 0.02, w * 0.2, w * 0.09), fill=pic.tone(GOLD), **pic.detail())
    pic.shine(-w * 0.24, -h * 0.26, w * 0.12, h * 0.16, angle=0, opacity=0.6)


def key(pic, length, family=GOLD, gem=None, fancy=False):
    """A key lying left to right, its bow at the left, centred on (0, 0)."""
    r = length * 0.2
    bx = -length / 2 + r
    shaft_end = length / 2
    sh = length * 0.075
    bits = [(shaft_end - length * 0.18, length * 0.14), (shaft_end - length * 0.04, length * 0.19)]
    body = Path().M(bx + r * 0.7, -sh).L(shaft_end, -sh).L(shaft_end, sh)
    for x, depth in reversed(bits):
        body.L(x + length * 0.04, sh).L(x + length * 0.04, sh + depth).L(x - length * 0.04, sh + depth).L(x - length * 0.04, sh)
    body.L(bx + r * 0.7, sh).Z()
    pic.path(body, fill=pic.tone(family), **pic.ink())
    if fancy:
        for a in (-50, 50, 180):
            x, y = bx + r * 1.05 * math.cos(math.radians(a)), r * 1.05 * math.sin(math.radians(a))
            pic.circle(x, y, r * 0.36, fill=pic.orb(family), **pic.ink())
    ring = (Path().M(bx - r, 0).A(r, r, 0, 1, 1, bx + r, 0).A(r, r, 0, 1, 1, bx - r, 0).Z()
            .M(bx - r * 0.45, 0).A(r * 0.45, r * 0.45, 0, 1, 0, bx + r * 0.45, 0)
            .A(r * 0.45, r * 0.45, 0, 1, 0, bx - r * 0.45, 0).Z())
    pic.path(ring, fill=pic.orb(family), fill_rule="evenodd", **pic.ink())
    pic.line(bx + r * 1.1, -sh * 0.25, shaft_end - 4, -sh * 0.25, stroke=WHITE, stroke_opacity=0.55,
             stroke_width=sh * 0.55, stroke_linecap="round")
    pic.shine(bx - r * 0.55, -r * 0.55, r * 0.28, r * 0.14, opacity=0.85)
    if gem:
        with pic.placed(bx, 0):
            round_gem(pic, r * 0.42, gem)


def padlock(pic, size, family=GOLD):
    """A padlock `size` wide, its body centred a little below (0, 0)."""
    w, h = size, size * 0.78
    top = -h * 0.28
    sx = w * 0.3  # half the shackle's span
    shackle = Path().M(-sx, top + 2).L(-sx, top - sx * 0.6).A(sx, sx, 0, 0, 1, sx, top - sx * 0.6).L(sx, top + 2)
    pic.path(shackle, **pic.outline(w * 0.16 + 2 * LINE))
    pic.path(shackle, **pic.outline(w * 0.16, STEEL.base))
    pic.path(Path().M(-sx - w * 0.03, top).L(-sx - w * 0.03, top - sx * 0.55), **pic.outline(w * 0.04, WHITE))
    pic.rect(-w / 2, top, w, h, r=w * 0.16, fill=pic.tone(family), **pic.ink())
    pic.rect(-w / 2 + w * 0.08, top + h * 0.08, w * 0.84, h * 0.2, r=h * 0.1, fill=WHITE, fill_opacity=0.35)
    pic.circle(0, top + h * 0.48, w * 0.1, fill=INK)
    pic.path(Path().M(-w * 0.05, top + h * 0.5).L(0, top + h * 0.78).L(w * 0.05, top + h * 0.5).Z(), fill=INK,
             **pic.ink(2))


def check(pic, size, colour=GREEN.base):
    s = size / 2
    thick_line(pic, [(-s * 0.72, s * 0.02), (-s * 0.2, s * 0.52), (s * 0.78, -s * 0.55)], size * 0.2, colour)
    pic.polyline([(-s * 0.66, -s * 0.04), (-s * 0.2, s * 0.38)], **pic.ink(size * 0.06, WHITE))


def cross(pic, size, colour=WHITE):
    s = size * 0.36
    thick_lines(pic, [[(-s, -s), (s, s)], [(s, -s), (-s, s)]], size * 0.2, colour)


def skull(pic, size, family=BONE, horns=None):
    """A friendly skull `size` tall, centred on (0, 0)."""
    s = size / 2
    if horns:
        for side in (-1, 1):
            pic.path(Path().M(side * s * 0.55, -s * 0.45).Q(side * s * 1.05, -s * 0.6, side * s * 0.95, -s * 1.02)
                     .Q(side * s * 0.62, -s * 0.72, side * s * 0.3, -s * 0.7).Z(), fill=pic.tone(horns), **pic.ink())
    head = (Path().M(-s * 0.45, s * 0.55).L(-s * 0.45, s * 0.28).C(-s * 0.95, s * 0.1, -s * 0.92, -s * 0.95, 0, -s * 0.95)
            .C(s * 0.92, -s * 0.95, s * 0.95, s * 0.1, s * 0.45, s * 0.28).L(s * 0.45, s * 0.55)
            .Q(s * 0.45, s * 0.9, 0, s * 0.9).Q(-s * 0.45, s * 0.9, -s * 0.45, s * 0.55).Z())
    pic.path(head, fill=pic.tone(family), **pic.ink())
    for side in (-1, 1):
        pic.ellipse(side * s * 0.34, -s * 0.12, s * 0.22, s * 0.25, fill=INK)
    pic.path(Path().M(0, s * 0.12).L(-s * 0.1, s * 0.32).L(s * 0.1, s * 0.32).Z(), fill=INK, **pic.ink(2))
    for x in (-0.2, 0, 0.2):
        pic.line(x * s, s * 0.55, x * s, s * 0.82, **pic.detail(family.dark))
    pic.shine(-s * 0.4, -s * 0.6, s * 0.2, s * 0.12, opacity=0.8)


def panel(pic, x, y, w, h, r, family, lip=None, shine=True):
    """The rounded slab every button and panel is made of: a face over a darker lip."""
    lip = h * 0.1 if lip is None else lip
    pic.rect(x, y, w, h, r=r, fill=family.dark, **pic.ink())
    pic.rect(x, y, w, h - lip, r=r, fill=pic.linear([(0, family.light), (0.5, family.base), (1, family.base)]),
             **pic.ink())
    if shine:
        inset = max(r * 0.45, 8)
        band = (h - lip) * 0.3
        pic.rect(x + inset, y + (h - lip) * 0.1, w - 2 * inset, band, r=min(band / 2, r * 0.6), fill=WHITE,
                 fill_opacity=0.4)


def chest(pic, w, open_=False, body=WOOD, metal=GOLD):
    """A treasure chest `w` wide standing on y = 0, centred on x = 0."""
    h = w * 0.52
    top = -h
    pic.shadow(0, 0, w * 0.52, w * 0.06)
    if open_:
        lid_top = top - w * 0.5
        pic.path(Path().M(-w / 2 + 4, top).L(-w / 2 + 10, lid_top + w * 0.14).Q(0, lid_top - w * 0.06, w / 2 - 10,
                 lid_top + w * 0.14).L(w / 2 - 4, top).Z(), fill=pic.tone(body), **pic.ink())
        pic.path(Path().M(-w / 2 + 16, top).L(-w / 2 + 20, lid_top + w * 0.2).Q(0, lid_top + w * 0.04, w / 2 - 20,
                 lid_top + w * 0.2).L(w / 2 - 16, top).Z(), fill=body.dark, **pic.detail())
        pic.glow(0, top - w * 0.05, w * 0.55, GOLD.light, 0.9)
        for cx, cy in ((-w * 0.22, top + 2), (w * 0.2, top + 1), (0, top - w * 0.07), (-w * 0.05, top + 4),
                       (w * 0.1, top - w * 0.1)):
            with pic.placed(cx, cy):
                coin(pic, w * 0.1)
    else:
        lid = Path().M(-w / 2, top + h * 0.38).L(-w / 2, top - h * 0.05).Q(0, top - h * 0.5, w / 2, top - h * 0.05)
        lid.L(w / 2, top + h * 0.38).Z()
        pic.path(lid, fill=pic.tone(body), **pic.ink())
        pic.path(Path().M(-w / 2 + 10, top - h * 0.06).Q(0, top - h * 0.4, w / 2 - 10, top - h * 0.06),
                 fill="none", stroke=WHITE, stroke_opacity=0.45, stroke_width=w * 0.04, stroke_linecap="round")
    pic.rect(-w / 2, top + (h * 0.38 if not open_ else 0), w, h * (0.62 if not open_ else 1), r=w * 0.04,
             fill=pic.tone(body), **pic.ink())
    for bx in (-w * 0.36, w * 0.36):
        pic.rect(bx - w * 0.05, top - (h * 0.1 if not open_ else 0), w * 0.1, h * (1.1 if not open_ else 1),
                 fill=pic.tone(metal), **pic.detail())
    plate_y = top + h * 0.3
    pic.rect(-w * 0.1, plate_y, w * 0.2, h * 0.36, r=w * 0.03, fill=pic.tone(metal), **pic.ink())
    pic.circle(0, plate_y + h * 0.14, w * 0.03, fill=INK)
    pic.rect(-w * 0.012, plate_y + h * 0.14, w * 0.024, h * 0.13, fill=INK)
    pic.rect(-w / 2 + w * 0.08, top + h * (0.48 if not open_ else 0.1), w * 0.3, h * 0.08, r=h * 0.04, fill=WHITE,
             fill_opacity=0.35)


def pumpkin(pic, x, y, size):
    """A pumpkin of three lobes standing on (x, y), its stalk up."""
    ink = pic.ink(LINE, INK)
    pic.rect(x - size * 0.06, y - size * 0.95, size * 0.12, size * 0.25, r=size * 0.04, fill=GREEN.dark, **ink)
    for dx, rx in ((-0.3, 0.32), (0.3, 0.32), (0, 0.34)):
        pic.ellipse(x + dx * size, y - size * 0.42, rx * size, size * 0.42, fill=pic.tone(PUMPKIN), **ink)
    pic.shine(x - size * 0.12, y - size * 0.62, size * 0.08, size * 0.13, angle=-10, opacity=0.5)


def bat(pic, x, y, size):
    """A bat spread around (x, y), `size` from its body to a wing tip."""
    s = size
    wing = (Path().M(x, y).Q(x - s * 0.3, y - s * 0.35, x - s, y - s * 0.2).Q(x - s * 0.8, y, x - s * 0.85, y + s * 0.2)
            .Q(x - s * 0.6, y + s * 0.05, x - s * 0.45, y + s * 0.22).Q(x - s * 0.3, y + s * 0.05, x, y + s * 0.2)
            .Q(x + s * 0.3, y + s * 0.05, x + s * 0.45, y + s * 0.22)
            .Q(x + s * 0.6, y + s * 0.05, x + s * 0.85, y + s * 0.2)
            .Q(x + s * 0.8, y, x + s, y - s * 0.2).Q(x + s * 0.3, y - s * 0.35, x, y).Z())
    pic.path(wing, fill=DUSK.base, **pic.ink(DETAIL, DUSK.base))
    pic.circle(x, y + s * 0.02, s * 0.2, fill=DUSK.base)
    pic.circle(x - s * 0.07, y, s * 0.05, fill=GOLD.light)
    pic.circle(x + s * 0.07, y, s * 0.05, fill=GOLD.light)
