#!/usr/bin/env node
// Installs the font and icon packages from the lock file and copies what the game uses into the
// generated assets: the display font as fonts/display.ttf (WOFF2 turned into TTF, since a
// phone's FreeType usually lacks the Brotli that WOFF2 needs), the icons named in icons.txt as
// pictures/gi/<name>.svg, and CREDITS.txt naming every package and its licence.
//
//   node fetch-assets.mjs --work BUILD_DIR --out GENERATED_ASSETS [--npm npm] [--woff2 woff2_decompress]
//
// A failure (no network, no woff2 tool) is reported and leaves the output out, so the next build
// tries again; the game falls back to a Debian font meanwhile.

import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const FONT_PACKAGE = "@fontsource/fredoka";
const FONT_FILE = "files/fredoka-latin-600-normal.woff2";
const ICON_PACKAGE = "@iconify-json/game-icons";
const FALLBACK_FONT_CREDIT =
  "DejaVu Sans Bold (Debian package fonts-dejavu-core), used when the display font is missing: Bitstream Vera licence with DejaVu changes in the public domain";

function options(argv) {
  const found = { npm: "npm", woff2: "woff2_decompress" };
  for (let i = 0; i < argv.length; i += 2) found[argv[i].replace(/^--/, "")] = argv[i + 1];
  if (!found.work || !found.out) throw new Error("usage: fetch-assets.mjs --work DIR --out DIR");
  return found;
}

function install(work, npm) {
  mkdirSync(work, { recursive: true });
  for (const file of ["package.json", "package-lock.json"]) copyFileSync(join(here, file), join(work, file));
  execFileSync(npm, ["ci", "--prefer-offline", "--no-audit", "--no-fund", "--ignore-scripts"], { cwd: work, stdio: "inherit" });
}

function packageInfo(work, name) {
  return JSON.parse(readFileSync(join(work, "node_modules", name, "package.json"), "utf8"));
}

function convertFont(work, out, woff2) {
  const source = join(work, "node_modules", FONT_PACKAGE, FONT_FILE);
  const staged = join(work, "font", "display.woff2");
  mkdirSync(dirname(staged), { recursive: true });
  copyFileSync(source, staged);
  execFileSync(woff2, [staged], { stdio: "inherit" });
  mkdirSync(join(out, "fonts"), { recursive: true });
  copyFileSync(staged.replace(/\.woff2$/, ".ttf"), join(out, "fonts", "display.ttf"));
}

// Path data rewritten with explicit separators: SDL_image's SVG reader misreads packed arc
// flags such as "a1 1 0 011 1".
const ARGUMENTS = { m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, q: 4, t: 2, a: 7, z: 0 };
function normalisePath(data) {
  const number = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;
  let out = "";
  let i = 0;
  let command = null;
  const skip = () => {
    while (i < data.length && /[\s,]/.test(data[i])) i++;
  };
  const readNumber = (isFlag) => {
    skip();
    if (isFlag && (data[i] === "0" || data[i] === "1")) return data[i++];
    const match = number.exec(data.slice(i));
    if (!match) throw new Error(`bad path data near "${data.slice(i, i + 12)}"`);
    i += match[0].length;
    return match[0];
  };
  skip();
  while (i < data.length) {
    if (/[a-zA-Z]/.test(data[i])) {
      command = data[i++];
      if (!(command.toLowerCase() in ARGUMENTS)) throw new Error(`unknown path command ${command}`);
      out += command;
      if (command.toLowerCase() === "z") {
        skip();
        continue;
      }
    } else if (command === null || command.toLowerCase() === "z") {
      throw new Error(`path data without a command near "${data.slice(i, i + 12)}"`);
    }
    const count = ARGUMENTS[command.toLowerCase()];
    const values = [];
    for (let k = 0; k < count; k++) values.push(readNumber(command.toLowerCase() === "a" && (k === 3 || k === 4)));
    if (/[\d.]$/.test(out)) out += " ";
    out += values.join(" ");
    skip();
  }
  return out;
}

// Only plain filled paths: what SDL_image draws for certain.
function iconSvg(set, name) {
  let icon = set.icons[name];
  if (!icon && set.aliases?.[name]) icon = set.icons[set.aliases[name].parent];
  if (!icon) throw new Error(`no icon named "${name}" in ${ICON_PACKAGE}`);
  const width = icon.width ?? set.width ?? 512;
  const height = icon.height ?? set.height ?? 512;
  const paths = [...icon.body.matchAll(/<path\s+([^>]*?)\/>/g)];
  if (paths.length === 0 || paths.map((p) => p[0]).join("") !== icon.body.trim())
    throw new Error(`icon "${name}" is not plain paths, which SDL_image may not draw: ${icon.body.slice(0, 80)}`);
  const shapes = paths.map(([, attributes]) => {
    const d = /(?:^|\s)d="([^"]+)"/.exec(attributes);
    const leftover = attributes.replace(/(?:^|\s)(d|fill)="[^"]*"/g, "").trim();
    if (!d || leftover) throw new Error(`icon "${name}" has path attributes beyond d and fill: ${leftover}`);
    return `  <path fill="#ffffff" d="${normalisePath(d[1])}"/>`;
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n${shapes.join("\n")}\n</svg>\n`;
}

function copyIcons(work, out) {
  const set = JSON.parse(readFileSync(join(work, "node_modules", ICON_PACKAGE, "icons.json"), "utf8"));
  const names = readFileSync(join(here, "icons.txt"), "utf8")
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith("#"));
  const folder = join(out, "pictures", "gi");
  mkdirSync(folder, { recursive: true });
  for (const name of names) writeFileSync(join(folder, `${name}.svg`), iconSvg(set, name));
  return names;
}

function writeCredits(work, out, icons) {
  const font = packageInfo(work, FONT_PACKAGE);
  const iconSet = packageInfo(work, ICON_PACKAGE);
  const info = JSON.parse(readFileSync(join(work, "node_modules", ICON_PACKAGE, "info.json"), "utf8"));
  const lines = [
    "Keepfall uses these asset packages:",
    "",
    `Display font: Fredoka SemiBold, from ${font.name} ${font.version}`,
    `  Licence: ${font.license} (SIL Open Font License 1.1), Copyright 2016 The Fredoka Project Authors`,
    "  https://github.com/hafontia/Fredoka-One",
    "",
    `Icons: ${info.name} by ${info.author.name}, from ${iconSet.name} ${iconSet.version}`,
    `  Licence: ${info.license.title} (${info.license.url})`,
    `  ${info.author.url}; the icons by Lorc, Delapouite and the other game-icons.net authors`,
    `  Used (recoloured white): ${icons.join(", ")}`,
    "",
    FALLBACK_FONT_CREDIT,
    "",
  ];
  writeFileSync(join(out, "CREDITS.txt"), lines.join("\n"));
}

const { work, out, npm, woff2 } = options(process.argv.slice(2));
try {
  install(work, npm);
  convertFont(work, out, woff2);
  const icons = copyIcons(work, out);
  writeCredits(work, out, icons);
  console.log(`keepfall assets: display font, ${icons.length} icons and CREDITS.txt in ${out}`);
} catch (error) {
  console.error(`keepfall assets: could not install the font and icon packages (${error.message}).`);
  console.error("keepfall assets: the game will use the fallback font; the next build tries again.");
}
