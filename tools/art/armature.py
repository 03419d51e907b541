"""Writes the notes' hit effect, "soundButtonEffect.ExportJson", in the engine's armature format.

Three movements, one per note kind, each a short burst that ends on its own
(the note removes the effect when a movement reports completion):
  boom   tap   0.40 s  gold flash, a ring that opens, six sparks flying out
  boom2  slide 0.45 s  rose flash, a ring, six streaks shooting outwards
  boom3  link  0.35 s  moonlight flash, a ring, four sparks
Usage: armature.py RESOURCES_DIR
"""

from __future__ import annotations

import json
import math
import pathlib
import sys

FPS = 60
KINDS = ("gold", "rose", "ice")
SPARKS = 6
STREAKS = 6


def hidden_bone(name: str, frame: str, z: int) -> dict:
    # Outside the movements that use it a bone shows nothing.
    return {"name": name, "displays": [frame], "z": z, "display": -1, "opacity": 0}


def bones() -> list[dict]:
    out = []
    for kind in KINDS:
        out.append(hidden_bone(f"glow_{kind}", f"game_effect_glow_{kind}.png", 0))
        out.append(hidden_bone(f"ring_{kind}", f"game_effect_ring_{kind}.png", 1))
    for i in range(SPARKS):
        out.append(hidden_bone(f"spark{i}", "game_effect_spark.png", 2))
    for i in range(STREAKS):
        out.append(hidden_bone(f"streak{i}", "game_effect_streak_rose.png", 2))
    return out


def seconds(t: float) -> int:
    return round(t * FPS)


def flash(length: float, peak: float) -> list[dict]:
    return [
        {"frame": 0, "display": 0, "position": [0, 0], "scale": 0.5, "opacity": 255},
        {"frame": seconds(length * 0.25), "scale": peak, "opacity": 235},
        {"frame": seconds(length), "scale": peak * 1.35, "opacity": 0},
    ]


def ring(length: float, end_scale: float) -> list[dict]:
    return [
        {"frame": 0, "display": 0, "position": [0, 0], "scale": 0.42, "opacity": 255},
        {"frame": seconds(length * 0.35), "scale": end_scale * 0.75, "opacity": 210},
        {"frame": seconds(length), "scale": end_scale, "opacity": 0},
    ]


def polar(angle_deg: float, radius: float) -> list[float]:
    a = math.radians(angle_deg)
    return [round(radius * math.cos(a), 2), round(radius * math.sin(a), 2)]


def spark(angle: float, length: float, reach: float) -> list[dict]:
    return [
        {"frame": 0, "display": 0, "position": polar(angle, 12), "scale": 0.5, "opacity": 0,
         "rotation": 0},
        {"frame": seconds(0.05), "position": polar(angle, 30), "scale": 0.9, "opacity": 255},
        {"frame": seconds(length * 0.95), "position": polar(angle, reach), "scale": 0.2,
         "opacity": 0, "rotation": 180},
    ]


def streak(angle: float, length: float) -> list[dict]:
    # The streak picture points along +x; bones turn clockwise, angles here count the other way.
    return [
        {"frame": 0, "display": 0, "position": polar(angle, 26), "rotation": -angle,
         "scale": [0.3, 0.8], "opacity": 0},
        {"frame": seconds(0.06), "position": polar(angle, 52), "scale": [0.9, 1.0], "opacity": 255},
        {"frame": seconds(length * 0.95), "position": polar(angle, 120), "scale": [0.5, 0.6],
         "opacity": 0},
    ]


def movements() -> list[dict]:
    tap = 0.40
    slide = 0.45
    link = 0.35
    boom = {"glow_gold": flash(tap, 1.2), "ring_gold": ring(tap, 1.45)}
    for i in range(SPARKS):
        boom[f"spark{i}"] = spark(30 + i * 60, tap, 100)
    boom2 = {"glow_rose": flash(slide, 1.25), "ring_rose": ring(slide, 1.5)}
    for i in range(STREAKS):
        boom2[f"streak{i}"] = streak(i * 60, slide)
    boom3 = {"glow_ice": flash(link, 1.1), "ring_ice": ring(link, 1.3)}
    for i in range(4):
        boom3[f"spark{i}"] = spark(45 + i * 90, link, 84)
    return [
        {"name": "boom", "length": seconds(tap), "loop": False, "tracks": boom},
        {"name": "boom2", "length": seconds(slide), "loop": False, "tracks": boom2},
        {"name": "boom3", "length": seconds(link), "loop": False, "tracks": boom3},
    ]


def main() -> None:
    out = pathlib.Path(sys.argv[1]) / "res" / "armature"
    out.mkdir(parents=True, exist_ok=True)
    document = {"format": "tessavo-armature", "version": 1, "name": "soundButtonEffect", "fps": FPS,
                "bones": bones(), "movements": movements()}
    (out / "soundButtonEffect.ExportJson").write_text(json.dumps(document, indent=1) + "\n",
                                                     encoding="utf-8")
    print(f"wrote {out / 'soundButtonEffect.ExportJson'}")


if __name__ == "__main__":
    main()
