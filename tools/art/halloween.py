"""The Halloween event's dressing of the tower: jack-o'-lanterns on the castles' battlements, bats
that flutter over the night sky and cobwebs in the castles' corners."""

from palette import INK, LINE, DETAIL, GOLD, FIRE, GREEN, PUMPKIN, WHITE
from svgkit import Picture, Path
from parts import pumpkin, bat

NOTES = {
    "halloween/lantern": "a carved pumpkin glowing from inside, on the Halloween castles",
    "halloween/bat": "a bat of the Halloween sky",
    "halloween/web": "a cobweb for a castle's top corner, anchored at the picture's top left",
}


def _lantern():
    pic = Picture(128, 128)
    cx, feet, size = 64, 118, 104
    glow = pic.radial([(0, FIRE.light), (0.55, GOLD.base), (1, GOLD.base)], 50, 55, 60)
    pic.circle(cx, feet - size * 0.42, size * 0.58, fill=GOLD.light, fill_opacity=0.28)
    pumpkin(pic, cx, feet, size)
    # The carved face lets the candle's light out.
    eye = lambda x: Path().M(x - 9, feet - 52).L(x + 9, feet - 52).L(x, feet - 68).Z()
    pic.path(eye(cx - 18), fill=glow, **pic.ink(DETAIL, INK))
    pic.path(eye(cx + 18), fill=glow, **pic.ink(DETAIL, INK))
    pic.path(Path().M(cx - 8, feet - 40).L(cx + 8, feet - 40).L(cx, feet - 50).Z(), fill=glow, **pic.ink(DETAIL, INK))
    mouth = (Path().M(cx - 30, feet - 30).Q(cx, feet - 12, cx + 30, feet - 30).L(cx + 22, feet - 20)
             .L(cx + 14, feet - 26).L(cx + 6, feet - 16).L(cx - 6, feet - 24).L(cx - 14, feet - 16)
             .L(cx - 22, feet - 24).Z())
    pic.path(mouth, fill=glow, **pic.ink(DETAIL, INK))
    pic.path(Path().M(cx + 4, feet - size * 0.92).Q(cx + 22, feet - size * 1.02, cx + 28, feet - size * 0.9),
             **pic.outline(DETAIL * 1.4, GREEN.dark))
    return pic


def _bat():
    pic = Picture(160, 96)
    bat(pic, 80, 44, 76)
    return pic


def _web():
    pic = Picture(128, 128)
    threads = pic.outline(2.5, WHITE)
    spokes = [(124, 4), (112, 52), (88, 88), (52, 112), (4, 124)]
    for x, y in spokes:
        pic.line(4, 4, x, y, stroke_opacity=0.75, **threads)
    for ring in (0.3, 0.55, 0.8):
        path = Path().M(4 + (spokes[0][0] - 4) * ring, 4 + (spokes[0][1] - 4) * ring)
        for (x0, y0), (x1, y1) in zip(spokes, spokes[1:]):
            px, py = 4 + (x1 - 4) * ring, 4 + (y1 - 4) * ring
            mx, my = 4 + ((x0 + x1) / 2 - 4) * ring * 0.86, 4 + ((y0 + y1) / 2 - 4) * ring * 0.86
            path.Q(mx, my, px, py)
        pic.path(path, stroke_opacity=0.75, **threads)
    return pic


def pictures():
    yield "halloween/lantern", _lantern()
    yield "halloween/bat", _bat()
    yield "halloween/web", _web()
