"""Keepfall's one palette and one line style. Every picture takes its colours from here."""

from collections import namedtuple

# Outlines: one ink, one width for silhouettes, a thinner one for details drawn inside them.
INK = "#2b2145"
LINE = 6
DETAIL = 3.5

WHITE = "#ffffff"
SHINE_OPACITY = 0.55  # the little white highlight every shape carries
SHADOW_OPACITY = 0.22  # soft contact shadows under objects

# A family is a colour in three tones: the lit side, the body and the shaded side.
Family = namedtuple("Family", "light base dark")

RED = Family("#ff8d84", "#f0434f", "#b3213a")
ORANGE = Family("#ffc75a", "#ff9424", "#dd5f0c")
GOLD = Family("#fff38c", "#ffcc2a", "#e3900d")
GREEN = Family("#b7f36c", "#5ccf3c", "#22923a")
CYAN = Family("#bdf7ff", "#48d3fa", "#1a8cd5")
BLUE = Family("#86d3ff", "#3b95f4", "#1f55c6")
PURPLE = Family("#d8acff", "#a163f2", "#6233c2")
PINK = Family("#ffb2dd", "#ff66b7", "#cd3389")
BRONZE = Family("#ffdca6", "#e2a35c", "#a8652f")
WOOD = Family("#f0b474", "#c5793c", "#854523")
SAND = Family("#fff2d0", "#f6d89e", "#d6a55c")
CREAM = Family("#fffbf2", "#fbefd6", "#e6cda2")
STONE = Family("#eef1f7", "#c2c9d8", "#838da5")
STEEL = Family("#ffffff", "#d3dcea", "#8a98b2")
GREY = Family("#e3e5eb", "#b2b7c3", "#7a8092")
SLATE = Family("#7f7ba3", "#4d4870", "#2f2a4c")
BONE = Family("#ffffff", "#f2ebda", "#c8bb9a")
LEAF = Family("#c9f56e", "#6fd13c", "#2f9a35")

# Materials: the same three tones for things that are not one plain colour.
GLYPH = Family("#ffffff", "#f2f6fd", "#cdd8ec")  # white icons, glass, gloves, paper
PAPER = Family("#fffdf8", "#fbf3e3", "#e8d6b4")  # popup insides
FRAME = Family("#8fa6ff", "#5a6ee0", "#3a40a8")  # popup borders
RIBBON = Family("#f0434f", "#b3213a", "#7a1530")
LEATHER = Family("#b9855a", "#8a5634", "#5a3520")
TRUNK = Family("#c98a55", "#9a6038", "#6a3d22")
STALK = Family("#b8f07a", "#62c944", "#2c8c3a")
PINE = Family("#7fd3b0", "#3fae8c", "#237a67")
SANDSTONE = Family("#f7d7a6", "#dcae78", "#a9784a")
ROCK = Family("#c9a586", "#8a5e47", "#553526")
GRAVE = Family("#b9b3d6", "#8d86b3", "#5c5584")
DUSK = Family("#5c3f7a", "#3e2a5c", "#2a1a44")  # bats, bare trees, birds at sunset
DOORWAY = Family("#5a4670", "#3a2a4f", "#241a36")
ICE = Family("#f0fdff", "#9fe9ff", "#3aa7e0")
FIRE = Family("#fff3a0", "#ffa22e", "#e6461d")
CANDLE = Family("#fff8b0", "#ffd84a", "#ffa21f")
HOLY = Family("#ffffff", "#fff3c4", "#e8c36a")
LEGEND = Family("#fff6fb", "#ffc2ea", "#b57cf0")
FLAX = Family("#b9d6ff", "#6f9cf5", "#3f5fc4")
ROAST = Family("#ffd58f", "#e8933f", "#a65422")
PUMPKIN = Family("#ffc25e", "#ff8a1f", "#cc560e")
PIG = Family("#ffd3e6", "#ff9cc7", "#e0679f")
SACK = Family("#f6dcaa", "#d9a866", "#a5713c")
SMOKE = Family("#ffffff", "#f3ecf7", "#8a7fa8")
GRIP_BLUE = Family("#7fb6ff", "#3f6fd0", "#27408f")
GRIP_RED = Family("#ff8a8a", "#c93a48", "#7e1f33")
GRIP_PURPLE = Family("#c59cf2", "#7a47c2", "#4a2787")
GRIP_DARK = Family("#6d6690", "#3f3a5e", "#241f3d")

# The two sides of a battle: the hero's castle is blue, enemy castles are red.
# Each team has its walls, the pale walls of its rooms, the deep shade behind its floors and a flag.
Team = namedtuple("Team", "name wall pale deep flag")
HERO = Team("blue", Family("#8fd6ff", "#4b9ff1", "#2a5fc4"), Family("#eaf6ff", "#c4e2fb", "#8fb9e6"), "#233f8f",
            BLUE)
ENEMY = Team("enemy", Family("#ff9d90", "#e65a5a", "#ad3146"), Family("#ffece6", "#f8cbc2", "#e39a92"), "#7a2a44",
             RED)

# A day theme for the level backgrounds: sky from top to horizon, the sun (or moon) and its glow,
# clouds, three rows of hills from far to near, the ground and the little things that grow on it.
Theme = namedtuple("Theme", "name sky_top sky_mid sky_low sun sun_glow moon clouds far mid near "
                            "ground props")

THEMES = [
    Theme("morning-meadow", "#56b8ff", "#9ddcff", "#e4f7ff", GOLD, "#fff7c2", False, CREAM,
          Family("#c4f0d6", "#a7e3c2", "#86cda5"), Family("#a8ec82", "#7fd65a", "#4fae45"),
          Family("#8fe062", "#62c844", "#379a3a"), Family("#9ee46a", "#67c94a", "#3f9c3f"),
          "meadow"),
    Theme("noon-desert", "#3fb0f5", "#8ed6fb", "#fff1cf", GOLD, "#fffbe0", False, CREAM,
          Family("#fde2b8", "#f6cf98", "#e3b177"), Family("#ffd591", "#f5b964", "#d9913f"),
          Family("#ffcf7d", "#f2a94e", "#cf7f32"), Family("#ffe3a3", "#f6c777", "#d99a4a"),
          "desert"),
    Theme("sunset", "#6a5bd6", "#f07fae", "#ffc97a", ORANGE, "#ffe4a8", False, Family("#fff1e3", "#ffd6c7", "#f3a7a4"),
          Family("#c98ac6", "#b173b8", "#8f5aa0"), Family("#a86cb4", "#8a559e", "#683f84"),
          Family("#d87a8f", "#b95a78", "#8a3c62"), Family("#f0a06a", "#d9784e", "#a9513e"),
          "sunset"),
    Theme("snowy", "#6fc4ff", "#b4e2ff", "#f1fbff", GOLD, "#fffbe6", False, CREAM,
          Family("#e9f4ff", "#d3e6fb", "#b5cdee"), Family("#f4faff", "#dcebfa", "#b8cfee"),
          Family("#ffffff", "#e6f1fd", "#bcd2f0"), Family("#ffffff", "#eaf3fd", "#c3d6f0"),
          "snow"),
    Theme("night-forest", "#233a8a", "#3e63b8", "#6fb1d9", Family("#ffffff", "#fff6cf", "#e8d38c"), "#d8f1ff", True,
          Family("#b6cdf2", "#8fafe3", "#6a8ccc"),
          Family("#4f8fb0", "#3f7aa0", "#30628a"), Family("#3fae8e", "#2f9580", "#217467"),
          Family("#4cc08a", "#33a478", "#217f62"), Family("#5fd08a", "#3eb374", "#268a5c"),
          "forest"),
    Theme("halloween", "#3a1f6b", "#7a3f9e", "#f59a4c", Family("#fffbe0", "#ffe98a", "#f0b54a"), "#ffe6a0", True,
          Family("#c8a6e6", "#a27fcc", "#7a5aa8"),
          Family("#6b4a96", "#573a80", "#42296a"), Family("#4b2f78", "#3c2466", "#2c1952"),
          Family("#6a3c8c", "#532c74", "#3b1d5a"), Family("#ffa850", "#f08630", "#c45a1e"),
          "halloween"),
]
