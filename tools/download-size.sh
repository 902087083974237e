#!/usr/bin/env bash
# The packed download, measured the same way every time: the stripped game program and the
# assets it reads at run time (the shipped ones and those the build generates: sounds, fonts),
# laid out as an installed game (bin/keepfall beside assets/), in one tar compressed by xz -9.
#   tools/download-size.sh [BUILD_DIR]     (default: build/release, the play build)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/release}"
if [ ! -x "$BUILD/keepfall" ] || [ ! -d "$BUILD/generated-assets" ]; then
  echo "download-size: no built game in $BUILD (run ./keepfall.sh play --help first, or name a build folder)" >&2
  exit 1
fi

STAGE="$(mktemp -d)"
trap 'rm -rf "$STAGE"' EXIT
mkdir -p "$STAGE/keepfall/bin" "$STAGE/keepfall/assets"
strip -o "$STAGE/keepfall/bin/keepfall" "$BUILD/keepfall"
# Notes for the developers (README.md and the like) are not read by the game.
cp -R "$ROOT/assets/." "$BUILD/generated-assets/." "$STAGE/keepfall/assets/"
find "$STAGE/keepfall/assets" -name '*.md' -delete
tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -C "$STAGE" -cf - keepfall | xz -9 -T1 >"$STAGE/keepfall.tar.xz"

bytes() { du -sb "$1" | cut -f1; }
mib() { awk -v b="$1" 'BEGIN { printf "%.2f MiB", b / 1048576 }'; }
program=$(bytes "$STAGE/keepfall/bin/keepfall")
assets=$(bytes "$STAGE/keepfall/assets")
packed=$(bytes "$STAGE/keepfall.tar.xz")
echo "program (stripped): $(mib "$program")"
echo "run-time assets:    $(mib "$assets")"
echo "packed (tar.xz):    $(mib "$packed")  ($packed bytes)"
