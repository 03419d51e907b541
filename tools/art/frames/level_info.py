"""The player-level dialog: level, experience bar, next level."""

from __future__ import annotations

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, NIGHT_0, star_points)
from ui import (GOLD_DIGITS, bar, caption, digit_strip, panel, round_button)


def dialog() -> str:
    w, h = 680, 420
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, radius=28, title="PLAYER LEVEL", title_size=34)
    return doc.render()


def badge() -> str:
    """A star of light behind the big level number."""
    doc = Doc(210, 210)
    halo = doc.radial([(0, GOLD_1, 0.5), (0.6, GOLD_2, 0.15), (1, GOLD_2, 0)])
    doc.add(f'<circle cx="105" cy="105" r="105" fill="{halo}"/>')
    doc.add(f'<polygon points="{star_points(105, 108, 92, 62, points=8, rotation=-90)}" '
            f'fill="{doc.linear([(0, "#2a3874"), (1, "#0d1430")])}" stroke="{GOLD_2}" '
            f'stroke-width="3" stroke-linejoin="round"/>')
    doc.add(f'<circle cx="105" cy="108" r="58" fill="none" stroke="{GOLD_1}" stroke-opacity="0.5" '
            f'stroke-width="2"/>')
    return doc.render()


def frames() -> dict[str, str]:
    return {
        "level_info_bg.png": dialog(),
        "level_info_badge.png": badge(),
        "level_info_close_button.png": round_button(84, "close"),
        "level_info_exp_bar.png": bar(340, 26, [(0, GOLD_0), (0.5, GOLD_2), (1, GOLD_3)]),
        "level_info_exp_bar_bg.png": bar(340, 26, [], track=True),
        "level_info_num.png": digit_strip(62, 94, 90, GOLD_DIGITS, edge=GOLD_4, glow=GOLD_2),
        "level_info_exp_text.png": caption("EXP", 24, GOLD_1, spacing=4, pad=5, align="start"),
    }
