"""The 25 song card pictures: one small night scene for the mood of each piece.

Each picture is 355 x 226, the window of the 374 x 341 card between its title
and its stars. The pieces are those the charts hold (their "name" key).
"""

from __future__ import annotations

import math
import random

from svgkit import (Doc, uid, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, ICE_0, ICE_1, ICE_2, ICE_3,
                    ROSE_0, ROSE_1, ROSE_2, ROSE_3, ROSE_4, sparkle_path, star_points)

W, H = 355, 226


# --- motifs -------------------------------------------------------------------

def sky(doc: Doc, *stops) -> None:
    doc.add(f'<rect width="{W}" height="{H}" fill="{doc.linear([(i / (len(stops) - 1), c) for i, c in enumerate(stops)])}"/>')


def stars(doc: Doc, seed: int, count: int, top=0.0, bottom=0.6, colour="#ffffff") -> None:
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(top * H, bottom * H)
        doc.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(0.5, 1.5):.2f}" fill="{colour}" '
                f'fill-opacity="{rng.uniform(0.35, 0.95):.2f}"/>')


def glints(doc: Doc, seed: int, count: int, colour="#ffffff", size=(4, 9), area=(0, 0, W, H)) -> None:
    rng = random.Random(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        s = rng.uniform(*size)
        doc.add(f'<path d="{sparkle_path(x, y, s, s * 0.28)}" fill="{colour}" '
                f'fill-opacity="{rng.uniform(0.6, 1):.2f}"/>')


def moon(doc: Doc, cx, cy, r, colour=GOLD_0, glow=GOLD_1, crescent=0.0) -> None:
    """A moon with its halo; crescent > 0 bites a shadow out of it, that far off centre."""
    halo = doc.radial([(0, glow, 0.55), (0.45, glow, 0.18), (1, glow, 0)])
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 3}" fill="{halo}"/>')
    mask = ""
    if crescent:
        mid = uid("mk")
        doc.define(f'<mask id="{mid}"><rect width="{W}" height="{H}" fill="#fff"/>'
                   f'<circle cx="{cx + r * crescent}" cy="{cy - r * crescent * 0.5}" '
                   f'r="{r * 0.92}" fill="#000"/></mask>')
        mask = f' mask="url(#{mid})"'
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" '
            f'fill="{doc.radial([(0, "#ffffff"), (0.7, colour), (1, glow)], fx=0.4, fy=0.4)}"{mask}/>')


def hills(doc: Doc, seed: int, base: float, amp: float, fill: str, bumps=4, opacity=1.0) -> None:
    rng = random.Random(seed)
    pts = [f"M0,{H}", f"L0,{base}"]
    step = W / bumps
    for i in range(bumps):
        x1 = i * step + step / 2
        y1 = base - rng.uniform(0.4, 1.0) * amp
        pts.append(f"Q{x1:.1f},{y1:.1f} {(i + 1) * step:.1f},{base + rng.uniform(-0.2, 0.2) * amp:.1f}")
    pts.append(f"L{W},{H} Z")
    doc.add(f'<path d="{" ".join(pts)}" fill="{fill}" fill-opacity="{opacity}"/>')


def reflection(doc: Doc, x, y, width, colour, rows=7) -> None:
    for i in range(rows):
        w = width * (1 - i / rows) * random.Random(i).uniform(0.6, 1.0)
        doc.add(f'<rect x="{x - w / 2:.1f}" y="{y + i * 6:.1f}" width="{w:.1f}" height="2.2" rx="1" '
                f'fill="{colour}" fill-opacity="{0.75 - i * 0.08:.2f}"/>')


def note_glyph(x, y, s, fill, opacity=1.0, rotate=0.0) -> str:
    return (f'<g transform="translate({x},{y}) scale({s}) rotate({rotate})" fill="{fill}" '
            f'fill-opacity="{opacity}"><ellipse cx="0" cy="22" rx="11" ry="8" transform="rotate(-20 0 22)"/>'
            f'<rect x="8" y="-18" width="3.2" height="40"/><path d="M11,-18 Q25,-10 22,5 Q20,-6 11,-8 Z"/></g>')


def flower(cx, cy, r, petals, fill, centre, rotate=0.0, opacity=1.0) -> str:
    parts = []
    for i in range(petals):
        a = rotate + i * 360 / petals
        parts.append(f'<ellipse cx="{cx}" cy="{cy - r * 0.55}" rx="{r * 0.36}" ry="{r * 0.58}" '
                     f'transform="rotate({a:.1f} {cx} {cy})"/>')
    return (f'<g fill="{fill}" fill-opacity="{opacity}">{"".join(parts)}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.22}" fill="{centre}"/>')


def snowflake(cx, cy, r, colour, opacity=1.0, width=1.6) -> str:
    arms = []
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        arms.append(f"M{cx},{cy} L{ex:.1f},{ey:.1f}")
        for t in (0.55,):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.radians(40)
                arms.append(f"M{bx:.1f},{by:.1f} L{bx + r * 0.3 * math.cos(b):.1f},{by + r * 0.3 * math.sin(b):.1f}")
    return (f'<path d="{" ".join(arms)}" stroke="{colour}" stroke-opacity="{opacity}" '
            f'stroke-width="{width}" stroke-linecap="round" fill="none"/>')


def finish(doc: Doc) -> str:
    vignette = doc.radial([(0.6, "#000", 0), (1, "#000", 0.45)], r=0.72)
    doc.add(f'<rect width="{W}" height="{H}" fill="{vignette}"/>')
    clip = doc.clip_rect(0, 0, W, H, rx=10)
    body = "\n".join(doc.body)
    doc.body = [f'<g clip-path="{clip}">{body}</g>']
    return doc.render()


# --- the songs ----------------------------------------------------------------

def au_clair_de_la_lune() -> str:
    doc = Doc(W, H)
    sky(doc, "#0b1230", "#1c2a5a", "#36407a")
    stars(doc, 1, 40)
    moon(doc, 262, 62, 30)
    roofs = "M0,170 L30,170 L30,140 L55,118 L80,140 L80,160 L110,160 L110,130 L140,106 L170,130 L170,165 L205,165 L205,145 L225,128 L245,145 L245,170 L355,170 L355,226 L0,226 Z"
    doc.add(f'<path d="{roofs}" fill="#070a1a"/>')
    for x, y in ((46, 148), (128, 140), (150, 140), (218, 152)):
        doc.add(f'<rect x="{x}" y="{y}" width="9" height="11" fill="{GOLD_1}" fill-opacity="0.9"/>')
    doc.add(f'<path d="M300,150 q8,-40 14,-40 q-3,16 10,40" fill="none" stroke="{GOLD_1}" stroke-width="2" stroke-opacity="0.6"/>')
    doc.add(note_glyph(300, 120, 0.9, GOLD_1, 0.8, -10))
    return finish(doc)


def jasmine_flower() -> str:
    doc = Doc(W, H)
    sky(doc, "#061b22", "#0d3038", "#12414a")
    stars(doc, 2, 25, bottom=0.5)
    doc.add(f'<path d="M-10,220 C80,150 140,200 210,130 S320,80 370,40" fill="none" stroke="#2f6b4f" stroke-width="5"/>')
    for (x, y, r, a) in ((70, 168, 24, 10), (150, 150, 30, 40), (228, 118, 26, 0), (300, 80, 22, 20),
                         (190, 186, 18, 30), (110, 200, 16, 5)):
        doc.add(f'<g filter="{doc.glow(4, "#ffffff", 0.35)}">'
                f'{flower(x, y, r, 5, "#fbfbf2", GOLD_1, a)}</g>')
    for (x, y) in ((120, 170), (260, 110), (40, 200)):
        doc.add(f'<ellipse cx="{x}" cy="{y}" rx="16" ry="6" fill="#3f8a62" transform="rotate(-30 {x} {y})"/>')
    doc.add(f'<rect x="286" y="150" width="36" height="46" rx="14" fill="{ROSE_3}" stroke="{GOLD_2}" stroke-width="2"/>')
    doc.add(f'<rect x="300" y="140" width="8" height="10" fill="{GOLD_2}"/>')
    doc.add(f'<ellipse cx="304" cy="173" rx="10" ry="16" fill="{GOLD_1}" fill-opacity="0.55"/>')
    return finish(doc)


def twinkle_star() -> str:
    doc = Doc(W, H)
    sky(doc, "#060a22", "#121c4a", "#263170")
    stars(doc, 3, 80, bottom=1.0)
    glints(doc, 4, 10, GOLD_0, (3, 7))
    doc.add(f'<circle cx="178" cy="100" r="70" fill="{doc.radial([(0, GOLD_1, 0.6), (1, GOLD_1, 0)])}"/>')
    doc.add(f'<polygon points="{star_points(178, 104, 50, 22)}" fill="{doc.radial([(0, "#ffffff"), (0.6, GOLD_1), (1, GOLD_2)])}" '
            f'stroke="{GOLD_3}" stroke-width="2" stroke-linejoin="round" filter="{doc.glow(6, GOLD_2, 0.9)}"/>')
    hills(doc, 5, 205, 25, "#0a0f2a", 3)
    doc.add(f'<path d="M60,200 L70,180 L80,200 Z" fill="#0a0f2a"/>')
    return finish(doc)


def brahms_lullaby() -> str:
    doc = Doc(W, H)
    sky(doc, "#15123a", "#2d2460", "#4a3a7a")
    stars(doc, 6, 40)
    moon(doc, 180, 88, 46, colour=GOLD_0, glow="#e8d8ff", crescent=0.45)
    for (x, y, s) in ((60, 178, 1.0), (250, 168, 1.3), (150, 200, 1.2)):
        doc.add(f'<g fill="#efe6ff" fill-opacity="0.85" transform="translate({x},{y}) scale({s})">'
                f'<circle cx="0" cy="0" r="16"/><circle cx="20" cy="-8" r="20"/><circle cx="42" cy="0" r="15"/>'
                f'<rect x="0" y="0" width="42" height="15"/></g>')
    doc.add(note_glyph(95, 80, 0.7, GOLD_1, 0.8, -15))
    doc.add(note_glyph(280, 60, 0.55, GOLD_1, 0.7, 10))
    return finish(doc)


def scarborough_fair() -> str:
    doc = Doc(W, H)
    sky(doc, "#1b1838", "#5a3a5e", "#c0796a")
    stars(doc, 7, 20, bottom=0.35)
    moon(doc, 80, 60, 18, colour="#ffeacc", glow="#ffc9a8")
    hills(doc, 8, 165, 40, "#3b2c4e", 3)
    hills(doc, 9, 190, 30, "#241b33", 4)
    # The fair's tent and its pennants.
    doc.add(f'<path d="M215,178 L255,128 L295,178 Z" fill="{ROSE_3}" stroke="{GOLD_2}" stroke-width="2"/>')
    doc.add(f'<path d="M235,178 L255,128 L275,178 Z" fill="{GOLD_1}" fill-opacity="0.8"/>')
    doc.add(f'<path d="M150,120 Q200,135 255,126" fill="none" stroke="{GOLD_1}" stroke-width="1.2"/>')
    for i, x in enumerate(range(160, 250, 16)):
        doc.add(f'<path d="M{x},{124 + i * 0.8} l6,12 l6,-11 Z" fill="{[GOLD_2, ROSE_1, ICE_1][i % 3]}"/>')
    for x in (40, 70, 100):
        doc.add(f'<path d="M{x},226 C{x - 6},200 {x + 8},190 {x + 2},170" stroke="#6a8f5a" stroke-width="3" fill="none"/>')
        doc.add(f'<ellipse cx="{x + 2}" cy="172" rx="5" ry="9" fill="#8fb07a"/>')
    return finish(doc)


def auld_lang_syne() -> str:
    doc = Doc(W, H)
    sky(doc, "#03050f", "#0c1232", "#1a1f48")
    stars(doc, 10, 30)
    for (cx, cy, r, c) in ((90, 70, 44, GOLD_1), (250, 55, 38, ROSE_1), (190, 110, 28, ICE_1)):
        rays = []
        for i in range(18):
            a = math.radians(i * 20)
            rays.append(f"M{cx + r * 0.25 * math.cos(a):.1f},{cy + r * 0.25 * math.sin(a):.1f} "
                        f"L{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
        doc.add(f'<path d="{" ".join(rays)}" stroke="{c}" stroke-width="2.2" stroke-linecap="round" '
                f'filter="{doc.glow(3, c, 0.8)}"/>')
        doc.add(f'<circle cx="{cx}" cy="{cy}" r="3" fill="#ffffff"/>')
    skyline = "M0,226 L0,180 L25,180 L25,160 L45,160 L45,175 L70,175 L70,140 L85,140 L85,130 L100,130 L100,170 L130,170 L130,150 L160,150 L160,185 L190,185 L190,155 L205,120 L220,155 L220,180 L260,180 L260,160 L290,160 L290,175 L320,175 L320,150 L355,150 L355,226 Z"
    doc.add(f'<path d="{skyline}" fill="#05060f"/>')
    rng = random.Random(11)
    for _ in range(24):
        x, y = rng.uniform(5, 350), rng.uniform(165, 215)
        doc.add(f'<rect x="{x:.0f}" y="{y:.0f}" width="3" height="4" fill="{GOLD_1}" fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>')
    return finish(doc)


def ode_to_joy() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a1240", "#7a3a5a", "#f0a060")
    cx, cy = 178, 200
    rays = []
    for i in range(16):
        a0 = math.radians(180 + i * 11.25 + 2)
        a1 = math.radians(180 + i * 11.25 + 7)
        rays.append(f"M{cx},{cy} L{cx + 300 * math.cos(a0):.0f},{cy + 300 * math.sin(a0):.0f} "
                    f"L{cx + 300 * math.cos(a1):.0f},{cy + 300 * math.sin(a1):.0f} Z")
    doc.add(f'<path d="{" ".join(rays)}" fill="{GOLD_0}" fill-opacity="0.16"/>')
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="56" fill="{doc.radial([(0, "#ffffff"), (0.5, GOLD_1), (1, GOLD_2)])}" '
            f'filter="{doc.glow(10, GOLD_1, 0.9)}"/>')
    hills(doc, 12, 212, 16, "#3a1a3a", 3)
    for i, (x, y, r) in enumerate(((70, 80, 0.8), (120, 50, 0.65), (240, 48, 0.7), (290, 86, 0.85))):
        doc.add(note_glyph(x, y, r, "#ffffff", 0.85, (-1) ** i * 12))
    return finish(doc)


def minuet_in_g() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a1030", "#3d2458", "#5e3a6e")
    # Chandelier.
    doc.add(f'<line x1="178" y1="0" x2="178" y2="30" stroke="{GOLD_2}" stroke-width="2"/>')
    doc.add(f'<path d="M128,48 Q178,82 228,48" fill="none" stroke="{GOLD_2}" stroke-width="3"/>')
    doc.add(f'<path d="M148,36 Q178,60 208,36" fill="none" stroke="{GOLD_2}" stroke-width="2.5"/>')
    for x, y in ((128, 44), (150, 58), (178, 64), (206, 58), (228, 44), (160, 32), (196, 32)):
        doc.add(f'<ellipse cx="{x}" cy="{y - 6}" rx="3" ry="6" fill="#ffffff" filter="{doc.glow(4, GOLD_1, 1)}"/>')
    glints(doc, 13, 8, GOLD_0, (3, 6), (100, 20, 260, 100))
    # Two dancers bowing to each other.
    dancer = ("M0,0 q-6,-4 -6,-12 q0,-8 7,-8 q7,0 7,8 q0,8 -6,12 l10,18 l-4,2 l-4,-8 "
              "l-8,42 l34,0 l-20,-46 Z")
    doc.add(f'<path d="{dancer}" transform="translate(130,150)" fill="#0d0818"/>')
    doc.add(f'<path d="{dancer}" transform="translate(226,150) scale(-1,1)" fill="#0d0818"/>')
    doc.add(f'<rect x="0" y="200" width="{W}" height="26" fill="#120a20"/>')
    reflection(doc, 178, 204, 160, GOLD_1, 4)
    return finish(doc)


def gymnopedie() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a2446", "#5d6a94", "#c9b6c8")
    doc.add(f'<circle cx="250" cy="120" r="26" fill="#fff3e6" fill-opacity="0.9" filter="{doc.glow(10, "#ffe0d0", 0.8)}"/>')
    doc.add(f'<rect x="0" y="140" width="{W}" height="86" fill="{doc.linear([(0, "#4a5a84"), (1, "#1b2446")])}"/>')
    reflection(doc, 250, 146, 90, "#fff3e6", 8)
    doc.add(f'<path d="M96,138 L96,92 L124,132 Z" fill="#121a34"/><path d="M92,138 L96,98 L80,132 Z" fill="#1f2a4a"/>')
    doc.add(f'<path d="M74,140 L126,140 L118,148 L82,148 Z" fill="#121a34"/>')
    return finish(doc)


def greensleeves() -> str:
    doc = Doc(W, H)
    sky(doc, "#071a14", "#123a2a", "#24553a")
    stars(doc, 14, 25, bottom=0.4)
    moon(doc, 290, 50, 20, colour="#f3f5d8", glow="#cfe8b0")
    rng = random.Random(15)
    for i in range(9):
        x = i * 44 + rng.uniform(-8, 8)
        h = rng.uniform(70, 120)
        doc.add(f'<path d="M{x},226 L{x + 22},{226 - h:.0f} L{x + 44},226 Z" fill="#0a2418"/>')
    # A lute.
    doc.add(f'<g transform="translate(150,110) rotate(-30)">'
            f'<ellipse cx="0" cy="40" rx="34" ry="44" fill="{doc.linear([(0, GOLD_2), (1, GOLD_4)])}" stroke="{GOLD_4}" stroke-width="2"/>'
            f'<circle cx="0" cy="34" r="10" fill="#2a1a0a"/>'
            f'<rect x="-5" y="-50" width="10" height="60" fill="{GOLD_3}"/>'
            f'<rect x="-8" y="-62" width="16" height="16" rx="3" fill="{GOLD_4}"/>'
            f'<path d="M-3,-50 L-3,70 M0,-50 L0,70 M3,-50 L3,70" stroke="#fff6d8" stroke-width="0.6"/></g>')
    glints(doc, 16, 6, "#d8f0b8", (3, 6))
    return finish(doc)


def jingle_bells() -> str:
    doc = Doc(W, H)
    sky(doc, "#071026", "#18285a", "#2c4a80")
    stars(doc, 17, 30, bottom=0.5)
    hills(doc, 18, 180, 30, "#e8f0ff", 3)
    for x, s in ((40, 1.0), (85, 0.7), (290, 1.1), (325, 0.8)):
        doc.add(f'<g transform="translate({x},190) scale({s})" fill="#0b2a24">'
                f'<path d="M0,-80 L22,-40 L12,-40 L28,-10 L-28,-10 L-12,-40 L-22,-40 Z"/>'
                f'<rect x="-4" y="-10" width="8" height="12" fill="#2a1a10"/></g>')
    for (x, y) in ((160, 92), (200, 100)):
        doc.add(f'<path d="M{x - 22},{y + 18} Q{x - 22},{y - 20} {x},{y - 20} Q{x + 22},{y - 20} {x + 22},{y + 18} Z" '
                f'fill="{doc.radial([(0, GOLD_0), (0.6, GOLD_2), (1, GOLD_3)], fx=0.35, fy=0.3)}" stroke="{GOLD_4}" stroke-width="2"/>')
        doc.add(f'<circle cx="{x}" cy="{y + 20}" r="6" fill="{GOLD_3}"/>')
    doc.add(f'<path d="M150,64 Q180,80 210,72" stroke="{ROSE_3}" stroke-width="6" fill="none" stroke-linecap="round"/>')
    doc.add(flower(180, 70, 14, 2, ROSE_2, ROSE_3, 90))
    rng = random.Random(19)
    for _ in range(40):
        doc.add(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H):.0f}" r="{rng.uniform(1, 2.6):.1f}" fill="#ffffff" fill-opacity="0.85"/>')
    return finish(doc)


def moonlight_sonata() -> str:
    doc = Doc(W, H)
    sky(doc, "#02040e", "#0a1230", "#16204a")
    stars(doc, 20, 45, bottom=0.55)
    moon(doc, 178, 70, 34, colour="#f4f2ff", glow="#b9c8ff")
    doc.add(f'<rect x="0" y="136" width="{W}" height="90" fill="{doc.linear([(0, "#0d1838"), (1, "#03050e")])}"/>')
    reflection(doc, 178, 142, 110, "#dfe6ff", 10)
    doc.add(f'<path d="M0,136 L40,124 L90,132 L130,120 L160,136 Z" fill="#03050e"/>')
    doc.add(f'<path d="M220,136 L260,118 L300,128 L355,112 L355,136 Z" fill="#03050e"/>')
    return finish(doc)


def eine_kleine_nachtmusik() -> str:
    doc = Doc(W, H)
    sky(doc, "#0a0820", "#1e1a48", "#2e2a62")
    stars(doc, 21, 60, bottom=0.9)
    glints(doc, 22, 7, GOLD_0, (3, 7))
    # A violin, its scroll up and to the right.
    doc.add(f'<g transform="translate(178,120) rotate(35)">'
            f'<path d="M0,-60 C26,-60 30,-40 20,-28 C14,-20 14,-14 24,-4 C40,12 34,58 0,60 C-34,58 -40,12 -24,-4 '
            f'C-14,-14 -14,-20 -20,-28 C-30,-40 -26,-60 0,-60 Z" fill="{doc.linear([(0, "#c8702a"), (1, "#6a2a0c")])}" stroke="{GOLD_3}" stroke-width="1.5"/>'
            f'<path d="M-8,-10 q-6,6 0,12 M8,-10 q6,6 0,12" stroke="#1a0a04" stroke-width="2" fill="none"/>'
            f'<rect x="-4" y="-118" width="8" height="64" fill="#1a0a04"/>'
            f'<circle cx="0" cy="-122" r="7" fill="#6a2a0c"/>'
            f'<path d="M-2,-116 L-2,40 M2,-116 L2,40" stroke="#fff6d8" stroke-width="0.6"/></g>')
    doc.add(f'<line x1="70" y1="60" x2="290" y2="190" stroke="{GOLD_1}" stroke-width="2.5" filter="{doc.glow(3, GOLD_1, 0.8)}"/>')
    return finish(doc)


def snowfall_waltz() -> str:
    doc = Doc(W, H)
    sky(doc, "#06122a", "#16336a", "#3a6aa8")
    rng = random.Random(23)
    for _ in range(14):
        x, y, r = rng.uniform(10, 345), rng.uniform(10, 216), rng.uniform(6, 22)
        doc.add(snowflake(x, y, r, "#eef7ff", rng.uniform(0.5, 0.95), 1.2 + r / 14))
    doc.add(f'<g filter="{doc.glow(5, ICE_1, 0.8)}">{snowflake(178, 110, 44, "#ffffff", 1, 3.2)}</g>')
    for _ in range(50):
        doc.add(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H):.0f}" r="{rng.uniform(0.8, 2):.1f}" fill="#ffffff" fill-opacity="0.7"/>')
    return finish(doc)


def blue_danube() -> str:
    doc = Doc(W, H)
    sky(doc, "#081430", "#1a3a78", "#3a72b8")
    stars(doc, 24, 25, bottom=0.4)
    for i in range(6):
        y = 120 + i * 18
        doc.add(f'<path d="M-10,{y} C60,{y - 16} 110,{y + 16} 180,{y} S300,{y - 16} 370,{y}" fill="none" '
                f'stroke="{[ICE_1, ICE_2, "#ffffff"][i % 3]}" stroke-opacity="{0.85 - i * 0.1:.2f}" stroke-width="{4 - i * 0.4:.1f}"/>')
    doc.add(f'<path d="M60,120 Q178,40 296,120" fill="none" stroke="#0a1834" stroke-width="10"/>')
    for x in range(80, 290, 24):
        top = 120 - 80 * (1 - ((x - 178) / 118) ** 2)
        doc.add(f'<line x1="{x}" y1="{top + 6:.0f}" x2="{x}" y2="120" stroke="#0a1834" stroke-width="3"/>')
    for x in (80, 130, 178, 226, 276):
        top = 120 - 80 * (1 - ((x - 178) / 118) ** 2)
        doc.add(f'<circle cx="{x}" cy="{top - 4:.0f}" r="3" fill="{GOLD_1}" filter="{doc.glow(3, GOLD_1, 1)}"/>')
    return finish(doc)


def habanera() -> str:
    doc = Doc(W, H)
    sky(doc, "#16030a", "#4a0818", "#7a1226")
    # A lace fan.
    cx, cy = 120, 200
    for i in range(11):
        a = math.radians(200 + i * 14)
        doc.add(f'<path d="M{cx},{cy} L{cx + 150 * math.cos(a):.0f},{cy + 150 * math.sin(a):.0f} '
                f'L{cx + 150 * math.cos(a + 0.24):.0f},{cy + 150 * math.sin(a + 0.24):.0f} Z" '
                f'fill="{["#1a0208", "#2a0610"][i % 2]}" stroke="{GOLD_3}" stroke-width="1"/>')
    doc.add(f'<path d="M{cx - 140},{cy - 52} A150,150 0 0 1 {cx + 100},{cy - 110}" fill="none" stroke="{GOLD_2}" stroke-width="2"/>')
    # A red rose.
    rose = [f'<circle cx="255" cy="100" r="42" fill="{doc.radial([(0, "#ff6a7a"), (1, "#a0102a")])}"/>']
    for r, op in ((34, 0.6), (24, 0.7), (14, 0.8)):
        rose.append(f'<path d="M{255 - r},100 A{r},{r} 0 1 1 {255 + r * 0.7},{100 + r * 0.7}" fill="none" stroke="#5a0614" stroke-opacity="{op}" stroke-width="3"/>')
    doc.add(f'<g filter="{doc.glow(6, "#ff4060", 0.5)}">{"".join(rose)}</g>')
    doc.add(f'<ellipse cx="230" cy="152" rx="22" ry="8" fill="#2f6a3a" transform="rotate(-30 230 152)"/>')
    doc.add(f'<path d="M255,140 Q250,180 236,226" stroke="#2f6a3a" stroke-width="5" fill="none"/>')
    return finish(doc)


def fur_elise() -> str:
    doc = Doc(W, H)
    sky(doc, "#120a1e", "#2a1838", "#3e2446")
    # Piano keys in perspective with a rose laid across them.
    for i in range(12):
        x = -20 + i * 34
        doc.add(f'<path d="M{x},226 L{x + 30},226 L{x + 40 + i * 3},150 L{x + 14 + i * 3},150 Z" fill="#f4eee2" stroke="#b8a890" stroke-width="1"/>')
    for i in (0, 1, 3, 4, 5, 7, 8, 10):
        x = 8 + i * 34
        doc.add(f'<path d="M{x},196 L{x + 16},196 L{x + 22 + i * 2.8},150 L{x + 10 + i * 2.8},150 Z" fill="#140c18"/>')
    doc.add(f'<path d="M70,180 Q170,150 290,170" stroke="#2f6a3a" stroke-width="5" fill="none"/>')
    doc.add(f'<circle cx="294" cy="166" r="20" fill="{doc.radial([(0, ROSE_1), (1, ROSE_3)])}" filter="{doc.glow(5, ROSE_2, 0.6)}"/>')
    doc.add(f'<path d="M280,166 A14,14 0 1 1 302,176" fill="none" stroke="{ROSE_4}" stroke-width="2.5"/>')
    doc.add(f'<text x="178" y="96" font-family="DejaVu Serif" font-style="italic" font-size="40" '
            f'fill="{GOLD_1}" text-anchor="middle" filter="{doc.glow(4, GOLD_2, 0.6)}">für Elise</text>')
    stars(doc, 25, 30, bottom=0.5)
    return finish(doc)


def grande_valse() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a0e06", "#4a2a0e", "#8a5a1e")
    rng = random.Random(26)
    for _ in range(30):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(6, 22)
        doc.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="{rng.choice([GOLD_1, GOLD_0, ROSE_1])}" '
                f'fill-opacity="{rng.uniform(0.08, 0.3):.2f}" filter="{doc.blur(2)}"/>')
    # A waltzing gown, swirling.
    doc.add(f'<path d="M178,70 C160,110 120,150 100,200 C150,186 210,190 262,204 C236,150 196,110 178,70 Z" '
            f'fill="{doc.linear([(0, "#fff6d8"), (0.5, GOLD_1), (1, GOLD_3)])}" filter="{doc.glow(6, GOLD_1, 0.6)}"/>')
    doc.add(f'<path d="M100,200 C140,180 220,184 262,204" fill="none" stroke="{GOLD_4}" stroke-width="2"/>')
    doc.add(f'<circle cx="178" cy="52" r="12" fill="#fff6d8"/><path d="M172,64 L184,64 L180,82 L176,82 Z" fill="#fff6d8"/>')
    glints(doc, 27, 14, "#ffffff", (3, 8))
    return finish(doc)


def canon_in_d() -> str:
    doc = Doc(W, H)
    sky(doc, "#100c24", "#2a2048", "#4a3460")
    stars(doc, 28, 30)
    # Arches one inside another: the voices entering in turn.
    for i in range(5):
        r = 150 - i * 26
        doc.add(f'<path d="M{178 - r},226 L{178 - r},140 A{r},{r * 0.9} 0 0 1 {178 + r},140 L{178 + r},226" '
                f'fill="none" stroke="{GOLD_2}" stroke-opacity="{0.25 + i * 0.15:.2f}" stroke-width="{2 + i * 0.5:.1f}"/>')
    for cx in (162, 194):
        doc.add(f'<circle cx="{cx}" cy="150" r="20" fill="none" stroke="{doc.linear([(0, GOLD_0), (1, GOLD_3)])}" '
                f'stroke-width="7" filter="{doc.glow(5, GOLD_1, 0.8)}"/>')
    doc.add(f'<path d="M{178 + 10},130 {sparkle_path(206, 128, 10, 3)[1:]}" fill="#ffffff"/>')
    return finish(doc)


def the_entertainer() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a0a08", "#3a1410", "#5a2016")
    # Marquee lights along the edges.
    for x in range(12, W, 22):
        for y in (10, H - 10):
            doc.add(f'<circle cx="{x}" cy="{y}" r="4" fill="{GOLD_1}" filter="{doc.glow(3, GOLD_2, 1)}"/>')
    # A straw boater and a cane.
    doc.add(f'<ellipse cx="178" cy="140" rx="96" ry="24" fill="{doc.linear([(0, "#f5dc9a"), (1, "#b8903a")])}" stroke="#6a4a1a" stroke-width="2"/>')
    doc.add(f'<path d="M118,136 L124,88 Q178,74 232,88 L238,136 Q178,150 118,136 Z" fill="{doc.linear([(0, "#f8e4aa"), (1, "#c49c48")])}" stroke="#6a4a1a" stroke-width="2"/>')
    doc.add(f'<path d="M121,118 Q178,132 235,118 L237,132 Q178,146 119,132 Z" fill="#1a0a08"/>')
    doc.add(f'<path d="M286,200 L300,70 Q304,48 322,56" fill="none" stroke="#101010" stroke-width="7" stroke-linecap="round"/>')
    doc.add(f'<path d="M286,200 L300,70 Q304,48 322,56" fill="none" stroke="#ffffff" stroke-opacity="0.3" stroke-width="2"/>')
    return finish(doc)


def prelude_in_c() -> str:
    doc = Doc(W, H)
    sky(doc, "#05081a", "#0e1a3e", "#1a2c5a")
    stars(doc, 29, 30, bottom=0.4)
    # Rising and falling arpeggios as a ribbon of light.
    for k, c in enumerate((ICE_1, GOLD_1, "#ffffff")):
        pts = []
        for i in range(0, 40):
            x = i * 9.5
            y = 130 - 40 * math.sin(i * 0.45 + k * 0.7) - 10 * k
            pts.append(f"{x:.1f},{y:.1f}")
        doc.add(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{c}" stroke-width="{2.6 - k * 0.6:.1f}" '
                f'stroke-opacity="0.85" filter="{doc.glow(3, c, 0.7)}"/>')
    for i in range(0, 40, 3):
        x = i * 9.5
        y = 130 - 40 * math.sin(i * 0.45)
        doc.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="#ffffff"/>')
    doc.add(f'<rect x="0" y="190" width="{W}" height="36" fill="#05081a"/>')
    for i in range(15):
        doc.add(f'<rect x="{i * 24 + 1}" y="192" width="22" height="34" fill="#e8e4da" fill-opacity="0.18"/>')
    return finish(doc)


def flight_of_the_bumblebee() -> str:
    doc = Doc(W, H)
    sky(doc, "#1a1034", "#6a3050", "#e89a4a")
    doc.add(f'<circle cx="290" cy="168" r="30" fill="{doc.radial([(0, "#fff6d8"), (0.7, GOLD_1), (1, "#ffa050")])}" filter="{doc.glow(10, "#ffb060", 0.7)}"/>')
    hills(doc, 41, 196, 22, "#2a1430", 4)
    for x, y, r in ((40, 200, 16), (92, 190, 13), (150, 204, 15), (214, 196, 12), (318, 206, 14)):
        doc.add(f'<path d="M{x},226 L{x},{y}" stroke="#3f7a4a" stroke-width="3"/>')
        doc.add(flower(x, y, r, 6, [ROSE_1, GOLD_1, "#ffffff"][x % 3], GOLD_3, x % 40))
    # The bee's frantic zigzag, dashed like a trail of wingbeats.
    path = "M10,150 C40,60 70,160 100,90 S150,30 170,110 S220,150 236,80"
    doc.add(f'<path d="{path}" fill="none" stroke="#fff6d8" stroke-opacity="0.75" stroke-width="2.2" '
            f'stroke-dasharray="5 6" stroke-linecap="round"/>')
    bee = (f'<g transform="translate(252,70) rotate(-18)">'
           f'<ellipse cx="-4" cy="-16" rx="13" ry="18" fill="#eef7ff" fill-opacity="0.75" transform="rotate(-25 -4 -16)"/>'
           f'<ellipse cx="10" cy="-16" rx="11" ry="16" fill="#eef7ff" fill-opacity="0.6" transform="rotate(20 10 -16)"/>'
           f'<ellipse cx="0" cy="0" rx="26" ry="17" fill="{GOLD_2}" stroke="#1a1008" stroke-width="2.5"/>'
           f'<path d="M-10,-15 Q-14,0 -10,15 M2,-17 Q-2,0 2,17 M14,-13 Q10,0 14,13" stroke="#1a1008" stroke-width="6" fill="none"/>'
           f'<circle cx="28" cy="-2" r="10" fill="#1a1008"/><circle cx="32" cy="-5" r="2.5" fill="#ffffff"/>'
           f'<path d="M-26,0 L-36,2 L-26,5 Z" fill="#1a1008"/></g>')
    doc.add(f'<g filter="{doc.shadow(0, 3, 2, 0.5)}">{bee}</g>')
    glints(doc, 42, 8, GOLD_0, (2, 5), (0, 20, W, 140))
    return finish(doc)


def rondo_alla_turca() -> str:
    doc = Doc(W, H)
    sky(doc, "#0a1626", "#1a3a4a", "#2a5a5e")
    stars(doc, 43, 30, bottom=0.45)
    # An ogee arch framing the march.
    arch = ("M70,226 L70,120 C70,80 130,70 150,40 Q177,6 204,40 C224,70 284,80 284,120 L284,226 "
            "L264,226 L264,124 C264,96 214,92 196,60 Q177,30 158,60 C140,92 90,96 90,124 L90,226 Z")
    doc.add(f'<path d="{arch}" fill="{doc.linear([(0, GOLD_1), (1, GOLD_3)])}" stroke="{GOLD_4}" stroke-width="1.5" '
            f'filter="{doc.glow(4, GOLD_2, 0.5)}"/>')
    for i in range(6):
        x = 78 + i * 40
        doc.add(f'<polygon points="{star_points(x, 214, 7, 3, points=8)}" fill="{ROSE_2}" fill-opacity="0.8"/>')
    # A bass drum and its mallet, the beat of the march.
    doc.add(f'<ellipse cx="177" cy="160" rx="58" ry="44" fill="{doc.linear([(0, ROSE_2), (1, ROSE_4)])}" stroke="{GOLD_3}" stroke-width="3"/>')
    doc.add(f'<ellipse cx="177" cy="160" rx="44" ry="34" fill="#f4eadb" stroke="{GOLD_3}" stroke-width="2"/>')
    for i in range(8):
        a = math.radians(i * 45 + 22)
        doc.add(f'<line x1="{177 + 44 * math.cos(a):.0f}" y1="{160 + 34 * math.sin(a):.0f}" '
                f'x2="{177 + 58 * math.cos(a):.0f}" y2="{160 + 44 * math.sin(a):.0f}" stroke="{GOLD_1}" stroke-width="2"/>')
    doc.add(f'<path d="M226,96 L196,140" stroke="#3a2010" stroke-width="5" stroke-linecap="round"/>')
    doc.add(f'<circle cx="194" cy="143" r="9" fill="#f4eadb" stroke="#3a2010" stroke-width="2"/>')
    for x, y in ((40, 60), (314, 60)):
        doc.add(f'<line x1="{x}" y1="0" x2="{x}" y2="{y - 14}" stroke="{GOLD_3}" stroke-width="1.5"/>')
        doc.add(f'<path d="M{x - 9},{y - 14} L{x + 9},{y - 14} L{x + 6},{y + 10} L{x - 6},{y + 10} Z" fill="{GOLD_1}" '
                f'filter="{doc.glow(5, GOLD_1, 0.9)}"/>')
    return finish(doc)


def can_can() -> str:
    doc = Doc(W, H)
    sky(doc, "#200408", "#5a0a16", "#8a1420")
    for x in (0, W):
        doc.add(f'<path d="M{x},0 Q{x + (60 if x == 0 else -60)},113 {x},226" fill="#3a0610"/>')
    doc.add(f'<path d="M0,0 L{W},0 L{W},22 Q{W * 0.75},36 {W / 2},22 Q{W * 0.25},36 0,22 Z" fill="{GOLD_3}"/>')
    doc.add(f'<ellipse cx="178" cy="226" rx="170" ry="50" fill="{doc.radial([(0, GOLD_0, 0.5), (1, GOLD_0, 0)])}"/>')
    # Three kicking skirts of ruffles.
    for i, x in enumerate((100, 178, 256)):
        colour = [ROSE_1, "#ffffff", ROSE_1][i]
        for r in range(3):
            doc.add(f'<path d="M{x - 36 + r * 4},{130 + r * 9} Q{x},{100 + r * 9} {x + 36 - r * 4},{130 + r * 9} '
                    f'Q{x + 28},{146 + r * 9} {x},{140 + r * 9} Q{x - 28},{146 + r * 9} {x - 36 + r * 4},{130 + r * 9} Z" '
                    f'fill="{colour}" fill-opacity="{0.95 - r * 0.2:.2f}" stroke="{ROSE_3}" stroke-width="1"/>')
        doc.add(f'<path d="M{x + 6},150 L{x + 34},{196 - i * 6} M{x - 6},150 L{x - 12},214" stroke="#f3d2c0" stroke-width="6" stroke-linecap="round"/>')
        doc.add(f'<path d="M{x},98 L{x},124" stroke="#0d0204" stroke-width="14"/><circle cx="{x}" cy="86" r="10" fill="#f3d2c0"/>')
    return finish(doc)


def mountain_king() -> str:
    doc = Doc(W, H)
    sky(doc, "#04030a", "#120a20", "#22143a")
    hills(doc, 32, 120, 70, "#0a0714", 3)
    doc.add(f'<path d="M60,226 L100,130 Q178,60 256,130 L296,226 Z" fill="#020104"/>')
    doc.add(f'<path d="M130,226 L146,156 Q178,120 210,156 L226,226 Z" fill="{doc.radial([(0, "#ff8a2a", 0.9), (0.6, "#a0301a", 0.5), (1, "#2a0a08", 0)], cy=0.8)}"/>')
    for x, y in ((110, 150), (250, 150), (178, 100)):
        for dx in (-5, 5):
            doc.add(f'<ellipse cx="{x + dx}" cy="{y}" rx="3" ry="2" fill="#ffd24a" filter="{doc.glow(3, "#ff9a2a", 1)}"/>')
    for x, h in ((40, 40), (70, 56), (300, 50), (330, 36)):
        doc.add(f'<path d="M{x - 10},226 L{x},{226 - h} L{x + 10},226 Z" fill="{ICE_2}" fill-opacity="0.6" filter="{doc.glow(4, ICE_2, 0.8)}"/>')
    stars(doc, 33, 20, bottom=0.3)
    return finish(doc)


CARDS = {
    "sd": au_clair_de_la_lune,
    "jasmine": jasmine_flower,
    "ls": twinkle_star,
    "tgwffts": brahms_lullaby,
    "sg": scarborough_fair,
    "braveheart": auld_lang_syne,
    "poy": ode_to_joy,
    "awl": minuet_in_g,
    "awm": gymnopedie,
    "ly": greensleeves,
    "fh": jingle_bells,
    "sn": moonlight_sonata,
    "butterfly": eine_kleine_nachtmusik,
    "snowdreams": snowfall_waltz,
    "irly": blue_danube,
    "giag": habanera,
    "fe": fur_elise,
    "gvb": grande_valse,
    "canon": canon_in_d,
    "alaylm": the_entertainer,
    "rfiy": prelude_in_c,
    "summer": flight_of_the_bumblebee,
    "sotrs": rondo_alla_turca,
    "cc": can_can,
    "cr": mountain_king,
}


def frames() -> dict[str, str]:
    return {f"level_select_image_{key}.png": draw() for key, draw in CARDS.items()}
