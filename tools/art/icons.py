"""Icons for buttons and menus, 128 x 128 each. Glyphs are white or in their own colour, always
inside the ink outline, so they read on any button colour. "Off" states are crossed out in red."""

import math

from palette import (LINE, DETAIL, WHITE, GOLD, RED, GREEN, BLUE, CYAN, PURPLE, ORANGE, PINK, STEEL, STONE, WOOD,
                     SAND, SLATE, GREY, GLYPH, PUMPKIN, CANDLE, SACK)
from svgkit import Picture, Path, star_points, ring_points
from parts import shield, skull, coin, thick_line, thick_lines, star



def _icon():
    return Picture(128, 128)


def _slash(pic):
    thick_line(pic, [(22, 22), (106, 106)], 12, RED.base)


def _arc_points(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def settings():
    pic = _icon()
    pts = []
    for i in range(8):
        a = i * 45
        for da, r in ((-20, 40), (-11, 56), (11, 56), (20, 40)):
            pts.append((64 + r * math.cos(math.radians(a + da)), 64 + r * math.sin(math.radians(a + da))))
    gear = Path().poly(pts).M(84, 64).A(20, 20, 0, 1, 0, 44, 64).A(20, 20, 0, 1, 0, 84, 64).Z()
    pic.path(gear, fill=pic.orb(STEEL), fill_rule="evenodd", **pic.ink())
    pic.circle(64, 64, 30, fill="none", **pic.detail(STEEL.dark))
    pic.shine(44, 34, 10, 5)
    return pic


def _speaker(pic):
    body = [(18, 50), (40, 50), (66, 26), (66, 102), (40, 78), (18, 78)]
    pic.polygon(body, fill=pic.tone(GLYPH), **pic.ink())
    pic.line(40, 54, 40, 74, **pic.detail(GLYPH.dark))
    pic.shine(28, 58, 6, 3, angle=0)


def sound(on):
    pic = _icon()
    _speaker(pic)
    if on:
        thick_lines(pic, [_arc_points(70, 64, 20, -45, 45, 10), _arc_points(70, 64, 38, -50, 50, 14)], 8, WHITE)
    else:
        thick_lines(pic, [[(80, 48), (108, 80)], [(108, 48), (80, 80)]], 9, RED.base)
    return pic


def music(on):
    pic = _icon()
    stems = [(44, 92), (94, 80)]
    beam = [(44, 30), (94, 18), (94, 34), (44, 46)]
    for x, y in stems:
        pic.rect(x - 4, y - 62, 8, 64, fill=WHITE, **pic.ink())
    pic.polygon(beam, fill=pic.tone(GLYPH), **pic.ink())
    for x, y in stems:
        pic.ellipse(x - 12, y, 18, 13, fill=pic.orb(GLYPH), transform=f"rotate(-20 {x - 12} {y})", **pic.ink())
    for x, y in stems:
        pic.rect(x - 4 + LINE / 2, y - 50, 8 - LINE, 52, fill=WHITE)
    if not on:
        _slash(pic)
    return pic


def vibration(on):
    pic = _icon()
    pic.rect(42, 18, 44, 92, r=10, fill=pic.tone(GLYPH), **pic.ink())
    pic.rect(49, 30, 30, 62, r=4, fill=pic.linear([(0, CYAN.light), (1, CYAN.base)]), **pic.ink(DETAIL))
    pic.circle(64, 100, 4, fill=GLYPH.dark)
    if on:
        for side in (-1, 1):
            x = 64 + side * 34
            pic.polyline([(x, 40), (x + side * 8, 50), (x, 60), (x + side * 8, 70), (x, 80), (x + side * 8, 90)],
                         **pic.ink(5 + 2 * LINE))
            pic.polyline([(x, 40), (x + side * 8, 50), (x, 60), (x + side * 8, 70), (x, 80), (x + side * 8, 90)],
                         **pic.ink(5, WHITE))
    else:
        _slash(pic)
    return pic


def home():
    pic = _icon()
    pic.rect(82, 22, 14, 30, r=3, fill=pic.tone(STONE), **pic.ink())
    pic.rect(28, 58, 72, 52, r=6, fill=pic.tone(GLYPH), **pic.ink())
    pic.path(Path().M(64, 74).Q(50, 74, 50, 88).L(50, 110).L(78, 110).L(78, 88).Q(78, 74, 64, 74).Z(),
             fill=pic.tone(WOOD), **pic.ink(DETAIL))
    pic.polygon([(14, 64), (64, 18), (114, 64), (104, 72), (64, 36), (24, 72)], fill=pic.tone(RED), **pic.ink())
    pic.shine(44, 40, 9, 4, angle=-40)
    return pic


def replay():
    pic = _icon()
    arc = _arc_points(64, 66, 36, -50, 220, 30)
    pic.polyline(arc, **pic.ink(14 + 2 * LINE))
    head = [(76, 14), (106, 40), (72, 52)]
    pic.polygon(head, fill=WHITE, **pic.ink())
    pic.polyline(arc[:-1], **pic.ink(14, WHITE))
    return pic


def _triangle(pic, x, y, w, h, fill):
    pic.polygon([(x, y - h / 2), (x + w, y), (x, y + h / 2)], fill=fill, **pic.ink())


def skip():
    pic = _icon()
    _triangle(pic, 18, 64, 44, 62, pic.tone(GLYPH))
    _triangle(pic, 56, 64, 44, 62, pic.tone(GLYPH))
    pic.rect(98, 33, 14, 62, r=5, fill=pic.tone(GLYPH), **pic.ink())
    return pic


def play():
    pic = _icon()
    pic.polygon([(38, 22), (104, 64), (38, 106)], fill=pic.tone(GLYPH), **pic.ink(LINE * 2.4))
    pic.polygon([(38, 22), (104, 64), (38, 106)], fill=pic.tone(GLYPH), **pic.ink(LINE * 2.4 - 2 * LINE, GLYPH.base))
    pic.shine(50, 44, 8, 4, angle=30)
    return pic


def ads():
    pic = _icon()
    for x in (38, 70):
        pic.circle(x, 34, 17, fill=pic.orb(GLYPH), **pic.ink())
        pic.circle(x, 34, 5, fill=GLYPH.dark)
    pic.rect(12, 48, 78, 56, r=12, fill=pic.tone(GLYPH), **pic.ink())
    pic.polygon([(90, 66), (116, 50), (116, 102), (90, 86)], fill=pic.tone(GLYPH), **pic.ink())
    pic.polygon([(40, 62), (64, 76), (40, 90)], fill=RED.base, **pic.ink(DETAIL))
    pic.rect(20, 54, 30, 6, r=3, fill=WHITE)
    return pic


def shop():
    pic = _icon()
    pic.rect(22, 60, 84, 52, r=6, fill=pic.tone(GLYPH), **pic.ink())
    pic.rect(34, 72, 26, 40, r=4, fill=pic.tone(WOOD), **pic.ink(DETAIL))
    pic.rect(68, 72, 28, 22, r=4, fill=pic.linear([(0, CYAN.light), (1, CYAN.base)]), **pic.ink(DETAIL))
    stripes = 5
    w = 100 / stripes
    for i in range(stripes):
        x0 = 14 + i * w
        fam = RED if i % 2 == 0 else GLYPH
        pic.path(Path().M(x0 + 6, 20).L(x0 + w + 6, 20).L(x0 + w, 56).Q(x0 + w / 2, 70, x0, 56).Z(), fill=pic.tone(fam),
                 **pic.ink(DETAIL))
    pic.path(Path().M(20, 20).L(114, 20).L(114, 56).L(14, 56).Z(), **pic.outline())
    pic.rect(16, 14, 100, 10, r=5, fill=pic.tone(RED), **pic.ink())
    return pic


def skin():
    pic = _icon()
    shirt = [(44, 18), (30, 24), (10, 46), (26, 64), (36, 56), (36, 110), (92, 110), (92, 56), (102, 64), (118, 46),
             (98, 24), (84, 18), (80, 26), (64, 32), (48, 26)]
    pic.polygon(shirt, fill=pic.tone(BLUE), **pic.ink())
    pic.polygon(star_points(64, 70, 18, 8), fill=pic.tone(GOLD), **pic.ink(DETAIL))
    pic.polyline([(48, 26), (64, 32), (80, 26)], **pic.detail(BLUE.dark))
    pic.shine(30, 40, 8, 4, angle=-45)
    return pic


def trophy():
    pic = _icon()
    for side in (-1, 1):
        handle = _arc_points(64 + side * 34, 44, 16, -90 * side + 0, 90 * side + 0, 12) if side == 1 else \
            _arc_points(30, 44, 16, 90, 270, 12)
        pic.polyline(handle, **pic.ink(8 + 2 * LINE))
        pic.polyline(handle, **pic.ink(8, GOLD.base))
    cup = Path().M(30, 20).L(98, 20).L(96, 46).Q(92, 74, 64, 80).Q(36, 74, 32, 46).Z()
    pic.path(cup, fill=pic.tone(GOLD), **pic.ink())
    pic.rect(56, 78, 16, 16, fill=GOLD.dark, **pic.ink())
    pic.rect(36, 92, 56, 22, r=6, fill=pic.tone(WOOD), **pic.ink())
    pic.rect(50, 98, 28, 8, r=2, fill=GOLD.light, **pic.ink(2))
    pic.polygon(star_points(64, 46, 14, 6), fill=WHITE, fill_opacity=0.85)
    pic.rect(40, 26, 10, 30, r=5, fill=WHITE, fill_opacity=0.5)
    return pic


def _sword(pic, x, y, angle, blade=STEEL, guard=GOLD, grip=WOOD, length=90, scale=1.0):
    with pic.placed(x, y, scale, angle):
        top = -length * 0.62
        pic.polygon([(-8, 18), (-8, top + 12), (0, top), (8, top + 12), (8, 18)], fill=pic.tone_across(blade),
                    **pic.ink())
        pic.line(0, 14, 0, top + 14, **pic.detail(blade.dark))
        pic.rect(-24, 16, 48, 12, r=6, fill=pic.tone(guard), **pic.ink())
        pic.rect(-6, 28, 12, 18, r=4, fill=grip.base, **pic.ink())
        pic.circle(0, 50, 7, fill=pic.orb(guard), **pic.ink())


def sword():
    pic = _icon()
    _sword(pic, 58, 68, 45, length=100, scale=1.3)
    return pic


def shield_icon():
    pic = _icon()
    with pic.placed(64, 64):
        shield(pic, 92, 108, STEEL, BLUE)
    return pic


def crown():
    pic = _icon()
    pts = [(16, 98), (12, 38), (40, 62), (64, 24), (88, 62), (116, 38), (112, 98)]
    pic.polygon(pts, fill=pic.tone(GOLD), **pic.ink())
    for x, y in ((12, 38), (64, 24), (116, 38)):
        pic.circle(x, y, 8, fill=pic.orb(GOLD), **pic.ink())
    pic.rect(14, 88, 100, 20, r=6, fill=pic.tone(GOLD), **pic.ink())
    for x, fam in ((40, RED), (64, BLUE), (88, GREEN)):
        pic.circle(x, 98, 6, fill=pic.orb(fam), **pic.ink(DETAIL))
    pic.polygon([(24, 56), (36, 68), (28, 82)], fill=WHITE, fill_opacity=0.45)
    return pic


def boss():
    pic = _icon()
    with pic.placed(64, 70):
        skull(pic, 88, horns=PURPLE)
    for x in (52, 76):
        pic.circle(x, 67, 4.5, fill=RED.light)
    return pic


def challenge():
    pic = _icon()
    pic.polygon(star_points(64, 64, 60, 40, 10), fill=pic.radial([(0, ORANGE.light), (1, RED.base)]), **pic.ink())
    _sword(pic, 64, 64, 40, length=96)
    _sword(pic, 64, 64, -40, length=96)
    return pic


def link():
    pic = _icon()
    rings = [(48, 74, -45), (80, 54, -45)]

    def ring(x, y, angle, part=None):
        with pic.placed(x, y, angle=angle):
            if part is None:
                pic.rect(-34, -16, 68, 32, r=16, fill="none", **pic.ink(11 + 2 * LINE))
                pic.rect(-34, -16, 68, 32, r=16, fill="none", **pic.ink(11, GLYPH.base))
                pic.line(-20, -16, 18, -16, stroke=WHITE, stroke_width=4, stroke_linecap="round")
            else:
                pic.line(*part, **pic.ink(11 + 2 * LINE))
                pic.line(*part, **pic.ink(11, GLYPH.base))

    ring(*rings[0])
    ring(*rings[1])
    ring(*rings[0], part=(8, 16, 24, 16))
    return pic


def merge():
    pic = _icon()
    strokes = [[(26, 108), (26, 86), (64, 62)], [(102, 108), (102, 86), (64, 62)], [(64, 64), (64, 40)]]
    thick_lines(pic, strokes, 14, GREEN.base)
    pic.polygon([(40, 46), (64, 14), (88, 46)], fill=pic.tone(GREEN), **pic.ink())
    return pic


def arena():
    pic = _icon()
    for x in (30, 98):
        pic.line(x, 38, x, 10, **pic.ink(4 + 2 * LINE))
        pic.line(x, 38, x, 10, **pic.ink(4, WOOD.base))
        pic.polygon([(x + 2, 10), (x + 22, 16), (x + 2, 24)], fill=RED.base, **pic.ink(DETAIL))
    pic.path(Path().M(10, 48).L(10, 104).Q(64, 124, 118, 104).L(118, 48).Z(), fill=pic.tone(SAND), **pic.ink())
    pic.ellipse(64, 48, 54, 14, fill=pic.linear([(0, SAND.dark), (1, SAND.base)]), **pic.ink())
    for row, (y, h) in enumerate(((60, 16), (84, 18))):
        for i in range(5):
            x = 22 + i * 21
            pic.path(Path().M(x, y + h).L(x, y + 6).Q(x, y, x + 6, y).Q(x + 12, y, x + 12, y + 6).L(x + 12, y + h).Z(),
                     fill=SLATE.dark if row else SLATE.base)
    pic.line(12, 80, 116, 80, **pic.detail(SAND.dark))
    return pic


def halloween():
    pic = _icon()
    pic.path(Path().M(64, 30).Q(60, 16, 70, 8), **pic.outline(9 + 2 * LINE))
    pic.path(Path().M(64, 30).Q(60, 16, 70, 8), **pic.outline(9, GREEN.dark))
    for dx, rx in ((-24, 32), (24, 32), (0, 30)):
        pic.ellipse(64 + dx, 70, rx, 44, fill=pic.tone(PUMPKIN), **pic.ink())
    for x in (44, 84):
        pic.polygon([(x - 12, 64), (x, 46), (x + 12, 64)], fill=pic.tone(CANDLE), **pic.ink(DETAIL))
    mouth = [(30, 80), (42, 88), (50, 80), (58, 90), (70, 90), (78, 80), (86, 88), (98, 80), (90, 100), (38, 100)]
    pic.polygon(mouth, fill=pic.tone(CANDLE), **pic.ink(DETAIL))
    pic.shine(40, 44, 8, 4, angle=-40)
    return pic


def offer_wall():
    pic = _icon()
    pic.rect(18, 16, 92, 106, r=10, fill=pic.tone(WOOD), **pic.ink())
    pic.rect(28, 28, 72, 86, r=5, fill=pic.linear([(0, WHITE), (1, GLYPH.base)]), **pic.ink(DETAIL))
    pic.rect(44, 10, 40, 18, r=6, fill=pic.tone(STEEL), **pic.ink())
    for i, y in enumerate((46, 68, 90)):
        with pic.placed(42, y):
            coin(pic, 8)
        pic.line(56, y, 88, y, **pic.ink(6, GREY.base))
    return pic


def no_internet():
    pic = _icon()
    arcs = [_arc_points(64, 96, r, -135, -45, 12) for r in (26, 48, 70)]
    thick_lines(pic, arcs, 10, GLYPH.base)
    pic.circle(64, 96, 9, fill=WHITE, **pic.ink())
    _slash(pic)
    return pic


def level_hard():
    pic = _icon()
    flame = (Path().M(64, 116).C(28, 116, 18, 86, 28, 62).C(34, 74, 40, 76, 44, 74).C(36, 50, 50, 26, 70, 12)
             .C(68, 32, 82, 42, 90, 50).C(94, 42, 94, 36, 92, 30).C(110, 48, 114, 80, 100, 100).C(94, 110, 80, 116, 64,
             116).Z())
    pic.path(flame, fill=pic.linear([(0, ORANGE.base), (1, RED.base)]), **pic.ink())
    inner = Path().M(64, 110).C(44, 110, 38, 92, 46, 76).C(52, 86, 58, 86, 60, 84).C(58, 70, 64, 58, 74, 50)
    inner.C(76, 64, 90, 74, 88, 92).C(86, 104, 76, 110, 64, 110).Z()
    pic.path(inner, fill=pic.linear([(0, GOLD.light), (1, GOLD.base)]))
    return pic


def level_bonus():
    pic = _icon()
    bag = Path().M(48, 36).C(18, 56, 14, 114, 64, 114).C(114, 114, 110, 56, 80, 36).Z()
    pic.path(bag, fill=pic.tone(SACK), **pic.ink())
    pic.polygon([(44, 14), (64, 24), (84, 14), (80, 36), (48, 36)], fill=pic.tone(SACK), **pic.ink())
    pic.rect(42, 32, 44, 10, r=5, fill=RED.base, **pic.ink(DETAIL))
    with pic.placed(64, 80):
        coin(pic, 22)
    pic.shine(36, 62, 6, 12, angle=20)
    return pic


def daily():
    pic = _icon()
    pic.rect(14, 22, 100, 92, r=14, fill=pic.linear([(0, WHITE), (1, GLYPH.dark)]), **pic.ink())
    pic.path(Path().M(14, 52).L(14, 36).Q(14, 22, 28, 22).L(100, 22).Q(114, 22, 114, 36).L(114, 52).Z(),
             fill=pic.tone(RED), **pic.ink())
    for x in (40, 88):
        pic.rect(x - 5, 10, 10, 24, r=5, fill=pic.tone(STEEL), **pic.ink(DETAIL))
    for row in range(2):
        for col in range(4):
            x, y = 30 + col * 22, 68 + row * 24
            if (row, col) == (1, 2):
                continue
            pic.rect(x - 7, y - 7, 14, 14, r=4, fill=GREY.light, **pic.ink(2.5, GREY.dark))
    with pic.placed(74, 92):
        star(pic, 14)
    return pic


def spin():
    pic = _icon()
    colours = [RED, GOLD, BLUE, GREEN, PURPLE, ORANGE, CYAN, PINK]
    cx, cy, r = 64, 68, 50
    for i, fam in enumerate(colours):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        pic.path(Path().M(cx, cy).L(cx + r * math.cos(a0), cy + r * math.sin(a0))
                 .A(r, r, 0, 0, 1, cx + r * math.cos(a1), cy + r * math.sin(a1)).Z(), fill=fam.base,
                 **pic.ink(DETAIL, fam.dark))
    pic.circle(cx, cy, r, fill="none", **pic.ink(10 + 2 * LINE))
    pic.circle(cx, cy, r, fill="none", **pic.ink(10, GOLD.base))
    for x, y in ring_points(cx, cy, r, 8, -67.5):
        pic.circle(x, y, 3, fill=WHITE)
    pic.circle(cx, cy, 11, fill=pic.orb(GOLD), **pic.ink())
    pic.polygon([(52, 6), (76, 6), (64, 28)], fill=pic.tone(RED), **pic.ink())
    return pic


def rescue():
    pic = _icon()
    heart = Path().M(64, 106).C(12, 80, 8, 40, 32, 32).C(48, 26, 60, 34, 64, 46).C(68, 34, 80, 26, 96, 32)
    heart.C(120, 40, 116, 80, 64, 106).Z()
    pic.path(heart, fill=pic.tone(PINK), **pic.ink())
    pic.shine(40, 50, 8, 5, angle=-40)
    for x in (40, 64, 88):
        pic.line(x, 24, x, 112, **pic.ink(4 + 2 * LINE))
        pic.line(x, 24, x, 112, **pic.ink(4, STEEL.base))
    pic.rect(20, 14, 88, 14, r=7, fill=pic.tone(WOOD), **pic.ink())
    pic.rect(20, 108, 88, 14, r=7, fill=pic.tone(WOOD), **pic.ink())
    return pic


def pictures():
    yield "icons/settings", settings()
    yield "icons/sound-on", sound(True)
    yield "icons/sound-off", sound(False)
    yield "icons/music-on", music(True)
    yield "icons/music-off", music(False)
    yield "icons/vibration-on", vibration(True)
    yield "icons/vibration-off", vibration(False)
    yield "icons/home", home()
    yield "icons/replay", replay()
    yield "icons/skip", skip()
    yield "icons/play", play()
    yield "icons/ads", ads()
    yield "icons/shop", shop()
    yield "icons/skin", skin()
    yield "icons/trophy", trophy()
    yield "icons/sword", sword()
    yield "icons/shield", shield_icon()
    yield "icons/crown", crown()
    yield "icons/boss", boss()
    yield "icons/challenge", challenge()
    yield "icons/link", link()
    yield "icons/merge", merge()
    yield "icons/arena", arena()
    yield "icons/halloween", halloween()
    yield "icons/offer-wall", offer_wall()
    yield "icons/no-internet", no_internet()
    yield "icons/level-hard", level_hard()
    yield "icons/level-bonus", level_bonus()
    yield "icons/daily", daily()
    yield "icons/spin", spin()
    yield "icons/rescue", rescue()
