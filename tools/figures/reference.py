"""docs/figures.md: what every figure file offers, written from the figures themselves so the
page never drifts from the files."""

import re

INTRO = """# Figures

Every animated actor of the game is a figure: a JSON file under `assets/figures/` read by the
skeletal runtime in `src/engine/skeleton/`, drawn from SVG parts under `assets/pictures/figures/`
(and the sword pictures under `assets/pictures/weapons/`). The game addresses figures by file name
and their animations, skins, bones and slots by the names below; those names are game data.

This page is written by `tools/figures/make_figures.py` from the figures it makes: change the
generator, run it, and this page follows. For review, `keepfall screenshot --scene Gallery` shows
every figure once; the scenes "Gallery-Skins-1" onwards show every skin and "Gallery-Animations-1"
onwards every animation, frozen at its first event or a little before its middle.

## How to use a figure

- `SkeletonGraphic` (a figure on the canvas, catching taps over its rectangle) or
  `SkeletonAnimation` (a figure in the world) with `SkeletonAnimationDef{.figure = "hero"}`.
  The figure's feet stand on the object's pivot; an object without a size takes the figure's.
- Animations play on tracks: `SetAnimation(track, name, loop)`, `AddAnimation(track, name, loop,
  delay)`. `onComplete` fires at the end of every loop, `onEvent` for each named key (below),
  `onStart` and `onEnd` as entries begin and are replaced. A time scale of 0 freezes a figure.
- Skins: `GetSkeleton()->SetSkin("7")`, or a combined skin: `SetCombinedSkin("character-base",
  {"7", "sword_3"})` followed by `SetSlotsToSetupPose()` and `ApplyNow()`. Looks and weapons never
  fill the same slots, so any look combines with any weapon.
- Unknown animation, skin, bone and slot names are logged once per figure and name and change
  nothing; a figure file that is missing or broken is logged once and draws nothing.

## Conventions shared by the humanoid figures

- One rig: a big head, a small body, arms with hands, legs with boots, a weapon in the front
  hand. Figures of the hero's side face right; the enemy side (enemies, archers, bosses, the ally,
  boss girls, the witch, enemy troops, guards) face left through their root bone, so mirroring a
  figure (a negative x scale) turns it round.
- Bones: `root`, `hip`, `body`, `head`, `arm-l` with `hand-l` and `weapon` (the front arm and its
  weapon), `arm-r` with `hand-r`, `leg-l`/`foot-l`, `leg-r`/`foot-r`. Archers have `2/ten` (the bow
  arm, which turns to point at `IK_1` every frame), `IK_1` (the aim target: move it and the arm
  follows) and `cung` (the bow), and a slot `ten` (the arrow on the bow, hidden while it flies).
- A look fills every slot but `weapon`; the figure's `default` skin is its first look with its
  weapon, so a figure worn without any skin is complete.
- The blow of an attack lands at its `attack` event; the hero's attacks that strike twice carry
  two, a third of a second apart or so, matching the two deaths of a struck enemy.
"""

PURPOSE = {
    "hero": "The hero of the tower battle and the Halloween levels, also the king of the link and arena "
            "modes and the figure of the skin shop, the win screen and the chest prizes. Character skins "
            "\"0\" to \"95\" (\"0\" is the starting look, \"20\" the duck-hood meme look) and weapon skins "
            "\"sword_0\" to \"sword_15\" (0 a wooden sword, 1 the iron default, 2 to 15 the pictures "
            "weapons/2 to weapons/15).",
    "runner": "The runners of the \"Red Light, Green Light\" race: skins \"0\" to \"95\" are the hero's looks "
              "(the player's runner wears the worn skin), \"96\" one more; computer runners take \"1\" to \"96\".",
    "enemy": "Melee enemies by variant: \"1\" goblin with a club, \"2\" bone warrior with an axe, \"3\" horned "
             "knight with a spear, \"4\" orc with an axe, \"5\" brute with a mace. The skin \"shield\" adds "
             "the shield of the shielded minion; combine it with a variant. Also the enemy soldiers of the arena.",
    "archer": "Archers by variant \"1\" to \"5\". \"aim\" is meant for track 1 over a shot on track 0.",
    "boss": "Bosses, a third bigger: tower bosses \"1\" to \"4\", arena and link bosses by number \"0\" to \"4\".",
    "ally": "The captive ally; \"poppy\" is the alternative look. Faces left; mirror it to cheer towards the hero.",
    "soldier": "Link-mode soldiers by power tier \"0\" to \"4\" and the arena soldiers by round \"2\" to \"4\" "
               "(round 1 wears \"1\").",
    "troop-sword": "The player's merge sword men by level \"0\" to \"5\".",
    "troop-sword-enemy": "The enemy's merge sword men by level \"0\" to \"5\".",
    "troop-archer": "The player's merge archers by level \"0\" to \"5\".",
    "troop-archer-enemy": "The enemy's merge archers by level \"0\" to \"5\".",
    "guard": "The race guards who shoot; \"attack1\" ends back at rest.",
    "witch": "The witch boss of the opening cut scene.",
    "boss-girl": "The first set of boss girls, skins \"1\" to \"6\"; they walk about in the collection.",
    "boss-girl-2": "The second set of boss girls, skins \"1\" to \"4\" (collection numbers 7 to 10); no "
                   "\"walk\": they idle and emote with \"thanks\" and \"help\".",
    "letter-monster": "The letter enemies, skins \"a\" to \"f\".",
    "doll": "The doll at the finish of the race: \"idle\" sings with its back turned, \"action\" turns to "
            "look, \"attack_idle\" looks with glowing eyes, \"action_back\" turns away again.",
    "piggy-bank": "The piggy bank of the home screen and the level end.",
    "chest": "The treasure chest of the tower floors and the chest popup; \"open\" ends open with its loot.",
    "padlock": "The padlock of a locked floor; \"open\" ends with the lock gone.",
    "hand": "The tutorial hand: \"1_giu\" presses, \"1_giu_loop\" holds while dragging, \"1_tha\" lets go, "
            "\"click3\" taps once.",
}

BONES_OF_NOTE = {"IK_1", "2/ten", "cung", "weapon", "head", "root", "hip", "body"}


def _ranges(names):
    """["0", "1", "2", "x"] -> '"0" to "2", "x"'."""
    out, run = [], []

    def flush():
        if not run:
            return
        prefix = re.match(r"^(.*?)(\d+)$", run[0]).group(1)
        first, last = run[0], run[-1]
        out.append(f'"{first}"' if first == last else f'"{first}" to "{last}"' if len(run) > 2 else
                   ", ".join(f'"{n}"' for n in run))
        run.clear()

    def number(name):
        m = re.match(r"^(.*?)(\d+)$", name)
        return (m.group(1), int(m.group(2))) if m else None

    for name in names:
        n = number(name)
        if run and n and number(run[-1]) and n[0] == number(run[-1])[0] and n[1] == number(run[-1])[1] + 1:
            run.append(name)
            continue
        flush()
        if n:
            run.append(name)
        else:
            out.append(f'"{name}"')
    flush()
    return ", ".join(out)


def document(figures):
    lines = [INTRO]
    for fig in figures:
        lines.append(f"## {fig.name}\n")
        lines.append(f"`figures/{fig.name}` - {PURPOSE.get(fig.name, '')}\n")
        lines.append(f"- Size: {fig.size[0]} x {fig.size[1]} units.")
        skins = [s for s in fig.skins if s != "default"]
        lines.append(f"- Skins: {_ranges(skins) if skins else 'only the default look'}.")
        bones = [b["name"] for b in fig.bones]
        lines.append("- Bones: " + ", ".join(f"`{b}`" for b in bones) + ".")
        named_slots = [s["name"] for s in fig.slots if s["name"] in ("ten", "weapon", "shield", "face")]
        if named_slots:
            lines.append("- Slots the game may reach: " + ", ".join(f"`{s}`" for s in named_slots) + ".")
        lines.append("\n| animation | length (s) | events |\n|---|---|---|")
        for name, data in fig.animations.items():
            events = ", ".join(f'"{e[1]}" at {e[0]:g}' for e in data.get("events", [])) or "-"
            lines.append(f"| \"{name}\" | {data['duration']:g} | {events} |")
        lines.append("")
    return "\n".join(lines).rstrip() + "\n"
