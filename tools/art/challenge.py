"""The challenge list's cards: three night skies over a fortress for the premium levels, the race
field with its traffic light for the races, the state marks and the small castle of the castles
row.

The cards are 760 x 980 with a bright frame; the level and title stand on the dark band at the
top, the castles row on the band at the bottom. The pass and fail marks are white and tinted by
the game (green and red); the lock is drawn in its own colours.
"""

import random

from palette import (INK, LINE, DETAIL, WHITE, GOLD, RED, GREEN, PURPLE, CYAN, STEEL, SLATE, DUSK,
                     FIRE, ENEMY, SAND, LEAF, STALK, Family)
from svgkit import Picture, Path, star_points
from parts import panel, padlock, check, cross, sparkle

CARD_W, CARD_H = 760, 980
BAND = 250  # the dark band behind the level and title

NOTES = {
    "challenge/bg-premium-0": "a premium card; the three are shown in turn",
    "challenge/bg-boss": "a race card: the doll's traffic light over the field",
    "challenge/state-pass": "white, tinted green by the game (state-fail: tinted red)",
    "challenge/state-locked": "drawn at twice its size on a card still ahead of the player",
    "challenge/tower": "one castle of the castles row",
}

# Sky, glow and fortress tones of the three premium cards.
PREMIUM_THEMES = (
    (PURPLE, GOLD, ENEMY.wall),
    (Family("#ff9d90", "#e65a5a", "#8a1f3a"), FIRE, Family("#7f7ba3", "#4d4870", "#2f2a4c")),
    (Family("#7fd3b0", "#2f8f8c", "#154a5c"), CYAN, Family("#b9b3d6", "#8d86b3", "#5c5584")),
)


def _frame(pic, rim, sky_top, sky_bottom):
    """The card: its rim, the sky it is filled with, and the two dark bands."""
    pic.rect(10, 16, CARD_W - 20, CARD_H - 20, r=54, fill=INK, fill_opacity=0.22)
    panel(pic, 6, 6, CARD_W - 12, CARD_H - 16, 52, rim, lip=18, shine=False)
    pic.rect(28, 26, CARD_W - 56, CARD_H - 70, r=36, fill=pic.linear([(0, sky_top), (1, sky_bottom)]), **pic.ink())


def _bands(pic):
    pic.rect(28, 26, CARD_W - 56, BAND, r=36, fill=INK, fill_opacity=0.45)
    pic.rect(28, CARD_H - 44 - 210, CARD_W - 56, 210, r=36, fill=INK, fill_opacity=0.45)


def _stars(pic, seed, count, top, bottom):
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.uniform(60, CARD_W - 60), rng.uniform(top, bottom)
        sparkle(pic, x, y, rng.uniform(5, 12), opacity=rng.uniform(0.5, 0.95))


def _fortress(pic, walls, cx, ground):
    """A dark fortress on its hill: a keep between two towers, each with its flag."""
    pic.path(Path().M(28, ground + 40).Q(CARD_W / 2, ground - 70, CARD_W - 28, ground + 40).L(CARD_W - 28, ground + 140)
             .L(28, ground + 140).Z(), fill=walls.dark, **pic.ink(LINE, walls.dark))
    for x, w, h in ((cx - 170, 110, 250), (cx + 170, 110, 250), (cx, 190, 330)):
        left, top = x - w / 2, ground - h
        pic.rect(left, top, w, h + 10, fill=pic.tone(walls), **pic.ink())
        teeth = Path().M(left - 8, top)
        step = (w + 16) / 5
        for i in range(5):
            x0 = left - 8 + i * step
            teeth.L(x0, top - 26).L(x0 + step * 0.55, top - 26).L(x0 + step * 0.55, top)
        teeth.L(left + w + 8, top).L(left + w + 8, top + 14).L(left - 8, top + 14).Z()
        pic.path(teeth, fill=walls.light, **pic.ink())
        pic.path(Path().M(x - w * 0.16, top + h * 0.42).L(x - w * 0.16, top + h * 0.26)
                 .Q(x, top + h * 0.12, x + w * 0.16, top + h * 0.26).L(x + w * 0.16, top + h * 0.42).Z(),
                 fill=GOLD.light, **pic.detail())
        pole = top - 26
        pic.line(x, pole, x, pole - 70, **pic.ink(DETAIL + 1))
        pic.path(Path().M(x, pole - 70).L(x + 46, pole - 58).L(x, pole - 44).Z(), fill=RED.base, **pic.detail())
    gate_x, gate_w = cx, 80
    pic.path(Path().M(gate_x - gate_w / 2, ground + 10).L(gate_x - gate_w / 2, ground - 70)
             .Q(gate_x, ground - 120, gate_x + gate_w / 2, ground - 70).L(gate_x + gate_w / 2, ground + 10).Z(),
             fill=INK, fill_opacity=0.75, **pic.ink())


def _premium(index):
    sky, glow, walls = PREMIUM_THEMES[index]
    pic = Picture(CARD_W, CARD_H)
    _frame(pic, GOLD, sky.dark, sky.base)
    pic.glow(CARD_W / 2, 470, 360, glow.light, strength=0.6)
    _stars(pic, 40 + index, 26, 60, 520)
    pic.circle(CARD_W - 150, 330, 46, fill=pic.orb(SAND), **pic.ink())
    pic.shine(CARD_W - 166, 314, 14, 8)
    _fortress(pic, walls, CARD_W / 2, 700)
    _bands(pic)
    for x in (70, CARD_W - 70):
        pic.polygon(star_points(x, 92, 26, 11), fill=GOLD.base, **pic.ink(DETAIL))
    return pic


def _traffic_light(pic, cx, top, ground):
    w, h = 120, 270
    pic.shadow(cx, ground, 40, 9)
    pic.rect(cx - 9, top + h - 10, 18, ground - top - h + 10, fill=pic.tone_across(STEEL), **pic.ink())
    pic.rect(cx - w / 2, top, w, h, r=34, fill=pic.tone(SLATE), **pic.ink())
    for i, (family, lit) in enumerate(((RED, True), (GOLD, False), (GREEN, True))):
        y = top + 50 + i * 85
        if lit:
            pic.glow(cx, y, 74, family.light, strength=0.55)
        pic.circle(cx, y, 32, fill=pic.orb(family) if lit else DUSK.base, **pic.ink())
        if lit:
            pic.shine(cx - 10, y - 11, 10, 6)


def _boss():
    pic = Picture(CARD_W, CARD_H)
    _frame(pic, Family("#b7f36c", "#5ccf3c", "#22923a"), CYAN.base, CYAN.light)
    # The field runs to the horizon; the finish line waits at its far end.
    horizon = 560
    pic.rect(28, horizon, CARD_W - 56, CARD_H - 70 - (horizon - 26), fill=pic.linear([(0, LEAF.base), (1, STALK.dark)]))
    pic.path(Path().M(CARD_W / 2 - 60, horizon).L(CARD_W / 2 + 60, horizon).L(CARD_W - 60, CARD_H - 44)
             .L(60, CARD_H - 44).Z(), fill=SAND.base, **pic.ink(DETAIL, SAND.dark))
    squares = 10
    for i in range(squares):
        x0 = CARD_W / 2 - 70 + i * 14
        pic.rect(x0, horizon + 4, 14, 12, fill=INK if i % 2 else WHITE)
    rng = random.Random(7)
    for _ in range(24):
        x, y = rng.uniform(50, CARD_W - 50), rng.uniform(horizon + 30, CARD_H - 80)
        if abs(x - CARD_W / 2) < 80 + (y - horizon) * 0.5:
            continue
        pic.path(Path().M(x - 9, y).Q(x - 3, y - 14, x, y - 20).Q(x + 2, y - 10, x + 9, y).Z(), fill=STALK.dark,
                 fill_opacity=0.6)
    pic.blob([(130, 350, 36), (172, 332, 48), (218, 356, 34)], WHITE, outline=STEEL.dark, width=DETAIL)
    pic.line(28, horizon, CARD_W - 28, horizon, **pic.ink())
    _traffic_light(pic, CARD_W - 150, 300, horizon + 90)
    # A race has no castles row: its title sits lower, on a deeper band.
    pic.rect(28, 26, CARD_W - 56, BAND + 50, r=36, fill=INK, fill_opacity=0.45)
    return pic


def _badge(mark):
    """A round white mark the game tints: a disc with a ring, and the glyph on it."""
    pic = Picture(160, 160)
    pic.shadow(80, 146, 56, 10)
    pic.circle(80, 78, 66, fill=pic.orb(Family("#ffffff", "#e9edf3", "#b8c0cc")), **pic.ink())
    pic.circle(80, 78, 50, fill="none", **pic.detail("#8a94a6"))
    with pic.placed(80, 80):
        mark(pic, 84, WHITE)
    pic.shine(52, 44, 16, 9)
    return pic


def _locked():
    pic = Picture(110, 124)
    pic.shadow(55, 114, 40, 8)
    with pic.placed(55, 66):
        padlock(pic, 92, GOLD)
    return pic


def _tower():
    pic = Picture(72, 90)
    walls = ENEMY.wall
    pic.rect(14, 30, 44, 56, fill=pic.tone(walls), **pic.ink(DETAIL + 1))
    teeth = Path().M(9, 30).L(9, 16).L(21, 16).L(21, 24).L(30, 24).L(30, 16).L(42, 16).L(42, 24).L(51, 24).L(51, 16) \
        .L(63, 16).L(63, 30).Z()
    pic.path(teeth, fill=walls.light, **pic.ink(DETAIL + 1))
    pic.path(Path().M(28, 86).L(28, 66).Q(36, 56, 44, 66).L(44, 86).Z(), fill=INK, fill_opacity=0.8)
    pic.line(36, 16, 36, 2, **pic.ink(DETAIL))
    pic.path(Path().M(36, 2).L(54, 7).L(36, 12).Z(), fill=RED.base, **pic.ink(2.5))
    return pic


def pictures():
    for index in range(len(PREMIUM_THEMES)):
        yield f"challenge/bg-premium-{index}", _premium(index)
    yield "challenge/bg-boss", _boss()
    yield "challenge/state-pass", _badge(check)
    yield "challenge/state-fail", _badge(cross)
    yield "challenge/state-locked", _locked()
    yield "challenge/tower", _tower()
