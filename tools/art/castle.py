"""Castle pieces in the enemy's red and the hero's blue, and the beanstalk of the climbing levels.

A castle is a stack: its root at the bottom, floors above it on the stretched inside wall, the roof
on top. The inside is stretched to the castle's height, so it has no horizontal detail.
"""

from palette import LINE, DETAIL, WHITE, HERO, ENEMY, GOLD, WOOD, LEAF, STALK, DOORWAY, Family
from svgkit import Picture, Path, star_points

FLOOR_W, FLOOR_H = 420, 200

NOTES = {
    "castle/enemy-floor": "one room, three places on its boards, its door at the left end (blue alike)",
    "castle/enemy-inside": "the castle body behind its floors, stretched to the castle's height",
    "castle/enemy-root": "the base the lowest floor stands on",
    "castle/enemy-roof": "sits on the highest floor",
    "bean/stalk": "repeats seamlessly upwards",
    "bean/branch": "reaches right from the stalk; mirror it for the left side",
}


def _bricks(pic, x0, y0, x1, y1, rows, per_row, colour, opacity):
    h = (y1 - y0) / rows
    for r in range(rows):
        y = y0 + r * h
        if r:
            pic.line(x0 + 4, y, x1 - 4, y, stroke=colour, stroke_opacity=opacity, stroke_width=DETAIL,
                     stroke_linecap="round")
        w = (x1 - x0) / per_row
        offset = w / 2 if r % 2 else w
        x = x0 + offset
        while x < x1 - 6:
            pic.line(x, y + 4, x, y + h - 4, stroke=colour, stroke_opacity=opacity, stroke_width=DETAIL,
                     stroke_linecap="round")
            x += w


def floor(team):
    pic = Picture(FLOOR_W, FLOOR_H)
    wall, pale = team.wall, team.pale
    pic.rect(4, 4, FLOOR_W - 8, FLOOR_H - 8, r=20, fill=pic.tone(wall), **pic.ink())
    # frame stones
    d = dict(stroke=wall.dark, stroke_width=DETAIL, stroke_linecap="round")
    for x in (70, 150, 230, 310, 380):
        pic.line(x, 8, x, 22, **d)
    for x in (40, 120, 200, 280, 360):
        pic.line(x, 174, x, 192, **d)
    for y in (60, 120):
        pic.line(6, y, 24, y, **d)
        pic.line(FLOOR_W - 24, y, FLOOR_W - 6, y, **d)
    pic.rect(14, 8, FLOOR_W - 28, 8, r=4, fill=WHITE, fill_opacity=0.35)
    # the room
    room_x0, room_y0, room_x1, room_y1 = 26, 24, FLOOR_W - 26, 170
    pic.rect(room_x0, room_y0, room_x1 - room_x0, room_y1 - room_y0, r=12,
             fill=pic.linear([(0, pale.light), (1, pale.base)]), **pic.ink())
    _bricks(pic, room_x0, room_y0 + 6, room_x1, 150, 4, 6, pale.dark, 0.6)
    pic.rect(room_x0 + 3, room_y0 + 3, room_x1 - room_x0 - 6, 12, r=6, fill=pale.dark, fill_opacity=0.45)
    # the door the hero comes in by, at the left end
    door = Path().M(36, 150).L(36, 92).Q(36, 66, 60, 66).Q(84, 66, 84, 92).L(84, 150).Z()
    pic.path(door, fill=pic.linear([(0, DOORWAY.light), (1, DOORWAY.base)]), **pic.ink(DETAIL))
    pic.path(Path().M(36, 92).Q(36, 66, 60, 66).Q(84, 66, 84, 92), **pic.outline(8, wall.base))
    pic.path(Path().M(36, 92).Q(36, 66, 60, 66).Q(84, 66, 84, 92), **pic.outline(DETAIL))
    # floor boards
    pic.rect(room_x0 + 2, 148, room_x1 - room_x0 - 4, 22, r=6, fill=pic.tone(WOOD), **pic.ink(DETAIL))
    for x in (90, 170, 250, 330):
        pic.line(x, 152, x, 166, stroke=WOOD.dark, stroke_width=DETAIL, stroke_linecap="round")
    pic.rect(room_x0 + 8, 151, room_x1 - room_x0 - 16, 4, r=2, fill=WHITE, fill_opacity=0.35)
    pic.shine(22, 18, 10, 5)
    return pic


def inside(team):
    w, h = 460, 240
    pic = Picture(w, h)
    wall = team.wall
    body = Family(wall.base, wall.dark, team.deep)
    pic.rect(4, 0, w - 8, h, fill=pic.tone_across(body), **pic.ink())
    for x0 in (4, w - 40):
        pic.rect(x0, 0, 36, h, fill=pic.tone_across(wall), **pic.ink())
        pic.line(x0 + 10, 0, x0 + 10, h, stroke=WHITE, stroke_opacity=0.35, stroke_width=6)
    for x in (130, 230, 330):
        pic.line(x, 0, x, h, stroke=body.dark, stroke_opacity=0.35, stroke_width=DETAIL)
    return pic


def root(team):
    w, h = 500, 160
    pic = Picture(w, h)
    wall = team.wall
    base = Path().M(24, 16).L(w - 24, 16).L(w - 6, h - 12).Q(w - 6, h - 6, w - 14, h - 6).L(14, h - 6)
    base.Q(6, h - 6, 6, h - 12).Z()
    pic.path(base, fill=pic.tone(wall), **pic.ink())
    for y, offset in ((62, 0), (108, 40)):
        pic.line(18, y, w - 18, y, stroke=wall.dark, stroke_width=DETAIL, stroke_linecap="round")
    joints = ((16, 62, (90, 180, 320, 410)), (62, 108, (60, 140, 360, 440)), (108, h - 6, (100, 180, 320, 400)))
    for y0, y1, xs in joints:
        for x in xs:
            pic.line(x, y0 + 5, x, y1 - 5, stroke=wall.dark, stroke_width=DETAIL, stroke_linecap="round")
    # gate
    gate = Path().M(190, h - 6).L(190, 80).Q(190, 36, 250, 36).Q(310, 36, 310, 80).L(310, h - 6).Z()
    pic.path(gate, fill=pic.tone(WOOD), **pic.ink())
    for x in (215, 240, 265, 290):
        pic.line(x, 50 if x in (240, 265) else 60, x, h - 8, stroke=WOOD.dark, stroke_width=DETAIL)
    pic.line(196, 96, 304, 96, **pic.ink(8, GOLD.dark))
    pic.line(196, 130, 304, 130, **pic.ink(8, GOLD.dark))
    pic.path(Path().M(190, 80).Q(190, 36, 250, 36).Q(310, 36, 310, 80), **pic.outline(14, wall.light))
    pic.path(Path().M(190, 80).Q(190, 36, 250, 36).Q(310, 36, 310, 80), **pic.outline())
    pic.circle(284, 112, 5, fill=GOLD.base, **pic.ink(2))
    # top trim where the floors sit
    pic.rect(14, 4, w - 28, 24, r=10, fill=pic.tone(wall), **pic.ink())
    pic.rect(26, 8, w - 52, 6, r=3, fill=WHITE, fill_opacity=0.45)
    # grass at the foot
    for x, s in ((26, 1), (w - 26, -1)):
        pic.path(Path().M(x - 20 * s, h - 4).Q(x - 16 * s, h - 26, x - 22 * s, h - 36).Q(x - 6 * s, h - 24, x, h - 40)
                 .Q(x + 6 * s, h - 24, x + 20 * s, h - 32).Q(x + 14 * s, h - 16, x + 22 * s, h - 4).Z(),
                 fill=LEAF.base, **pic.ink(DETAIL, LEAF.dark))
    return pic


def roof(team):
    w, h = 500, 340
    pic = Picture(w, h)
    wall, flag = team.wall, team.flag
    # flag on its pole
    pole_x, pole_top = 250, 14
    pic.line(pole_x, 96, pole_x, pole_top + 6, **pic.ink(8 + 2 * LINE))
    pic.line(pole_x, 96, pole_x, pole_top + 6, **pic.ink(8, WOOD.base))
    cloth = (Path().M(pole_x + 4, pole_top + 10).Q(pole_x + 40, pole_top - 4, pole_x + 70, pole_top + 12)
             .Q(pole_x + 94, pole_top + 24, pole_x + 118, pole_top + 14).L(pole_x + 104, pole_top + 38)
             .L(pole_x + 120, pole_top + 62).Q(pole_x + 94, pole_top + 72, pole_x + 70, pole_top + 60)
             .Q(pole_x + 40, pole_top + 46, pole_x + 4, pole_top + 60).Z())
    pic.path(cloth, fill=pic.tone(flag), **pic.ink())
    pic.polygon(star_points(pole_x + 52, pole_top + 34, 15, 7), fill=WHITE, **pic.ink(DETAIL))
    pic.path(Path().M(pole_x + 10, pole_top + 18).Q(pole_x + 40, pole_top + 6, pole_x + 66, pole_top + 20),
             **pic.outline(5, WHITE))
    pic.circle(pole_x, pole_top + 4, 10, fill=pic.orb(GOLD), **pic.ink())
    # cone roof
    left, right, base_y, peak_y = 86, 414, 262, 92
    cone = (Path().M(left - 10, base_y).Q(left + 40, base_y - 40, pole_x - 12, peak_y + 6)
            .Q(pole_x, peak_y - 6, pole_x + 12, peak_y + 6).Q(right - 40, base_y - 40, right + 10, base_y)
            .Q(pole_x, base_y + 26, left - 10, base_y).Z())
    pic.path(cone, fill=pic.tone_across(flag), **pic.ink())
    for i, y in enumerate((150, 195, 235)):
        spread = (y - peak_y) / (base_y - peak_y)
        half = 12 + 150 * spread ** 1.6
        count = 2 + i * 2
        step = 2 * half / count
        scallops = Path().M(pole_x - half, y)
        for k in range(count):
            x0 = pole_x - half + k * step
            scallops.Q(x0 + step / 2, y + 16, x0 + step, y)
        pic.path(scallops, **pic.outline(DETAIL, flag.dark))
    pic.path(Path().M(pole_x - 16, peak_y + 26).Q(pole_x - 44, peak_y + 90, pole_x - 96, peak_y + 124),
             stroke=WHITE, stroke_opacity=0.7, stroke_width=9, stroke_linecap="round", fill="none")
    # battlement
    merlons = [(20, 244), (116, 244), (212, 244), (308, 244), (404, 244)]
    pic.rect(10, 276, w - 20, h - 282, r=12, fill=pic.tone(wall), **pic.ink())
    for x, y in merlons:
        pic.rect(x, y, 76, 48, r=10, fill=pic.tone(wall), **pic.ink())
        pic.rect(x + 8, y + 6, 60, 7, r=3.5, fill=WHITE, fill_opacity=0.45)
    pic.rect(12, 282, w - 24, 22, fill=wall.base)
    pic.line(16, 304, w - 16, 304, stroke=wall.dark, stroke_width=DETAIL, stroke_linecap="round")
    for x in (60, 150, 250, 350, 440):
        pic.line(x, 306, x, h - 12, stroke=wall.dark, stroke_width=DETAIL, stroke_linecap="round")
    pic.rect(10, 276, w - 20, h - 282, r=12, **pic.outline())
    return pic


# --- beanstalk -----------------------------------------------------------------------------


def stalk():
    """A piece of stalk that repeats seamlessly upwards."""
    w, h = 160, 400
    pic = Picture(w, h)
    x0, x1 = 36, 124
    pic.rect(x0, -10, x1 - x0, h + 20, fill=pic.tone_across(STALK))
    for start in (-200, 0, 200, 400):
        band = Path().M(x0, start + 120).Q((x0 + x1) / 2, start + 70, x1, start).L(x1, start + 34)
        band.Q((x0 + x1) / 2, start + 104, x0, start + 154).Z()
        pic.path(band, fill=STALK.dark, fill_opacity=0.35)
        pic.path(Path().M(x0 + 8, start + 110).Q((x0 + x1) / 2, start + 66, x1 - 8, start + 10),
                 **pic.outline(5, STALK.light))
    pic.line(x0 + 18, 0, x0 + 18, h, stroke=WHITE, stroke_opacity=0.35, stroke_width=8)
    pic.line(x0, -10, x0, h + 10, **pic.ink())
    pic.line(x1, -10, x1, h + 10, **pic.ink())
    return pic


def leaf():
    w, h = 200, 120
    pic = Picture(w, h)
    blade = (Path().M(16, 64).Q(40, 10, 110, 14).Q(170, 18, 190, 58).Q(160, 98, 104, 106).Q(40, 110, 16, 64).Z())
    pic.path(blade, fill=pic.tone(LEAF), **pic.ink())
    pic.path(Path().M(16, 64).Q(90, 52, 176, 58), **pic.outline(DETAIL, LEAF.dark))
    for x, dy in ((60, -1), (100, -1), (140, -1), (70, 1), (110, 1), (150, 1)):
        pic.path(Path().M(x, 60).Q(x + 14, 60 + dy * 18, x + 30, 60 + dy * 30), **pic.outline(DETAIL, LEAF.dark))
    pic.line(2, 70, 18, 64, **pic.ink(8 + 2 * LINE))
    pic.line(2, 70, 18, 64, **pic.ink(8, STALK.base))
    pic.shine(70, 32, 26, 8, angle=-6)
    return pic


def branch():
    """The arm a castle of a beanstalk level stands on, reaching right from the stalk."""
    w, h = 400, 110
    pic = Picture(w, h)
    arm = (Path().M(4, 30).Q(120, 36, 250, 40).Q(340, 42, 372, 56).Q(394, 70, 380, 86).Q(368, 98, 354, 88)
           .Q(364, 80, 356, 72).Q(330, 66, 250, 72).Q(120, 78, 4, 88).Z())
    pic.path(arm, fill=pic.tone(STALK), **pic.ink())
    pic.path(Path().M(10, 42).Q(150, 48, 300, 50), **pic.outline(6, STALK.light))
    for x, up in ((120, True), (260, False)):
        y = 38 if up else 74
        tip_y = y - 34 if up else y + 30
        sprout = Path().M(x, y).Q(x + 10, tip_y, x + 44, tip_y - (4 if up else -4)).Q(x + 30, y + (-6 if up else 6), x, y)
        pic.path(sprout.Z(), fill=pic.tone(LEAF), **pic.ink(DETAIL * 1.4))
    return pic


def pictures():
    for team in (ENEMY, HERO):
        yield f"castle/{team.name}-floor", floor(team)
        yield f"castle/{team.name}-inside", inside(team)
        yield f"castle/{team.name}-root", root(team)
        yield f"castle/{team.name}-roof", roof(team)
    yield "bean/stalk", stalk()
    yield "bean/leaf", leaf()
    yield "bean/branch", branch()
