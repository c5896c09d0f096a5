"""Props, effects, backgrounds, debug shapes (ArtSources/props.py, ArtSources/level_props.py) and the
font sheet."""
import os

from PIL import Image, ImageDraw, ImageFont

import level_props
import props
from svgrender import render_svg, save_png, svg_doc

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"  # fonts-dejavu-core
CELL = 64


FONT_MARGIN = 1  # clear pixels round every glyph, so no cell shows a piece of its neighbour


def font_sheet():
    """Cell 0 is the space, then ASCII in order. Text advances half a cell, so each glyph
    sits in the middle half of its cell. Each glyph is drawn on a cell of its own: one that
    would reach past the cell's bottom (the underscore, the bar) is lifted until it fits,
    instead of spilling into the cell below."""
    img = Image.new("RGBA", (16 * CELL, 6 * CELL), (0, 0, 0, 0))
    font = ImageFont.truetype(FONT_FILE, 50)
    for code in range(33, 127):
        i = code - 32
        ch = chr(code)
        cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        draw = ImageDraw.Draw(cell)
        l, t, r, b = draw.textbbox((0, 0), ch, font=font, stroke_width=2)
        gx = CELL // 2 - (r + l) // 2
        gy = 6 - 2
        gy -= max(0, gy + b - (CELL - FONT_MARGIN))
        draw.text((gx, gy), ch, font=font, fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(30, 26, 36, 255))
        img.paste(cell, ((i % 16) * CELL, (i // 16) * CELL))
    return img


def build(root):
    art = os.path.join(root, "Assets", "Art")
    for name, (w, h, svg) in list(props.IMAGES.items()) + list(level_props.IMAGES.items()):
        save_png(render_svg(svg_doc(w, h, svg), w, h), os.path.join(art, name + ".png"))
    save_png(font_sheet(), os.path.join(art, props.FONT + ".png"))
