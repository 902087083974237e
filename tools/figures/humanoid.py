"""The one humanoid rig: a big head on a small body, arms with hands, legs with boots and a weapon
hand, facing right. Figures that stand on the enemy side mirror it with their root bone.

Bone angles are degrees counter-clockwise: a positive arm or leg swings forward (to the right),
a negative body or head leans forward. Poses name only what moves; everything else rests.
"""

from figkit import Figure, motion, show, merge_slots, hex_colour
import body_parts as bp

WEAPON_SCALE = 0.28  # sword pictures are 360 tall; held, a blade is about half the figure's height

BONES = [
    # name, parent, x, y, rotation
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 36, 0),
    ("leg-r", "hip", -7, 2, 0),
    ("foot-r", "leg-r", 0, -24, 0),
    ("leg-l", "hip", 7, 2, 0),
    ("foot-l", "leg-l", 0, -24, 0),
    ("body", "hip", 0, 0, 0),
    ("arm-r", "body", -13, 36, 0),
    ("hand-r", "arm-r", 0, -25, 0),
    ("head", "body", 0, 41, 0),
]
FRONT_ARM = [("arm-l", "body", 13, 36, 0), ("hand-l", "arm-l", 0, -25, 0), ("weapon", "hand-l", 0, 0, -30)]
# Archers aim their bow arm: "2/ten" turns towards "IK_1"; the bow is the bone "cung".
ARCHER_ARM = [("2/ten", "body", 13, 36, 0), ("arm-l", "2/ten", 0, 0, 90), ("hand-l", "arm-l", 0, -25, 0),
              ("cung", "hand-l", 0, 0, -90), ("IK_1", "root", 80, 72, 0)]

SLOTS = [
    # slot, bone, attachment name
    ("cape", "body", "cape"), ("cape-ink", "body", "cape"),
    ("hair-back", "head", "hair-back"), ("hair-back-ink", "head", "hair-back"),
    ("arm-r", "arm-r", "arm"), ("arm-r-ink", "arm-r", "arm"),
    ("hand-r", "hand-r", "hand"), ("hand-r-ink", "hand-r", "hand"),
    ("leg-r", "leg-r", "leg"), ("leg-r-ink", "leg-r", "leg"),
    ("boot-r", "foot-r", "boot"), ("boot-r-ink", "foot-r", "boot"),
    ("leg-l", "leg-l", "leg"), ("leg-l-ink", "leg-l", "leg"),
    ("boot-l", "foot-l", "boot"), ("boot-l-ink", "foot-l", "boot"),
    ("torso", "body", "torso"), ("torso-ink", "body", "torso"),
    ("belt", "body", "belt"),
    ("head", "head", "head"), ("head-ink", "head", "head"),
    ("face", "head", "face"),
    ("hair", "head", "hair"), ("hair-ink", "head", "hair"),
    ("hat", "head", "hat"),
    ("arm-l", "arm-l", "arm"), ("arm-l-ink", "arm-l", "arm"),
]
WEAPON_SLOTS = [("weapon", "weapon", "weapon")]
BOW_SLOTS = [("bow", "cung", "bow"), ("ten", "cung", "arrow")]
HAND_SLOTS = [("hand-l", "hand-l", "hand"), ("hand-l-ink", "hand-l", "hand"), ("shield", "hand-r", "shield")]

# Capes hang from the shoulders, above the body bone at the hip.
CAPE_HANG = (0, 40)

# An attachment that draws nothing, for looks without some part.
HIDDEN = {"type": "rect", "width": 0, "height": 0, "color": "ffffff00"}


def build_rig(name, archer=False, mirrored=False, scale=1.0, size=(140, 170)):
    fig = Figure(name, (round(size[0] * scale), round(size[1] * scale)))
    for bone in BONES + (ARCHER_ARM if archer else FRONT_ARM):
        bone_name, parent, x, y, rotation = bone
        sx = scale * (-1 if mirrored else 1) if bone_name == "root" else 1
        sy = scale if bone_name == "root" else 1
        fig.bone(bone_name, parent, x, y, rotation, sx, sy)
    if archer:
        fig.aims.append({"bone": "2/ten", "target": "IK_1"})
    for slot, bone, attachment in SLOTS + (BOW_SLOTS if archer else WEAPON_SLOTS) + HAND_SLOTS:
        fig.slot(slot, bone, attachment)
    return fig


# --- looks --------------------------------------------------------------------------------------

def look(skin="#ffd7b5", outfit="#3b95f4", pants="#4d4870", boots="#8a5634", hair=("short", "#8a5634"),
         back=None, hat=None, torso="tunic", cape=None, belt=True, face="face", shield=None):
    return dict(skin=skin, outfit=outfit, pants=pants, boots=boots, hair=hair, back=back, hat=hat, torso=torso,
                cape=cape, belt=belt, face=face, shield=shield)


def look_entries(sheet, lk):
    """Skin entries for every slot a look decides (everything but the weapon)."""
    a = sheet.attachment
    e = {}

    def pair(slot, attachment, part, colour, ink_slot=None):
        e[slot] = {attachment: a(f"{part}-fill", colour=colour)}
        e[ink_slot or f"{slot}-ink"] = {attachment: a(f"{part}-ink")}

    def hide(slot, attachment, ink=True):
        e[slot] = {attachment: HIDDEN}
        if ink:
            e[f"{slot}-ink"] = {attachment: HIDDEN}

    pair("head", "head", "head", lk["skin"])
    e["face"] = {"face": a(lk["face"])}
    for side in ("l", "r"):
        pair(f"hand-{side}", "hand", "hand", lk["skin"])
        pair(f"arm-{side}", "arm", "arm", lk["outfit"])
        pair(f"leg-{side}", "leg", "leg", lk["pants"])
        pair(f"boot-{side}", "boot", "boot", lk["boots"])
    pair("torso", "torso", f"torso-{lk['torso']}", lk["outfit"])
    e["belt"] = {"belt": a("belt") if lk["belt"] else HIDDEN}
    if lk["hair"]:
        style, colour = lk["hair"]
        pair("hair", "hair", f"hair-{style}", colour)
    else:
        hide("hair", "hair")
    if lk["back"]:
        pair("hair-back", "hair-back", f"hair-back-{lk['back']}", lk["hair"][1] if lk["hair"] else "#8a5634")
    else:
        hide("hair-back", "hair-back")
    if lk["cape"]:
        e["cape"] = {"cape": a("cape-fill", offset=CAPE_HANG, colour=lk["cape"])}
        e["cape-ink"] = {"cape": a("cape-ink", offset=CAPE_HANG)}
    else:
        hide("cape", "cape")
    e["hat"] = {"hat": a(f"hat-{lk['hat']}") if lk["hat"] else HIDDEN}
    if "shield" in [s for s, _, _ in HAND_SLOTS]:
        e["shield"] = {"shield": a(lk["shield"]) if lk["shield"] else HIDDEN}
    return e


def weapon_attachment(sheet, picture):
    """A sword picture ("weapons/7" or one of ours) held by its grip in the weapon hand."""
    if picture.startswith("weapons/"):
        return sheet.attachment(None, picture=picture, size=bp.WEAPON_FRAME, pivot=bp.WEAPON_GRIP, scale=WEAPON_SCALE)
    return sheet.attachment(picture, scale=WEAPON_SCALE)


def archer_entries(sheet, bow="bow"):
    return {"bow": {"bow": sheet.attachment(bow)}, "ten": {"arrow": sheet.attachment("arrow")}}


def face_alternates(sheet, angry=False):
    """The faces animations switch to, by the names the animations use."""
    names = ({"face": "face-angry", "hurt": "face-angry-hurt", "happy": "face-angry-win", "dead": "face-dead",
              "shout": "face-angry", "sleep": "face-dead", "scared": "face-angry-hurt"} if angry else
             {"hurt": "face-hurt", "happy": "face-happy", "dead": "face-dead", "shout": "face-shout",
              "sleep": "face-sleep", "scared": "face-scared"})
    return {"face": {name: sheet.attachment(picture) for name, picture in names.items()}}


def add_look_skin(fig, sheet, name, lk, extra=None):
    entries = look_entries(sheet, lk)
    if extra:
        for slot, attachments in extra.items():
            entries.setdefault(slot, {}).update(attachments)
    fig.skin(name, entries)


# --- motion library -------------------------------------------------------------------------------


def sword(arm, blade, body=0.0):
    """The front arm pointing at angle `arm` and the held blade at `blade` (degrees: 0 is ahead,
    90 up, -90 down), as the rotations of the bones "arm-l" and "weapon"."""
    arm_rotation = arm + 90 - body
    return {"arm-l": arm_rotation, "weapon": blade - 90 - arm_rotation - body + 30}


def pose(base=None, **parts):
    out = dict(base or {})
    for key, value in parts.items():
        out[key.replace("_", "-")] = value
    return out

def faces(*keys):
    """Face changes: faces((0, "hurt"), (0.3, "face"))."""
    return show({"face": list(keys)})


def with_all(keys, **constant):
    """Adds the same pose parts to every keyframe (a lean held through a run)."""
    out = []
    for t, pose in keys:
        pose = dict(pose)
        for bone, value in constant.items():
            pose.setdefault(bone.replace("_", "-"), value)
        out.append((t, pose))
    return out


# The head stays level while the body breathes: a head turned by a degree looks the same, but a
# turned picture costs the software renderer several times an upright one, and the head is the
# largest part of a figure.
def idle(duration=1.2, sway=1.0):
    rest = {"hip": {"t": (0, 0)}, "body": 0, "head": 0, "arm-l": 4 * sway, "arm-r": -4 * sway}
    breathe = {"hip": {"t": (0, -1.5)}, "body": 1.5 * sway, "head": -1.5 * sway, "arm-l": 9 * sway,
               "arm-r": -9 * sway}
    return motion(duration, [(0, rest), (duration / 2, breathe), (duration, rest)])


def archer_idle(duration=1.2):
    rest = {"hip": {"t": (0, 0)}, "body": 0, "head": 0, "arm-r": 20}
    breathe = {"hip": {"t": (0, -1.5)}, "body": 1.5, "head": -1.5, "arm-r": 26}
    return motion(duration, [(0, rest), (duration / 2, breathe), (duration, rest)])


def run(duration=0.5, lean=-10, arms=True):
    q = duration / 4
    stride_a = {"leg-l": 36, "leg-r": -36, "foot-l": -10, "foot-r": 20, "hip": {"t": (0, 0)}}
    stride_b = {"leg-l": -36, "leg-r": 36, "foot-l": 20, "foot-r": -10, "hip": {"t": (0, 0)}}
    if arms:
        stride_a.update({"arm-l": -34, "arm-r": 38})
        stride_b.update({"arm-l": 38, "arm-r": -34})
    up = {"hip": {"t": (0, 4)}}
    keys = [(0, stride_a), (q, up), (2 * q, stride_b), (3 * q, up), (duration, stride_a)]
    return motion(duration, with_all(keys, body=lean, head=4))


def walk(duration=0.8):
    q = duration / 4
    a = {"leg-l": 20, "leg-r": -20, "arm-l": -14, "arm-r": 16}
    b = {"leg-l": -20, "leg-r": 20, "arm-l": 16, "arm-r": -14}
    up = {"hip": {"t": (0, 2)}}
    return motion(duration, with_all([(0, a), (q, up), (2 * q, b), (3 * q, up), (duration, a)], body=-3))


def slash(duration=0.5, strike=0.2, wind_arm=120, strike_arm=-20):
    """A single blow: wind up, strike at `strike`, follow through, back to rest."""
    wind = pose(sword(wind_arm, 180, 8), body=8, head=4, arm_r=-20)
    hit = pose(sword(strike_arm, -10, -14), body=-14, hip={"t": (6, 0)}, leg_l=20, leg_r=-16, arm_r=20, head=-4)
    follow = pose(sword(strike_arm - 40, -60, -10), body=-10, hip={"t": (4, 0)}, leg_l=14, leg_r=-10)
    return motion(duration, [(0, {}), (strike * 0.6, wind), (strike, hit), (strike + (duration - strike) * 0.35, follow),
                             (duration, {})], events=[(strike, "attack")])


def uppercut(duration=0.5, strike=0.22):
    wind = pose(sword(-120, -150, 6), body=6, hip={"t": (0, -4)})
    hit = pose(sword(70, 80, -6), body=-6, root={"t": (4, 8)}, leg_l=16, leg_r=-12)
    return motion(duration, [(0, {}), (strike * 0.55, wind), (strike, hit), (strike + 0.12, hit), (duration, {})],
                  events=[(strike, "attack")])


def chop(duration=0.6, strike=0.25):
    wind = pose(sword(110, 170, 12), body=12, root={"t": (0, 5)}, head=6)
    hit = pose(sword(-10, -30, -18), body=-18, hip={"t": (8, -3)}, leg_l=26, leg_r=-22)
    return motion(duration, [(0, {}), (strike * 0.6, wind), (strike, hit), (strike + 0.15, hit), (duration, {})],
                  events=[(strike, "attack")])


def double_slash(duration=0.8, first=0.22, second=0.52):
    w1 = pose(sword(120, 180, 8), body=8)
    s1 = pose(sword(-20, -10, -12), body=-12, hip={"t": (6, 0)}, leg_l=18, leg_r=-14)
    w2 = pose(sword(-110, -160, 4), body=4, hip={"t": (4, -2)})
    s2 = pose(sword(70, 80, -6), body=-6, root={"t": (6, 6)}, leg_l=18, leg_r=-14)
    mid = (first + second) / 2
    return motion(duration, [(0, {}), (first * 0.55, w1), (first, s1), (mid, w2), (second, s2),
                             (second + 0.1, s2), (duration, {})], events=[(first, "attack"), (second, "attack")])


def spin_double(duration=0.8, first=0.25, second=0.5):
    out = pose(sword(0, 0, -8), body=-8)
    keys = [(0, {}), (0.1, pose(sword(-120, 180, 10), body=10)), (first, dict(out, root={"s": (1, 1)})),
            ((first + second) / 2, dict(out, root={"s": (-1, 1)})), (second, dict(out, root={"s": (1, 1)})),
            (second + 0.12, sword(-40, -40)), (duration, {})]
    return motion(duration, keys, events=[(first, "attack"), (second, "attack")])


def stab_combo(duration=0.85, first=0.2, second=0.5):
    back = pose(sword(-60, 0, 10), body=10, hip={"t": (-6, 0)})
    stab = pose(sword(0, 0, -16), body=-16, hip={"t": (12, 0)}, leg_l=34, leg_r=-26)
    return motion(duration, [(0, {}), (first * 0.6, back), (first, stab), ((first + second) / 2, back), (second, stab),
                             (second + 0.12, stab), (duration, {})], events=[(first, "attack"), (second, "attack")])


def jump_slash(duration=0.9, first=0.3, second=0.6):
    keys = [(0, {}), (0.15, pose(sword(-120, -150), hip={"t": (0, -7)}, leg_l=20, leg_r=-20)),
            (first, pose(sword(100, 110, 8), root={"t": (4, 44)}, body=8, leg_l=30, leg_r=-10)),
            (0.45, pose(sword(60, 60), root={"t": (8, 52), "s": (-1, 1)})),
            (second, pose(sword(-30, -40, -22), root={"t": (10, 0)}, body=-22, hip={"t": (0, -5)}, leg_l=30,
                          leg_r=-26)),
            (second + 0.12, pose(sword(-40, -50, -18), root={"t": (10, 0)}, body=-18, hip={"t": (0, -4)})),
            (duration, {})]
    return motion(duration, keys, events=[(first, "attack"), (second, "attack")])


def thrust(duration=0.7, strike=0.28):
    back = pose(sword(-130, -10, 15), body=15, hip={"t": (-8, 0)}, leg_l=-10, leg_r=10)
    hit = pose(sword(0, 0, -22), body=-22, hip={"t": (16, -2)}, leg_l=42, leg_r=-32, head=-6)
    return motion(duration, [(0, {}), (strike * 0.7, back), (strike, hit), (strike + 0.18, hit), (duration, {})],
                  events=[(strike, "attack")])


def whirlwind(duration=1.0, first=0.25, second=0.55):
    out = pose(sword(0, 0, -6), body=-6, leg_l=16, leg_r=-16)
    keys = [(0, {})]
    steps = 8
    for i in range(1, steps + 1):
        t = 0.1 + (duration - 0.25) * i / steps
        keys.append((t, dict(out, root={"s": (1 if i % 2 == 0 else -1, 1), "t": (0, 6 if i % 2 else 2)})))
    keys.append((duration, {}))
    return motion(duration, keys, events=[(first, "attack"), (second, "attack")])


CROUCH = pose(sword(-150, 180, -22), hip={"t": (-4, -7)}, body=-22, leg_l=32, leg_r=-30, foot_l=-20, foot_r=26,
              arm_r=30)


def crouch_ready(duration=0.35):
    return motion(duration, [(0, {}), (0.15, CROUCH), (duration, CROUCH)])


def spin_slash(duration=0.6):
    out = pose(sword(0, 0, -10), body=-10)
    keys = [(0, CROUCH), (0.1, dict(out, root={"s": (0.2, 1)})), (0.2, dict(out, root={"s": (-1, 1)})),
            (0.3, dict(out, root={"s": (0.2, 1)})), (0.4, dict(out, root={"s": (1, 1)})), (duration, {})]
    return motion(duration, keys)


def hit(duration=0.4):
    back = {"body": 16, "head": 12, "hip": {"t": (-7, 0)}, "arm-l": -24, "arm-r": 34, "leg-l": -8, "leg-r": 8}
    return motion(duration, [(0, {}), (0.08, back), (0.2, back), (duration, {})],
                  slots=faces((0, "hurt"), (duration * 0.85, "face")))


LYING = {"root": {"r": 90, "t": (-6, 24)}, "body": 4, "head": 8, "arm-l": 150, "arm-r": -150, "leg-l": 10,
         "leg-r": -6, "weapon": -20}


def die(duration=0.9):
    k = duration / 0.9
    keys = [(0, {}), (0.12 * k, {"body": 20, "head": 14, "arm-l": -30, "arm-r": 40}),
            (0.45 * k, {"root": {"r": 60, "t": (-4, 14)}, "body": 10, "head": 10, "arm-l": 120, "arm-r": -120}),
            (0.6 * k, dict(LYING, root={"r": 96, "t": (-6, 26)})), (0.75 * k, LYING), (duration, LYING)]
    return motion(duration, keys, slots=faces((0, "hurt"), (0.45 * k, "dead")))


def fly_back(duration=0.8):
    keys = [(0, {}), (0.1, {"body": 24, "head": 16, "arm-l": -40, "arm-r": 50}),
            (0.35, {"root": {"r": 140, "t": (-40, 60)}, "arm-l": 170, "arm-r": -170, "leg-l": 30}),
            (0.55, {"root": {"r": 100, "t": (-70, 30)}, "arm-l": 140, "arm-r": -140}),
            (0.7, dict(LYING, root={"r": 90, "t": (-76, 24)})), (duration, dict(LYING, root={"r": 90, "t": (-76, 24)}))]
    return motion(duration, keys, slots=faces((0, "hurt"), (0.35, "dead")))


def lie(duration=1.2):
    breathe = dict(LYING, body=6, head=11)
    return motion(duration, [(0, LYING), (duration / 2, breathe), (duration, LYING)], slots=faces((0, "sleep")))


def trip(duration=0.5):
    keys = [(0, {}), (0.15, {"body": 26, "head": 16, "arm-l": 60, "arm-r": 70, "leg-l": 30}),
            (0.35, dict(LYING, root={"r": 100, "t": (-6, 30)})), (duration, LYING)]
    return motion(duration, keys, slots=faces((0, "hurt"), (0.35, "sleep")))


def stand_up(duration=1.0):
    sit = {"root": {"r": 30, "t": (-4, 6)}, "body": -20, "head": -10, "arm-l": 40, "arm-r": 60, "leg-l": 70,
           "leg-r": 50, "hip": {"t": (0, -14)}}
    crouch = {"hip": {"t": (0, -8)}, "body": -14, "leg-l": 30, "leg-r": -20, "arm-l": 30, "arm-r": -10}
    keys = [(0, LYING), (0.3, sit), (0.6, crouch), (0.8, {"root": {"t": (0, 4)}}), (duration, {})]
    return motion(duration, keys, slots=faces((0, "sleep"), (0.3, "hurt"), (0.75, "face")))


def cheer_jump(duration=1.0, arms=165, face="happy"):
    up = {"root": {"t": (0, 26)}, "arm-l": arms, "arm-r": arms, "leg-l": -14, "leg-r": 14, "head": 8}
    keys = [(0, {}), (0.2, {"hip": {"t": (0, -6)}, "arm-l": 40, "arm-r": 40, "leg-l": 14, "leg-r": -10}),
            (0.4, up), (0.6, {"arm-l": arms, "arm-r": arms}), (0.8, {"arm-l": arms - 15, "arm-r": arms - 15}),
            (duration, {})]
    return motion(duration, keys, slots=faces((0, face)))


def raise_weapon(duration=0.8, face="happy"):
    up = pose(sword(88, 90, 6), body=6, head=8, arm_r=-30)
    keys = [(0, up), (duration / 2, pose(sword(76, 80, 6), body=6, head=8, arm_r=-40, hip={"t": (0, 4)})),
            (duration, up)]
    return motion(duration, keys, slots=faces((0, face)))


def battle_cry(duration=0.7):
    ready = pose(sword(30, 60, -8), body=-8, hip={"t": (0, -3)}, leg_l=22, leg_r=-22, head=6, arm_r=-40)
    return motion(duration, [(0, {}), (0.2, ready), (0.5, dict(ready, head=10)), (duration, {})],
                  slots=faces((0, "shout"), (0.6, "face")))


def scared(duration=0.6):
    cower = {"hip": {"t": (0, -4)}, "body": 10, "head": 10, "arm-l": 130, "arm-r": 120, "leg-l": -8, "leg-r": 8}
    keys = []
    for i in range(7):
        t = duration * i / 6
        keys.append((t, dict(cower, root={"t": (2 if i % 2 else -2, 0)})))
    return motion(duration, keys, slots=faces((0, "scared")))


def dance_sway(duration=1.0):
    left = {"root": {"r": 8}, "arm-l": 90, "arm-r": 100, "leg-l": 10, "head": 10}
    right = {"root": {"r": -8}, "arm-l": 100, "arm-r": 90, "leg-r": -10, "head": -10}
    return motion(duration, [(0, left), (duration / 2, right), (duration, left)], slots=faces((0, "happy")))


def dance_spin(duration=1.0):
    keys = [(0, {"arm-l": 120, "arm-r": 120}), (0.25, {"root": {"s": (-1, 1), "t": (0, 8)}, "arm-l": 150, "arm-r": 150}),
            (0.5, {"arm-l": 120, "arm-r": 120}), (0.75, {"root": {"s": (-1, 1)}, "hip": {"t": (0, -5)}, "arm-l": 60,
                                                          "arm-r": 60}), (duration, {"arm-l": 120, "arm-r": 120})]
    return motion(duration, keys, slots=faces((0, "happy")))


def fist_pump(duration=0.8):
    up = {"arm-l": 170, "arm-r": -20, "hip": {"t": (0, 3)}, "head": 8}
    down = {"arm-l": 110, "arm-r": -10, "hip": {"t": (0, -3)}, "leg-l": 10}
    return motion(duration, [(0, up), (duration / 2, down), (duration, up)], slots=faces((0, "happy")))


def bow_thanks(duration=1.0):
    bowing = {"body": -28, "head": -16, "arm-l": -30, "arm-r": 30, "hip": {"t": (-3, -2)}}
    return motion(duration, [(0, {}), (0.3, bowing), (0.7, bowing), (duration, {})],
                  slots=faces((0, "happy"), (duration * 0.9, "face")))


def wave_help(duration=1.0):
    keys = []
    for i in range(5):
        t = duration * i / 4
        keys.append((t, {"arm-l": 160 if i % 2 else 130, "arm-r": 140 if i % 2 else 165, "root": {"t": (0, 4 * (i % 2))}}))
    return motion(duration, keys, slots=faces((0, "scared"), (duration * 0.95, "face")))


def summon(duration=1.2):
    up = pose(sword(80, 90), arm_r=160, root={"t": (0, 10)}, head=10)
    return motion(duration, [(0, {}), (0.3, up), (0.8, dict(up, root={"t": (0, 14)})), (duration, {})],
                  slots=faces((0, "shout"), (duration * 0.9, "face")))


def cast(duration=1.0, strike=0.55):
    up = pose(sword(95, 95, 8), body=8, head=8, arm_r=-30)
    down = pose(sword(-10, 0, -14), body=-14, hip={"t": (6, 0)})
    return motion(duration, [(0, {}), (0.35, up), (strike, down), (strike + 0.2, down), (duration, {})],
                  events=[(strike, "attack")], slots=faces((0, "shout"), (duration * 0.9, "face")))


def laugh(duration=0.8):
    keys = []
    for i in range(5):
        keys.append((duration * i / 4, {"body": 8 if i % 2 else 2, "head": 14 if i % 2 else 4, "arm-r": 40, "arm-l": 30,
                                        "hip": {"t": (0, 2 if i % 2 else 0)}}))
    return motion(duration, keys, slots=faces((0, "happy")))


def float_bob(duration=1.4):
    return motion(duration, [(0, {"root": {"t": (0, 0)}}), (duration / 2, {"root": {"t": (0, 8)}, "arm-r": 10, "arm-l": 8}),
                             (duration, {"root": {"t": (0, 0)}})])


def shield_guard(duration=1.2):
    guard = {"arm-r": 80, "hand-r": -80, "body": -4}
    return motion(duration, [(0, guard), (duration / 2, dict(guard, hip={"t": (0, -1.5)}, body=-2)), (duration, guard)])


def spear_thrust(duration=0.5, strike=0.2):
    back = pose(sword(-30, 0, 8), body=8, hip={"t": (-4, 0)})
    hit = pose(sword(0, 0, -14), body=-14, hip={"t": (10, 0)}, leg_l=28, leg_r=-22)
    return motion(duration, [(0, {}), (strike * 0.6, back), (strike, hit), (strike + 0.1, hit), (duration, {})],
                  events=[(strike, "attack")])


def smash(duration=0.7, strike=0.3):
    wind = pose(sword(120, 200, 16), arm_r=160, body=16, root={"t": (0, 6)}, head=8)
    hit = pose(sword(-30, -40, -24), arm_r=40, body=-24, hip={"t": (10, -6)}, leg_l=30, leg_r=-26)
    return motion(duration, [(0, {}), (strike * 0.7, wind), (strike, hit), (strike + 0.2, hit), (duration, {})],
                  events=[(strike, "attack")], slots=faces((0, "shout"), (duration * 0.8, "face")))


def shoot(duration=0.4, fire=0.1):
    """A guard's shot: aim forward, recoil at `fire`, and back to rest by the end."""
    aim = pose(sword(0, 0, -4), arm_r=70, body=-4)
    kick = pose(sword(12, 12, 6), arm_r=80, body=6, hip={"t": (-4, 0)})
    return motion(duration, [(0, aim), (fire, kick), (fire + 0.12, aim), (duration, {})], events=[(fire, "attack")])


# Archer motions: the bow arm aims by itself; the back arm draws the string and the arrow shows
# on the bow while one is nocked.

def draw_bow(duration=0.5):
    pull = {"arm-r": 100, "hand-r": -30, "body": 6, "head": -6}
    return motion(duration, [(0, {"arm-r": 20}), (duration * 0.7, pull), (duration, pull)],
                  slots=show({"ten": [(0, "arrow")]}))


def release_bow(duration=0.5):
    after = {"arm-r": -30, "body": -4}
    return motion(duration, [(0, {"arm-r": 100, "hand-r": -30, "body": 6}), (0.12, after), (duration, {"arm-r": 20})],
                  slots=show({"ten": [(0, None), (duration, "arrow")]}))


def quick_shot(duration=0.8, release=0.65):
    pull = {"arm-r": 100, "hand-r": -30, "body": 6, "head": -6}
    return motion(duration, [(0, {"arm-r": 20}), (0.45, pull), (release, pull), (release + 0.08, {"arm-r": -30}),
                             (duration, {"arm-r": 20})],
                  slots=show({"ten": [(0, "arrow"), (release, None), (duration, "arrow")]}),
                  events=[(release, "attack")])


def aim_look(duration=0.5):
    return motion(duration, [(0, {"head": 0}), (duration / 2, {"head": -8}), (duration, {"head": -4})])


ARCHER_OWN_ARM = ("arm-l", "hand-l", "weapon")


def for_archer(data):
    """A shared motion without the bow arm, which aims by itself."""
    out = dict(data)
    out["bones"] = {bone: t for bone, t in data["bones"].items() if bone not in ARCHER_OWN_ARM}
    return out


def merged(*animations):
    """Joins the bone timelines of several animations into one (faces from the last that has them)."""
    out = {"duration": max(a["duration"] for a in animations), "bones": {}}
    for a in animations:
        out["bones"].update(a["bones"])
        if "slots" in a:
            out["slots"] = merge_slots(out.get("slots", {}), a["slots"])
        if "events" in a:
            out.setdefault("events", []).extend(a["events"])
    return out


__all__ = ["build_rig", "look", "add_look_skin", "weapon_attachment", "archer_entries", "face_alternates",
           "HIDDEN", "hex_colour"]
