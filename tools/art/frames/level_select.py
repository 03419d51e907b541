"""The song carousel: card frame, start and lock buttons, stars, badges, bars."""

from __future__ import annotations

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, NIGHT_0, NIGHT_1, NIGHT_2,
                    NIGHT_3, NIGHT_4, caps_baseline, star_points, text)
from ui import (WHITE_DIGITS, background, caption, digit_strip, panel, place_icon, round_button)
from frames import cards
from frames.end import GRADES, bar_button, medal


def card_frame() -> str:
    """100 x 100, nine-sliced with 25 px corners into the 374 x 341 card."""
    doc = Doc(100, 100)
    body = doc.linear([(0, "#24306a"), (0.5, NIGHT_3), (1, NIGHT_2)])
    doc.add(f'<rect x="1" y="1" width="98" height="98" rx="16" fill="{body}"/>')
    doc.add(f'<rect x="2" y="2" width="96" height="96" rx="15" fill="none" stroke="{GOLD_2}" stroke-width="2.5"/>')
    doc.add(f'<rect x="6.5" y="6.5" width="87" height="87" rx="11" fill="none" stroke="{GOLD_1}" '
            f'stroke-opacity="0.22" stroke-width="1"/>')
    return doc.render()


def card_shadow() -> str:
    """Hangs under the card: its soft shadow and a faint gleam on a polished stage floor."""
    doc = Doc(100, 66)
    fade = doc.linear([(0, "#000", 0.6), (0.5, "#000", 0.25), (1, "#000", 0)])
    doc.add(f'<rect x="6" y="0" width="88" height="62" rx="18" fill="{fade}" filter="{doc.blur(3)}"/>')
    gleam = doc.linear([(0, GOLD_2, 0), (0.5, GOLD_1, 0.5), (1, GOLD_2, 0)], x2=1, y2=0)
    doc.add(f'<rect x="14" y="2" width="72" height="2" fill="{gleam}"/>')
    return doc.render()


def glass_key(icon_name: str, colour: str) -> str:
    """The button over a card's picture: clear enough to let the picture show."""
    doc = Doc(120, 120)
    doc.add(f'<circle cx="60" cy="60" r="50" fill="{NIGHT_0}" fill-opacity="0.55" '
            f'stroke="{GOLD_1}" stroke-width="3" filter="{doc.glow(5, GOLD_2, 0.7)}"/>')
    doc.add(f'<circle cx="60" cy="60" r="43" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="1.5"/>')
    doc.add(place_icon(icon_name, colour, 62 if icon_name == "play" else 60, 60, 58))
    return doc.render()


def star() -> str:
    doc = Doc(30, 30)
    doc.add(f'<polygon points="{star_points(15, 16, 13, 5.6)}" '
            f'fill="{doc.radial([(0, "#ffffff"), (0.5, GOLD_1), (1, GOLD_3)])}" stroke="{GOLD_4}" '
            f'stroke-width="1.2" stroke-linejoin="round"/>')
    return doc.render()


def grade_slot() -> str:
    doc = Doc(60, 60)
    doc.add(f'<circle cx="30" cy="30" r="26" fill="{NIGHT_0}" fill-opacity="0.6" stroke="{GOLD_3}" '
            f'stroke-opacity="0.8" stroke-width="2"/>')
    doc.add(f'<circle cx="30" cy="30" r="20" fill="none" stroke="{GOLD_2}" stroke-opacity="0.25" '
            f'stroke-width="1.5" stroke-dasharray="3 3"/>')
    return doc.render()


def grade_badge(grade: str) -> str:
    doc = Doc(56, 56)
    medal(doc, 28, 28, 21, grade, 34, False)
    return doc.render()


def more_songs_text() -> str:
    w, h = 330, 130
    doc = Doc(w, h)
    doc.add(text(w / 2, caps_baseline(44, 40), "MORE SONGS", 40, GOLD_1, spacing=4))
    doc.add(text(w / 2, caps_baseline(92, 26), "COMING SOON", 26, "#fdf7ea", spacing=8,
                 weight="normal"))
    return doc.render()


def page_arrow(right: bool) -> str:
    doc = Doc(90, 130)
    doc.add(f'<rect x="8" y="8" width="74" height="114" rx="37" fill="{NIGHT_1}" fill-opacity="0.7" '
            f'stroke="{GOLD_3}" stroke-width="2"/>')
    doc.add(f'<g filter="{doc.glow(4, GOLD_2, 0.8)}">'
            f'{place_icon("forward" if right else "back", GOLD_1, 45, 65, 62)}</g>')
    return doc.render()


def record_bg() -> str:
    w, h = 640, 74
    doc = Doc(w, h)
    body = doc.linear([(0, NIGHT_1, 0), (0.15, NIGHT_1, 0.85), (0.85, NIGHT_1, 0.85), (1, NIGHT_1, 0)],
                      x2=1, y2=0)
    doc.add(f'<rect x="0" y="6" width="{w}" height="{h - 12}" fill="{body}"/>')
    rule = doc.linear([(0, GOLD_2, 0), (0.5, GOLD_2, 0.8), (1, GOLD_2, 0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="6" width="{w}" height="1.5" fill="{rule}"/>')
    doc.add(f'<rect x="0" y="{h - 7.5}" width="{w}" height="1.5" fill="{rule}"/>')
    doc.add(f'<rect x="{w / 2 - 1}" y="20" width="2" height="{h - 40}" fill="{GOLD_2}" fill-opacity="0.5"/>')
    return doc.render()


def header() -> str:
    w, h = 520, 70
    doc = Doc(w, h)
    fill = doc.linear([(0, "#ffffff"), (0.5, GOLD_1), (1, GOLD_3)])
    doc.add(text(w / 2, caps_baseline(h / 2, 40), "CHOOSE A SONG", 40, fill, spacing=8,
                 extra=f'filter="{doc.glow(4, GOLD_2, 0.6)}"'))
    return doc.render()


def frames() -> dict[str, str]:
    out = {
        "level_select_bg.png": background(640, 360, seed=17, warm=0.7),
        "level_select_title.png": header(),
        "level_select_frame.png": card_frame(),
        "level_select_frame_shadow.png": card_shadow(),
        "level_select_start_button.png": glass_key("play", GOLD_1),
        "level_select_lock.png": glass_key("lock", "#e8ebf3"),
        "level_select_star.png": star(),
        "level_select_lv_text.png": caption("LV.", 22, GOLD_1, spacing=1, pad=3),
        "level_select_grade_slot.png": grade_slot(),
        "level_select_more_songs_text.png": more_songs_text(),
        "level_select_left_button.png": page_arrow(False),
        "level_select_right_button.png": page_arrow(True),
        "level_select_back_button.png": round_button(92, "back"),
        "level_select_notes_bar.png": bar_button("note"),
        "level_select_level_bar.png": bar_button("level"),
        "level_select_record_bg.png": record_bg(),
        "level_select_best_text.png": caption("BEST", 24, GOLD_2, spacing=4, pad=4, align="start"),
        "level_select_combo_text.png": caption("MAX COMBO", 24, GOLD_2, spacing=2, pad=4, align="start"),
        "level_select_num.png": digit_strip(24, 38, 34, WHITE_DIGITS),
    }
    for grade in GRADES:
        out[f"level_select_grade_{grade}.png"] = grade_badge(grade)
    out.update(cards.frames())
    return out
