"""The dialog that offers a locked song for notes."""

from __future__ import annotations

from svgkit import Doc, GOLD_1, GOLD_2, NIGHT_0
from ui import panel, pill_button, place_icon


def dialog() -> str:
    w, h = 680, 400
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, radius=28, title="LOCKED SONG", title_size=34)
    doc.add(f'<circle cx="{w / 2}" cy="140" r="36" fill="{GOLD_2}" fill-opacity="0.12" '
            f'stroke="{GOLD_2}" stroke-opacity="0.5" stroke-width="2"/>')
    doc.add(place_icon("lock", GOLD_1, w / 2, 140, 46))
    return doc.render()


def frames() -> dict[str, str]:
    return {
        "unlock_bg.png": dialog(),
        "unlock_yes_button.png": pill_button(240, 84, "UNLOCK", "note", primary=True),
        "unlock_no_button.png": pill_button(240, 84, "CANCEL", "close"),
    }
