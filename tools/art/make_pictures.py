#!/usr/bin/env python3
"""Writes every SVG picture of the game under assets/pictures/.

Run by hand after changing the art: python3 tools/art/make_pictures.py [--out DIR] [--only PREFIX]
The output depends on nothing but this folder, so running it twice gives the same files.
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import arena  # noqa: E402
import backgrounds  # noqa: E402
import castle  # noqa: E402
import challenge  # noqa: E402
import collection  # noqa: E402
import cut_scene  # noqa: E402
import halloween  # noqa: E402
import icons  # noqa: E402
import items  # noqa: E402
import link  # noqa: E402
import merge  # noqa: E402
import palette  # noqa: E402
import ui  # noqa: E402
import weapons  # noqa: E402
from svgkit import fmt  # noqa: E402

FAMILIES = (weapons, backgrounds, castle, items, ui, icons, arena, link, merge, halloween, challenge,
            collection, cut_scene)
DEFAULT_OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "pictures"


def all_pictures():
    """(family module, name, picture) for every picture, family by family."""
    seen = set()
    for module in FAMILIES:
        for name, picture in module.pictures():
            if name in seen:
                raise SystemExit(f"picture {name} is made twice")
            seen.add(name)
            yield module, name, picture


README_HEAD = """# Keepfall pictures

Every picture the game draws itself is an SVG file here, loaded by its path without the extension
("weapons/7" is `weapons/7.svg`) and rasterised by SDL_image at the size it is drawn.

These files are written by `tools/art/make_pictures.py`; change the generator, not the files.
This page is written by it too.

## Regenerating

    python3 tools/art/make_pictures.py             # every picture and this page
    python3 tools/art/make_pictures.py --only ui/  # only the pictures whose name starts so

Python 3 with its standard library only. The output is the same on every run (random details come
from fixed seeds), so a regenerated tree shows in the diff only what was changed on purpose.
Look at the result before committing: rasterise with the game's own loader (IMG_Load on the file)
or `rsvg-convert`, and page through a contact sheet.

## What the rasteriser draws

SDL_image 2.6 draws SVG with nanosvg, which ignores what it does not know. The pictures keep to:

- `<svg` within the first 4 KB (SDL_image looks no further to tell an SVG), a `viewBox` and
  `width`/`height` in pixels at the natural size;
- `path`, `rect`, `circle`, `ellipse`, `polygon`, `polyline`, `line`, and `g` with `transform`;
- fill and stroke attributes (class rules in a `<style>` also work);
- `linearGradient` and `radialGradient` in `<defs>` *before* the shapes that use them (a gradient
  defined later leaves the shape unpainted), ids unique in the file, positions in percent when in
  the shape's box (bare fractions are read as pixels) or in picture units with
  `gradientUnits="userSpaceOnUse"`. A radial gradient is always round, even on an ellipse.
- no `<use>`, `<text>`, clip paths, masks, patterns, embedded images, filters or links to other files.

`tests/assets/pictures` checks every file against these rules and that the pictures the game asks
for by number exist.

## Line style

One ink for every outline, {ink}, with round joins and caps: {line} px around every silhouette and
{detail} px for the details drawn inside one, as seen at the natural size (parts drawn scaled keep
these widths). Every shape has a soft two-tone body (its lit tone at the top, its shade at the
bottom; round things are lit from the upper left) and a small white highlight at
{shine:.0%} opacity. Contact shadows are the ink at {shadow:.0%}.

Backgrounds use the same width, but each layer is outlined in its own darkest tone so the
playfield stays in front; only the ground line the castles stand on is in ink. Their ridges repeat
every 1080 px, so a background tiles sideways for parallax.

Nine-slice pictures (buttons, panels, bars, the money frame) keep their corners within 48 px and
nothing but flat bands between the corners.

## Palette

Each colour comes in three tones: lit, body, shade.

| Name | Lit | Body | Shade |
|---|---|---|---|
"""


def _palette_rows():
    for name, value in vars(palette).items():
        if isinstance(value, palette.Family):
            yield f"| {name.lower().replace('_', ' ')} | `{value.light}` | `{value.base}` | `{value.dark}` |"
    for team in (palette.HERO, palette.ENEMY):
        for part in ("wall", "pale"):
            tones = getattr(team, part)
            yield f"| {team.name} {part} | `{tones.light}` | `{tones.base}` | `{tones.dark}` |"


def readme(pictures):
    lines = [README_HEAD.rstrip("\n").format(ink=palette.INK, line=palette.LINE, detail=fmt(palette.DETAIL),
                                shine=palette.SHINE_OPACITY, shadow=palette.SHADOW_OPACITY)]
    lines.extend(_palette_rows())
    lines.append("")
    lines.append("The hero's castle is blue and enemy castles are red (the team rows above; their flags are blue")
    lines.append("and red). Backgrounds 0 to 4 are the day themes, 5 is Halloween:")
    lines.append("")
    for index, theme in enumerate(palette.THEMES):
        lines.append(f"- `bgs/bg-{index}`: {theme.name.replace('-', ' ')}")
    lines.append("")
    lines.append("## Pictures")
    for module in FAMILIES:
        lines.append("")
        lines.append(" ".join(module.__doc__.split("\n\n")[0].split()))
        lines.append("")
        notes = getattr(module, "NOTES", {})
        for family, name, picture in pictures:
            if family is module:
                note = f": {notes[name]}" if name in notes else ""
                lines.append(f"- `{name}` {fmt(picture.width)} x {fmt(picture.height)}{note}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--only", default="", help="write only pictures whose name starts with this")
    args = parser.parse_args()
    pictures = list(all_pictures())
    written = 0
    for _, name, picture in pictures:
        if not name.startswith(args.only):
            continue
        target = args.out / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(picture.render(), encoding="utf-8")
        written += 1
    if not args.only:
        (args.out / "README.md").write_text(readme(pictures), encoding="utf-8")
    print(f"wrote {written} pictures to {args.out}")


if __name__ == "__main__":
    main()
