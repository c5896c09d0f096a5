"""Props, effects, backgrounds, debug shapes (ArtSources/props.py, ArtSources/level_props.py) and the
font sheet."""
import os

from PIL import Image, ImageDraw, ImageFont

import level_props
import props
from svgrender import render_svg, save_png, svg_doc

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"  # fonts-dejavu-core
CELL = 64


def font_sheet():
    """Cell 0 is the space, then ASCII in order. Text advances half a cell, so each glyph
    sits in the middle half of its cell."""
    img = Image.new("RGBA", (16 * CELL, 6 * CELL), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT_FILE, 50)
    for code in range(33, 127):
        i = code - 32
        x, y = (i % 16) * CELL, (i // 16) * CELL
        ch = chr(code)
        l, t, r, b = draw.textbbox((0, 0), ch, font=font, stroke_width=2)
        gx = x + CELL // 2 - (r + l) // 2
        gy = y + 6 - 2
        draw.text((gx, gy), ch, font=font, fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(30, 26, 36, 255))
    return img


def build(root):
    art = os.path.join(root, "Assets", "Art")
    for name, (w, h, svg) in list(props.IMAGES.items()) + list(level_props.IMAGES.items()):
        save_png(render_svg(svg_doc(w, h, svg), w, h), os.path.join(art, name + ".png"))
    save_png(font_sheet(), os.path.join(art, props.FONT + ".png"))
