"""Shared pieces of the menus: icons, buttons, panels, captions and digit strips.

One button family across every scene: round glass keys with a gold ring and a
gold icon, and pill buttons (gold for the main action, glass for the others).
"""

from __future__ import annotations

from svgkit import (Doc, GOLD_0, GOLD_1, GOLD_2, GOLD_3, GOLD_4, NIGHT_0, NIGHT_1, NIGHT_2,
                    NIGHT_3, NIGHT_4, WHITE, caps_baseline, star_points, text)

# Icons are drawn in a 100 x 100 box, centred on (50, 50); colour is the stroke/fill.
def icon(name: str, colour: str) -> str:
    def stroked(width=9):
        return f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    s = stroked()
    f = f'fill="{colour}"'
    if name == "play":
        return f'<path d="M36,24 L76,50 L36,76 Z" {f} stroke="{colour}" stroke-width="6" stroke-linejoin="round"/>'
    if name == "pause":
        return f'<rect x="30" y="24" width="14" height="52" rx="4" {f}/><rect x="56" y="24" width="14" height="52" rx="4" {f}/>'
    if name == "retry":
        return (f'<path d="M72,38 A26,26 0 1 0 76,58" {s}/>'
                f'<path d="M78,20 L78,42 L56,42" {s}/>')
    if name == "songs":
        return (f'<path d="M40,70 L40,28 L76,20 L76,62" {s}/>'
                f'<ellipse cx="31" cy="71" rx="11" ry="8.5" {f}/>'
                f'<ellipse cx="67" cy="63" rx="11" ry="8.5" {f}/>')
    if name == "note":
        return (f'<path d="M58,20 L58,66" {s}/><path d="M58,20 Q72,28 76,42" {s}/>'
                f'<ellipse cx="46" cy="68" rx="14" ry="11" {f}/>')
    if name == "home":
        return (f'<path d="M22,50 L50,24 L78,50" {s}/>'
                f'<path d="M32,44 L32,78 L68,78 L68,44" {s}/><rect x="44" y="58" width="12" height="20" {f}/>')
    if name == "gear":
        teeth = "".join(
            f'<rect x="44" y="14" width="12" height="16" rx="3" {f} transform="rotate({a} 50 50)"/>'
            for a in range(0, 360, 45))
        return teeth + f'<circle cx="50" cy="50" r="24" {f}/><circle cx="50" cy="50" r="10" fill="{NIGHT_2}"/>'
    if name == "trophy":
        return (f'<path d="M32,22 L68,22 L66,46 Q62,62 50,62 Q38,62 34,46 Z" {f}/>'
                f'<path d="M32,28 Q18,28 20,40 Q22,50 34,50" stroke="{colour}" stroke-width="6" fill="none"/>'
                f'<path d="M68,28 Q82,28 80,40 Q78,50 66,50" stroke="{colour}" stroke-width="6" fill="none"/>'
                f'<rect x="45" y="60" width="10" height="12" {f}/><rect x="34" y="72" width="32" height="8" rx="2" {f}/>')
    if name == "star":
        return f'<polygon points="{star_points(50, 52, 32, 14)}" {f} stroke="{colour}" stroke-width="4" stroke-linejoin="round"/>'
    if name == "grid":
        return "".join(f'<rect x="{x}" y="{y}" width="22" height="22" rx="5" {f}/>'
                       for x in (24, 54) for y in (24, 54))
    if name == "help":
        return (f'<path d="M36,38 Q36,22 50,22 Q66,22 66,37 Q66,47 56,52 Q50,55 50,62" {s}/>'
                f'<circle cx="50" cy="77" r="6" {f}/>')
    if name == "back":
        return f'<path d="M60,24 L34,50 L60,76" {stroked(11)}/>'
    if name == "forward":
        return f'<path d="M40,24 L66,50 L40,76" {stroked(11)}/>'
    if name == "close":
        return f'<path d="M30,30 L70,70 M70,30 L30,70" {stroked(10)}/>'
    if name == "lock":
        return (f'<path d="M34,46 L34,36 Q34,20 50,20 Q66,20 66,36 L66,46" {s}/>'
                f'<rect x="24" y="44" width="52" height="38" rx="8" {f}/>'
                f'<circle cx="50" cy="60" r="6" fill="{NIGHT_2}"/><rect x="47" y="60" width="6" height="12" fill="{NIGHT_2}"/>')
    if name == "skip":
        return (f'<path d="M26,26 L52,50 L26,74 Z" {f}/><path d="M50,26 L76,50 L50,74 Z" {f}/>')
    raise KeyError(name)


def place_icon(name: str, colour: str, cx: float, cy: float, size: float) -> str:
    k = size / 100
    return f'<g transform="translate({cx - 50 * k},{cy - 50 * k}) scale({k})">{icon(name, colour)}</g>'


def round_button(size: int, icon_name: str, gold: bool = False) -> str:
    """A glass key with a gold ring; gold=True fills it with gold (main action)."""
    doc = Doc(size, size)
    c = size / 2
    r = size / 2 - 6
    doc.add(f'<circle cx="{c}" cy="{c + 2}" r="{r + 2}" fill="#000" fill-opacity="0.45" '
            f'filter="{doc.blur(3)}"/>')
    if gold:
        body = doc.radial([(0, GOLD_0), (0.5, GOLD_1), (0.85, GOLD_2), (1, GOLD_3)],
                          fx=0.42, fy=0.35)
        icon_colour = NIGHT_2
    else:
        body = doc.radial([(0, NIGHT_4), (0.6, NIGHT_3), (1, NIGHT_1)], fx=0.42, fy=0.34)
        icon_colour = GOLD_1
    ring = doc.linear([(0, GOLD_1), (0.5, GOLD_2), (1, GOLD_4)])
    doc.add(f'<circle cx="{c}" cy="{c}" r="{r}" fill="{body}" stroke="{ring}" stroke-width="3"/>')
    gloss = doc.linear([(0, "#ffffff", 0.55 if gold else 0.22), (1, "#ffffff", 0)])
    doc.add(f'<ellipse cx="{c}" cy="{c - r * 0.45}" rx="{r * 0.66}" ry="{r * 0.38}" fill="{gloss}"/>')
    doc.add(place_icon(icon_name, icon_colour, c, c, r * 1.1))
    return doc.render()


def pill_button(w: int, h: int, label: str, icon_name: str | None = None,
                primary: bool = False, size: float | None = None) -> str:
    doc = Doc(w, h)
    r = (h - 12) / 2
    doc.add(f'<rect x="6" y="8" width="{w - 12}" height="{h - 12}" rx="{r}" fill="#000" '
            f'fill-opacity="0.45" filter="{doc.blur(3)}"/>')
    if primary:
        body = doc.linear([(0, GOLD_1), (0.5, GOLD_2), (1, GOLD_3)])
        ink = NIGHT_1
        edge = GOLD_4
    else:
        body = doc.linear([(0, NIGHT_4), (1, NIGHT_2)])
        ink = GOLD_1
        edge = GOLD_3
    doc.add(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="{body}" '
            f'stroke="{edge}" stroke-width="2.5"/>')
    gloss = doc.linear([(0, "#ffffff", 0.5 if primary else 0.16), (1, "#ffffff", 0)])
    doc.add(f'<rect x="{6 + r * 0.5}" y="9" width="{w - 12 - r}" height="{(h - 12) * 0.45}" '
            f'rx="{r * 0.45}" fill="{gloss}"/>')
    size = size or (h - 12) * 0.46
    cy = h / 2
    if icon_name:
        label_w = len(label) * size * 0.56
        icon_size = size * 1.5
        total = icon_size + 8 + label_w
        x0 = w / 2 - total / 2
        doc.add(place_icon(icon_name, ink, x0 + icon_size / 2, cy, icon_size))
        doc.add(text(x0 + icon_size + 8, caps_baseline(cy, size), label, size, ink,
                     anchor="start", spacing=1))
    else:
        doc.add(text(w / 2, caps_baseline(cy, size), label, size, ink, spacing=1))
    return doc.render()


def panel(doc: Doc, x, y, w, h, radius=22, title: str | None = None, title_size=34) -> None:
    """Dark glass with a gold hairline; an optional title band across the top."""
    doc.add(f'<rect x="{x + 4}" y="{y + 8}" width="{w - 8}" height="{h - 8}" rx="{radius}" '
            f'fill="#000" fill-opacity="0.55" filter="{doc.blur(8)}"/>')
    body = doc.linear([(0, "#1d2a5c"), (0.35, NIGHT_3), (1, NIGHT_1)])
    doc.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="{body}" '
            f'fill-opacity="0.97"/>')
    doc.add(f'<rect x="{x + 1.5}" y="{y + 1.5}" width="{w - 3}" height="{h - 3}" rx="{radius - 1}" '
            f'fill="none" stroke="{doc.linear([(0, GOLD_1), (0.5, GOLD_3), (1, GOLD_4)])}" '
            f'stroke-width="3"/>')
    doc.add(f'<rect x="{x + 8}" y="{y + 8}" width="{w - 16}" height="{h - 16}" rx="{radius - 6}" '
            f'fill="none" stroke="{GOLD_2}" stroke-opacity="0.18" stroke-width="1.5"/>')
    if title:
        band_h = title_size * 1.7
        doc.add(f'<rect x="{x + 8}" y="{y + 8}" width="{w - 16}" height="{band_h}" '
                f'rx="{radius - 6}" fill="{doc.linear([(0, "#ffffff", 0.12), (1, "#ffffff", 0.02)])}"/>')
        doc.add(text(x + w / 2, caps_baseline(y + 8 + band_h / 2, title_size), title, title_size,
                     doc.linear([(0, GOLD_0), (1, GOLD_2)]), spacing=3))
        rule = doc.linear([(0, GOLD_2, 0), (0.5, GOLD_2, 0.9), (1, GOLD_2, 0)], x2=1, y2=0)
        doc.add(f'<rect x="{x + 30}" y="{y + 8 + band_h}" width="{w - 60}" height="2" fill="{rule}"/>')


def panel_frame(w, h, **kw) -> str:
    doc = Doc(w, h)
    panel(doc, 10, 6, w - 20, h - 20, **kw)
    return doc.render()


def caption(label: str, size: float, colour: str = GOLD_1, spacing: float = 2,
            pad: float = 8, italic: bool = False, align: str = "middle") -> str:
    """A word or two of capitals; align="start" puts the text flush with the left pad,
    so that captions anchored at their left edge line up."""
    width = int(len(label) * size * 0.62 + len(label) * spacing + 2 * pad)
    height = int(size * 1.0 + 2 * pad)
    doc = Doc(width, height)
    extra = f'filter="{doc.shadow(0, 2, 2, 0.7)}"'
    if italic:
        extra += ' font-style="italic"'
    x = width / 2 if align == "middle" else pad
    doc.add(text(x, caps_baseline(height / 2, size), label, size, colour,
                 spacing=spacing, anchor=align, extra=extra))
    return doc.render()


def digit_strip(cell_w: int, cell_h: int, size: float, stops, edge: str = NIGHT_0,
                glow: str | None = None, chars: str = "0123456789") -> str:
    """Cells of equal width in one row, first cell '0': the number labels' map."""
    doc = Doc(cell_w * len(chars), cell_h)
    fill = doc.linear(stops)
    extra = f'stroke="{edge}" stroke-width="{max(2, size / 14):.1f}" paint-order="stroke"'
    if glow:
        extra += f' filter="{doc.glow(size / 14, glow, 0.7)}"'
    for i, ch in enumerate(chars):
        doc.add(text(i * cell_w + cell_w / 2, caps_baseline(cell_h / 2, size), ch, size, fill,
                     extra=extra))
    return doc.render()


GOLD_DIGITS = [(0, "#ffffff"), (0.4, GOLD_1), (1, GOLD_3)]
WHITE_DIGITS = [(0, "#ffffff"), (1, "#d9deef")]


def shade_pixel(opacity: float = 1.0, colour: str = "#000000") -> str:
    """A small square of one colour, stretched by the layouts into shades and covers."""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="{colour}" fill-opacity="{opacity}"/></svg>'


def bar(w: int, h: int, fill_stops, track: bool = False) -> str:
    doc = Doc(w, h)
    r = h / 2
    if track:
        doc.add(f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{r}" fill="{NIGHT_0}" '
                f'fill-opacity="0.8" stroke="{GOLD_3}" stroke-opacity="0.7" stroke-width="1.5"/>')
    else:
        doc.add(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r - 2}" '
                f'fill="{doc.linear(fill_stops)}"/>')
        doc.add(f'<rect x="{r}" y="3" width="{w - 2 * r}" height="{(h - 6) * 0.4}" rx="2" '
                f'fill="#ffffff" fill-opacity="0.45"/>')
    return doc.render()


def background(w: int, h: int, seed: int, warm: float = 0.5, beams: bool = True) -> str:
    """A night hall at half size (the layouts show it at scale 2)."""
    import random

    doc = Doc(w, h)
    sky = doc.linear([(0, NIGHT_0), (0.5, NIGHT_1), (0.85, NIGHT_2), (1, "#1c1834")])
    doc.add(f'<rect width="{w}" height="{h}" fill="{sky}"/>')
    rng = random.Random(seed)
    if beams:
        beam = doc.linear([(0, "#fff0c8", 0.14 * warm + 0.04), (1, "#fff0c8", 0.0)])
        blur = doc.blur(7)
        for _ in range(3):
            top = rng.uniform(0.15, 0.85) * w
            tilt = rng.uniform(-60, 60)
            spread = rng.uniform(60, 110)
            doc.add(f'<polygon points="{top - 8},0 {top + 8},0 {top + tilt + spread},{h} '
                    f'{top + tilt - spread},{h}" fill="{beam}" filter="{blur}"/>')
    bokeh = doc.blur(2.5)
    for _ in range(30):
        x = rng.uniform(0, w)
        y = h - abs(rng.gauss(0, h * 0.16))
        colour = rng.choice([GOLD_2, GOLD_1, "#74c6ff", "#ffb3c8", GOLD_2])
        doc.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(4, 15):.1f}" fill="{colour}" '
                f'fill-opacity="{rng.uniform(0.06, 0.2) * (0.5 + warm):.2f}" filter="{bokeh}"/>')
    for _ in range(60):
        doc.add(f'<circle cx="{rng.uniform(0, w):.1f}" cy="{rng.uniform(0, h * 0.6):.1f}" '
                f'r="{rng.uniform(0.4, 1.1):.2f}" fill="#ffffff" '
                f'fill-opacity="{rng.uniform(0.15, 0.55):.2f}"/>')
    vignette = doc.radial([(0.55, "#000", 0.0), (1, "#000", 0.55)], r=0.75)
    doc.add(f'<rect width="{w}" height="{h}" fill="{vignette}"/>')
    return doc.render()


def hairline(w: int, h: int = 6, colour: str = GOLD_2) -> str:
    doc = Doc(w, h)
    fill = doc.linear([(0, colour, 0), (0.5, colour, 1), (1, colour, 0)], x2=1, y2=0)
    doc.add(f'<rect x="0" y="{h / 2 - 1.5}" width="{w}" height="3" fill="{fill}" '
            f'filter="{doc.glow(1.5, colour, 0.6)}"/>')
    return doc.render()


def vertical_shade(w: int, h: int, top_dark: bool) -> str:
    doc = Doc(w, h)
    stops = [(0, "#000", 0.75), (1, "#000", 0.0)] if top_dark else [(0, "#000", 0.0), (1, "#000", 0.75)]
    doc.add(f'<rect width="{w}" height="{h}" fill="{doc.linear(stops)}"/>')
    return doc.render()


__all__ = ["icon", "place_icon", "round_button", "pill_button", "panel", "panel_frame",
           "caption", "digit_strip", "GOLD_DIGITS", "WHITE_DIGITS", "shade_pixel", "bar",
           "background", "hairline", "vertical_shade", "WHITE", "GOLD_0", "NIGHT_0"]
