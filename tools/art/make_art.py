#!/usr/bin/env python3
"""Writes the game's interface, background, arena and effect art:

    content/art/ui/      buttons, tiles, icons, panels, bars, chests, shop packs, map, logo ...
    content/art/bg/      five worlds, five layers each (sky, far, mid, clouds, fx)
    content/art/arena/   platforms, the arena health bar, the middle obstacle, the gift box
    content/art/fx/      white particle pictures the effects tint

    python3 tools/art/make_art.py [--check]

Every sprite is named by its file name; names must be unique across content/art (the item
icons of tools/content/make_icons.py live there too), so a clash stops the run. Stale files in
the four folders above are removed. --check writes nothing and fails when a file differs.
Standard library only.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import arena_fx  # noqa: E402
import backgrounds  # noqa: E402
import logo  # noqa: E402
import ui_buttons  # noqa: E402
import ui_icons  # noqa: E402
import ui_panels  # noqa: E402
import ui_shop  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "content", "art")
OWNED = ("ui", "bg", "arena", "fx")

# Features nanosvg does not draw (or this engine cannot rely on).
FORBIDDEN = re.compile(r"<(filter|mask|clipPath|pattern|text|image|use|style)\b|\bstyle=")


def collect():
    out = []
    for folder, module in (("ui", ui_buttons), ("ui", ui_icons), ("ui", ui_panels), ("ui", ui_shop),
                           ("ui", logo), ("ui", backgrounds.covers), ("bg", backgrounds),
                           ("arena", arena_fx.arena),
                           ("fx", arena_fx.fx)):
        for name, svg in (module() if callable(module) else module.all_sprites()):
            out.append((folder, name, svg.text()))
    return out


def main():
    check = "--check" in sys.argv[1:]
    files = collect()
    seen = {}
    problems = []
    for folder, name, text in files:
        if name in seen:
            problems.append(f"{name}: made twice ({seen[name]} and {folder})")
        seen[name] = folder
        if FORBIDDEN.search(text):
            problems.append(f"{name}: uses a feature the rasteriser does not draw")
        if "NaN" in text or "nan " in text:
            problems.append(f"{name}: bad number")
    # names made by other generators (item icons) must not clash either
    for dirpath, _, names in os.walk(ART):
        rel = os.path.relpath(dirpath, ART).split(os.sep)[0]
        if rel in OWNED:
            continue
        for n in names:
            if n.endswith(".svg") and n[:-4] in seen:
                problems.append(f"{n[:-4]}: clashes with {os.path.join(dirpath, n)}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    wanted = {os.path.join(ART, folder, name + ".svg"): text for folder, name, text in files}
    differs = []
    for path, text in sorted(wanted.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                old = fh.read()
        if old != text:
            differs.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(text)
    for folder in OWNED:
        base = os.path.join(ART, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for n in names:
                p = os.path.join(dirpath, n)
                if n.endswith(".svg") and p not in wanted:
                    differs.append(p)
                    if not check:
                        os.remove(p)
    if check:
        if differs:
            print("out of date:\n  " + "\n  ".join(os.path.relpath(p, ROOT) for p in differs),
                  file=sys.stderr)
            return 1
        print(f"{len(files)} sprites up to date")
        return 0
    big = [(len(t), f"{fo}/{n}") for fo, n, t in files if len(t) > 40000]
    for size, n in big:
        print(f"warning: {n} is {size // 1024} KB", file=sys.stderr)
    print(f"{len(files)} sprites, {len(differs)} written or removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
