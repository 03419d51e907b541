"""The play field: note buttons, link lines, the scanner, grade words, hit sparks."""

from __future__ import annotations

import math
import random

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, ICE_0, ICE_1, ICE_2,
                    ICE_3, ICE_4, NIGHT_0, NIGHT_1, NIGHT_2, NIGHT_3, NIGHT_4, ROSE_0,
                    ROSE_1, ROSE_2, ROSE_3, ROSE_4, WHITE, caps_baseline, sparkle_path, text)

BUTTON = 128          # frame side of a round button
RADIUS = 50           # the disc; the touch radius of 60 reaches a little beyond it

KINDS = {
    # name: (highlight, light, mid, deep, darkest)
    "gold": (GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4),
    "rose": (ROSE_0, ROSE_1, ROSE_2, ROSE_3, ROSE_4),
    "ice": (ICE_0, ICE_1, ICE_2, ICE_3, ICE_4),
}


def key_shape(cx: float, cy: float, r: float, tip: float = 0.0) -> str:
    """A circle, or with tip > 0 a drop whose point lies tip px beyond the rim on +x."""
    if tip <= 0:
        return (f"M{cx - r},{cy} A{r},{r} 0 1 1 {cx + r},{cy} A{r},{r} 0 1 1 {cx - r},{cy} Z")
    d = r + tip
    theta = math.acos(r / d)
    tx, ty = cx + r * math.cos(theta), r * math.sin(theta)
    return (f"M{tx:.2f},{cy - ty:.2f} L{cx + d:.2f},{cy} L{tx:.2f},{cy + ty:.2f} "
            f"A{r},{r} 0 1 1 {tx:.2f},{cy - ty:.2f} Z")


def disc(doc: Doc, cx: float, cy: float, kind: str, lit: bool, tip: float = 0.0) -> None:
    """A glossy key cap; lit ones burn in their colour, dark ones wait."""
    c0, c1, c2, c3, c4 = KINDS[kind]
    r = RADIUS
    outer = key_shape(cx, cy, r, tip)
    inner = key_shape(cx, cy, r - 7, tip * (r - 7) / r)
    if lit:
        doc.add(f'<path d="{outer}" fill="{c2}" fill-opacity="0.75" filter="{doc.blur(6)}"/>')
        body = doc.radial([(0, "#ffffff"), (0.25, c0), (0.6, c1), (0.88, c2), (1, c3)],
                          cx=cx, cy=cy, r=r, fx=cx - r * 0.16, fy=cy - r * 0.28,
                          units="userSpaceOnUse")
        doc.add(f'<path d="{outer}" fill="{body}" stroke="{c3}" stroke-width="3" '
                f'stroke-linejoin="round"/>')
        doc.add(f'<path d="{inner}" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
                f'stroke-width="2" stroke-linejoin="round"/>')
    else:
        doc.add(f'<path d="{outer}" fill="{c3}" fill-opacity="0.45" filter="{doc.blur(5)}"/>')
        body = doc.radial([(0, NIGHT_4), (0.55, NIGHT_3), (1, NIGHT_1)],
                          cx=cx, cy=cy, r=r, fx=cx - r * 0.16, fy=cy - r * 0.3,
                          units="userSpaceOnUse")
        ring = doc.linear([(0, c1), (0.5, c2), (1, c4)])
        doc.add(f'<path d="{outer}" fill="{body}" stroke="{ring}" stroke-width="4" '
                f'stroke-linejoin="round"/>')
        doc.add(f'<path d="{inner}" fill="none" stroke="{c2}" stroke-opacity="0.35" '
                f'stroke-width="1.5" stroke-linejoin="round"/>')
    gloss = doc.linear([(0, "#ffffff", 0.85 if lit else 0.32), (1, "#ffffff", 0.0)])
    doc.add(f'<ellipse cx="{cx}" cy="{cy - r * 0.42}" rx="{r * 0.62}" ry="{r * 0.36}" '
            f'fill="{gloss}"/>')


def tap_mark(doc: Doc, cx, cy, kind, lit) -> None:
    c0, c1, c2, c3, c4 = KINDS[kind]
    if lit:
        doc.add(f'<circle cx="{cx}" cy="{cy}" r="15" fill="#ffffff" fill-opacity="0.9" '
                f'stroke="{c3}" stroke-width="3"/>')
    else:
        doc.add(f'<circle cx="{cx}" cy="{cy}" r="13" fill="none" stroke="{c2}" '
                f'stroke-opacity="0.8" stroke-width="3"/>')


def chevron(cx, cy, size, stroke, width, opacity=1.0) -> str:
    half = size / 2
    return (f'<polyline points="{cx - half * 0.55},{cy - half} {cx + half * 0.45},{cy} '
            f'{cx - half * 0.55},{cy + half}" fill="none" stroke="{stroke}" '
            f'stroke-opacity="{opacity}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def tap_button(lit: bool) -> str:
    doc = Doc(BUTTON, BUTTON)
    disc(doc, 64, 64, "gold", lit)
    tap_mark(doc, 64, 64, "gold", lit)
    return doc.render()


SLIDE_W = 168
SLIDE_CX = SLIDE_W * 0.38   # the note's anchor sits on the disc's centre


def slide_arrow_shape(doc: Doc, tip_x, cy, kind, lit) -> None:
    """The arrowhead that sticks out of the disc in the swipe direction."""
    c0, c1, c2, c3, c4 = KINDS[kind]
    base = tip_x - 52
    path = (f"M{base},{cy - 30} L{tip_x - 4},{cy - 3} Q{tip_x},{cy} {tip_x - 4},{cy + 3} "
            f"L{base},{cy + 30} Q{base + 8},{cy} {base},{cy - 30} Z")
    if lit:
        fill = doc.linear([(0, c0), (0.6, c1), (1, c3)], x1=0, y1=0, x2=1, y2=0)
        doc.add(f'<path d="{path}" fill="{fill}" stroke="{c3}" stroke-width="2.5" '
                f'filter="{doc.glow(4, c2, 0.9)}"/>')
    else:
        fill = doc.linear([(0, NIGHT_4), (1, NIGHT_2)], x1=0, y1=0, x2=1, y2=0)
        doc.add(f'<path d="{path}" fill="{fill}" stroke="{c2}" stroke-opacity="0.85" '
                f'stroke-width="3"/>')


def slide_button(lit: bool) -> str:
    doc = Doc(SLIDE_W, BUTTON)
    disc(doc, SLIDE_CX, 64, "rose", lit, tip=38)
    c0, c1, c2, c3, c4 = KINDS["rose"]
    colour = c3 if lit else c2
    doc.add(chevron(SLIDE_CX - 7, 64, 30, colour, 6, 1.0 if lit else 0.8))
    doc.add(chevron(SLIDE_CX + 11, 64, 30, colour, 6, 1.0 if lit else 0.8))
    return doc.render()


def slide_flying_arrow() -> str:
    """Thrown off in the swipe direction when a slide note is hit."""
    w, h = 120, 96
    doc = Doc(w, h)
    cx = w * 0.42
    trail = doc.linear([(0, ROSE_1, 0.0), (1, ROSE_0, 0.9)], x1=0, y1=0, x2=1, y2=0)
    doc.add(f'<rect x="4" y="{h / 2 - 5}" width="{cx + 10}" height="10" rx="5" fill="{trail}" '
            f'filter="{doc.blur(2)}"/>')
    slide_arrow_shape(doc, w - 10, h / 2, "rose", True)
    return doc.render()


def chain_mark(cx, cy, colour, opacity, back) -> str:
    """Two interlocked links along +x: the chain turns each button towards the next one."""
    link = 'width="30" height="17" rx="8.5" fill="none"'
    return (f'<rect x="{cx - 25}" y="{cy - 8.5}" {link} stroke="{colour}" stroke-opacity="{opacity}" '
            f'stroke-width="5"/>'
            f'<rect x="{cx - 5}" y="{cy - 8.5}" {link} stroke="{back}" stroke-width="9"/>'
            f'<rect x="{cx - 5}" y="{cy - 8.5}" {link} stroke="{colour}" stroke-opacity="{opacity}" '
            f'stroke-width="5"/>'
            # The first link passes over the second on its right side.
            f'<path d="M{cx + 0.5},{cy - 8.5} Q{cx + 5.5},{cy - 8.5} {cx + 5.5},{cy}" fill="none" '
            f'stroke="{colour}" stroke-opacity="{opacity}" stroke-width="5" stroke-linecap="round"/>')


def link_button(lit: bool) -> str:
    doc = Doc(BUTTON, BUTTON)
    disc(doc, 64, 64, "ice", lit)
    c0, c1, c2, c3, c4 = KINDS["ice"]
    if lit:
        doc.add(chain_mark(64, 64, c3, 1.0, c0))
    else:
        doc.add(chain_mark(64, 64, c2, 0.9, NIGHT_3))
    return doc.render()


def link_line(lit: bool) -> str:
    """71 x 59, stretched between its 12 px caps along the chain."""
    w, h = 71, 59
    doc = Doc(w, h)
    cy = h / 2
    c0, c1, c2, c3, c4 = KINDS["ice"]
    if lit:
        doc.add(f'<rect x="4" y="{cy - 14}" width="{w - 8}" height="28" rx="14" fill="{c2}" '
                f'fill-opacity="0.55" filter="{doc.blur(6)}"/>')
        core = doc.linear([(0, c1), (0.5, "#ffffff"), (1, c1)])
        doc.add(f'<rect x="6" y="{cy - 7}" width="{w - 12}" height="14" rx="7" fill="{core}" '
                f'stroke="{c3}" stroke-width="1.5"/>')
    else:
        doc.add(f'<rect x="4" y="{cy - 12}" width="{w - 8}" height="24" rx="12" fill="{c3}" '
                f'fill-opacity="0.22" filter="{doc.blur(5)}"/>')
        core = doc.linear([(0, NIGHT_4), (0.5, NIGHT_3), (1, NIGHT_2)])
        doc.add(f'<rect x="6" y="{cy - 6}" width="{w - 12}" height="12" rx="6" fill="{core}" '
                f'stroke="{c2}" stroke-opacity="0.75" stroke-width="2"/>')
    return doc.render()


def scanner() -> str:
    w, h = 1280, 48
    cy = h / 2
    doc = Doc(w, h)
    fade = [(0, GOLD_2, 0.0), (0.12, GOLD_2, 0.9), (0.5, GOLD_1, 1.0), (0.88, GOLD_2, 0.9),
            (1, GOLD_2, 0.0)]
    doc.add(f'<rect x="0" y="{cy - 9}" width="{w}" height="18" '
            f'fill="{doc.linear(fade, x2=1, y2=0)}" fill-opacity="0.55" filter="{doc.blur(6)}"/>')
    core = [(0, "#ffffff", 0.0), (0.08, WHITE, 0.95), (0.5, "#ffffff", 1.0),
            (0.92, WHITE, 0.95), (1, "#ffffff", 0.0)]
    doc.add(f'<rect x="0" y="{cy - 2}" width="{w}" height="4" rx="2" '
            f'fill="{doc.linear(core, x2=1, y2=0)}"/>')
    doc.add(f'<ellipse cx="{w / 2}" cy="{cy}" rx="260" ry="7" fill="#ffffff" fill-opacity="0.55" '
            f'filter="{doc.blur(5)}"/>')
    return doc.render()


GRADE_WORDS = {
    "perfect": ("PERFECT", [(0, "#ffffff"), (0.45, GOLD_1), (1, GOLD_3)], GOLD_2, GOLD_4),
    "good": ("GOOD", [(0, "#ffffff"), (0.45, ICE_1), (1, ICE_3)], ICE_2, ICE_4),
    "bad": ("BAD", [(0, "#f3e9ff"), (0.5, "#c3a8e8"), (1, "#7c5fb0")], "#9b7fd0", "#2f2350"),
    "miss": ("MISS", [(0, "#f2f2f6"), (0.5, "#a9abbb"), (1, "#6d6f82")], "#8a8ca0", "#23243a"),
}


def grade_word(key: str) -> str:
    word, stops, glow, edge = GRADE_WORDS[key]
    w, h = 300, 96
    doc = Doc(w, h)
    size = 62
    fill = doc.linear(stops)
    base = caps_baseline(h / 2, size)
    doc.add(text(w / 2, base, word, size, fill, spacing=2,
                 extra=f'font-style="italic" stroke="{edge}" stroke-width="3" '
                       f'paint-order="stroke" filter="{doc.glow(6, glow, 0.8)}"'))
    return doc.render()


def effect_glow(kind: str) -> str:
    c0, c1, c2, c3, c4 = KINDS[kind]
    doc = Doc(192, 192)
    fill = doc.radial([(0, "#ffffff", 1.0), (0.2, c0, 0.95), (0.45, c1, 0.55), (1, c2, 0.0)])
    doc.add(f'<circle cx="96" cy="96" r="96" fill="{fill}"/>')
    return doc.render()


def effect_ring(kind: str) -> str:
    c0, c1, c2, c3, c4 = KINDS[kind]
    doc = Doc(224, 224)
    doc.add(f'<circle cx="112" cy="112" r="92" fill="none" stroke="{c1}" stroke-width="7" '
            f'filter="{doc.glow(7, c2, 1.0)}"/>')
    doc.add(f'<circle cx="112" cy="112" r="92" fill="none" stroke="#ffffff" stroke-width="2.5"/>')
    return doc.render()


def effect_spark() -> str:
    doc = Doc(72, 72)
    doc.add(f'<path d="{sparkle_path(36, 36, 32, 9)}" fill="#ffffff" '
            f'filter="{doc.glow(3, GOLD_1, 1.0)}"/>')
    return doc.render()


def effect_streak(kind: str) -> str:
    c0, c1, c2, c3, c4 = KINDS[kind]
    doc = Doc(180, 28)
    fill = doc.linear([(0, c2, 0.0), (0.7, c1, 0.9), (1, "#ffffff", 1.0)], x2=1, y2=0)
    doc.add(f'<path d="M4,14 L170,7 Q178,14 170,21 Z" fill="{fill}" '
            f'filter="{doc.glow(3, c2, 0.9)}"/>')
    return doc.render()


def background() -> str:
    """The hall at night, drawn at half size and shown at scale 2."""
    w, h = 640, 360
    doc = Doc(w, h)
    sky = doc.linear([(0, NIGHT_0), (0.55, NIGHT_1), (0.85, "#0f1330"), (1, "#1b1633")])
    doc.add(f'<rect width="{w}" height="{h}" fill="{sky}"/>')
    beam = doc.linear([(0, "#fff3cf", 0.16), (1, "#fff3cf", 0.0)])
    blur = doc.blur(6)
    for top, spread, tilt in ((150, 70, -40), (320, 90, 0), (490, 70, 40)):
        doc.add(f'<polygon points="{top - 10},0 {top + 10},0 {top + tilt + spread},{h} '
                f'{top + tilt - spread},{h}" fill="{beam}" filter="{blur}"/>')
    rng = random.Random(7)
    bokeh_blur = doc.blur(2.5)
    for _ in range(34):
        x = rng.uniform(0, w)
        y = h - abs(rng.gauss(0, 55))
        r = rng.uniform(4, 16)
        colour = rng.choice([GOLD_2, GOLD_1, ICE_2, ROSE_1, GOLD_2])
        doc.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{colour}" '
                f'fill-opacity="{rng.uniform(0.04, 0.12):.2f}" filter="{bokeh_blur}"/>')
    for _ in range(70):
        x = rng.uniform(0, w)
        y = rng.uniform(0, h * 0.6)
        doc.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(0.4, 1.1):.2f}" '
                f'fill="#ffffff" fill-opacity="{rng.uniform(0.15, 0.6):.2f}"/>')
    vignette = doc.radial([(0.55, "#000", 0.0), (1, "#000", 0.55)], r=0.75)
    doc.add(f'<rect width="{w}" height="{h}" fill="{vignette}"/>')
    return doc.render()


def field_edge() -> str:
    """A faint keyboard along the bottom of the field: the scanner's floor."""
    w, h = 1280, 64
    doc = Doc(w, h)
    floor = doc.linear([(0, NIGHT_2, 0.0), (1, NIGHT_3, 0.9)])
    doc.add(f'<rect width="{w}" height="{h}" fill="{floor}"/>')
    key_w = w / 52
    for i in range(53):
        doc.add(f'<line x1="{i * key_w:.1f}" y1="26" x2="{i * key_w:.1f}" y2="{h}" '
                f'stroke="{GOLD_1}" stroke-opacity="0.12" stroke-width="1"/>')
    black = (1, 2, 4, 5, 6)
    for octave in range(8):
        for k in black:
            x = (octave * 7 + k) * key_w - key_w * 0.3
            if x + key_w * 0.6 > w:
                continue
            doc.add(f'<rect x="{x:.1f}" y="26" width="{key_w * 0.6:.1f}" height="22" '
                    f'fill="{NIGHT_0}" fill-opacity="0.7"/>')
    line = doc.linear([(0, GOLD_2, 0.0), (0.5, GOLD_1, 0.6), (1, GOLD_2, 0.0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="25" width="{w}" height="1.5" fill="{line}"/>')
    return doc.render()


def frames() -> dict[str, str]:
    out = {
        "game_bg.png": background(),
        "game_field_edge.png": field_edge(),
        "game_scanner.png": scanner(),
        "game_sound_dark_button.png": tap_button(False),
        "game_sound_light_button.png": tap_button(True),
        "game_sound_dark_slide_button.png": slide_button(False),
        "game_sound_light_slide_button.png": slide_button(True),
        "game_sound_light_slide_button_arrow.png": slide_flying_arrow(),
        "game_link_dark_button.png": link_button(False),
        "game_link_light_button.png": link_button(True),
        "game_link_dark_line.png": link_line(False),
        "game_link_light_line.png": link_line(True),
        "game_effect_spark.png": effect_spark(),
    }
    for key in GRADE_WORDS:
        out[f"game_effect_text_{key}.png"] = grade_word(key)
    for kind in KINDS:
        out[f"game_effect_glow_{kind}.png"] = effect_glow(kind)
        out[f"game_effect_ring_{kind}.png"] = effect_ring(kind)
        out[f"game_effect_streak_{kind}.png"] = effect_streak(kind)
    return out
