"""Writes every frame's SVG and renders it to a PNG with rsvg-convert.

Frames come from the Python modules in frames/ (each has frames() -> {name: svg})
and from the hand-drawn SVG files in cards/ and pictures/ (file name = frame
name). Usage: render.py OUT_DIR [--only PREFIX]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import importlib
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

MODULES = ["game", "function", "end", "home", "level_select", "level_info", "more_game",
           "state", "unlock", "loading"]
DRAWN_FOLDERS = ["cards", "pictures"]


def collect() -> dict[str, str]:
    found: dict[str, str] = {}
    for module in MODULES:
        for name, source in importlib.import_module(f"frames.{module}").frames().items():
            if name in found:
                raise SystemExit(f"frame {name} is drawn twice")
            found[name] = source
    for folder in DRAWN_FOLDERS:
        for path in sorted((HERE / folder).glob("*.svg")):
            name = path.stem + ".png"
            if name in found:
                raise SystemExit(f"frame {name} is drawn twice")
            found[name] = path.read_text(encoding="utf-8")
    return found


def render_one(svg_path: pathlib.Path, png_path: pathlib.Path) -> None:
    subprocess.run(["rsvg-convert", "--format=png", "-o", str(png_path), str(svg_path)],
                   check=True)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    svg_dir = args.out / "svg"
    png_dir = args.out / "png"
    svg_dir.mkdir(parents=True, exist_ok=True)
    png_dir.mkdir(parents=True, exist_ok=True)
    for old in png_dir.glob("*.png"):
        if not args.only or old.name.startswith(args.only):
            old.unlink()
    jobs = []
    for name, source in collect().items():
        if not name.startswith(args.only):
            continue
        svg_path = svg_dir / (name[:-4] + ".svg")
        svg_path.write_text(source, encoding="utf-8")
        jobs.append((svg_path, png_dir / name))
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for future in [pool.submit(render_one, s, p) for s, p in jobs]:
            future.result()
    print(f"rendered {len(jobs)} frames into {png_dir}")


if __name__ == "__main__":
    main()
