"""The figures that are not people: the letter monsters, the doll of the race, the piggy bank,
the treasure chest, the padlock of a locked floor and the tutorial hand.
"""

import math

from palette import (INK, WHITE, GOLD, RED, GREEN, BLUE, PURPLE, ORANGE, CYAN, PINK, PIG, WOOD, STEEL, SLATE,
                     LEATHER, SHINE_OPACITY)
from svgkit import Path, star_points
from figkit import Figure, motion, show, fade, merge_slots, new_picture
import body_parts as bp
import humanoid as hu

HIDDEN = hu.HIDDEN


# --- letter monsters ------------------------------------------------------------------------------

LETTER_FRAME, LETTER_PIVOT = (130, 130), (65, 122)
LETTERS = {
    "a": ("M40 104 L64 40 L88 104 M49 82 L79 82", RED),
    "b": ("M46 40 V104 M46 40 H66 Q82 40 82 56 Q82 71 66 71 H46 M46 71 H70 Q86 71 86 87 Q86 104 68 104 H46", BLUE),
    "c": ("M86 50 Q76 40 64 40 Q40 40 40 72 Q40 104 64 104 Q76 104 86 94", GREEN),
    "d": ("M46 40 V104 H62 Q88 104 88 72 Q88 40 62 40 Z", PURPLE),
    "e": ("M84 40 H46 V104 H84 M46 72 H76", ORANGE),
    "f": ("M84 40 H46 V104 M46 72 H74", CYAN),
}


def _letter_body(sheet):
    part = bp.Layered(*LETTER_FRAME)
    blob = bp.smooth([(65, 24), (96, 32), (114, 64), (112, 100), (96, 120), (65, 124), (34, 120), (18, 100), (16, 64),
                      (34, 32)])
    part.body(blob)
    part.shade(bp.smooth([(24, 96), (65, 112), (106, 96), (100, 118), (65, 124), (30, 118)]), 0.3)
    part.shine(42, 44, 12, 6)
    bp.add_layered(sheet, "letter-body", part, LETTER_PIVOT)
    for side, x in (("l", 30), ("r", 100)):
        horn = new_picture(*LETTER_FRAME)
        tip = -8 if side == "l" else 8
        horn.path(Path().M(x - 10, 44).Q(x + tip * 1.6, 14, x + tip, 10).Q(x, 26, x + 10, 38).Z(),
                  fill=horn.tone(SLATE), **horn.ink())
        sheet.add(f"letter-horn-{side}", horn, LETTER_PIVOT)
    foot = new_picture(40, 24)
    foot.ellipse(20, 12, 16, 9, fill=foot.tone(SLATE), **foot.ink())
    sheet.add("letter-foot", foot, (20, 6))


def _letter_glyphs(sheet):
    for letter, (d, family) in LETTERS.items():
        pic = new_picture(*LETTER_FRAME)
        with pic.placed(13, 22, 0.8):
            pic.path(d, **pic.outline(30, INK))
            pic.path(d, **pic.outline(18, WHITE))
            pic.path(d, **pic.outline(6, family.light))
        sheet.add(f"letter-{letter}", pic, LETTER_PIVOT)


def _letter_faces(sheet):
    for name, closed in (("letter-face", None), ("letter-face-dead", "dead"), ("letter-face-mad", "mad")):
        pic = new_picture(*LETTER_FRAME)
        for x in (50, 80):
            if closed == "dead":
                pic.path(Path().M(x - 7, 38).L(x + 7, 52).M(x + 7, 38).L(x - 7, 52), **pic.outline(4))
            else:
                pic.circle(x, 44, 11, fill=WHITE, **pic.ink(3.5))
                pic.circle(x - 2, 46, 5.5, fill=INK)
                pic.circle(x - 4, 44, 1.8, fill=WHITE)
        if closed == "mad":
            pic.path(Path().M(38, 28).L(58, 34).M(92, 28).L(72, 34), **pic.outline(4))
        sheet.add(name, pic, LETTER_PIVOT)


def letter_monster(sheet):
    fig = Figure("letter-monster", (120, 130))
    fig.bone("root")  # never mirrored, so the letters read
    fig.bone("body", "root", 0, 4)
    fig.bone("foot-l", "root", 22, 4)
    fig.bone("foot-r", "root", -22, 4)
    for slot, bone, attachment in (("foot-r", "foot-r", "foot"), ("foot-l", "foot-l", "foot"),
                                   ("horn-l", "body", "horn-l"), ("horn-r", "body", "horn-r"),
                                   ("body", "body", "body"), ("body-ink", "body", "body"),
                                   ("letter", "body", "letter"), ("face", "body", "face")):
        fig.slot(slot, bone, attachment)
    a = sheet.attachment
    base = {"foot-l": {"foot": a("letter-foot")}, "foot-r": {"foot": a("letter-foot")},
            "horn-l": {"horn-l": a("letter-horn-l")}, "horn-r": {"horn-r": a("letter-horn-r")},
            "body-ink": {"body": a("letter-body-ink")},
            "face": {"face": a("letter-face"), "dead": a("letter-face-dead"), "mad": a("letter-face-mad")}}
    fig.skin("default", dict(base, body={"body": a("letter-body-fill", colour=RED.base)},
                             letter={"letter": a("letter-a")}))
    for letter, (_, family) in LETTERS.items():
        fig.skin(letter, {"body": {"body": a("letter-body-fill", colour=family.base)},
                          "letter": {"letter": a(f"letter-{letter}")}})
    fig.animation("idle", motion(1.0, [(0, {"body": {"s": (1, 1)}}), (0.5, {"body": {"s": (1.06, 0.94)}}),
                                       (1.0, {"body": {"s": (1, 1)}})]))
    fig.animation("attack", motion(0.5, [(0, {}), (0.12, {"body": {"s": (0.9, 1.1)}, "root": {"t": (6, 0)}}),
                                         (0.22, {"body": {"s": (1.15, 0.9), "r": 12}, "root": {"t": (-26, 8)}}),
                                         (0.5, {})], events=[(0.22, "attack")],
                                  slots=show({"face": [(0, "mad"), (0.45, "face")]})))
    fig.animation("dead", motion(0.6, [(0, {}), (0.15, {"body": {"s": (0.8, 1.25)}, "root": {"t": (0, 10)}}),
                                       (0.45, {"body": {"s": (1.4, 0.25)}}), (0.6, {"body": {"s": (1.5, 0.1)}})],
                                 slots=merge_slots(show({"face": [(0, "dead")]}),
                                                   *[fade(s, [(0.3, "ffffffff"), (0.6, "ffffff00")])
                                                     for s in ("body", "body-ink", "letter", "face", "horn-l",
                                                               "horn-r", "foot-l", "foot-r")])))
    return fig


# --- the doll -------------------------------------------------------------------------------------

def _doll_back(sheet):
    """The doll seen from behind: a bob of brown hair with two buns and a red bow."""
    pic = new_picture(*bp.HEAD_FRAME)
    for x in (bp.HX - 38, bp.HX + 38):
        pic.circle(x, bp.HY - 30, 17, fill=pic.orb(LEATHER), **pic.ink())
    hair = bp.smooth(bp.ellipse_points(bp.HX, bp.HY + 4, bp.HRX + 5, bp.HRY + 8, 20))
    pic.path(hair, fill=pic.tone(LEATHER), **pic.ink())
    for dx in (-24, -8, 8, 24):
        pic.path(Path().M(bp.HX + dx * 0.6, bp.HY - 34).Q(bp.HX + dx, bp.HY, bp.HX + dx * 1.1, bp.HY + 40),
                 **pic.outline(3, LEATHER.dark))
    pic.shine(bp.HX - 18, bp.HY - 24, 13, 6)
    with pic.placed(10, 4):
        bp.HATS["bow-red"](pic)
    sheet.add("doll-hair-back", pic, bp.HEAD_PIVOT)


def doll(sheet):
    fig = hu.build_rig("doll", scale=1.9)
    lk = hu.look(skin="#ffe1c7", outfit=ORANGE.base, pants="#ffc75a", boots="#f0434f", hair=("bob", "#2f2a4c"),
                 back=None, hat="bow-red", torso="dress", belt=False, face="face-cute")
    back = sheet.attachment("doll-hair-back")
    hu.add_look_skin(fig, sheet, "default", lk, dict(hu.face_alternates(sheet), weapon={"weapon": HIDDEN},
                                                       hat={"back": back}))
    fig.skin("default", {"face": {"glow": sheet.attachment("face-glow")}})
    back_view = {"face": [(0, None)], "hat": [(0, "back")], "hair": [(0, None)], "hair-ink": [(0, None)]}
    front_view = {"face": [(0, "glow")], "hat": [(0, "hat")], "hair": [(0, "hair")], "hair-ink": [(0, "hair")]}
    fig.animation("idle", motion(1.5, [(0, {"body": 0, "head": 0}), (0.75, {"body": 4, "head": 8, "arm-l": 10,
                                                                              "arm-r": -10}),
                                       (1.5, {"body": 0, "head": 0})], slots=show(back_view)))
    turn = lambda a, b: {k: [(0, a[k][0][1]), (0.25, b[k][0][1])] for k in a}
    fig.animation("action", motion(0.5, [(0, {"root": {"s": (1, 1)}}), (0.25, {"root": {"s": (0.05, 1)}}),
                                         (0.5, {"root": {"s": (1, 1)}})], slots=show(turn(back_view, front_view))))
    fig.animation("attack_idle", motion(1.0, [(0, {"head": 0}), (0.5, {"head": -4, "body": -2}), (1.0, {"head": 0})],
                                        slots=show(front_view)))
    fig.animation("action_back", motion(0.5, [(0, {"root": {"s": (1, 1)}}), (0.25, {"root": {"s": (0.05, 1)}}),
                                              (0.5, {"root": {"s": (1, 1)}})],
                                        slots=show(turn(front_view, back_view))))
    return fig


# --- the piggy bank -------------------------------------------------------------------------------

PIG_FRAME, PIG_PIVOT = (220, 180), (110, 170)


def _pig(sheet):
    body = new_picture(*PIG_FRAME)
    body.ellipse(110, 100, 88, 66, fill=body.orb(PIG), **body.ink())
    body.ellipse(34, 104, 22, 18, fill=body.tone(PIG), **body.ink())  # snout
    for x in (28, 40):
        body.ellipse(x, 104, 3.5, 5, fill=PIG.dark)
    body.circle(60, 80, 6.5, fill=INK)
    body.circle(58, 78, 2.2, fill=WHITE)
    body.ellipse(78, 104, 9, 5, fill=PINK.base, fill_opacity=0.5)
    body.rect(96, 38, 36, 9, r=4.5, fill=INK)  # coin slot
    body.shine(84, 60, 26, 12)
    sheet.add("pig-body", body, PIG_PIVOT)
    for name, x in (("pig-ear-front", 82), ("pig-ear-back", 118)):
        ear = new_picture(60, 60)
        ear.path(Path().M(14, 52).L(26, 8).L(48, 48).Z(), fill=ear.tone(PIG), **ear.ink())
        ear.path(Path().M(22, 46).L(28, 20).L(40, 44).Z(), fill=PIG.dark, fill_opacity=0.5)
        sheet.add(name, ear, (30, 50))
    leg = new_picture(40, 50)
    leg.rect(8, 4, 24, 40, r=10, fill=leg.tone(PIG), **leg.ink())
    leg.rect(8, 34, 24, 10, r=5, fill=PIG.dark)
    sheet.add("pig-leg", leg, (20, 8))
    tail = new_picture(50, 50)
    tail.path(Path().M(6, 30).Q(20, 10, 30, 24).Q(38, 36, 46, 16), **tail.outline(10))
    tail.path(Path().M(6, 30).Q(20, 10, 30, 24).Q(38, 36, 46, 16), **tail.outline(4.5, PIG.base))
    sheet.add("pig-tail", tail, (6, 30))
    for side in ("l", "r"):
        half = new_picture(*PIG_FRAME)
        crack = [(110, 34), (100, 60), (116, 84), (98, 110), (114, 140), (104, 168)]
        if side == "l":
            edge = Path().M(110, 34).Q(30, 26, 22, 100).Q(28, 166, 104, 168)
        else:
            edge = Path().M(110, 34).Q(192, 26, 198, 100).Q(192, 166, 104, 168)
        for x, y in reversed(crack[:-1]):
            edge.L(x, y)
        edge.Z()
        half.path(edge, fill=half.orb(PIG), **half.ink())
        if side == "l":
            half.circle(60, 80, 6.5, fill=INK)
            half.ellipse(34, 104, 20, 16, fill=half.tone(PIG), **half.ink())
        sheet.add(f"pig-half-{side}", half, PIG_PIVOT)
    coin = new_picture(40, 40)
    from parts import coin as draw_coin
    with coin.placed(20, 20):
        draw_coin(coin, 15)
    sheet.add("pig-coin", coin, (20, 20))
    glow = new_picture(260, 220)
    glow.glow(130, 110, 110, GOLD.light, 0.8)
    for x, y, r in ((40, 40, 12), (220, 60, 9), (200, 180, 11), (50, 170, 8)):
        glow.polygon(star_points(x, y, r, r * 0.4, 4), fill=WHITE)
    sheet.add("pig-glow", glow, (130, 170))


def piggy_bank(sheet):
    fig = Figure("piggy-bank", (220, 180))
    for bone in (("root", None, 0, 0), ("body", "root", 0, 0), ("ear-front", "body", -28, 132),
                 ("ear-back", "body", 8, 136), ("leg-front", "body", -46, 30), ("leg-back", "body", 46, 30),
                 ("tail", "body", 96, 90), ("half-l", "body", 0, 0), ("half-r", "body", 0, 0),
                 ("coin-1", "root", -10, 120), ("coin-2", "root", 10, 120), ("coin-3", "root", 0, 120),
                 ("glow", "root", 0, 0)):
        fig.bone(*bone)
    for slot, bone, attachment in (("glow", "glow", None), ("ear-back", "ear-back", "ear"), ("leg-back", "leg-back", "leg"),
                                   ("tail", "tail", "tail"), ("body", "body", "body"), ("leg-front", "leg-front", "leg"),
                                   ("ear-front", "ear-front", "ear"), ("half-l", "half-l", None),
                                   ("half-r", "half-r", None), ("coin-1", "coin-1", None), ("coin-2", "coin-2", None),
                                   ("coin-3", "coin-3", None)):
        fig.slot(slot, bone, attachment)
    a = sheet.attachment
    fig.skin("default", {"glow": {"glow": a("pig-glow")}, "ear-back": {"ear": a("pig-ear-back")},
                         "ear-front": {"ear": a("pig-ear-front")}, "leg-back": {"leg": a("pig-leg")},
                         "leg-front": {"leg": a("pig-leg")}, "tail": {"tail": a("pig-tail")},
                         "body": {"body": a("pig-body")}, "half-l": {"half": a("pig-half-l")},
                         "half-r": {"half": a("pig-half-r")}, "coin-1": {"coin": a("pig-coin")},
                         "coin-2": {"coin": a("pig-coin")}, "coin-3": {"coin": a("pig-coin")}})
    fig.animation("idle_2", motion(1.5, [(0, {"body": {"s": (1, 1)}, "tail": 0}),
                                         (0.75, {"body": {"s": (1.02, 0.98)}, "tail": 14, "ear-front": -6}),
                                         (1.5, {"body": {"s": (1, 1)}, "tail": 0})]))
    shake = [(i * 0.0625, {"body": {"r": (5 if i % 2 else -5) if i < 7 else 0, "s": (1.04, 0.96) if i % 2 else (1, 1)}})
             for i in range(9)]
    fig.animation("vibrate", motion(0.5, shake))
    fig.animation("full", motion(0.8, [(0, {"root": {"t": (0, 0)}, "glow": {"s": 0.9}}),
                                       (0.4, {"root": {"t": (0, 10)}, "body": {"s": (0.97, 1.04)}, "glow": {"s": 1.1},
                                              "tail": 20}),
                                       (0.8, {"root": {"t": (0, 0)}, "glow": {"s": 0.9}})],
                                 slots=show({"glow": [(0, "glow")]})))
    body_parts = ("body", "ear-back", "ear-front", "leg-back", "leg-front", "tail")
    fig.animation("broken", motion(0.9, [
        (0, {}), (0.15, {"body": {"s": (1.1, 0.9)}}), (0.3, {"body": {"s": (1, 1)}}),
        (0.45, {"half-l": {"t": (-10, 0), "r": 6}, "half-r": {"t": (10, 0), "r": -6},
                "coin-1": {"t": (0, 0)}, "coin-2": {"t": (0, 0)}, "coin-3": {"t": (0, 0)}}),
        (0.9, {"half-l": {"t": (-60, -10), "r": 24}, "half-r": {"t": (60, -10), "r": -24},
               "coin-1": {"t": (-70, 90)}, "coin-2": {"t": (80, 100)}, "coin-3": {"t": (0, 130)}})],
        slots=merge_slots(show({s: [(0, s.split("-")[0] if s != "tail" else "tail"), (0.3, None)] for s in body_parts}),
                          show({"half-l": [(0, None), (0.3, "half")], "half-r": [(0, None), (0.3, "half")],
                                "coin-1": [(0, None), (0.4, "coin")], "coin-2": [(0, None), (0.4, "coin")],
                                "coin-3": [(0, None), (0.4, "coin")]}),
                          *[fade(s, [(0.6, "ffffffff"), (0.9, "ffffff00")]) for s in ("half-l", "half-r")])))
    return fig


# --- the treasure chest ---------------------------------------------------------------------------

def _chest(sheet):
    base = new_picture(180, 90)
    base.rect(8, 8, 164, 76, r=10, fill=base.tone(WOOD), **base.ink())
    for x in (36, 144):
        base.rect(x - 9, 8, 18, 76, fill=base.tone(GOLD), **base.ink(3.5))
    base.rect(74, 14, 32, 30, r=6, fill=base.tone(GOLD), **base.ink(3.5))
    base.circle(90, 26, 5, fill=INK)
    base.rect(87, 27, 6, 10, fill=INK)
    base.shine(56, 24, 16, 4, angle=0)
    sheet.add("chest-base", base, (90, 84))
    lid = new_picture(180, 80)
    lid.path(Path().M(8, 72).L(8, 40).Q(8, 8, 90, 8).Q(172, 8, 172, 40).L(172, 72).Z(), fill=lid.tone(WOOD),
             **lid.ink())
    for x in (36, 144):
        lid.path(Path().M(x - 9, 72).L(x - 9, 14).L(x + 9, 12).L(x + 9, 72).Z(), fill=lid.tone(GOLD), **lid.ink(3.5))
    lid.shine(60, 26, 22, 6, angle=-6)
    sheet.add("chest-lid", lid, (90, 72))
    inside = new_picture(180, 90)
    inside.path(Path().M(14, 80).L(20, 20).Q(90, 2, 160, 20).L(166, 80).Z(), fill=inside.tone(LEATHER), **inside.ink())
    inside.path(Path().M(24, 76).L(28, 30).Q(90, 16, 152, 30).L(156, 76).Z(), fill="#5a3520")
    sheet.add("chest-lid-open", inside, (90, 80))
    loot = new_picture(160, 80)
    from parts import coin as draw_coin, cut_gem
    for x, y in ((40, 52), (70, 44), (100, 50), (128, 56), (56, 62), (112, 64)):
        with loot.placed(x, y):
            draw_coin(loot, 15)
    with loot.placed(84, 34):
        cut_gem(loot, 30, 26, CYAN)
    sheet.add("chest-loot", loot, (80, 76))
    glow = new_picture(260, 260)
    glow.glow(130, 130, 126, GOLD.light, 0.9)
    for i in range(8):
        a = math.radians(i * 45)
        glow.polygon([(130, 130), (130 + 130 * math.cos(a - 0.12), 130 + 130 * math.sin(a - 0.12)),
                      (130 + 130 * math.cos(a + 0.12), 130 + 130 * math.sin(a + 0.12))], fill=WHITE, fill_opacity=0.35)
    sheet.add("chest-glow", glow, (130, 130))


def chest(sheet):
    fig = Figure("chest", (180, 150))
    for bone in (("root", None, 0, 0), ("base", "root", 0, 6), ("lid", "base", 0, 76), ("glow", "root", 0, 90),
                 ("loot", "base", 0, 60)):
        fig.bone(*bone)
    for slot, bone, attachment in (("glow", "glow", None), ("lid-open", "lid", None), ("loot", "loot", None),
                                   ("base", "base", "base"), ("lid", "lid", "lid")):
        fig.slot(slot, bone, attachment)
    a = sheet.attachment
    fig.skin("default", {"glow": {"glow": a("chest-glow")}, "lid-open": {"open": a("chest-lid-open")},
                         "loot": {"loot": a("chest-loot")}, "base": {"base": a("chest-base")},
                         "lid": {"lid": a("chest-lid")}})
    fig.animation("idle", motion(1.5, [(0, {"root": {"s": (1, 1)}}), (0.75, {"root": {"s": (1.02, 0.98)}}),
                                       (1.5, {"root": {"s": (1, 1)}})]))
    fig.animation("open", motion(0.6, [
        (0, {}), (0.1, {"root": {"s": (1.1, 0.88)}}), (0.2, {"root": {"s": (0.95, 1.08)}, "lid": {"t": (0, 26)}}),
        (0.25, {"lid": {"t": (0, 8)}, "glow": {"s": 0.4}}), (0.45, {"root": {"s": (1, 1)}, "glow": {"s": 1.1}}),
        (0.6, {"glow": {"s": 1}})],
        slots=merge_slots(show({"lid": [(0, "lid"), (0.25, None)], "lid-open": [(0, None), (0.25, "open")],
                                "loot": [(0, None), (0.25, "loot")], "glow": [(0, None), (0.25, "glow")]}))))
    return fig


# --- the padlock ----------------------------------------------------------------------------------

def _padlock(sheet):
    body = new_picture(100, 84)
    body.rect(8, 8, 84, 68, r=14, fill=body.tone(GOLD), **body.ink())
    body.rect(16, 14, 68, 14, r=7, fill=WHITE, fill_opacity=0.35)
    body.circle(50, 40, 8, fill=INK)
    body.path(Path().M(45, 42).L(50, 64).L(55, 42).Z(), fill=INK)
    sheet.add("padlock-body", body, (50, 76))
    shackle = new_picture(80, 70)
    arc = Path().M(16, 66).L(16, 36).A(24, 24, 0, 0, 1, 64, 36).L(64, 66)
    shackle.path(arc, **shackle.outline(16 + 12))
    shackle.path(arc, **shackle.outline(16, STEEL.base))
    shackle.path(Path().M(12, 60).L(12, 38), **shackle.outline(4, WHITE))
    sheet.add("padlock-shackle", shackle, (40, 66))


def padlock(sheet):
    fig = Figure("padlock", (100, 130))
    for bone in (("root", None, 0, 0), ("body", "root", 0, 0), ("shackle", "body", 0, 62)):
        fig.bone(*bone)
    fig.slot("shackle", "shackle", "shackle")
    fig.slot("body", "body", "body")
    a = sheet.attachment
    fig.skin("default", {"shackle": {"shackle": a("padlock-shackle")}, "body": {"body": a("padlock-body")}})
    fig.animation("idle", motion(1.2, [(0, {"body": 0}), (0.3, {"body": 5}), (0.9, {"body": -5}), (1.2, {"body": 0})]))
    fig.animation("open", motion(0.6, [
        (0, {}), (0.12, {"body": {"s": (1.15, 0.9)}}), (0.22, {"shackle": {"t": (0, 22), "r": 0}, "body": {"s": (1, 1)}}),
        (0.35, {"shackle": {"t": (0, 26), "r": 35}}),
        (0.6, {"shackle": {"t": (0, 26), "r": 35}, "body": {"t": (0, -24)}})],
        slots=merge_slots(fade("body", [(0.3, "ffffffff"), (0.6, "ffffff00")]),
                          fade("shackle", [(0.3, "ffffffff"), (0.6, "ffffff00")]))))
    return fig


# --- the tutorial hand ----------------------------------------------------------------------------

HAND_SIZE = (128, 160)
HAND_TIP = (58, 8)


def _tap_ring(sheet):
    ring = new_picture(120, 120)
    ring.circle(60, 60, 50, **ring.outline(10, WHITE))
    ring.circle(60, 60, 50, fill="none", stroke=INK, stroke_width=2.5, stroke_opacity=0.5)
    ring.circle(60, 60, 30, fill=WHITE, fill_opacity=0.35)
    sheet.add("tap-ring", ring, (60, 60))


def tutorial_hand(sheet):
    fig = Figure("hand", (130, 170))
    fig.bone("root")
    fig.bone("ring", "root", 0, 0)
    fig.bone("hand", "root", 0, 0, rotation=-12)
    fig.slot("ring", "ring", None)
    fig.slot("hand", "hand", "hand")
    hand = sheet.attachment(None, picture="ui/hand-pointer", size=HAND_SIZE, pivot=HAND_TIP)
    fig.skin("default", {"ring": {"ring": sheet.attachment("tap-ring")}, "hand": {"hand": hand}})
    up = {"hand": {"t": (12, -12), "r": 0, "s": 1}}
    down = {"hand": {"t": (0, 0), "r": 4, "s": 0.9}}
    ring_in = lambda t0, t1: merge_slots(show({"ring": [(0, None), (t0, "ring")]}),
                                         fade("ring", [(t0, "ffffffff"), (t1, "ffffff00")]))
    fig.animation("idle", motion(1.0, [(0, up), (0.5, {"hand": {"t": (12, -4), "s": 1}}), (1.0, up)]))
    fig.animation("1_giu", motion(0.4, [(0, dict(up, ring={"s": 0.4})), (0.25, dict(down, ring={"s": 0.6})),
                                        (0.4, dict(down, ring={"s": 1}))],
                                  slots=show({"ring": [(0, None), (0.25, "ring")]})))
    fig.animation("1_giu_loop", motion(0.6, [(0, dict(down, ring={"s": 0.8})), (0.3, dict(down, ring={"s": 1.1})),
                                             (0.6, dict(down, ring={"s": 0.8}))],
                                       slots=show({"ring": [(0, "ring")]})))
    fig.animation("1_tha", motion(0.4, [(0, dict(down, ring={"s": 1})), (0.4, dict(up, ring={"s": 1.5}))],
                                  slots=ring_in(0, 0.4)))
    fig.animation("click3", motion(0.8, [(0, dict(up, ring={"s": 0.5})), (0.2, dict(down, ring={"s": 0.5})),
                                         (0.35, dict(up, ring={"s": 0.8})), (0.8, dict(up, ring={"s": 1.6}))],
                                   slots=ring_in(0.2, 0.8)))
    return fig


def pictures(sheet):
    _letter_body(sheet)
    _letter_glyphs(sheet)
    _letter_faces(sheet)
    _doll_back(sheet)
    _pig(sheet)
    _chest(sheet)
    _padlock(sheet)
    _tap_ring(sheet)


def figures(sheet):
    return [letter_monster(sheet), doll(sheet), piggy_bank(sheet), chest(sheet), padlock(sheet), tutorial_hand(sheet)]
