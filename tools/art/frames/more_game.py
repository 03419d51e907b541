"""The "more games" entry of the settings menu."""

from __future__ import annotations

from svgkit import GOLD_1
from ui import caption, round_button


def frames() -> dict[str, str]:
    return {
        "more_game_button.png": round_button(112, "grid"),
        "more_game_text.png": caption("MORE GAMES", 22, GOLD_1, spacing=2, pad=5),
    }
