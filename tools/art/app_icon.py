"""The application icon: a lit gold note key under the scanner line, on the night field.

Usage: app_icon.py OUT.svg  (a 512 x 512 document; make_icons.sh renders its sizes)
"""

from __future__ import annotations

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from frames.game import RADIUS, disc, tap_mark  # noqa: E402
from svgkit import Doc, GOLD_1, GOLD_2, NIGHT_0, NIGHT_2, NIGHT_4, sparkle_path  # noqa: E402

SIDE = 512


def icon() -> str:
    doc = Doc(SIDE, SIDE)
    field = doc.radial([(0, NIGHT_4), (0.6, NIGHT_2), (1, NIGHT_0)], cx=0.5, cy=0.42, r=0.75)
    doc.add(f'<rect x="16" y="16" width="{SIDE - 32}" height="{SIDE - 32}" rx="96" '
            f'fill="{field}" stroke="{GOLD_2}" stroke-opacity="0.55" stroke-width="6"/>')
    # The scanner arriving at the key: the moment a perfect tap lands.
    scan = doc.linear([(0, GOLD_1, 0.0), (0.5, GOLD_1, 0.95), (1, GOLD_1, 0.0)], x2=1, y2=0)
    doc.add(f'<rect x="40" y="{SIDE / 2 - 5}" width="{SIDE - 80}" height="10" rx="5" '
            f'fill="{scan}" filter="{doc.glow(6, GOLD_2, 0.8)}"/>')
    # The game's own key cap, drawn at its 128 px frame size and scaled up.
    k = 2.9
    c = SIDE / 2
    doc.add(f'<g transform="translate({c - 64 * k},{c - 64 * k}) scale({k})">')
    disc(doc, 64, 64, "gold", lit=True)
    tap_mark(doc, 64, 64, "gold", lit=True)
    doc.add("</g>")
    doc.add(f'<path d="{sparkle_path(c + RADIUS * k * 0.9, c - RADIUS * k * 0.9, 44, 11)}" '
            f'fill="#ffffff" filter="{doc.glow(4, GOLD_1, 1)}"/>')
    return doc.render()


def main() -> None:
    if len(sys.argv) != 2:
        raise SystemExit("usage: app_icon.py OUT.svg")
    pathlib.Path(sys.argv[1]).write_text(icon(), encoding="utf-8")


if __name__ == "__main__":
    main()
