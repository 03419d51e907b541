"""Packs rendered frames into the nine sprite sheets and their frame lists.

Each sheet takes the frames whose names begin with its prefix. Frames named
"loading_*" are shown before any sheet is loaded, so they are written as
picture files of their own. Usage: pack.py PNG_DIR RESOURCES_DIR
"""

from __future__ import annotations

import pathlib
import sys

from PIL import Image

SHEETS = ["end_material", "function_material", "game_material", "home_material",
          "level_info_material", "level_select_material", "more_game_material",
          "state_material", "unlock_material"]
LOOSE_PREFIX = "loading_"
MAX_SIDE = 2048
PADDING = 2   # edge pixels are repeated into it so that filtering never samples a neighbour


def prefix_of(sheet: str) -> str:
    return sheet[: -len("material")]


def sheet_for(name: str) -> str | None:
    # The longest prefix wins: "level_info_" must not land in a "level_" sheet.
    matches = [s for s in SHEETS if name.startswith(prefix_of(s))]
    return max(matches, key=len) if matches else None


def shelf_pack(sizes: dict[str, tuple[int, int]], width: int):
    """Tallest first, rows left to right; returns positions and the height used."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = row = 0
    for name in order:
        w, h = sizes[name]
        w += 2 * PADDING
        h += 2 * PADDING
        if w > width:
            return None, None
        if x + w > width:
            x, y, row = 0, y + row, 0
        places[name] = (x + PADDING, y + PADDING)
        x += w
        row = max(row, h)
    return places, y + row


def best_layout(sizes):
    best = None
    widest = max(w for w, _ in sizes.values()) + 2 * PADDING
    for width in range(max(64, widest), MAX_SIDE + 1, 16):
        places, height = shelf_pack(sizes, width)
        if places is None or height > MAX_SIDE:
            continue
        # Prefer small area, then a squarer sheet.
        score = (width * height, abs(width - height))
        if best is None or score < best[0]:
            best = (score, width, height, places)
    if best is None:
        raise SystemExit("frames do not fit a 2048 x 2048 sheet")
    return best[1], best[2], best[3]


def extrude(sheet: Image.Image, image: Image.Image, x: int, y: int) -> None:
    w, h = image.size
    sheet.paste(image, (x, y))
    for i in range(1, PADDING + 1):
        sheet.paste(image.crop((0, 0, w, 1)), (x, y - i))
        sheet.paste(image.crop((0, h - 1, w, h)), (x, y + h - 1 + i))
        sheet.paste(image.crop((0, 0, 1, h)), (x - i, y))
        sheet.paste(image.crop((w - 1, 0, w, h)), (x + w - 1 + i, y))


def plist(texture: str, size, frames) -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name in sorted(frames):
        x, y, w, h = frames[name]
        lines += [f"        <key>{name}</key>", "        <dict>",
                  "            <key>frame</key>",
                  f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceSize</key>",
                  f"            <string>{{{w},{h}}}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>textureFileName</key>", f"        <string>{texture}</string>",
              "        <key>size</key>", f"        <string>{{{size[0]},{size[1]}}}</string>",
              "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def main() -> None:
    png_dir = pathlib.Path(sys.argv[1])
    resources = pathlib.Path(sys.argv[2])
    texture_dir = resources / "res" / "texture"
    plist_dir = resources / "res" / "plist"
    texture_dir.mkdir(parents=True, exist_ok=True)
    plist_dir.mkdir(parents=True, exist_ok=True)

    groups: dict[str, dict[str, Image.Image]] = {s: {} for s in SHEETS}
    for path in sorted(png_dir.glob("*.png")):
        image = Image.open(path).convert("RGBA")
        if path.name.startswith(LOOSE_PREFIX):
            image.save(texture_dir / path.name, optimize=True)
            print(f"{path.name}: {image.size[0]}x{image.size[1]} (own picture)")
            continue
        sheet = sheet_for(path.name)
        if sheet is None:
            raise SystemExit(f"{path.name} belongs to no sheet")
        groups[sheet][path.name] = image

    for sheet, images in groups.items():
        if not images:
            raise SystemExit(f"{sheet} has no frames")
        sizes = {n: im.size for n, im in images.items()}
        width, height, places = best_layout(sizes)
        canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        frames = {}
        for name, (x, y) in places.items():
            extrude(canvas, images[name], x, y)
            frames[name] = (x, y, *images[name].size)
        canvas.save(texture_dir / f"{sheet}.png", optimize=True)
        (plist_dir / f"{sheet}.plist").write_text(plist(f"{sheet}.png", (width, height), frames),
                                                  encoding="utf-8")
        print(f"{sheet}.png: {width}x{height}, {len(frames)} frames")


if __name__ == "__main__":
    main()
