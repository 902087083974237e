"""The boss-girl collection: the rooms the boss girls live in, the album's card, the win screen's
meter frame, the home screen's progress bar and its little towers.

The room is a wall with a window and a wooden floor the boss girl walks on; the card is a gold-rimmed
plate with a pink glow where the figure stands. Both stretch: their corners fit inside 48 px.
"""

from palette import INK, DETAIL, WHITE, GOLD, PINK, PURPLE, WOOD, FRAME, GREY, BLUE, RED, SLATE
from svgkit import Picture, Path, star_points
from parts import panel, sparkle


NOTES = {
    "collection/frame": "a boss girl's room in the collection: she stands and walks on its floor",
    "collection/card": "a boss girl's card in the album and behind the free boss-girl offer",
    "collection/meter-frame": "the win screen's boss-girl meter, behind her figure and the percent",
    "collection/bar-frame": "the home screen's strip behind the towers, the bar and the next boss girl",
    "collection/tower-on": "a level won towards the next boss girl (tower-off: still ahead)",
}


def _frame():
    w, h = 900, 330
    pic = Picture(w, h)
    pic.rect(4, 8, w - 8, h - 12, r=40, fill=FRAME.dark, **pic.ink())
    pic.rect(4, 4, w - 8, h - 12, r=40, fill=pic.linear([(0, FRAME.light), (0.2, FRAME.base), (1, FRAME.base)]),
             **pic.ink())
    # The wall, in the pink of the boss girls, and a window at each end.
    pic.rect(26, 24, w - 52, h - 110, r=26, fill=pic.linear([(0, PINK.light), (1, "#ffd9ec")]), **pic.detail())
    for x in (70, w - 70 - 120):
        pic.rect(x, 50, 120, 110, r=14, fill=pic.linear([(0, "#d8f3ff"), (1, BLUE.light)]), **pic.detail())
        pic.line(x + 60, 50, x + 60, 160, stroke=INK, stroke_width=DETAIL)
        pic.line(x, 105, x + 120, 105, stroke=INK, stroke_width=DETAIL)
        pic.rect(x + 10, 58, 40, 10, r=5, fill=WHITE, fill_opacity=0.7)
    # The floor, planked.
    floor_top = h - 92
    pic.rect(26, floor_top, w - 52, 66, r=18, fill=pic.linear([(0, WOOD.light), (1, WOOD.base)]), **pic.detail())
    for x in range(120, w - 60, 130):
        pic.line(x, floor_top + 8, x, floor_top + 58, stroke=WOOD.dark, stroke_width=DETAIL, stroke_linecap="round")
    pic.rect(40, floor_top + 6, w - 80, 8, r=4, fill=WHITE, fill_opacity=0.45)
    pic.rect(60, 12, w - 120, 8, r=4, fill=WHITE, fill_opacity=0.4)
    return pic


def _card():
    w, h = 290, 390
    pic = Picture(w, h)
    pic.rect(4, 8, w - 8, h - 12, r=34, fill=GOLD.dark, **pic.ink())
    pic.rect(4, 4, w - 8, h - 12, r=34, fill=pic.linear([(0, GOLD.light), (0.4, GOLD.base), (1, GOLD.base)]),
             **pic.ink())
    pic.rect(22, 22, w - 44, h - 48, r=22, fill=pic.linear([(0, PURPLE.base), (1, PURPLE.dark)]), **pic.detail())
    pic.circle(w / 2, h * 0.5, 104, fill=pic.radial([(0, PINK.light), (0.6, PINK.base), (1, PURPLE.base)]),
               fill_opacity=0.85)
    pic.ellipse(w / 2, h - 78, 96, 20, fill=INK, fill_opacity=0.3)
    for x, y, r in ((54, 58, 10), (236, 86, 7), (60, 250, 6), (230, 232, 9)):
        sparkle(pic, x, y, r)
    pic.polygon(star_points(w / 2, 40, 16, 7), fill=GOLD.light, **pic.detail())
    pic.rect(40, 12, w - 80, 8, r=4, fill=WHITE, fill_opacity=0.5)
    return pic


def _meter_frame():
    w, h = 230, 330
    pic = Picture(w, h)
    panel(pic, 4, 4, w - 8, h - 8, 36, PURPLE, lip=14)
    pic.rect(18, 56, w - 36, h - 120, r=24, fill=pic.radial([(0, PINK.light), (0.7, PINK.base), (1, PURPLE.dark)]),
             **pic.detail())
    pic.ellipse(w / 2, h - 84, 70, 14, fill=INK, fill_opacity=0.3)
    return pic


def _bar_frame():
    w, h = 640, 200
    pic = Picture(w, h)
    pic.rect(4, 8, w - 8, h - 12, r=40, fill=SLATE.dark, fill_opacity=0.85, **pic.ink())
    pic.rect(4, 4, w - 8, h - 12, r=40, fill=pic.linear([(0, SLATE.light), (1, SLATE.base)]), fill_opacity=0.9,
             **pic.ink())
    pic.circle(w - 105, h / 2 - 6, 84, fill=pic.radial([(0, PINK.light), (0.7, PINK.base), (1, PURPLE.base)]),
               **pic.detail())
    pic.rect(44, 12, w - 240, 8, r=4, fill=WHITE, fill_opacity=0.35)
    return pic


def _tower(on):
    w, h = 56, 72
    wall = BLUE if on else GREY
    pic = Picture(w, h)
    pic.ellipse(w / 2, h - 5, 22, 4, fill=INK, fill_opacity=0.22)
    pic.rect(10, 22, 36, 44, r=4, fill=pic.tone(wall), **pic.ink(4))
    for x in (10, 22, 34):
        pic.rect(x, 14, 12, 12, r=2, fill=wall.base, **pic.ink(3))
    pic.path(Path().M(22, 66).V(50).Q(28, 42, 34, 50).V(66).Z(), fill=INK, fill_opacity=0.7)
    flag = RED if on else GREY
    pic.line(28, 14, 28, 2, stroke=INK, stroke_width=3, stroke_linecap="round")
    pic.polygon([(28, 2), (42, 6), (28, 10)], fill=flag.base, **pic.ink(2.5))
    pic.rect(14, 26, 10, 4, r=2, fill=WHITE, fill_opacity=0.55)
    return pic


def pictures():
    yield "collection/frame", _frame()
    yield "collection/card", _card()
    yield "collection/meter-frame", _meter_frame()
    yield "collection/bar-frame", _bar_frame()
    yield "collection/tower-on", _tower(True)
    yield "collection/tower-off", _tower(False)
