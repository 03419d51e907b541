"""The tutorial: lesson captions, page dots, the gesture hand, skip and back."""

from __future__ import annotations

from svgkit import (Doc, GOLD_1, GOLD_2, GOLD_3, GOLD_4, ICE_1, NIGHT_0, NIGHT_2, NIGHT_3,
                    ROSE_1, caps_baseline, text)
from ui import background, caption, panel, pill_button, round_button


def hand() -> str:
    """A gloved pointing hand; its fingertip is at (0.39 w, top), the sprite's anchor."""
    w, h = 100, 132
    doc = Doc(w, h)
    shapes = [
        '<ellipse cx="25" cy="86" rx="10" ry="19" transform="rotate(-28 25 86)"/>',
        '<rect x="24" y="56" width="64" height="62" rx="20"/>',
        '<circle cx="84" cy="74" r="10"/>',
        '<circle cx="73" cy="66" r="11"/>',
        '<circle cx="60" cy="62" r="11.5"/>',
        '<rect x="28" y="4" width="22" height="80" rx="11"/>',
    ]
    # One outline around the whole hand: every shape thick and dark, then every shape filled.
    outline = f'<g fill="{NIGHT_2}" stroke="{NIGHT_2}" stroke-width="6" stroke-linejoin="round">{"".join(shapes)}</g>'
    fill = f'<g fill="#fbf7ef">{"".join(shapes)}</g>'
    creases = (f'<g fill="none" stroke="{NIGHT_3}" stroke-opacity="0.45" stroke-width="2" stroke-linecap="round">'
               f'<path d="M52,70 Q56,76 62,74"/><path d="M66,76 Q70,81 76,79"/>'
               f'<path d="M78,84 Q82,88 88,85"/><path d="M34,16 Q39,12 44,16"/></g>')
    cuff = (f'<rect x="31" y="114" width="54" height="15" rx="4" fill="{GOLD_2}" '
            f'stroke="{GOLD_4}" stroke-width="2.5"/>')
    doc.add(f'<g filter="{doc.shadow(2, 4, 3, 0.55)}">{outline}{fill}{creases}{cuff}</g>')
    return doc.render()


def lesson(number: int, name: str, colour: str) -> str:
    w, h = 440, 72
    doc = Doc(w, h)
    doc.add(f'<circle cx="36" cy="36" r="28" fill="{doc.radial([(0, "#fff6d8"), (0.7, GOLD_2), (1, GOLD_3)], fx=0.4, fy=0.35)}" '
            f'stroke="{GOLD_4}" stroke-width="2"/>')
    doc.add(text(36, caps_baseline(36, 34), str(number), 34, NIGHT_2))
    doc.add(text(80, caps_baseline(36, 30), f"LESSON {number}", 30, GOLD_1, anchor="start",
                 spacing=3))
    doc.add(f'<rect x="244" y="20" width="2" height="32" fill="{GOLD_2}" fill-opacity="0.6"/>')
    doc.add(text(264, caps_baseline(36, 34), name, 34, colour, anchor="start", spacing=4,
                 extra=f'font-style="italic" filter="{doc.glow(3, colour, 0.6)}"'))
    return doc.render()


def dot(selected: bool) -> str:
    doc = Doc(30, 30)
    if selected:
        doc.add(f'<circle cx="15" cy="15" r="14" fill="{GOLD_2}" fill-opacity="0.3"/>')
        doc.add(f'<circle cx="15" cy="15" r="8" fill="{GOLD_1}" stroke="#ffffff" stroke-width="2"/>')
    else:
        doc.add(f'<circle cx="15" cy="15" r="7" fill="none" stroke="{GOLD_2}" stroke-opacity="0.7" '
                f'stroke-width="2.5"/>')
    return doc.render()


def lesson_bar() -> str:
    w, h = 620, 110
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, radius=24)
    return doc.render()


def frames() -> dict[str, str]:
    return {
        "state_bg.png": background(640, 360, seed=23, warm=0.6),
        "state_1_text.png": lesson(1, "TAP", GOLD_1),
        "state_2_text.png": lesson(2, "SLIDE", ROSE_1),
        "state_3_text.png": lesson(3, "LINK", ICE_1),
        "state_tip_1.png": caption("TAP EACH NOTE AS THE LINE REACHES IT", 28, "#fdf7ea", spacing=1),
        "state_tip_2.png": caption("SWIPE THE NOTE THE WAY ITS ARROW POINTS", 28, "#fdf7ea", spacing=1),
        "state_tip_3.png": caption("TRACE THE LINKED NOTES IN ONE STROKE", 28, "#fdf7ea", spacing=1),
        "state_dot.png": dot(False),
        "state_dot_selected.png": dot(True),
        "state_hand.png": hand(),
        "state_lesson_bar.png": lesson_bar(),
        "state_back_button.png": round_button(96, "back"),
        "state_skip_button.png": pill_button(220, 84, "SKIP", "skip", primary=True),
    }
