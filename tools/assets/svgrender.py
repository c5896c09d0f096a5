"""Shared helpers: SVG -> PIL image through rsvg-convert, and byte-stable PNG output."""
import io
import os
import subprocess

from PIL import Image

RSVG = "/usr/bin/rsvg-convert"


def render_svg(svg, width, height):
    """Renders SVG text to an RGBA image of exactly width x height pixels."""
    out = subprocess.run([RSVG, "-w", str(width), "-h", str(height), "-f", "png"],
                         input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(out)).convert("RGBA")
    if img.size != (width, height):
        img = img.resize((width, height), Image.LANCZOS)
    return img


def svg_doc(width, height, body, view=None):
    vb = view or (0, 0, width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">\n%s\n</svg>\n'
            % (width, height, vb[0], vb[1], vb[2], vb[3], body))


def save_png(img, path):
    """Writes RGBA PNG without time or text chunks, so rebuilds are byte-identical."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGBA")
    # Fully transparent pixels keep no colour: smaller files, no stray fringes.
    mask = img.getchannel("A").point(lambda a: 255 if a else 0)
    img = Image.composite(img, Image.new("RGBA", img.size, (0, 0, 0, 0)), mask)
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=9)
    data = buf.getvalue()
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "r", encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
