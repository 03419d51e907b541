"""The title screen: name, play button and the settings menu."""

from __future__ import annotations

import random

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, NIGHT_0, caps_baseline,
                    sparkle_path, text)
from ui import background, caption, hairline, panel, pill_button, round_button, shade_pixel


def title() -> str:
    w, h = 780, 200
    doc = Doc(w, h)
    fill = doc.linear([(0, "#ffffff"), (0.4, GOLD_0), (0.7, GOLD_2), (1, GOLD_3)])
    doc.add(text(w / 2, caps_baseline(h / 2 - 10, 150), "TESSAVO", 150, fill, spacing=18,
                 extra=f'stroke="{GOLD_4}" stroke-width="3" paint-order="stroke" '
                       f'filter="{doc.glow(10, GOLD_2, 0.75)}"'))
    doc.add(text(w / 2, caps_baseline(h - 22, 22), "A PIANO NIGHT", 22, GOLD_1, spacing=12,
                 weight="normal"))
    doc.add(f'<path d="{sparkle_path(w - 70, 38, 22, 6)}" fill="#ffffff" '
            f'filter="{doc.glow(3, GOLD_1, 1)}"/>')
    return doc.render()


def title_line() -> str:
    doc = Doc(860, 24)
    line = doc.linear([(0, GOLD_2, 0), (0.5, GOLD_0, 1), (1, GOLD_2, 0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="10.5" width="860" height="3" fill="{line}" '
            f'filter="{doc.glow(3, GOLD_2, 0.9)}"/>')
    doc.add(f'<path d="{sparkle_path(430, 12, 11, 3)}" fill="#ffffff"/>')
    return doc.render()


def floating_notes() -> str:
    """A staff that waves across the hall with notes drifting off it."""
    w, h = 1200, 340
    doc = Doc(w, h)
    rng = random.Random(5)
    staff = doc.linear([(0, GOLD_2, 0), (0.2, GOLD_2, 0.35), (0.8, GOLD_2, 0.35), (1, GOLD_2, 0)],
                       x2=1, y2=0)
    for i in range(5):
        y = 150 + i * 12
        doc.add(f'<path d="M0,{y} C300,{y - 70} 500,{y + 80} 800,{y} S1100,{y - 40} 1200,{y + 10}" '
                f'fill="none" stroke="{staff}" stroke-width="1.6"/>')
    glow = doc.glow(3, GOLD_2, 0.8)
    for _ in range(16):
        x = rng.uniform(40, w - 40)
        y = rng.uniform(30, h - 40)
        s = rng.uniform(0.5, 1.1)
        op = rng.uniform(0.35, 0.85)
        doc.add(f'<g transform="translate({x:.0f},{y:.0f}) scale({s:.2f}) rotate({rng.uniform(-18, 18):.0f})" '
                f'fill="{GOLD_1}" fill-opacity="{op:.2f}" filter="{glow}">'
                f'<ellipse cx="0" cy="22" rx="11" ry="8" transform="rotate(-20 0 22)"/>'
                f'<rect x="8" y="-18" width="3" height="40"/>'
                f'<path d="M11,-18 Q24,-10 22,4 Q20,-6 11,-8 Z"/></g>')
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        doc.add(f'<path d="{sparkle_path(x, y, rng.uniform(4, 10), 2)}" fill="#ffffff" '
                f'fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>')
    return doc.render()


def menu_dialog() -> str:
    w, h = 780, 250
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, radius=28)
    return doc.render()


def frames() -> dict[str, str]:
    return {
        "home_bg.png": background(640, 360, seed=11, warm=1.0),
        "home_title.png": title(),
        "home_line.png": title_line(),
        "home_notes.png": floating_notes(),
        "home_play_button.png": pill_button(340, 116, "PLAY", "play", primary=True, size=46),
        "home_setting_button.png": round_button(92, "gear"),
        "home_menu_dialog.png": menu_dialog(),
        "home_shelter.png": shade_pixel(0.55, NIGHT_0),
        "home_game_center_button.png": round_button(112, "trophy"),
        "home_rate_button.png": round_button(112, "star"),
        "home_help_button.png": round_button(112, "help"),
        "home_game_center_text.png": caption("LEADERBOARD", 22, GOLD_1, spacing=2, pad=5),
        "home_rate_text.png": caption("RATE US", 22, GOLD_1, spacing=2, pad=5),
        "home_help_text.png": caption("HOW TO PLAY", 22, GOLD_1, spacing=2, pad=5),
    }
