"""The loading scene's pictures: shown before any sprite sheet exists, so each is a file."""

from __future__ import annotations

from svgkit import Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, caps_baseline, sparkle_path, text
from ui import background, bar


def title() -> str:
    w, h = 620, 150
    doc = Doc(w, h)
    fill = doc.linear([(0, "#ffffff"), (0.4, GOLD_0), (0.7, GOLD_2), (1, GOLD_3)])
    doc.add(text(w / 2, caps_baseline(h / 2, 112), "TESSAVO", 112, fill, spacing=14,
                 extra=f'stroke="{GOLD_4}" stroke-width="3" paint-order="stroke" '
                       f'filter="{doc.glow(8, GOLD_2, 0.75)}"'))
    return doc.render()


def label() -> str:
    w, h = 260, 40
    doc = Doc(w, h)
    doc.add(text(w / 2, caps_baseline(h / 2, 24), "LOADING", 24, GOLD_1, spacing=10,
                 weight="normal"))
    return doc.render()


def frames() -> dict[str, str]:
    return {
        "loading_bg.png": background(640, 360, seed=3, warm=0.8),
        "loading_title.png": title(),
        "loading_text.png": label(),
        "loading_bar.png": bar(640, 22, [(0, GOLD_0), (0.5, GOLD_2), (1, GOLD_3)]),
        "loading_bar_bg.png": bar(640, 22, [], track=True),
    }
