"""Draws a layout file roughly as the engine would, for judging a design quickly.

Not the game's renderer: no rotation, no actions, nine-slices stretched
plainly. The real pictures come from `tessavo-sim`. Usage:
preview.py FRAMES_DIR LAYOUT.csb OUT.png [--show-hidden]
"""

from __future__ import annotations

import json
import pathlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

W, H = 1280, 720
FONT = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"


class Canvas:
    def __init__(self, frames: pathlib.Path, show_hidden: bool):
        self.frames = frames
        self.show_hidden = show_hidden
        self.image = Image.new("RGBA", (W, H), (0, 0, 0, 255))
        self.cache: dict[str, Image.Image] = {}

    def frame(self, name: str) -> Image.Image | None:
        if not name:
            return None
        if name not in self.cache:
            path = self.frames / name
            self.cache[name] = Image.open(path).convert("RGBA") if path.exists() else None
        return self.cache[name]

    def picture(self, node: dict) -> Image.Image | None:
        kind = node.get("kind", "Node")
        if kind == "Sprite" or kind == "ImageView":
            image = self.frame(node.get("frame", ""))
        elif kind == "Button":
            image = self.frame(node.get("normal", ""))
        elif kind in ("LoadingBar", "ProgressBar"):
            image = self.frame(node.get("frame", ""))
            back = self.frame(node.get("background", "")) if kind == "ProgressBar" else None
            if image is not None:
                percent = node.get("percent", 100) / 100
                bar = Image.new("RGBA", image.size)
                if back is not None:
                    bar.alpha_composite(back)
                bar.alpha_composite(image.crop((0, 0, max(1, int(image.width * percent)), image.height)))
                image = bar
        elif kind == "TextAtlas":
            strip = self.frame(node.get("charMap", ""))
            if strip is None:
                return None
            w, h = node["itemWidth"], node["itemHeight"]
            text = node.get("text", "")
            image = Image.new("RGBA", (max(1, w * len(text)), h))
            for i, ch in enumerate(text):
                k = ord(ch) - ord(node.get("startChar", "0"))
                if 0 <= k < strip.width // w:
                    image.alpha_composite(strip.crop((k * w, 0, (k + 1) * w, h)), (i * w, 0))
        elif kind == "Text":
            font = ImageFont.truetype(FONT, int(node.get("fontSize", 20)))
            text = node.get("text", "")
            box = font.getbbox(text)
            image = Image.new("RGBA", (box[2] + 2, int(node.get("fontSize", 20) * 1.25)))
            colour = node.get("color", "#ffffff")
            ImageDraw.Draw(image).text((0, 0), text, font=font, fill=colour)
        elif kind == "ClippingPanel" and "backgroundColor" in node:
            size = node.get("size", [0, 0])
            colour = node["backgroundColor"]
            rgb = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
            image = Image.new("RGBA", (int(size[0]), int(size[1])),
                              rgb + (node.get("backgroundOpacity", 255),))
        else:
            return None
        if image is None:
            return None
        if (node.get("scale9") or kind == "ClippingPanel") and "size" in node:
            image = image.resize((int(node["size"][0]), int(node["size"][1])))
        return image

    def draw(self, node: dict, origin=(0.0, 0.0), scale=(1.0, 1.0), opacity=1.0) -> None:
        if node.get("visible", True) is False and not self.show_hidden:
            return
        image = self.picture(node)
        size = node.get("size")
        if image is not None and not (size and node.get("kind") in ("Node",)):
            size = image.size
        size = size or [0, 0]
        s = node.get("scale", 1)
        sx, sy = (s, s) if not isinstance(s, list) else s
        sx, sy = sx * scale[0], sy * scale[1]
        ax, ay = node.get("anchor", [0, 0] if node.get("kind", "Node") in ("Node", "ClippingPanel", "PageView") else [0.5, 0.5])
        px, py = node.get("position", [0, 0])
        wx = origin[0] + px * scale[0]
        wy = origin[1] + py * scale[1]
        left = wx - ax * size[0] * sx
        bottom = wy - ay * size[1] * sy
        alpha = opacity * node.get("opacity", 255) / 255
        children = sorted(node.get("children", []), key=lambda c: c.get("z", 0))
        for child in [c for c in children if c.get("z", 0) < 0]:
            self.draw(child, (left, bottom), (sx, sy), alpha if node.get("cascadeOpacity") else opacity)
        if image is not None and alpha > 0:
            w, h = max(1, round(image.width * sx)), max(1, round(image.height * sy))
            piece = image.resize((w, h), Image.BILINEAR) if (w, h) != image.size else image
            if alpha < 1:
                a = piece.getchannel("A").point(lambda v: int(v * alpha))
                piece = piece.copy()
                piece.putalpha(a)
            layer = Image.new("RGBA", self.image.size)
            layer.paste(piece, (round(left), round(H - bottom - h)))
            self.image.alpha_composite(layer)
        for child in [c for c in children if c.get("z", 0) >= 0]:
            if node.get("kind") == "PageView" and re.match(r"page[23]$", child.get("name", "")):
                continue
            self.draw(child, (left, bottom), (sx, sy), alpha if node.get("cascadeOpacity") else opacity)


def main() -> None:
    frames, layout, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    canvas = Canvas(frames, "--show-hidden" in sys.argv)
    canvas.draw(json.loads(layout.read_text())["root"])
    canvas.image.convert("RGB").save(out)


if __name__ == "__main__":
    main()
