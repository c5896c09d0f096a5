"""Tile sheets: composes per-cell SVG bodies into one grid and renders it."""
from svgrender import render_svg, svg_doc

CELL = 128  # world units per tile; every cell is drawn in this box


def compose(cells, cols, rows, cell=CELL):
    body = ['<defs><clipPath id="cellclip"><rect x="0" y="0" width="%d" height="%d"/></clipPath></defs>' % (cell, cell)]
    for tid in sorted(cells):
        r, c = divmod(tid, cols)
        if r >= rows:
            raise ValueError("tile %d outside a %d x %d sheet" % (tid, cols, rows))
        body.append('<g transform="translate(%d %d)"><g clip-path="url(#cellclip)">%s</g></g>'
                    % (c * cell, r * cell, cells[tid]))
    w, h = cols * cell, rows * cell
    return svg_doc(w, h, "\n".join(body))


def render_sheet(cells, cols, rows, px_per_cell):
    svg = compose(cells, cols, rows)
    return render_svg(svg, cols * px_per_cell, rows * px_per_cell)
