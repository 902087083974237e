"""Every humanoid figure of the game, each a file of its own built on the one rig: the hero and
his 96 looks and 16 weapons, the runners of the race, the enemies by family and variant, archers,
bosses, the captive ally, link and arena soldiers, merge troops, the race guards, both sets of boss
girls and the witch of the opening scene.
"""

from palette import (RED, ORANGE, GOLD, GREEN, CYAN, BLUE, PURPLE, PINK, BRONZE, WOOD, STEEL, GREY, SLATE,
                     LEATHER, DUSK, BONE, ICE, LEGEND)
import humanoid as hu
from humanoid import look

SKIN_TONES = ["#ffe1c7", "#ffd2a8", "#f2b98a", "#d99a6c", "#a8704a", "#7a4e34"]
HAIR_COLOURS = ["#8a5634", "#3a2a4f", "#ffcc2a", "#f0434f", "#a163f2", "#48d3fa", "#ff66b7", "#e3e5eb", "#ff9424",
                "#5ccf3c", "#c5793c"]
OUTFITS = [BLUE, RED, GREEN, PURPLE, ORANGE, CYAN, PINK, GOLD, SLATE, WOOD, STEEL, BRONZE]
PANTS = ["#4d4870", "#854523", "#3a40a8", "#2f2a4c", "#6233c2", "#22923a"]
BOOTS = ["#8a5634", "#5a3520", "#2f2a4c", "#b3213a", "#1f55c6"]
HERO_HATS = [None, "crown", "helmet", "cap-red", "wizard", "cat-ears", "bunny-ears", "headband-red", "flower-pink",
             "beanie-orange", "tophat", "halo", "horns-red", "bandana-purple", "goggles", "fox-ears", "party",
             "helmet-plume", "cap-blue", "bow-red", "headband-blue", "beanie-cyan", "crown-silver", "tiara"]
STYLES = [("short", None), ("spiky", None), ("bob", "bob"), ("long", "long"), ("curly", None), ("mohawk", None),
          ("bun", None), ("pigtails", "pigtails"), ("fringe", None), ("short", "ponytail")]
HERO_SKINS = 96
MEME_SKIN = 20


def hero_look(i):
    """Look number i: outfit, hat, hair, skin tone and capes cycle at different rates."""
    if i == 0:
        return look()  # the starting hero: blue tunic, brown hair
    if i == MEME_SKIN:
        return look(outfit=GOLD.base, pants="#dd5f0c", boots="#dd5f0c", hair=None, hat="hood-duck", torso="round",
                    belt=False)
    outfit = OUTFITS[i % len(OUTFITS)]
    style, back = STYLES[(i * 3 + i // len(OUTFITS)) % len(STYLES)]
    hat = HERO_HATS[(i * 7 + i // 24) % len(HERO_HATS)]
    cape = [None, None, None, RED.base, PURPLE.base, BLUE.dark, GOLD.base][(i // 3) % 7]
    return look(skin=SKIN_TONES[(i * 2 + i // 6) % len(SKIN_TONES)], outfit=outfit.base,
                pants=PANTS[(i + i // 5) % len(PANTS)], boots=BOOTS[(i * 3) % len(BOOTS)],
                hair=(style, HAIR_COLOURS[(i * 5 + i // 11) % len(HAIR_COLOURS)]), back=back, hat=hat,
                torso="armor" if i % 9 == 4 else "tunic", cape=cape if cape != outfit.base else None)


def look_key(lk):
    return tuple(sorted((k, str(v)) for k, v in lk.items()))


def _check_distinct(looks):
    keys = [look_key(lk) for lk in looks]
    if len(set(keys)) != len(keys):
        raise SystemExit("two hero looks are the same")


# --- the hero -------------------------------------------------------------------------------------

HERO_ATTACKS = ["attack_1", "attack_4", "attack_5", "attack_6", "attack_7", "attack_8", "attack_9", "attack_10"]
HERO_CUSTOM = ["hit", "win", "idle"]


def hero_motions():
    return {
        "idle": hu.idle(), "hit": hu.hit(), "win": hu.cheer_jump(), "win2": hu.raise_weapon(), "die": hu.die(),
        "fight": hu.battle_cry(), "run1": hu.run(), "nga_1": hu.trip(), "nga_2": hu.lie(), "nga_3": hu.stand_up(),
        "attack_1": hu.slash(), "attack_2": hu.uppercut(), "attack_3_1": hu.crouch_ready(),
        "attack_3_3": hu.spin_slash(), "attack_4": hu.chop(), "attack_5": hu.double_slash(),
        "attack_6": hu.spin_double(), "attack_7": hu.stab_combo(), "attack_8": hu.jump_slash(),
        "attack_9": hu.thrust(), "attack_10": hu.whirlwind(), "attack2": hu.slash(0.6, 0.25, 100, -30),
    }


def sword_picture(index):
    return f"blade-{index}" if index < 2 else f"weapons/{index}"


def hero(sheet):
    fig = hu.build_rig("hero")
    looks = [hero_look(i) for i in range(HERO_SKINS)]
    _check_distinct(looks)
    hu.add_look_skin(fig, sheet, "default", looks[0], dict(hu.face_alternates(sheet),
                                                             weapon={"weapon": hu.weapon_attachment(sheet, "blade-1")}))
    for i, lk in enumerate(looks):
        hu.add_look_skin(fig, sheet, str(i), lk)
    for index in range(16):
        fig.skin(f"sword_{index}", {"weapon": {"weapon": hu.weapon_attachment(sheet, sword_picture(index))}})
    for name, data in hero_motions().items():
        fig.animation(name, data)
    fig.mix("idle", "run1", 0.15)
    fig.mix("run1", "idle", 0.15)
    return fig


def runner(sheet):
    fig = hu.build_rig("runner")
    looks = [hero_look(i) for i in range(HERO_SKINS)]
    looks.append(look(skin=SKIN_TONES[2], outfit=GREEN.dark, pants=GREEN.dark, hair=("spiky", "#3a2a4f"),
                      hat="headband-gold"))
    hu.add_look_skin(fig, sheet, "default", looks[0], dict(hu.face_alternates(sheet), weapon={"weapon": hu.HIDDEN}))
    for i, lk in enumerate(looks):
        hu.add_look_skin(fig, sheet, str(i), lk)
    for name, data in {"idle": hu.idle(), "run1": hu.run(), "die": hu.die(), "win_1": hu.cheer_jump(),
                       "win_2": hu.dance_sway(), "win_3": hu.dance_spin(), "win_4": hu.fist_pump()}.items():
        fig.animation(name, data)
    return fig


# --- the enemy side (mirrored, facing left) -------------------------------------------------------

ENEMY_LOOKS = {
    "1": (look(skin="#8fd16b", outfit=LEATHER.base, pants="#5a3520", boots="#5a3520", hair=("mohawk", "#2f2a4c"),
               face="face-angry"), "club"),
    "2": (look(skin=BONE.base, outfit=SLATE.base, pants="#2f2a4c", boots="#2f2a4c", hair=None, hat="helmet-bronze",
               face="face-angry"), "axe"),
    "3": (look(skin=SKIN_TONES[1], outfit=RED.base, pants="#7a1530", boots="#2f2a4c", hair=("short", "#3a2a4f"),
               hat="helmet-horned", torso="armor", face="face-angry"), "spear"),
    "4": (look(skin="#9fb58a", outfit=RED.dark, pants="#2f2a4c", boots="#5a3520", hair=None, hat="helmet-dark",
               torso="armor", face="face-angry"), "axe"),
    "5": (look(skin="#b48ae0", outfit=ORANGE.dark, pants="#4d4870", boots="#2f2a4c", hair=("spiky", "#2f2a4c"),
               hat="horns-bone", torso="round", belt=True, face="face-angry"), "mace"),
}


def enemy_motions():
    return {
        "idle": hu.idle(1.1), "idle1": hu.idle(1.3, 0.8), "attack1": hu.chop(0.6, 0.28), "attack_1": hu.slash(0.6, 0.25),
        "die": hu.die(0.7), "die2": hu.fly_back(), "win": hu.cheer_jump(1.0), "win2": hu.raise_weapon(),
        "fight": hu.battle_cry(0.6), "hit": hu.hit(), "run1": hu.run(), "run": hu.run(0.55, -6),
        "idle_camkhien": hu.shield_guard(),
    }


def enemy(sheet):
    fig = hu.build_rig("enemy", mirrored=True)
    base, weapon = ENEMY_LOOKS["1"]
    hu.add_look_skin(fig, sheet, "default", base, dict(hu.face_alternates(sheet, angry=True),
                                                         weapon={"weapon": hu.weapon_attachment(sheet, weapon)}))
    for name, (lk, weapon) in ENEMY_LOOKS.items():
        hu.add_look_skin(fig, sheet, name, lk, {"weapon": {"weapon": hu.weapon_attachment(sheet, weapon)}})
    fig.skin("shield", {"shield": {"shield": sheet.attachment("shield")}})
    for name, data in enemy_motions().items():
        fig.animation(name, data)
    return fig


ARCHER_LOOKS = {
    "1": (look(skin=SKIN_TONES[1], outfit=RED.base, pants="#7a1530", hair=("short", "#8a5634"), hat="hood-red",
               face="face-angry"), "bow"),
    "2": (look(skin="#8fd16b", outfit=GREEN.dark, pants="#2f2a4c", hair=None, hat="hood-green", face="face-angry"), "bow"),
    "3": (look(skin=SKIN_TONES[3], outfit=PURPLE.base, pants="#2f2a4c", hair=("fringe", "#e3e5eb"), hat="hood-purple",
               face="face-angry"), "bow-dark"),
    "4": (look(skin=BONE.base, outfit=SLATE.base, pants="#2f2a4c", hair=None, hat="hood-dark", face="face-angry"),
          "bow-dark"),
    "5": (look(skin=SKIN_TONES[2], outfit=LEATHER.base, pants="#5a3520", hair=("long", "#f0434f"), back="long",
               hat="hood-brown", cape=GOLD.base, face="face-angry"), "bow-gold"),
}


def archer_motions():
    return {
        "idle": hu.archer_idle(), "idle1": hu.archer_idle(1.3), "bancung_preview": hu.quick_shot(),
        "bancung_1": hu.draw_bow(), "bancung_3": hu.release_bow(), "aim": hu.aim_look(), "die": hu.die(0.7),
        "die2": hu.fly_back(), "win": hu.cheer_jump(), "win1": hu.cheer_jump(0.9), "win2": hu.fist_pump(),
        "fight": hu.battle_cry(0.6), "hit": hu.hit(), "run1": hu.run(),
    }


def _archer_figure(sheet, name, looks, mirrored, angry=True):
    fig = hu.build_rig(name, archer=True, mirrored=mirrored)
    first, bow = next(iter(looks.values()))
    hu.add_look_skin(fig, sheet, "default", first, dict(hu.face_alternates(sheet, angry=angry),
                                                          **hu.archer_entries(sheet, bow)))
    for skin, (lk, bow) in looks.items():
        hu.add_look_skin(fig, sheet, skin, lk, hu.archer_entries(sheet, bow))
    for anim, data in archer_motions().items():
        fig.animation(anim, hu.for_archer(data))
    return fig


def archer(sheet):
    return _archer_figure(sheet, "archer", ARCHER_LOOKS, mirrored=True)


BOSS_LOOKS = {
    "0": (look(skin=SKIN_TONES[4], outfit=SLATE.base, pants="#2f2a4c", boots="#2f2a4c", hair=None, hat="helmet-dark",
               torso="armor", cape=RED.dark, face="face-angry"), "scythe"),
    "1": (look(skin="#8fd16b", outfit=PURPLE.dark, pants="#2f2a4c", hair=("spiky", "#2f2a4c"), hat="crown",
               torso="round", cape=PURPLE.base, face="face-angry"), "mace"),
    "2": (look(skin="#ff8d84", outfit=DUSK.base, pants="#2f2a4c", hair=("mohawk", "#2f2a4c"), hat="horns-purple",
               torso="armor", cape=DUSK.dark, face="face-angry"), "trident"),
    "3": (look(skin=SKIN_TONES[2], outfit=RED.base, pants="#2f2a4c", hair=("curly", "#3a2a4f"), hat="bandana-red",
               cape=SLATE.base, face="face-angry"), "axe"),
    "4": (look(skin=ICE.base, outfit=PURPLE.base, pants="#2f2a4c", hair=None, hat="hood-purple", torso="robe",
               cape=SLATE.dark, face="face-glow"), "staff"),
}


def boss(sheet):
    fig = hu.build_rig("boss", mirrored=True, scale=1.3)
    base, weapon = BOSS_LOOKS["1"]
    hu.add_look_skin(fig, sheet, "default", base, dict(hu.face_alternates(sheet, angry=True),
                                                         weapon={"weapon": hu.weapon_attachment(sheet, weapon)}))
    for name, (lk, weapon) in BOSS_LOOKS.items():
        hu.add_look_skin(fig, sheet, name, lk, {"weapon": {"weapon": hu.weapon_attachment(sheet, weapon)}})
    for name, data in {"idle": hu.idle(1.4), "attack_1": hu.smash(), "attack1": hu.smash(0.7, 0.32),
                       "die": hu.die(), "die2": hu.fly_back(0.9), "win": hu.laugh(), "win2": hu.raise_weapon(),
                       "fight": hu.battle_cry(), "hit": hu.hit(), "run": hu.run(0.6, -6), "run1": hu.run(0.6, -6)}.items():
        fig.animation(name, data)
    return fig


def ally(sheet):
    fig = hu.build_rig("ally", mirrored=True)
    base = look(skin=SKIN_TONES[0], outfit=CYAN.base, pants="#3a40a8", boots="#8a5634", hair=("long", "#ffcc2a"),
                back="long", hat="flower-blue", torso="dress", belt=False, face="face-cute")
    poppy = look(skin=SKIN_TONES[1], outfit=PINK.base, pants="#cd3389", boots="#b3213a", hair=("pigtails", "#ff66b7"),
                 back="pigtails", hat="flower-pink", torso="dress", belt=False, face="face-cute")
    hu.add_look_skin(fig, sheet, "default", base, dict(hu.face_alternates(sheet), weapon={"weapon": hu.HIDDEN}))
    fig.skin("default", {"face": {"happy": sheet.attachment("face-cute-happy")}})
    hu.add_look_skin(fig, sheet, "poppy", poppy)
    for name, data in {"idle": hu.idle(1.4), "idle2": hu.scared(), "win": hu.cheer_jump()}.items():
        fig.animation(name, data)
    return fig


SOLDIER_TIERS = [
    (look(outfit=BLUE.base, hair=("short", "#8a5634")), "spear"),
    (look(skin=SKIN_TONES[2], outfit=BLUE.base, hair=("short", "#3a2a4f"), hat="leather-cap"), "spear"),
    (look(skin=SKIN_TONES[1], outfit=BLUE.dark, hair=None, hat="helmet", torso="armor"), "spear"),
    (look(skin=SKIN_TONES[3], outfit=BLUE.base, hair=None, hat="helmet-plume", torso="armor", cape=RED.base), "spear"),
    (look(skin=SKIN_TONES[0], outfit=GOLD.base, pants="#1f55c6", hair=None, hat="helmet-gold", torso="armor",
          cape=BLUE.base), "trident"),
]


def soldier(sheet):
    fig = hu.build_rig("soldier")
    base, weapon = SOLDIER_TIERS[0]
    hu.add_look_skin(fig, sheet, "default", base, dict(hu.face_alternates(sheet),
                                                         weapon={"weapon": hu.weapon_attachment(sheet, weapon)}))
    for tier, (lk, weapon) in enumerate(SOLDIER_TIERS):
        hu.add_look_skin(fig, sheet, str(tier), lk, {"weapon": {"weapon": hu.weapon_attachment(sheet, weapon)}})
    for name, data in {"idle": hu.idle(), "idle1": hu.idle(1.3, 0.8), "run1": hu.run(), "fight": hu.battle_cry(),
                       "attack1": hu.spear_thrust(), "win": hu.cheer_jump(), "win2": hu.raise_weapon(),
                       "die": hu.die(0.7)}.items():
        fig.animation(name, data)
    return fig


TROOP_SWORDS = ["blade-0", "blade-1", "weapons/3", "weapons/6", "weapons/10", "weapons/14"]
TROOP_HATS = [None, "leather-cap", "helmet-bronze", "helmet", "helmet-plume", "helmet-gold"]
TROOP_HOODS = [None, "hood-brown", "hood-green", "hood-purple", "hood-dark", "helmet-gold"]
TROOP_BOWS = ["bow", "bow", "bow", "bow-dark", "bow-dark", "bow-gold"]


def _troop_looks(team, hats):
    main, pale = (BLUE, "#3a40a8") if team == "player" else (RED, "#7a1530")
    looks = []
    for level in range(6):
        looks.append(look(skin=SKIN_TONES[(level * 2) % len(SKIN_TONES)], outfit=(main.base if level < 5 else GOLD.base),
                          pants=pale, hair=None if hats[level] else ("short", "#8a5634"), hat=hats[level],
                          torso="armor" if level >= 3 else "tunic", cape=main.dark if level >= 4 else None,
                          face="face" if team == "player" else "face-angry"))
    return looks


def troop_sword(sheet, team):
    mirrored = team == "enemy"
    fig = hu.build_rig("troop-sword" if team == "player" else "troop-sword-enemy", mirrored=mirrored)
    looks = _troop_looks(team, TROOP_HATS)
    hu.add_look_skin(fig, sheet, "default", looks[0], dict(hu.face_alternates(sheet, angry=mirrored),
                                                             weapon={"weapon": hu.weapon_attachment(sheet, "blade-0")}))
    for level, lk in enumerate(looks):
        hu.add_look_skin(fig, sheet, str(level), lk,
                         {"weapon": {"weapon": hu.weapon_attachment(sheet, TROOP_SWORDS[level])}})
    for name, data in {"idle1": hu.idle(), "run1": hu.run(), "attack1": hu.slash(0.6, 0.25), "die": hu.die(0.7),
                       "win1": hu.cheer_jump(), "win2": hu.raise_weapon()}.items():
        fig.animation(name, data)
    return fig


def troop_archer(sheet, team):
    mirrored = team == "enemy"
    looks = {str(level): (lk, TROOP_BOWS[level]) for level, lk in enumerate(_troop_looks(team, TROOP_HOODS))}
    fig = hu.build_rig("troop-archer" if team == "player" else "troop-archer-enemy", archer=True, mirrored=mirrored)
    first, bow = looks["0"]
    hu.add_look_skin(fig, sheet, "default", first, dict(hu.face_alternates(sheet, angry=mirrored),
                                                          **hu.archer_entries(sheet, bow)))
    for skin, (lk, bow) in looks.items():
        hu.add_look_skin(fig, sheet, skin, lk, hu.archer_entries(sheet, bow))
    for name, data in {"idle1": hu.archer_idle(), "run1": hu.run(), "bancung_preview": hu.quick_shot(),
                       "die": hu.die(0.7), "win1": hu.cheer_jump(), "win2": hu.fist_pump()}.items():
        fig.animation(name, hu.for_archer(data))
    return fig


def guard(sheet):
    fig = hu.build_rig("guard", mirrored=True)
    lk = look(skin=SKIN_TONES[1], outfit=PINK.dark, pants="#7a1530", boots="#2f2a4c", hair=None, hat="mask",
              torso="tunic", face="face-angry")
    blaster = sheet.attachment("blaster", rotation=90)
    hu.add_look_skin(fig, sheet, "default", lk, dict(hu.face_alternates(sheet, angry=True), weapon={"weapon": blaster}))
    fig.animation("idle", hu.idle(1.4, 0.5))
    fig.animation("attack1", hu.shoot())
    return fig


BOSS_GIRLS_OLD = [
    (look(skin=SKIN_TONES[0], outfit=PURPLE.base, pants="#2f2a4c", boots="#2f2a4c", hair=("long", "#3a2a4f"), back="long",
          hat="horns-purple", torso="dress", belt=False, cape=DUSK.base, face="face-cute"), "scythe"),
    (look(skin=SKIN_TONES[1], outfit=RED.base, pants="#7a1530", boots="#2f2a4c", hair=("pigtails", "#f0434f"),
          back="pigtails", hat="horns-red", torso="dress", belt=False, face="face-cute"), "trident"),
    (look(skin=SKIN_TONES[0], outfit=CYAN.base, pants="#1f55c6", boots="#1f55c6", hair=("long", "#e3e5eb"), back="long",
          hat="tiara-ice", torso="dress", belt=False, cape=BLUE.base, face="face-cute"), "wand"),
    (look(skin=SKIN_TONES[3], outfit=GREEN.base, pants="#22923a", boots="#5a3520", hair=("bob", "#5ccf3c"), back="bob",
          hat="fox-ears", torso="dress", belt=False, face="face-cute"), "staff"),
    (look(skin=SKIN_TONES[2], outfit=ORANGE.base, pants="#854523", boots="#5a3520", hair=("bun", "#ff9424"),
          hat="crown", torso="dress", belt=False, cape=RED.dark, face="face-cute"), "axe"),
    (look(skin=SKIN_TONES[0], outfit=PINK.base, pants="#cd3389", boots="#b3213a", hair=("long", "#ff66b7"), back="long",
          hat="cat-ears", torso="dress", belt=False, face="face-cute"), "mace"),
]
BOSS_GIRLS_NEW = [
    (look(skin=SKIN_TONES[1], outfit=SLATE.base, pants="#2f2a4c", boots="#2f2a4c", hair=("long", "#a163f2"), back="long",
          hat="witch", torso="robe", belt=False, cape=PURPLE.dark, face="face-cute"), "staff"),
    (look(skin=SKIN_TONES[4], outfit=GOLD.base, pants="#854523", boots="#5a3520", hair=("curly", "#3a2a4f"),
          hat="tiara", torso="armor", cape=RED.base, face="face-cute"), "weapons/12"),
    (look(skin=SKIN_TONES[0], outfit=BLUE.base, pants="#3a40a8", boots="#1f55c6", hair=("short", "#48d3fa"),
          back="ponytail", hat="bow-purple", torso="armor", cape=CYAN.dark, face="face-cute"), "weapons/9"),
    (look(skin="#ffd3e6", outfit=PURPLE.base, pants="#6233c2", boots="#2f2a4c", hair=("pigtails", "#ffffff"),
          back="pigtails", hat="halo", torso="dress", belt=False, face="face-cute"), "wand"),
]


def _boss_girl(sheet, name, girls, extra_motions):
    fig = hu.build_rig(name, mirrored=True, scale=1.25)
    base, weapon = girls[0]
    hu.add_look_skin(fig, sheet, "default", base, dict(hu.face_alternates(sheet),
                                                         weapon={"weapon": hu.weapon_attachment(sheet, weapon)}))
    fig.skin("default", {"face": {"happy": sheet.attachment("face-cute-happy")}})
    for number, (lk, weapon) in enumerate(girls, start=1):
        hu.add_look_skin(fig, sheet, str(number), lk, {"weapon": {"weapon": hu.weapon_attachment(sheet, weapon)}})
    motions = {"idle": hu.idle(1.4), "attack": hu.cast(1.0, 0.6), "hit": hu.hit(), "summon": hu.summon()}
    motions.update(extra_motions)
    for anim, data in motions.items():
        fig.animation(anim, data)
    return fig


def boss_girls(sheet):
    old = _boss_girl(sheet, "boss-girl", BOSS_GIRLS_OLD, {"walk": hu.walk()})
    new = _boss_girl(sheet, "boss-girl-2", BOSS_GIRLS_NEW, {"thanks": hu.bow_thanks(), "help": hu.wave_help()})
    return [old, new]


def witch(sheet):
    fig = hu.build_rig("witch", mirrored=True, scale=1.2)
    lk = look(skin="#d8f5c0", outfit=DUSK.base, pants="#2f2a4c", boots="#2f2a4c", hair=("long", "#a163f2"), back="long",
              hat="witch", torso="robe", belt=False, cape=PURPLE.dark, face="face-cute")
    hu.add_look_skin(fig, sheet, "default", lk, dict(hu.face_alternates(sheet),
                                                       weapon={"weapon": hu.weapon_attachment(sheet, "staff")}))
    fig.skin("default", {"face": {"happy": sheet.attachment("face-cute-happy")}})
    for name, data in {"idle": hu.float_bob(), "attack": hu.cast(), "happy": hu.laugh()}.items():
        fig.animation(name, data)
    return fig


def figures(sheet):
    out = [hero(sheet), runner(sheet), enemy(sheet), archer(sheet), boss(sheet), ally(sheet), soldier(sheet),
           troop_sword(sheet, "player"), troop_sword(sheet, "enemy"), troop_archer(sheet, "player"),
           troop_archer(sheet, "enemy"), guard(sheet), witch(sheet)]
    out.extend(boss_girls(sheet))
    return out
