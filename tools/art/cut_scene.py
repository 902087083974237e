"""The cut scenes' effects: the puff of cloud a hidden guard appears in, and the round closing of the
picture as the hero falls out of it."""

from palette import INK, SMOKE
from svgkit import Picture, Path

NOTES = {
    "cutscene/cloud": "a puff of smoke, drawn over a guard of the boss girl as it appears",
    "cutscene/iris": "black with a round hole in the middle; scaled down around the falling hero",
}


def _cloud():
    pic = Picture(200, 160)
    puffs = [(52, 100, 36), (92, 72, 44), (140, 86, 38), (118, 116, 32), (72, 122, 30), (160, 118, 24)]
    pic.blob(puffs, pic.linear([(0, SMOKE.light), (0.55, SMOKE.base), (1, SMOKE.dark)]))
    pic.shine(80, 58, 18, 9)
    for cx, cy, r in ((26, 50, 10), (174, 48, 8), (20, 138, 7)):
        pic.circle(cx, cy, r, fill=SMOKE.base, stroke=INK, stroke_width=3.5)
    return pic


def _iris():
    pic = Picture(400, 400)
    hole = Path().M(0, 0).H(400).V(400).H(0).Z().M(200, 20).A(180, 180, 0, 1, 0, 200, 380).A(180, 180, 0, 1, 0, 200, 20).Z()
    pic.path(hole, fill="#000000", fill_rule="evenodd")
    return pic


def pictures():
    yield "cutscene/cloud", _cloud()
    yield "cutscene/iris", _iris()
