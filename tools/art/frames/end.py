"""The results scene: grade medals, figures, the award and the unlock panel."""

from __future__ import annotations

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, ICE_0, ICE_1, ICE_2, ICE_3,
                    ICE_4, NIGHT_0, NIGHT_1, NIGHT_2, NIGHT_3, NIGHT_4, ROSE_0, ROSE_1, ROSE_2,
                    ROSE_3, ROSE_4, caps_baseline, sparkle_path, star_points, text)
from ui import (GOLD_DIGITS, WHITE_DIGITS, background, caption, digit_strip, hairline,
                panel, place_icon, round_button, vertical_shade)

# Grade: (letter gradient, ring colours, glow)
GRADES = {
    "s": ([(0, "#ffffff"), (0.35, GOLD_0), (0.7, GOLD_2), (1, GOLD_3)], (GOLD_1, GOLD_3), GOLD_2),
    "a": ([(0, "#ffffff"), (0.35, ROSE_0), (0.7, ROSE_2), (1, ROSE_3)], (ROSE_1, ROSE_3), ROSE_2),
    "b": ([(0, "#ffffff"), (0.35, ICE_0), (0.7, ICE_2), (1, ICE_3)], (ICE_1, ICE_3), ICE_2),
    "c": ([(0, "#ffffff"), (0.5, "#dfe3ee"), (1, "#9aa1b8")], ("#e8ebf3", "#7d849c"), "#c4cadb"),
    "d": ([(0, "#efe6ff"), (0.5, "#b49ad8"), (1, "#6f56a0")], ("#c7b3ea", "#5b4588"), "#8f74c4"),
}


def medal(doc: Doc, cx, cy, r, grade: str, letter_size: float, sparkles: bool) -> None:
    stops, (ring_hi, ring_lo), glow = GRADES[grade]
    halo = doc.radial([(0.6, glow, 0.0), (0.78, glow, 0.45), (1, glow, 0.0)])
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 1.18}" fill="{halo}"/>')
    body = doc.radial([(0, NIGHT_4), (0.7, NIGHT_2), (1, NIGHT_1)], fx=0.45, fy=0.35)
    ring = doc.linear([(0, ring_hi), (0.5, ring_lo), (1, ring_hi)])
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{body}" stroke="{ring}" '
            f'stroke-width="{r * 0.09}"/>')
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.84}" fill="none" stroke="{ring_hi}" '
            f'stroke-opacity="0.35" stroke-width="{max(1.5, r * 0.02)}"/>')
    letter = doc.linear(stops)
    doc.add(text(cx + letter_size * 0.02, caps_baseline(cy, letter_size), grade.upper(),
                 letter_size, letter,
                 extra=f'font-style="italic" stroke="{NIGHT_0}" stroke-width="{letter_size / 28:.1f}" '
                       f'paint-order="stroke" filter="{doc.glow(letter_size / 22, glow, 0.85)}"'))
    if sparkles:
        for sx, sy, s in ((0.62, -0.62, 0.24), (-0.7, 0.5, 0.15), (0.8, 0.35, 0.11)):
            doc.add(f'<path d="{sparkle_path(cx + sx * r, cy + sy * r, r * s, r * s * 0.3)}" '
                    f'fill="#ffffff" filter="{doc.glow(2, glow, 1)}"/>')


def grade_medal(grade: str) -> str:
    doc = Doc(260, 260)
    medal(doc, 130, 130, 96, grade, 150, grade in ("s", "a"))
    return doc.render()


def new_record() -> str:
    w, h = 270, 100
    doc = Doc(w, h)
    ribbon = doc.linear([(0, ROSE_1), (0.5, ROSE_2), (1, ROSE_3)])
    doc.add(f'<path d="M14,22 L256,22 L242,50 L256,78 L14,78 L28,50 Z" fill="{ribbon}" '
            f'stroke="{GOLD_1}" stroke-width="3" stroke-linejoin="round" '
            f'filter="{doc.shadow(0, 3, 3, 0.6)}"/>')
    doc.add(text(w / 2, caps_baseline(50, 30), "NEW RECORD", 30, "#ffffff", spacing=2,
                 extra=f'font-style="italic" stroke="{ROSE_4}" stroke-width="3" paint-order="stroke"'))
    doc.add(f'<path d="{sparkle_path(246, 20, 14, 4)}" fill="#ffffff" '
            f'filter="{doc.glow(2, GOLD_1, 1)}"/>')
    return doc.render()


def bar_button(icon_kind: str) -> str:
    """Notes and level bars: an emblem on the left, the number on the right."""
    w, h = 250, 68
    doc = Doc(w, h)
    body = doc.linear([(0, NIGHT_4), (1, NIGHT_1)])
    doc.add(f'<rect x="26" y="12" width="{w - 32}" height="{h - 24}" rx="{(h - 24) / 2}" '
            f'fill="{body}" stroke="{GOLD_3}" stroke-width="2"/>')
    doc.add(f'<circle cx="34" cy="34" r="30" fill="{doc.radial([(0, GOLD_0), (0.6, GOLD_2), (1, GOLD_3)], fx=0.4, fy=0.35)}" '
            f'stroke="{GOLD_4}" stroke-width="2"/>')
    if icon_kind == "note":
        doc.add(place_icon("note", NIGHT_2, 34, 35, 40))
    else:
        doc.add(text(34, caps_baseline(34, 24), "LV", 24, NIGHT_2))
    return doc.render()


def award_note() -> str:
    doc = Doc(150, 150)
    doc.add(f'<circle cx="75" cy="75" r="58" fill="{doc.radial([(0, GOLD_0), (0.55, GOLD_1), (0.9, GOLD_2), (1, GOLD_3)], fx=0.4, fy=0.35)}" '
            f'stroke="{GOLD_4}" stroke-width="4" filter="{doc.glow(8, GOLD_2, 0.9)}"/>')
    doc.add(f'<circle cx="75" cy="75" r="48" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>')
    doc.add(place_icon("note", GOLD_4, 75, 77, 78))
    return doc.render()


def award_light() -> str:
    import math

    doc = Doc(340, 340)
    c = 170
    ray = doc.radial([(0, "#fff6d8", 0.85), (0.5, GOLD_2, 0.35), (1, GOLD_2, 0)])
    parts = []
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        parts.append(f"M{c},{c} L{c + 170 * math.cos(a0):.1f},{c + 170 * math.sin(a0):.1f} "
                     f"L{c + 170 * math.cos(a1):.1f},{c + 170 * math.sin(a1):.1f} Z")
    doc.add(f'<path d="{" ".join(parts)}" fill="{ray}" filter="{doc.blur(3)}"/>')
    return doc.render()


def level_up() -> str:
    w, h = 320, 90
    doc = Doc(w, h)
    fill = doc.linear([(0, "#ffffff"), (0.45, GOLD_1), (1, GOLD_3)])
    doc.add(text(w / 2, caps_baseline(h / 2, 54), "LEVEL UP!", 54, fill, spacing=3,
                 extra=f'font-style="italic" stroke="{GOLD_4}" stroke-width="3" paint-order="stroke" '
                       f'filter="{doc.glow(5, GOLD_2, 0.9)}"'))
    return doc.render()


def unlock_panel() -> str:
    w, h = 660, 280
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, title="NEW SONGS UNLOCKED", title_size=30)
    # The level reached, as a small label beside the number drawn by the layout.
    doc.add(text(w - 120, caps_baseline(h - 52, 22), "LEVEL", 22, GOLD_2, spacing=3, anchor="end"))
    return doc.render()


def data_panel() -> str:
    w, h = 640, 470
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, radius=26)
    return doc.render()


def frames() -> dict[str, str]:
    out = {
        "end_bg.png": background(640, 360, seed=31, warm=0.9),
        "end_top_shadow.png": vertical_shade(16, 150, top_dark=True),
        "end_bottom_shadow.png": vertical_shade(16, 150, top_dark=False),
        "end_data_panel.png": data_panel(),
        "end_new_record.png": new_record(),
        "end_back_button.png": round_button(104, "back"),
        "end_replay_button.png": round_button(104, "retry", gold=True),
        "end_game_center_button.png": round_button(84, "trophy"),
        "end_notes_bar.png": bar_button("note"),
        "end_level_bar.png": bar_button("level"),
        "end_line.png": hairline(560),
        "end_line_short.png": hairline(380),
        "end_score_num.png": digit_strip(50, 74, 70, GOLD_DIGITS, edge=GOLD_4, glow=GOLD_2),
        "end_num.png": digit_strip(24, 38, 34, WHITE_DIGITS),
        "end_score_text.png": caption("SCORE", 24, GOLD_2, spacing=6, pad=6),
        "end_highest_combo_text.png": caption("MAX COMBO", 26, GOLD_1, spacing=2, pad=6, align="start"),
        "end_perfect_text.png": caption("PERFECT", 26, GOLD_1, spacing=2, pad=6, align="start"),
        "end_good_text.png": caption("GOOD", 26, ICE_1, spacing=2, pad=6, align="start"),
        "end_bad_text.png": caption("BAD", 26, "#c3a8e8", spacing=2, pad=6, align="start"),
        "end_miss_text.png": caption("MISS", 26, "#a9abbb", spacing=2, pad=6, align="start"),
        "end_rank_text.png": caption("RANK", 26, GOLD_2, spacing=8, pad=6),
        "end_award_note.png": award_note(),
        "end_award_light.png": award_light(),
        "end_level_up.png": level_up(),
        "end_unlock_bg.png": unlock_panel(),
    }
    for grade in GRADES:
        out[f"end_grade_{grade}.png"] = grade_medal(grade)
    return out
