#!/usr/bin/env python3
"""Writes every figure of the game: assets/figures/<figure>.json, the body-part pictures under
assets/pictures/figures/ and the figure reference docs/figures.md.

Run by hand after changing a rig, a look or an animation:
    python3 tools/figures/make_figures.py [--check]
--check writes nothing and fails when the files on disk differ from what would be written.
Python 3 with its standard library only; the output is the same on every run.
"""

import argparse
import json
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(1, str(HERE.parent / "art"))  # one palette and line style for all pictures

import body_parts  # noqa: E402
import cast  # noqa: E402
import props  # noqa: E402
import reference  # noqa: E402
from figkit import Sheet  # noqa: E402

ROOT = HERE.parents[1]
FIGURES = ROOT / "assets" / "figures"
PICTURES = ROOT / "assets" / "pictures" / "figures"
DOC = ROOT / "docs" / "figures.md"


def build():
    sheet = Sheet()
    body_parts.draw_all(sheet)
    props.pictures(sheet)
    sheet.crop()
    figures = cast.figures(sheet) + props.figures(sheet)
    names = [f.name for f in figures]
    if len(set(names)) != len(names):
        raise SystemExit("two figures share a name")
    return sheet, figures


def used_pictures(figures):
    used = set()
    for fig in figures:
        for skin in fig.skins.values():
            for attachments in skin.values():
                for a in attachments.values():
                    if "picture" in a:
                        used.add(a["picture"])
    return used


def outputs(sheet, figures):
    files = {}
    for name, (picture, _) in sheet.pictures.items():
        files[PICTURES / f"{name}.svg"] = picture.render()
    for fig in figures:
        files[FIGURES / f"{fig.name}.json"] = fig.to_json()
    files[DOC] = reference.document(figures)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    args = parser.parse_args()
    sheet, figures = build()
    missing = sorted(p for p in used_pictures(figures)
                     if not (ROOT / "assets" / "pictures" / f"{p}.svg").exists() and
                     not (p.startswith("figures/") and sheet.has(p[len("figures/"):])))
    if missing:
        raise SystemExit("figures use pictures nobody draws: " + ", ".join(missing))
    files = outputs(sheet, figures)
    stale = [p for folder in (FIGURES, PICTURES) if folder.exists() for p in folder.iterdir() if p not in files]
    if args.check:
        changed = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
        for p in changed + stale:
            print(f"out of date: {p.relative_to(ROOT)}")
        return 1 if changed or stale else 0
    for folder in (FIGURES, PICTURES):
        folder.mkdir(parents=True, exist_ok=True)
    for p in stale:
        p.unlink()
    for p, text in files.items():
        if not p.exists() or p.read_text() != text:
            p.write_text(text)
    print(f"{len(figures)} figures, {len(sheet.pictures)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
