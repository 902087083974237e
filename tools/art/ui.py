"""Buttons, popup panels, meters, marks and the little characters of the menus.

Buttons, panels and bars are nine-slice friendly: their corners fit inside 48 px and everything
between the corners is uniform, so they stretch without smearing.
"""

import math

from palette import (INK, DETAIL, WHITE, ORANGE, GREEN, BLUE, RED, PURPLE, GREY, GOLD, SLATE, PINK, CYAN,
                     FRAME, PAPER, PIG, RIBBON, GLYPH, Family)
from svgkit import Picture, Path, star_points
from parts import panel, star, padlock, check, cross, key, coin, sparkle, thick_lines


# What the less obvious pictures are for, shown on the pictures page.
NOTES = {
    "ui/milestone-on": "a castle conquered, on the castle meter (milestone-off: not yet)",
    "ui/stage-small-on": "steps of the level meter: small for plain levels, big for special ones; "
                         "on = done, off = ahead, yellow = the next one to play",
    "ui/meter-key-on": "one of the three keys of the key meter (meter-key-off: not held)",
    "ui/frame-money": "the counter behind the gold and diamond totals; the coin or gem goes at its left",
    "ui/podium-used": "the stand under a skin in the shop: worn (used), owned (bought), for sale (not-bought)",
    "ui/rays": "the turning glow behind rewards",
    "ui/rays-turned/00": "the same glow turned by whole degrees, 00 to 29: frames of its turn drawn upright",
    "ui/button-plus": "the small plus at the end of a money counter",
    "ui/switch-on": "a settings switch turned on (switch-off: turned off)",
}

BUTTONS = {"orange": ORANGE, "green": GREEN, "blue": BLUE, "red": RED, "purple": PURPLE, "disabled": GREY}


def _button(family):
    pic = Picture(360, 140)
    panel(pic, 4, 4, 352, 132, 44, family, lip=16)
    return pic


def _round_button(family):
    pic = Picture(140, 140)
    pic.circle(70, 74, 62, fill=family.dark, **pic.ink())
    pic.circle(70, 66, 62, fill=pic.linear([(0, family.light), (0.55, family.base), (1, family.base)]), **pic.ink())
    pic.path(Path().M(30, 52).Q(34, 18, 70, 16).Q(106, 18, 110, 52).Q(70, 40, 30, 52).Z(), fill=WHITE,
             fill_opacity=0.4)
    return pic


def _popup_panel():
    pic = Picture(720, 960)
    pic.rect(6, 10, 708, 944, r=64, fill=FRAME.dark, **pic.ink())
    pic.rect(6, 6, 708, 930, r=64, fill=pic.linear([(0, FRAME.light), (0.12, FRAME.base), (1, FRAME.base)]),
             **pic.ink())
    pic.rect(34, 34, 652, 870, r=42, fill=pic.linear([(0, PAPER.light), (1, PAPER.base)]), **pic.ink())
    pic.rect(38, 38, 644, 18, r=9, fill=PAPER.dark, fill_opacity=0.5)
    pic.rect(50, 14, 620, 10, r=5, fill=WHITE, fill_opacity=0.45)
    return pic


def _popup_header():
    pic = Picture(660, 170)
    ribbon = RIBBON
    for side in (-1, 1):
        cx = 330 + side * 250
        tail = [(cx - side * 40, 62), (cx + side * 74, 62), (cx + side * 48, 102), (cx + side * 74, 142),
                (cx - side * 40, 142)]
        pic.polygon(tail, fill=pic.linear([(0, ribbon.base), (0.5, ribbon.dark), (1, ribbon.dark)]), **pic.ink())
        pic.polygon([(cx - side * 40, 142), (cx - side * 4, 142), (cx - side * 40, 122)], fill=ribbon.dark,
                    **pic.ink())
    pic.rect(70, 24, 520, 100, r=22, fill=pic.tone(RED), **pic.ink())
    pic.rect(92, 34, 476, 18, r=9, fill=WHITE, fill_opacity=0.4)
    pic.line(86, 112, 574, 112, stroke=ribbon.base, stroke_width=DETAIL, stroke_dasharray="14 10",
             stroke_linecap="round")
    return pic


def _panel_light():
    pic = Picture(600, 320)
    pic.rect(4, 4, 592, 312, r=36, fill=pic.linear([(0, PAPER.dark), (0.12, PAPER.base), (1, PAPER.base)]),
             **pic.ink(DETAIL, PAPER.dark))
    pic.rect(16, 292, 568, 10, r=5, fill=WHITE, fill_opacity=0.6)
    return pic


def _frame_money():
    pic = Picture(300, 90)
    pic.rect(4, 10, 292, 72, r=36, fill=INK, fill_opacity=0.55, **pic.ink())
    pic.rect(24, 16, 252, 10, r=5, fill=WHITE, fill_opacity=0.18)
    return pic


def _bar_bg():
    pic = Picture(480, 56)
    pic.rect(4, 4, 472, 48, r=24, fill=pic.linear([(0, SLATE.dark), (1, SLATE.base)]), **pic.ink())
    pic.rect(14, 10, 452, 8, r=4, fill=INK, fill_opacity=0.35)
    return pic


def _bar_fill(family):
    pic = Picture(480, 56)
    pic.rect(4, 4, 472, 48, r=24, fill=pic.tone(family), **pic.ink())
    pic.rect(20, 11, 440, 12, r=6, fill=WHITE, fill_opacity=0.5)
    return pic


def _meter_key(on):
    pic = Picture(80, 80)
    with pic.placed(40, 40, angle=-45):
        if on:
            key(pic, 80, GOLD)
        else:
            key(pic, 80, SLATE)
    return pic


def _milestone(on):
    pic = Picture(72, 72)
    if on:
        pic.circle(36, 36, 30, fill=pic.orb(GOLD), **pic.ink())
        pic.polygon(star_points(36, 38, 17, 8), fill=WHITE, **pic.ink(DETAIL))
        pic.shine(24, 22, 7, 4)
    else:
        pic.circle(36, 36, 30, fill=SLATE.base, fill_opacity=0.85, **pic.ink())
        pic.polygon(star_points(36, 38, 17, 8), fill=SLATE.dark)
    return pic


def _switch(on):
    """A toggle: a green track with the knob at the right when on, a grey one with it at the left."""
    pic = Picture(200, 104)
    family = GREEN if on else GREY
    pic.rect(6, 10, 188, 88, r=44, fill=family.dark, **pic.ink())
    pic.rect(6, 6, 188, 84, r=42, fill=pic.tone(family), **pic.ink())
    pic.rect(30, 16, 140, 10, r=5, fill=WHITE, fill_opacity=0.45)
    knob_x = 146 if on else 54
    pic.circle(knob_x, 52, 34, fill=INK, fill_opacity=0.22)
    pic.circle(knob_x, 48, 34, fill=pic.orb(PAPER), **pic.ink())
    pic.shine(knob_x - 12, 34, 8, 4)
    return pic


def _stage(size, state):
    big = size == "big"
    s = 76 if big else 48
    pic = Picture(s, s)
    fam = {"on": GREEN, "off": GREY, "yellow": GOLD}[state]
    r = s / 2 - 5
    pic.circle(s / 2, s / 2 + 2, r, fill=fam.dark, **pic.ink())
    pic.circle(s / 2, s / 2 - 1, r, fill=pic.orb(fam), **pic.ink())
    if big and state != "off":
        pic.circle(s / 2, s / 2 - 1, r * 0.45, fill=WHITE, fill_opacity=0.85)
    pic.shine(s * 0.36, s * 0.3, s * 0.1, s * 0.06)
    return pic


def _star(empty=False):
    pic = Picture(128, 128)
    with pic.placed(64, 62):
        star(pic, 56, empty=empty)
    return pic


def _lock():
    pic = Picture(96, 112)
    with pic.placed(48, 66):
        padlock(pic, 72)
    return pic


def _check():
    pic = Picture(96, 96)
    with pic.placed(48, 50):
        check(pic, 78)
    return pic


def _close():
    pic = Picture(96, 96)
    pic.circle(48, 52, 40, fill=RED.dark, **pic.ink())
    pic.circle(48, 47, 40, fill=pic.orb(RED), **pic.ink())
    with pic.placed(48, 47):
        cross(pic, 50)
    pic.shine(32, 24, 10, 5)
    return pic


def _arrow():
    pic = Picture(96, 96)
    shape = [(10, 36), (48, 36), (48, 14), (88, 48), (48, 82), (48, 60), (10, 60)]
    pic.polygon([(x, y + 4) for x, y in shape], fill=GOLD.dark, **pic.ink())
    pic.polygon(shape, fill=pic.tone(GOLD), **pic.ink())
    pic.polygon([(16, 40), (52, 40), (52, 26), (62, 34), (56, 44), (16, 46)], fill=WHITE, fill_opacity=0.5)
    return pic


def _hand():
    pic = Picture(128, 160)
    glove = GLYPH
    fill = pic.tone(glove)
    # the cuff
    pic.rect(40, 122, 62, 32, r=10, fill=pic.tone(BLUE), **pic.ink())
    # folded fingers and palm
    pic.path(Path().M(36, 118).L(32, 86).Q(30, 70, 44, 68).L(94, 66).Q(108, 66, 108, 80).L(108, 102).Q(106, 124, 86, 126)
             .L(44, 126).Q(36, 124, 36, 118).Z(), fill=fill, **pic.ink())
    for x in (66, 84):
        pic.rect(x - 10, 58, 20, 30, r=10, fill=fill, **pic.ink())
    pic.rect(92, 64, 18, 26, r=9, fill=fill, **pic.ink())
    # the pointing finger
    pic.rect(36, 10, 24, 74, r=12, fill=fill, **pic.ink())
    pic.line(42, 22, 42, 60, stroke=WHITE, stroke_width=5, stroke_linecap="round")
    # thumb
    pic.path(Path().M(36, 96).Q(16, 88, 14, 74).Q(14, 62, 26, 66).Q(34, 72, 44, 84), fill=fill, **pic.ink())
    pic.line(50, 104, 80, 104, **pic.detail(glove.dark))
    return pic


def _level_node(state):
    pic = Picture(150, 150)
    fam = {"passed": GREEN, "current": ORANGE, "locked": GREY}[state]
    if state == "current":
        pic.glow(75, 75, 75, GOLD.light, 0.9)
    panel(pic, 14, 14, 122, 122, 34, fam, lip=12)
    if state == "locked":
        with pic.placed(110, 112, 0.55):
            padlock(pic, 60)
    if state == "passed":
        for i, x in enumerate((52, 75, 98)):
            with pic.placed(x, 128 - (6 if i == 1 else 0)):
                star(pic, 14)
    return pic


def _podium(state):
    pic = Picture(320, 150)
    fam = {"used": GOLD, "bought": BLUE, "not-bought": GREY}[state]
    if state == "used":
        pic.glow(160, 60, 150, GOLD.light, 0.8)
    side = Path().M(14, 60).L(14, 96).Q(160, 156, 306, 96).L(306, 60).Z()
    pic.path(side, fill=pic.tone_across(Family(fam.base, fam.dark, fam.dark)), **pic.ink())
    pic.ellipse(160, 60, 146, 42, fill=pic.linear([(0, fam.light), (1, fam.base)]), **pic.ink())
    pic.ellipse(160, 60, 112, 28, fill=WHITE, fill_opacity=0.35)
    pic.path(Path().M(40, 50).Q(70, 30, 130, 26), **pic.outline(7, WHITE))
    return pic


def _piggy(full):
    pic = Picture(240, 210)
    pic.shadow(118, 196, 90, 9)
    if full:
        pic.glow(120, 90, 118, GOLD.light, 0.8)
    for x in (62, 150):
        pic.rect(x, 150, 32, 40, r=12, fill=pic.tone(PIG), **pic.ink())
    tail = Path().M(206, 110).Q(232, 100, 224, 86).Q(214, 78, 212, 92)
    pic.path(tail, **pic.outline(5, PIG.dark))
    pic.ellipse(118, 112, 98, 74, fill=pic.radial([(0, PIG.light), (0.6, PIG.base), (1, PIG.dark)], cx=40, cy=35,
                                                  r=80), **pic.ink())
    for x in (80, 132):
        pic.path(Path().M(x - 18, 50).L(x - 6, 18).L(x + 16, 44).Z(), fill=pic.tone(PIG), **pic.ink())
    pic.ellipse(38, 118, 26, 22, fill=pic.tone(PIG), **pic.ink())
    for dy in (-6, 6):
        pic.ellipse(34, 118 + dy, 5, 4, fill=PIG.dark)
    pic.circle(74, 92, 7, fill=INK)
    pic.circle(72, 90, 2.5, fill=WHITE)
    pic.rect(104, 46, 44, 10, r=5, fill=INK)
    pic.shine(96, 76, 26, 12, angle=-20, opacity=0.6)
    if full:
        for x, y in ((110, 34), (140, 28), (126, 12)):
            with pic.placed(x, y):
                coin(pic, 18)
        sparkle(pic, 196, 40, 12)
        sparkle(pic, 40, 52, 9)
    return pic


def _gift():
    pic = Picture(140, 140)
    box = PINK
    pic.shadow(70, 130, 56, 7)
    pic.rect(20, 62, 100, 64, r=8, fill=pic.tone(box), **pic.ink())
    pic.rect(12, 44, 116, 26, r=8, fill=pic.tone(box), **pic.ink())
    pic.rect(60, 44, 20, 82, fill=pic.tone(GOLD), **pic.ink(DETAIL))
    for side in (-1, 1):
        bow = Path().M(70, 42).Q(70 + side * 20, 6, 70 + side * 44, 18).Q(70 + side * 46, 40, 70, 44).Z()
        pic.path(bow, fill=pic.tone(GOLD), **pic.ink())
    pic.circle(70, 42, 9, fill=pic.orb(GOLD), **pic.ink())
    pic.rect(20, 48, 36, 6, r=3, fill=WHITE, fill_opacity=0.45)
    return pic


# The turning rays are drawn upright from frames turned a degree apart: after 30 degrees the twelve
# rays look the same again. An upright picture costs the software renderer a fraction of a turned one.
RAY_FRAMES = 30


def _rays(turn=0.0):
    pic = Picture(512, 512)
    fade = pic.radial_at([(0, GOLD.light, 0.95), (0.6, GOLD.light, 0.45), (1, GOLD.light, 0)], 256, 256, 256)
    for i in range(12):
        a0, a1 = math.radians(i * 30 + turn - 6), math.radians(i * 30 + turn + 6)
        pic.polygon([(256, 256), (256 + 256 * math.cos(a0), 256 + 256 * math.sin(a0)),
                     (256 + 256 * math.cos(a1), 256 + 256 * math.sin(a1))], fill=fade)
    pic.glow(256, 256, 160, WHITE, 0.7)
    return pic


def _notify():
    pic = Picture(44, 44)
    pic.circle(22, 22, 18, fill=pic.orb(RED), **pic.ink(4))
    pic.rect(19, 10, 6, 15, r=3, fill=WHITE)
    pic.circle(22, 31, 3.2, fill=WHITE)
    return pic


def _plus():
    pic = Picture(72, 72)
    pic.circle(36, 39, 30, fill=GREEN.dark, **pic.ink())
    pic.circle(36, 35, 30, fill=pic.orb(GREEN), **pic.ink())
    thick_lines(pic, [[(22, 35), (50, 35)], [(36, 21), (36, 49)]], 8, WHITE)
    return pic


def _bubble():
    pic = Picture(420, 240)
    body = (Path().M(60, 20).L(360, 20).Q(404, 20, 404, 64).L(404, 140).Q(404, 184, 360, 184).L(150, 184)
            .L(90, 228).L(104, 184).L(60, 184).Q(16, 184, 16, 140).L(16, 64).Q(16, 20, 60, 20).Z())
    pic.path(body, fill=pic.linear([(0, WHITE), (1, GLYPH.base)]), **pic.ink())
    return pic


def pictures():
    for name, fam in BUTTONS.items():
        yield f"ui/button-{name}", _button(fam)
    for name in ("orange", "green", "blue", "disabled"):
        yield f"ui/button-round-{name}", _round_button(BUTTONS[name])
    yield "ui/button-plus", _plus()
    yield "ui/popup-panel", _popup_panel()
    yield "ui/popup-header", _popup_header()
    yield "ui/panel-light", _panel_light()
    yield "ui/frame-money", _frame_money()
    yield "ui/bar-bg", _bar_bg()
    yield "ui/bar-fill", _bar_fill(GREEN)
    yield "ui/bar-fill-gold", _bar_fill(GOLD)
    yield "ui/bar-fill-blue", _bar_fill(CYAN)
    yield "ui/bar-fill-red", _bar_fill(RED)
    yield "ui/bar-fill-hero", _bar_fill(BLUE)
    yield "ui/meter-key-on", _meter_key(True)
    yield "ui/meter-key-off", _meter_key(False)
    yield "ui/milestone-on", _milestone(True)
    yield "ui/milestone-off", _milestone(False)
    yield "ui/switch-on", _switch(True)
    yield "ui/switch-off", _switch(False)
    for size in ("small", "big"):
        for state in ("on", "off", "yellow"):
            yield f"ui/stage-{size}-{state}", _stage(size, state)
    yield "ui/star", _star()
    yield "ui/star-empty", _star(empty=True)
    yield "ui/lock", _lock()
    yield "ui/check", _check()
    yield "ui/close-x", _close()
    yield "ui/arrow", _arrow()
    yield "ui/hand-pointer", _hand()
    for state in ("passed", "current", "locked"):
        yield f"ui/level-node-{state}", _level_node(state)
    for state in ("used", "bought", "not-bought"):
        yield f"ui/podium-{state}", _podium(state)
    yield "ui/piggy-bank", _piggy(False)
    yield "ui/piggy-bank-full", _piggy(True)
    yield "ui/gift", _gift()
    yield "ui/rays", _rays()
    for frame in range(RAY_FRAMES):
        yield f"ui/rays-turned/{frame:02d}", _rays(frame * 30.0 / RAY_FRAMES)
    yield "ui/notify-dot", _notify()
    yield "ui/speech-bubble", _bubble()
