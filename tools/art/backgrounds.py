"""Level backgrounds "bgs/bg-0" to "bgs/bg-4" (the day themes) and "bgs/bg-5" (Halloween).

One layout for all: sky, sun or moon, clouds, three rows of hills and the ground the castles stand
on, which fills the lower third. Ridges repeat every picture width so the picture tiles sideways.
Background outlines take the darkest tone of their own layer, so the playfield stays in front.
"""

import math
import random

from palette import (INK, LINE, DETAIL, WHITE, THEMES, STONE, GREEN, PINK, GOLD, RED, BONE, TRUNK, PUMPKIN, PINE,
                     SANDSTONE, GRAVE, DUSK)
from svgkit import Picture, Path
from parts import sparkle, pumpkin as _pumpkin, bat as _bat

W, H = 1080, 1920
GROUND_Y = 1340  # where castles stand



def _ridge_points(base, waves, step=15):
    """Heights along a ridge; every wave fits a whole number of times into the width."""
    pts = []
    for x in range(-step, W + 2 * step, step):
        y = base
        for amplitude, count, phase in waves:
            y -= amplitude * math.sin(2 * math.pi * count * x / W + phase)
        pts.append((x, y))
    return pts


def _smooth(pts, bottom):
    path = Path().M(pts[0][0], bottom).L(*pts[0])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        path.Q(x0, y0, (x0 + x1) / 2, (y0 + y1) / 2)
    path.L(*pts[-1]).L(pts[-1][0], bottom).Z()
    return path


def _ridge_height(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def _hills(pic, family, base, waves, bottom=GROUND_Y + 60):
    pts = _ridge_points(base, waves)
    top = min(y for _, y in pts)
    fill = pic.linear_at([(0, family.light), (0.35, family.base), (1, family.dark)], 0, top, 0, bottom)
    pic.path(_smooth(pts, bottom), fill=fill, **pic.ink(LINE, family.dark))
    return pts


def _cloud(pic, x, y, size, family):
    circles = [(x - size * 0.55, y + size * 0.12, size * 0.42), (x - size * 0.1, y - size * 0.18, size * 0.56),
               (x + size * 0.48, y, size * 0.46), (x + size * 0.05, y + size * 0.2, size * 0.42)]
    fill = pic.linear_at([(0, family.light), (0.6, family.light), (1, family.base)], 0, y - size * 0.7, 0,
                         y + size * 0.62)
    pic.blob(circles, fill, family.dark, LINE)
    pic.shine(x - size * 0.2, y - size * 0.45, size * 0.22, size * 0.08, angle=-8, opacity=0.7)


def _sun(pic, theme, x, y, r):
    pic.glow(x, y, min(r * 3.0, x, W - x), theme.sun_glow, 0.7)  # kept off the edges so the picture tiles
    if theme.moon:
        pic.circle(x, y, r, fill=pic.orb(theme.sun), **pic.ink(LINE, theme.sun.dark))
        for dx, dy, cr in ((-0.35, -0.2, 0.2), (0.3, 0.25, 0.16), (0.15, -0.4, 0.1), (-0.1, 0.42, 0.12)):
            pic.circle(x + dx * r, y + dy * r, cr * r, fill=theme.sun.dark, fill_opacity=0.35)
    else:
        for i in range(12):
            a = math.radians(i * 30 + 15)
            pic.polygon([(x + r * 1.18 * math.cos(a - 0.12), y + r * 1.18 * math.sin(a - 0.12)),
                         (x + r * 1.5 * math.cos(a), y + r * 1.5 * math.sin(a)),
                         (x + r * 1.18 * math.cos(a + 0.12), y + r * 1.18 * math.sin(a + 0.12))],
                        fill=theme.sun.light, fill_opacity=0.75)
        pic.circle(x, y, r, fill=pic.orb(theme.sun), **pic.ink(LINE, theme.sun.dark))
    pic.shine(x - r * 0.38, y - r * 0.42, r * 0.28, r * 0.15, opacity=0.7)


def _round_tree(pic, x, y, size, leaves):
    pic.rect(x - size * 0.09, y - size * 0.55, size * 0.18, size * 0.58, r=size * 0.06, fill=pic.tone_across(TRUNK),
             **pic.ink(LINE, TRUNK.dark))
    circles = [(x, y - size * 0.95, size * 0.45), (x - size * 0.32, y - size * 0.68, size * 0.32),
               (x + size * 0.32, y - size * 0.7, size * 0.34)]
    pic.blob(circles, pic.linear_at([(0, leaves.light), (1, leaves.base)], 0, y - size * 1.4, 0, y - size * 0.4),
             leaves.dark, LINE)
    pic.shine(x - size * 0.15, y - size * 1.15, size * 0.14, size * 0.07, opacity=0.6)


def _pine(pic, x, y, size, leaves, snow=False):
    pic.rect(x - size * 0.07, y - size * 0.2, size * 0.14, size * 0.24, fill=TRUNK.base, **pic.ink(LINE, TRUNK.dark))
    for i, (width, top, bottom) in enumerate(((0.42, 0.55, 0.18), (0.34, 0.85, 0.45), (0.25, 1.12, 0.74))):
        tier = [(x - size * width, y - size * bottom), (x, y - size * (top + 0.2)),
                (x + size * width, y - size * bottom)]
        pic.polygon(tier, fill=pic.linear([(0, leaves.light), (1, leaves.base)]), **pic.ink(LINE, leaves.dark))
        if snow:
            peak = tier[1]
            pic.polygon([(peak[0] - size * width * 0.55, peak[1] + size * 0.22), peak,
                         (peak[0] + size * width * 0.55, peak[1] + size * 0.22),
                         (peak[0] + size * width * 0.2, peak[1] + size * 0.17), (peak[0], peak[1] + size * 0.24),
                         (peak[0] - size * width * 0.25, peak[1] + size * 0.16)], fill=WHITE)


def _cactus(pic, x, y, size):
    ink = pic.ink(LINE, GREEN.dark)
    fill = pic.tone_across(GREEN)
    w = size * 0.22
    for side, arm_y, arm_h in ((-1, 0.5, 0.28), (1, 0.62, 0.3)):
        ax = x + side * size * 0.32
        pic.rect(ax - w * 0.4, y - size * (arm_y + arm_h), w * 0.8, size * arm_h + w * 0.4, r=w * 0.4, fill=fill, **ink)
        pic.rect(min(ax, x), y - size * arm_y - w * 0.4 + w * 0.4, abs(ax - x), w * 0.8, r=w * 0.4, fill=fill, **ink)
    pic.rect(x - w / 2, y - size, w, size, r=w / 2, fill=fill, **ink)
    pic.line(x - w * 0.15, y - size * 0.9, x - w * 0.15, y - size * 0.15, stroke=WHITE, stroke_opacity=0.5,
             stroke_width=w * 0.18, stroke_linecap="round")


def _bare_tree(pic, x, y, size, family):
    trunk = (Path().M(x - size * 0.1, y).Q(x - size * 0.05, y - size * 0.5, x - size * 0.02, y - size * 0.7)
             .Q(x - size * 0.3, y - size * 0.9, x - size * 0.42, y - size * 1.05)
             .Q(x - size * 0.2, y - size * 0.92, x, y - size * 0.82)
             .Q(x + size * 0.05, y - size * 1.05, x + size * 0.12, y - size * 1.2)
             .Q(x + size * 0.12, y - size * 0.98, x + size * 0.08, y - size * 0.8)
             .Q(x + size * 0.3, y - size * 0.9, x + size * 0.46, y - size * 0.92)
             .Q(x + size * 0.25, y - size * 0.75, x + size * 0.07, y - size * 0.6)
             .Q(x + size * 0.08, y - size * 0.3, x + size * 0.12, y).Z())
    pic.path(trunk, fill=pic.tone_across(family), **pic.ink(LINE, family.dark))


def _gravestone(pic, x, y, size):
    pic.path(Path().M(x - size * 0.32, y).L(x - size * 0.32, y - size * 0.7).Q(x - size * 0.32, y - size, x, y - size)
             .Q(x + size * 0.32, y - size, x + size * 0.32, y - size * 0.7).L(x + size * 0.32, y).Z(),
             fill=pic.tone(GRAVE), **pic.ink())
    pic.path(Path().M(x, y - size * 0.75).L(x, y - size * 0.35).M(x - size * 0.13, y - size * 0.6).L(x + size * 0.13,
             y - size * 0.6), **pic.outline(DETAIL * 2, GRAVE.dark))


def _bird(pic, x, y, size, colour):
    pic.path(Path().M(x - size, y - size * 0.3).Q(x - size * 0.5, y - size * 0.6, x, y)
             .Q(x + size * 0.5, y - size * 0.6, x + size, y - size * 0.3), **pic.outline(DETAIL * 1.4, colour))


def _rock(pic, x, y, size, family=STONE):
    pic.path(Path().M(x - size, y).Q(x - size, y - size * 0.7, x - size * 0.3, y - size * 0.8)
             .Q(x + size * 0.4, y - size * 0.95, x + size, y - size * 0.3).Q(x + size * 1.05, y, x + size * 0.9, y).Z(),
             fill=pic.tone(family), **pic.ink())
    pic.shine(x - size * 0.35, y - size * 0.55, size * 0.25, size * 0.12, opacity=0.6)


def _tuft(pic, x, y, size, family):
    pic.path(Path().M(x - size, y).Q(x - size * 0.7, y - size * 0.6, x - size * 0.9, y - size * 1.1)
             .Q(x - size * 0.3, y - size * 0.7, x - size * 0.1, y - size * 0.3).Q(x, y - size * 1.0, x + size * 0.2,
             y - size * 1.5).Q(x + size * 0.35, y - size * 0.7, x + size * 0.4, y - size * 0.3)
             .Q(x + size * 0.7, y - size * 0.8, x + size, y - size * 1.0).Q(x + size * 0.8, y - size * 0.5, x + size,
             y).Z(), fill=family.base, **pic.ink(DETAIL, family.dark))


def _flower(pic, x, y, size, petals):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        pic.circle(x + size * 0.45 * math.cos(a), y + size * 0.45 * math.sin(a), size * 0.36, fill=petals,
                   **pic.ink(DETAIL))
    pic.circle(x, y, size * 0.3, fill=GOLD.base, **pic.ink(DETAIL))


def _mushroom(pic, x, y, size):
    pic.rect(x - size * 0.16, y - size * 0.55, size * 0.32, size * 0.55, r=size * 0.12, fill=BONE.base, **pic.ink())
    pic.path(Path().M(x - size * 0.55, y - size * 0.5).Q(x - size * 0.55, y - size * 1.05, x, y - size * 1.05)
             .Q(x + size * 0.55, y - size * 1.05, x + size * 0.55, y - size * 0.5).Z(),
             fill=pic.tone(RED), **pic.ink())
    for dx, dy, r in ((-0.25, -0.75, 0.1), (0.12, -0.88, 0.08), (0.3, -0.65, 0.07)):
        pic.circle(x + dx * size, y + dy * size, r * size, fill=WHITE)


def _props_on_ridge(pic, pts, xs, draw):
    for x in xs:
        draw(x, _ridge_height(pts, x) + 14)


def _background(theme, seed):
    rnd = random.Random(seed)
    pic = Picture(W, H)
    pic.rect(0, 0, W, H, fill=pic.linear([(0, theme.sky_top), (0.3, theme.sky_mid), (0.62, theme.sky_low),
                                          (1, theme.sky_low)]))
    kind = theme.props
    with pic.group(id="sky"):
        if theme.moon:
            for _ in range(46):
                x, y = rnd.uniform(30, W - 30), rnd.uniform(40, 900)
                sparkle(pic, x, y, rnd.uniform(5, 13), WHITE, rnd.uniform(0.55, 1.0))
        if kind == "snow":
            for _ in range(70):
                pic.circle(rnd.uniform(10, W - 10), rnd.uniform(20, 1250), rnd.uniform(4, 9), fill=WHITE,
                           fill_opacity=rnd.uniform(0.6, 0.95))
    with pic.group(id="sun"):
        if kind == "sunset":
            _sun(pic, theme, 540, 1000, 190)
        elif theme.moon:
            _sun(pic, theme, 760, 420, 130 if kind == "halloween" else 100)
        else:
            _sun(pic, theme, 790, 330, 105)
    with pic.group(id="clouds"):
        clouds = [(210, 300, 150), (850, 640, 120), (330, 820, 105), (640, 170, 90)]
        if theme.moon:
            clouds = [(220, 640, 120), (880, 880, 100)]
        for x, y, size in clouds:
            _cloud(pic, x + rnd.uniform(-50, 50), y + rnd.uniform(-40, 40), size, theme.clouds)
        if kind == "sunset":
            for x, y, s in ((300, 560, 26), (360, 610, 18), (250, 640, 16)):
                _bird(pic, x, y, s, DUSK.light)
        if kind == "halloween":
            for x, y, s in ((230, 380, 46), (340, 470, 32), (930, 260, 36), (560, 720, 28)):
                _bat(pic, x, y, s)
    with pic.group(id="far-hills"):
        if kind == "desert":
            far = _hills(pic, theme.far, 1050, [(70, 2, 0.4), (30, 5, 1.3)])
        else:
            far = _hills(pic, theme.far, 1060, [(80, 2, 0.2), (35, 3, 1.1), (15, 7, 0.5)])
        if kind == "forest":
            _props_on_ridge(pic, far, range(0, W + 1, 60), lambda x, y: _pine(pic, x, y, 90, theme.far))
    with pic.group(id="hills"):
        mid = _hills(pic, theme.mid, 1170, [(55, 3, 2.2), (22, 5, 0.3)])
        if kind == "meadow":
            _props_on_ridge(pic, mid, (140, 230, 700, 960), lambda x, y: _round_tree(pic, x, y, 120, theme.near))
        elif kind == "desert":
            _props_on_ridge(pic, mid, (180, 760, 900), lambda x, y: _cactus(pic, x, y, 110))
        elif kind == "sunset":
            _props_on_ridge(pic, mid, (120, 820, 930), lambda x, y: _round_tree(pic, x, y, 130, theme.mid))
        elif kind == "snow":
            _props_on_ridge(pic, mid, (110, 190, 640, 860, 950), lambda x, y: _pine(pic, x, y, 150, PINE, snow=True))
        elif kind == "forest":
            _props_on_ridge(pic, mid, (80, 170, 260, 640, 760, 880, 990),
                            lambda x, y: _pine(pic, x, y, 170, theme.near))
        elif kind == "halloween":
            _props_on_ridge(pic, mid, (170, 860), lambda x, y: _bare_tree(pic, x, y, 210, DUSK))
    with pic.group(id="near-hills"):
        near = _hills(pic, theme.near, 1275, [(32, 2, 1.7), (14, 6, 0.9)])
        if kind == "meadow":
            _props_on_ridge(pic, near, (90, 980), lambda x, y: pic.blob(
                [(x - 40, y - 20, 38), (x + 10, y - 40, 46), (x + 56, y - 18, 34)], theme.near.light, theme.near.dark))
        elif kind == "halloween":
            _props_on_ridge(pic, near, (120, 930), lambda x, y: _gravestone(pic, x, y, 90))
    with pic.group(id="ground"):
        ground_pts = _ridge_points(GROUND_Y, [(6, 4, 0.0), (4, 9, 1.0)], step=20)
        lip = theme.near
        pic.path(_smooth(ground_pts, H + 10), fill=pic.linear_at([(0, lip.light), (1, lip.base)], 0, GROUND_Y - 10, 0,
                                                                  GROUND_Y + 70), **pic.ink())
        soil = _ridge_points(GROUND_Y + 70, [(10, 6, 0.6), (6, 11, 2.0)], step=20)
        pic.path(_smooth(soil, H + 10), fill=pic.linear_at([(0, theme.ground.base), (0.4, theme.ground.base),
                                                            (1, theme.ground.dark)], 0, GROUND_Y + 60, 0, H),
                 **pic.ink(DETAIL, theme.ground.dark))
        for _ in range(16):
            x, y = rnd.uniform(60, W - 60), rnd.uniform(GROUND_Y + 160, H - 60)
            pic.ellipse(x, y, rnd.uniform(20, 46), rnd.uniform(9, 16), fill=theme.ground.dark, fill_opacity=0.35)
        for _ in range(7):
            x, y = rnd.uniform(60, W - 60), rnd.uniform(GROUND_Y + 200, H - 120)
            pic.ellipse(x, y, rnd.uniform(14, 26), rnd.uniform(7, 11), fill=theme.ground.light, fill_opacity=0.45)
        if kind == "meadow":
            for x, c in ((80, WHITE), (300, PINK.base), (760, GOLD.light), (1000, WHITE)):
                _flower(pic, x, GROUND_Y + 34, 20, c)
            for x in (200, 560, 880):
                _tuft(pic, x, GROUND_Y + 12, 20, theme.near)
        elif kind == "desert":
            _rock(pic, 110, GROUND_Y + 40, 40, SANDSTONE)
            _rock(pic, 990, GROUND_Y + 46, 30, SANDSTONE)
        elif kind == "sunset":
            for x in (90, 520, 990):
                _tuft(pic, x, GROUND_Y + 12, 20, theme.near)
        elif kind == "snow":
            _rock(pic, 960, GROUND_Y + 40, 34, STONE)
            for x in (90, 620):
                pic.blob([(x - 18, GROUND_Y + 16, 22), (x + 14, GROUND_Y + 12, 28)], WHITE, theme.near.dark, LINE)
        elif kind == "forest":
            _mushroom(pic, 90, GROUND_Y + 36, 54)
            _mushroom(pic, 150, GROUND_Y + 32, 34)
            _mushroom(pic, 990, GROUND_Y + 36, 46)
            for _ in range(12):
                pic.glow(rnd.uniform(60, W - 60), rnd.uniform(950, 1320), 18, GOLD.light, 0.95)
        elif kind == "halloween":
            _pumpkin(pic, 90, GROUND_Y + 50, 66)
            _pumpkin(pic, 990, GROUND_Y + 44, 54)
            _pumpkin(pic, 170, GROUND_Y + 40, 36)
    return pic


def pictures():
    for index, theme in enumerate(THEMES):
        yield f"bgs/bg-{index}", _background(theme, seed=1000 + index)
