"""The HUD over the play field: score, combo, progress, ready/go and the pause menu."""

from __future__ import annotations

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, NIGHT_0, NIGHT_1, NIGHT_2,
                    NIGHT_3, WHITE, caps_baseline, text)
from ui import GOLD_DIGITS, WHITE_DIGITS, caption, digit_strip, pill_button, round_button


def banner() -> str:
    """Behind READY and GO: a band of light that fades out sideways."""
    w, h = 900, 150
    doc = Doc(w, h)
    band = doc.linear([(0, NIGHT_1, 0), (0.25, NIGHT_2, 0.95), (0.5, "#1f2b5e", 1),
                       (0.75, NIGHT_2, 0.95), (1, NIGHT_1, 0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="22" width="{w}" height="{h - 44}" fill="{band}"/>')
    rule = doc.linear([(0, GOLD_2, 0), (0.3, GOLD_1, 1), (0.7, GOLD_1, 1), (1, GOLD_2, 0)],
                      x2=1, y2=0)
    for y in (20, h - 23):
        doc.add(f'<rect x="0" y="{y}" width="{w}" height="3" fill="{rule}" '
                f'filter="{doc.glow(3, GOLD_2, 0.8)}"/>')
    return doc.render()


def big_word(word: str, w: int, size: int) -> str:
    h = int(size * 1.35)
    doc = Doc(w, h)
    fill = doc.linear([(0, "#ffffff"), (0.45, GOLD_1), (1, GOLD_3)])
    doc.add(text(w / 2, caps_baseline(h / 2, size), word, size, fill, spacing=6,
                 extra=f'font-style="italic" stroke="{GOLD_4}" stroke-width="4" '
                       f'paint-order="stroke" filter="{doc.glow(8, GOLD_2, 0.9)}"'))
    return doc.render()


def top_bar() -> str:
    """The dark strip under the score and the progress line."""
    w, h = 1280, 96
    doc = Doc(w, h)
    doc.add(f'<rect width="{w}" height="{h}" '
            f'fill="{doc.linear([(0, NIGHT_0, 0.85), (0.7, NIGHT_0, 0.45), (1, NIGHT_0, 0)])}"/>')
    return doc.render()


def progress_track() -> str:
    w, h = 1280, 10
    doc = Doc(w, h)
    doc.add(f'<rect x="0" y="3" width="{w}" height="4" fill="{GOLD_3}" fill-opacity="0.35"/>')
    doc.add(f'<rect x="0" y="4" width="{w}" height="2" fill="{GOLD_1}" fill-opacity="0.5"/>')
    return doc.render()


def progress_dot() -> str:
    doc = Doc(40, 40)
    halo = doc.radial([(0, "#ffffff", 1), (0.3, GOLD_1, 0.9), (1, GOLD_2, 0)])
    doc.add(f'<circle cx="20" cy="20" r="20" fill="{halo}"/>')
    doc.add(f'<circle cx="20" cy="20" r="6" fill="#ffffff"/>')
    return doc.render()


def progress_fill() -> str:
    """The part of the line already played; stretched from x = 0 to the dot."""
    doc = Doc(16, 10)
    doc.add(f'<rect x="0" y="2.5" width="16" height="5" fill="{GOLD_1}"/>')
    return doc.render()


def bottom_bar() -> str:
    """Strip behind the pause menu buttons."""
    w, h = 1280, 120
    doc = Doc(w, h)
    doc.add(f'<rect width="{w}" height="{h}" '
            f'fill="{doc.linear([(0, NIGHT_1, 0.0), (0.35, NIGHT_1, 0.9), (1, NIGHT_0, 1)])}"/>')
    rule = doc.linear([(0, GOLD_2, 0), (0.5, GOLD_1, 1), (1, GOLD_2, 0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="30" width="{w}" height="2" fill="{rule}"/>')
    return doc.render()


def paused_title() -> str:
    return caption("PAUSED", 64, GOLD_1, spacing=10, pad=14)


def frames() -> dict[str, str]:
    return {
        "function_text_bg.png": banner(),
        "function_ready_text.png": big_word("READY", 460, 120),
        "function_go_text.png": big_word("GO!", 320, 140),
        "function_pause_button.png": round_button(84, "pause"),
        "function_resume_button.png": round_button(84, "play"),
        "function_top_bar.png": top_bar(),
        "function_progress_track.png": progress_track(),
        "function_progress_fill.png": progress_fill(),
        "function_progress_dot.png": progress_dot(),
        "function_score_num.png": digit_strip(30, 46, 44, WHITE_DIGITS, edge=NIGHT_0),
        "function_score_text.png": caption("SCORE", 20, GOLD_2, spacing=4, pad=4),
        "function_combo_num.png": digit_strip(58, 80, 76, GOLD_DIGITS, edge=GOLD_4, glow=GOLD_2),
        "function_combo_text.png": caption("COMBO", 26, GOLD_1, spacing=6, pad=6, italic=True),
        "function_bottom_bar.png": bottom_bar(),
        "function_paused_text.png": paused_title(),
        "function_menu_resume_button.png": pill_button(250, 84, "RESUME", "play", primary=True),
        "function_menu_retry_button.png": pill_button(250, 84, "RETRY", "retry"),
        "function_menu_songs_button.png": pill_button(250, 84, "SONGS", "songs"),
        "function_menu_home_button.png": pill_button(250, 84, "HOME", "home"),
    }
