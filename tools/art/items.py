"""Things that stand in the castle rooms or fly to the counters: money, keys, chests, the boosts
and traps of the tower, and a few effects."""

import math

from palette import (LINE, DETAIL, WHITE, GOLD, CYAN, PINK, PURPLE, RED, GREEN, BLUE, STEEL, STONE, WOOD, BONE,
                     SLATE, LEAF, GLYPH, FLAX, FIRE, ROAST, ROCK, SMOKE)
from svgkit import Picture, Path, star_points
from parts import coin, cut_gem, key, chest, shield, skull, sparkle, thick_line, thick_lines



NOTES = {
    "items/flax": "thorny grass, the flax trap",
    "items/weapon": "the weapon boost without a numbered sword",
    "items/glow": "the glow of a boost when it is taken",
}


def _coin():
    pic = Picture(96, 96)
    with pic.placed(48, 46):
        coin(pic, 38)
    return pic


def _diamond():
    pic = Picture(96, 96)
    with pic.placed(48, 50):
        cut_gem(pic, 80, 70, CYAN)
    return pic


def _key(special=False):
    pic = Picture(128, 128)
    with pic.placed(64, 64, angle=-40):
        if special:
            key(pic, 112, PURPLE, gem=PINK, fancy=True)
        else:
            key(pic, 112, GOLD)
    if special:
        sparkle(pic, 100, 28, 11)
        sparkle(pic, 24, 98, 8)
    return pic


def _chest(open_):
    pic = Picture(180, 200 if open_ else 150)
    with pic.placed(90, (200 if open_ else 150) - 10):
        chest(pic, 160, open_)
    return pic


def _food():
    pic = Picture(128, 128)
    pic.shadow(64, 116, 44, 7)
    # the bone sticks out to the lower left
    pic.line(34, 94, 56, 72, **pic.ink(14 + 2 * LINE))
    for x, y in ((22, 96), (32, 106)):
        pic.circle(x, y, 10, fill=pic.tone(BONE), **pic.ink())
    pic.line(34, 94, 56, 72, **pic.ink(14, BONE.base))
    for x, y in ((22, 96), (32, 106)):
        pic.circle(x, y, 10 - LINE / 2, fill=BONE.base)
    meat = Path().M(46, 86).C(20, 60, 34, 12, 78, 10).C(116, 10, 126, 48, 110, 74).C(96, 96, 66, 102, 46, 86).Z()
    pic.path(meat, fill=pic.radial([(0, ROAST.light), (0.55, ROAST.base), (1, ROAST.dark)], cx=40, cy=30, r=80),
             **pic.ink())
    pic.path(Path().M(50, 80).C(40, 66, 44, 52, 52, 44), **pic.outline(DETAIL, ROAST.dark))
    for x, y in ((74, 38), (92, 52), (70, 62)):
        pic.ellipse(x, y, 7, 4, fill=ROAST.dark, fill_opacity=0.45, transform=f"rotate(-35 {x} {y})")
    pic.shine(64, 30, 14, 7)
    return pic


def _shield():
    pic = Picture(128, 140)
    pic.shadow(64, 130, 36, 6)
    with pic.placed(64, 68):
        shield(pic, 104, 120, STEEL, BLUE)
    return pic


def _flax():
    pic = Picture(160, 140)
    pic.shadow(80, 128, 62, 8)
    blades = [(-62, 58), (-34, 14), (0, 2), (34, 16), (62, 60)]
    for tip_dx, tip_y in blades:
        base_x, tip_x = 80 + tip_dx * 0.3, 80 + tip_dx
        lean = tip_dx * 0.35
        blade = (Path().M(base_x - 15, 124).Q(base_x - 14 + lean, (124 + tip_y) / 2, tip_x, tip_y)
                 .Q(base_x + 14 + lean, (124 + tip_y) / 2 + 6, base_x + 15, 124).Z())
        pic.path(blade, fill=pic.linear([(0, LEAF.light), (0.55, LEAF.base), (1, LEAF.dark)], x2=100, y2=0),
                 **pic.ink())
        pic.path(Path().M(base_x, 118).Q(base_x + lean * 0.8, (124 + tip_y) / 2 + 4, tip_x, tip_y + 6),
                 **pic.outline(DETAIL, LEAF.dark))
        # thorns that make the grass hurt
        for f in (0.42, 0.68):
            mx = base_x + (tip_x - base_x) * f * f + lean * 0.5 * f
            my = 124 + (tip_y - 124) * f
            side = -1 if tip_dx <= 0 else 1
            edge = mx + side * (13 - 8 * f)
            pic.polygon([(edge, my - 6), (edge + side * 11, my - 10), (edge, my + 5)], fill=LEAF.light, **pic.ink(DETAIL))
    for x, y in ((52, 66), (112, 54)):
        for a in range(5):
            ang = math.radians(a * 72 - 90)
            pic.circle(x + 9 * math.cos(ang), y + 9 * math.sin(ang), 8, fill=pic.tone(FLAX), **pic.ink(DETAIL))
        pic.circle(x, y, 5.5, fill=GOLD.base, **pic.ink(DETAIL))
    pic.path(Path().M(22, 127).Q(80, 98, 138, 127).Z(), fill=pic.tone(WOOD), **pic.ink())
    return pic


def _pillar():
    pic = Picture(120, 230)
    pic.shadow(60, 220, 52, 7)
    pic.rect(10, 196, 100, 24, r=8, fill=pic.tone(STONE), **pic.ink())
    pic.rect(22, 50, 76, 150, fill=pic.tone_across(STONE), **pic.ink())
    for x in (38, 60, 82):
        pic.line(x, 58, x, 192, **pic.ink(DETAIL, STONE.dark))
    pic.line(30, 60, 30, 190, stroke=WHITE, stroke_opacity=0.6, stroke_width=6, stroke_linecap="round")
    pic.path(Path().M(8, 50).L(8, 34).Q(8, 24, 22, 24).L(98, 24).Q(112, 24, 112, 34).L(112, 50).Z(),
             fill=pic.tone(STONE), **pic.ink())
    pic.polyline([(64, 24), (56, 40), (68, 58), (60, 80)], **pic.ink(DETAIL))
    # a broken top
    pic.polygon([(14, 24), (30, 8), (48, 18), (66, 4), (86, 16), (106, 24)], fill=pic.tone(STONE), **pic.ink())
    pic.rect(16, 28, 88, 6, r=3, fill=WHITE, fill_opacity=0.5)
    return pic


def _bomb():
    pic = Picture(128, 128)
    pic.shadow(58, 118, 40, 7)
    fuse = Path().M(78, 36).Q(90, 14, 106, 20)
    pic.path(fuse, **pic.outline(6 + 2 * LINE))
    pic.path(fuse, **pic.outline(6, WOOD.light))
    pic.circle(56, 74, 42, fill=pic.orb(SLATE), **pic.ink())
    pic.rect(62, 26, 26, 22, r=5, fill=pic.tone(STEEL), **pic.ink(), transform="rotate(35 75 37)")
    pic.polygon(star_points(108, 20, 16, 7, 8), fill=GOLD.base, **pic.ink(DETAIL))
    pic.polygon(star_points(108, 20, 8, 4, 8), fill=WHITE)
    pic.shine(38, 56, 14, 8, opacity=0.6)
    pic.circle(30, 76, 4, fill=WHITE, fill_opacity=0.35)
    return pic


def _badge(fam, mark):
    pic = Picture(96, 96)
    pic.circle(48, 50, 40, fill=fam.dark, **pic.ink())
    pic.circle(48, 46, 40, fill=pic.orb(fam), **pic.ink())
    if mark == "times":
        thick_lines(pic, [[(33, 31), (63, 61)], [(63, 31), (33, 61)]], 12, WHITE)
    else:
        thick_line(pic, [(28, 46), (68, 46)], 10, WHITE)
        for y in (27, 65):
            pic.circle(48, y, 7, fill=WHITE, **pic.ink())
    pic.shine(30, 24, 10, 5)
    return pic


def _trap():
    pic = Picture(160, 110)
    pic.shadow(80, 100, 70, 7)
    for i, x in enumerate((28, 54, 80, 106, 132)):
        h = 62 if i % 2 == 0 else 50
        spike = [(x - 13, 80), (x, 80 - h), (x + 13, 80)]
        pic.polygon(spike, fill=pic.linear([(0, STEEL.light), (0.5, STEEL.base), (1, STEEL.dark)], x2=100, y2=0),
                    **pic.ink())
        pic.line(x - 3, 74, x - 1, 86 - h, stroke=WHITE, stroke_opacity=0.8, stroke_width=3, stroke_linecap="round")
        pic.polygon([(x - 3, 86 - h), (x, 80 - h), (x + 3, 86 - h)], fill=RED.base)
    pic.rect(8, 76, 144, 22, r=8, fill=pic.tone(WOOD), **pic.ink())
    for x in (44, 80, 116):
        pic.circle(x, 87, 3.5, fill=STEEL.dark)
    pic.rect(16, 79, 128, 5, r=2.5, fill=WHITE, fill_opacity=0.35)
    return pic


def _potion():
    pic = Picture(100, 128)
    pic.shadow(50, 120, 34, 6)
    body = Path().M(40, 40).L(40, 54).C(14, 62, 10, 114, 50, 116).C(90, 114, 86, 62, 60, 54).L(60, 40).Z()
    pic.path(body, fill=pic.tone(GLYPH), **pic.ink())
    liquid = Path().M(20, 82).Q(50, 74, 80, 82).C(82, 104, 70, 112, 50, 112).C(30, 112, 18, 104, 20, 82).Z()
    pic.path(liquid, fill=pic.tone(PINK), **pic.ink(DETAIL))
    for x, y, r in ((40, 94, 5), (58, 100, 3.5), (52, 86, 2.5)):
        pic.circle(x, y, r, fill=WHITE, fill_opacity=0.7)
    pic.rect(36, 24, 28, 20, r=5, fill=pic.tone(WOOD), **pic.ink())
    pic.rect(34, 40, 32, 8, r=4, fill=pic.tone(STEEL), **pic.ink(DETAIL))
    pic.shine(30, 72, 6, 14, angle=20, opacity=0.8)
    return pic


def _skull():
    pic = Picture(112, 112)
    with pic.placed(56, 58):
        skull(pic, 92)
    return pic


def _arrow():
    pic = Picture(160, 40)
    pic.line(26, 20, 128, 20, **pic.ink(6 + 2 * LINE))
    pic.line(26, 20, 128, 20, **pic.ink(6, WOOD.base))
    for dy in (-1, 1):
        pic.polygon([(10, 20 + dy * 14), (30, 20 + dy * 14), (44, 20), (22, 20)], fill=RED.base, **pic.ink(DETAIL * 1.4))
    pic.polygon([(124, 8), (152, 20), (124, 32), (130, 20)], fill=pic.tone(STEEL), **pic.ink())
    return pic


def _glow():
    pic = Picture(256, 256)
    pic.glow(128, 128, 126, GOLD.base, 1.0)
    return pic


def _meteor():
    pic = Picture(180, 180)
    tail = (Path().M(34, 96).Q(70, 40, 172, 8).Q(140, 44, 150, 50).Q(122, 66, 160, 62).Q(118, 96, 140, 104)
            .Q(104, 118, 96, 150).Q(60, 150, 34, 96).Z())
    pic.path(tail, fill=pic.linear([(0, FIRE.dark), (0.45, FIRE.base), (1, FIRE.light)], x1=100, y1=0, x2=0, y2=100),
             **pic.ink())
    inner = Path().M(50, 100).Q(80, 64, 140, 36).Q(112, 70, 128, 82).Q(100, 96, 96, 126).Q(64, 130, 50, 100).Z()
    pic.path(inner, fill=FIRE.light)
    pic.circle(66, 118, 40, fill=pic.orb(ROCK), **pic.ink())
    for x, y, r in ((54, 108, 9), (80, 130, 6), (74, 98, 5)):
        pic.circle(x, y, r, fill=ROCK.dark, fill_opacity=0.6)
    pic.shine(48, 98, 10, 5, opacity=0.5)
    return pic


def _explosion():
    pic = Picture(220, 220)
    pic.glow(110, 110, 108, FIRE.light, 0.8)
    pic.polygon(star_points(110, 110, 96, 58, 11), fill=pic.radial([(0, FIRE.light), (0.6, FIRE.base), (1, FIRE.dark)]),
                **pic.ink())
    pic.polygon(star_points(110, 110, 58, 34, 9, -70), fill=pic.radial([(0, WHITE), (1, FIRE.light)]))
    pic.blob([(78, 150, 16), (96, 160, 18), (126, 158, 14)], SMOKE.base, SMOKE.dark, DETAIL)
    return pic


def _cage():
    pic = Picture(180, 220)
    pic.shadow(90, 210, 78, 8)
    pic.rect(14, 186, 152, 24, r=8, fill=pic.tone(WOOD), **pic.ink())
    for x in range(30, 160, 24):
        pic.line(x, 186, x, 62, **pic.ink(8 + 2 * LINE))
        pic.line(x, 186, x, 62, **pic.ink(8, STEEL.base))
        pic.line(x - 2, 180, x - 2, 70, stroke=WHITE, stroke_opacity=0.7, stroke_width=2.5)
    dome = Path().M(16, 66).Q(16, 14, 90, 14).Q(164, 14, 164, 66).Z()
    pic.path(dome, fill=pic.tone(WOOD), **pic.ink())
    pic.rect(10, 58, 160, 18, r=8, fill=pic.tone(GOLD), **pic.ink())
    pic.circle(90, 14, 12, fill="none", **pic.ink(7 + 2 * LINE))
    pic.circle(90, 14, 12, fill="none", **pic.ink(7, GOLD.base))
    pic.shine(50, 34, 16, 6, angle=-18)
    return pic


def _coin_pile():
    pic = Picture(180, 140)
    pic.shadow(90, 128, 80, 9)
    for x, y in ((40, 104), (140, 104), (90, 110), (64, 86), (116, 86), (90, 62)):
        with pic.placed(x, y):
            coin(pic, 30)
    sparkle(pic, 150, 40, 12)
    return pic


def _diamond_pile():
    pic = Picture(180, 140)
    pic.shadow(90, 128, 80, 9)
    for x, y, fam, s in ((46, 98, PINK, 0.8), (134, 98, PURPLE, 0.8), (90, 84, CYAN, 1.1)):
        with pic.placed(x, y, s):
            cut_gem(pic, 70, 62, fam)
    sparkle(pic, 30, 44, 11)
    return pic


def _weapon_boost():
    pic = Picture(128, 128)
    with pic.placed(58, 70, angle=45):
        pic.polygon([(-9, 20), (-9, -40), (0, -52), (9, -40), (9, 20)], fill=pic.tone_across(STEEL), **pic.ink())
        pic.line(0, 14, 0, -40, **pic.detail(STEEL.dark))
        pic.rect(-26, 18, 52, 12, r=6, fill=pic.tone(GOLD), **pic.ink())
        pic.rect(-6, 30, 12, 20, r=4, fill=WOOD.base, **pic.ink())
        pic.circle(0, 55, 7, fill=pic.orb(GOLD), **pic.ink())
    pic.circle(98, 98, 22, fill=pic.orb(GREEN), **pic.ink())
    thick_lines(pic, [[(86, 98), (110, 98)], [(98, 86), (98, 110)]], 7, WHITE)
    return pic


def pictures():
    yield "items/coin", _coin()
    yield "items/diamond", _diamond()
    yield "items/key", _key()
    yield "items/key-special", _key(special=True)
    yield "items/chest-closed", _chest(False)
    yield "items/chest-open", _chest(True)
    yield "items/food", _food()
    yield "items/shield", _shield()
    yield "items/flax", _flax()
    yield "items/pillar", _pillar()
    yield "items/bomb", _bomb()
    yield "items/multiply", _badge(GREEN, "times")
    yield "items/divide", _badge(RED, "divide")
    yield "items/trap", _trap()
    yield "items/potion", _potion()
    yield "items/skull", _skull()
    yield "items/arrow", _arrow()
    yield "items/glow", _glow()
    yield "items/meteor", _meteor()
    yield "items/explosion", _explosion()
    yield "items/cage", _cage()
    yield "items/coin-pile", _coin_pile()
    yield "items/diamond-pile", _diamond_pile()
    yield "items/weapon", _weapon_boost()
