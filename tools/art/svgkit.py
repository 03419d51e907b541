"""Small helpers for writing the game's pictures as SVG.

Every frame is an SVG document of exactly the frame's pixel size; the
rendering step turns it into a PNG with rsvg-convert. The palette lives here
so that all scenes share one look: a night concert hall (deep blue-black),
warm gold, soft white, and two cool accents that tell the note kinds apart.
"""

from __future__ import annotations

import itertools

# Night sky and stage.
NIGHT_0 = "#03050c"
NIGHT_1 = "#070b1a"
NIGHT_2 = "#0d1430"
NIGHT_3 = "#17214a"
NIGHT_4 = "#26346a"

# Warm gold, from highlight to shadow.
GOLD_0 = "#fff6d8"
GOLD_1 = "#ffe39a"
GOLD_2 = "#f5c24f"
GOLD_3 = "#d6962c"
GOLD_4 = "#8c5a16"

WHITE = "#fdf7ea"

# Slide notes: a warm rose, still in the family of the gold.
ROSE_0 = "#ffe8ef"
ROSE_1 = "#ffb3c8"
ROSE_2 = "#ff7aa2"
ROSE_3 = "#d24a78"
ROSE_4 = "#6e1d3e"

# Link notes: moonlight blue.
ICE_0 = "#eefaff"
ICE_1 = "#b9e8ff"
ICE_2 = "#74c6ff"
ICE_3 = "#3b8fe0"
ICE_4 = "#173f78"

FONT = "Carlito"

_ids = itertools.count(1)


def uid(prefix: str = "g") -> str:
    """A document-unique id, so that pieces can be combined freely."""
    return f"{prefix}{next(_ids)}"


def svg(width: float, height: float, body: str, defs: str = "") -> str:
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"<defs>{defs}</defs>\n{body}\n</svg>\n"
    )


class Doc:
    """Collects defs and body parts of one frame."""

    def __init__(self, width: float, height: float):
        self.width = width
        self.height = height
        self.defs: list[str] = []
        self.body: list[str] = []

    def add(self, *parts: str) -> "Doc":
        self.body.extend(parts)
        return self

    def define(self, part: str) -> None:
        self.defs.append(part)

    # Gradients and filters return a url(#id) to paint or filter with.
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox") -> str:
        gid = uid("lg")
        self.define(
            f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
            f'gradientUnits="{units}">{_stops(stops)}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None,
               units="objectBoundingBox") -> str:
        gid = uid("rg")
        focus = ""
        if fx is not None:
            focus = f' fx="{fx}" fy="{fy}"'
        self.define(
            f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{focus} '
            f'gradientUnits="{units}">{_stops(stops)}</radialGradient>'
        )
        return f"url(#{gid})"

    def blur(self, deviation: float) -> str:
        fid = uid("bl")
        self.define(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{deviation}"/></filter>'
        )
        return f"url(#{fid})"

    def glow(self, deviation: float, color: str, strength: float = 1.0) -> str:
        """Blurred copy of the shape in one colour under the shape itself."""
        fid = uid("gw")
        self.define(
            f'<filter id="{fid}" x="-60%" y="-60%" width="220%" height="220%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{deviation}" result="b"/>'
            f'<feFlood flood-color="{color}" flood-opacity="{strength}"/>'
            f'<feComposite in2="b" operator="in" result="g"/>'
            f'<feMerge><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge>'
            f"</filter>"
        )
        return f"url(#{fid})"

    def shadow(self, dx: float, dy: float, deviation: float, opacity: float = 0.6) -> str:
        fid = uid("sh")
        self.define(
            f'<filter id="{fid}" x="-40%" y="-40%" width="180%" height="180%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{deviation}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="#000" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in" result="s"/>'
            f'<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
            f"</filter>"
        )
        return f"url(#{fid})"

    def clip_circle(self, cx, cy, r) -> str:
        cid = uid("cp")
        self.define(f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>')
        return f"url(#{cid})"

    def clip_rect(self, x, y, w, h, rx=0) -> str:
        cid = uid("cp")
        self.define(
            f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'rx="{rx}"/></clipPath>'
        )
        return f"url(#{cid})"

    def render(self) -> str:
        return svg(self.width, self.height, "\n".join(self.body), "".join(self.defs))


def _stops(stops) -> str:
    out = []
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        out.append(f'<stop offset="{offset}" stop-color="{color}" stop-opacity="{opacity}"/>')
    return "".join(out)


def text(x, y, content, size, fill, weight="bold", anchor="middle", family=FONT,
         spacing=0, extra="") -> str:
    """Text whose baseline sits at y; Carlito's capitals are 0.63 em high."""
    return (
        f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
        f'font-weight="{weight}" text-anchor="{anchor}" letter-spacing="{spacing}" '
        f'fill="{fill}" {extra}>{escape(content)}</text>'
    )


def caps_baseline(center_y: float, size: float) -> float:
    """Baseline that centres a line of capitals (and digits) on center_y."""
    return center_y + size * 0.315


def escape(content: str) -> str:
    return content.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def star_points(cx, cy, outer, inner, points=5, rotation=-90.0) -> str:
    import math

    coords = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / points)
        coords.append(f"{cx + radius * math.cos(angle):.2f},{cy + radius * math.sin(angle):.2f}")
    return " ".join(coords)


def sparkle_path(cx, cy, long, short) -> str:
    """A four-pointed glint, the sparkle of a stage light on brass."""
    return (
        f"M{cx},{cy - long} Q{cx + short * 0.3},{cy - short * 0.3} {cx + long},{cy} "
        f"Q{cx + short * 0.3},{cy + short * 0.3} {cx},{cy + long} "
        f"Q{cx - short * 0.3},{cy + short * 0.3} {cx - long},{cy} "
        f"Q{cx - short * 0.3},{cy - short * 0.3} {cx},{cy - long} Z"
    )
