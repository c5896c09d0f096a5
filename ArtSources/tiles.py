"""Level tilesets: one 32 x 32 grid per theme, every tile drawn as SVG in a 128 x 128 box
(one tile in world units). The cell layout is the same in all three sheets, so a map
painted with one theme can be switched to another.

Layout (local tile ids, row * 32 + column):
  0..15    ground blocks, id = neighbour mask (1 up, 2 right, 4 down, 8 left solid)
  32..47   wall blocks, same mask rule
  64..71   slopes: rise, fall, half rise low, half rise high, half fall high,
           half fall low, underside rise, underside fall
  96..99   one-way ledge: single, left end, middle, right end
  100..103 rail: single, left end, middle, right end;  104 rail rising, 105 rail falling
  128..139 decorations (theme specific, no collision), set back like the parallax layers
  140      back wall: the theme's wall in shade, behind a passage (no collision)
  192..202 key hints: A, D, W, S, space (left, right), mouse, arrow right, arrow up,
           "/" (either key), arrow left
"""
from palette import THEMES, OUTLINE_W

GROUND, WALL, SLOPE, LEDGE, RAIL, DECO, HINT = 0, 32, 64, 96, 100, 128, 192
BACK_WALL = 140

# Collision tile (local id in collision.tsx) that belongs under each art tile.
def collision_for(tile):
    if tile < 16 or 32 <= tile < 48:
        return 0
    table = {64: 1, 65: 2, 66: 32, 67: 33, 68: 34, 69: 35, 70: 10, 71: 9,
             96: 3, 97: 3, 98: 3, 99: 3, 100: 21, 101: 21, 102: 21, 103: 21, 104: 5, 105: 6}
    return table.get(tile)

S = 128
O = OUTLINE_W


def _poly(pts):
    return " ".join("%g,%g" % p for p in pts)


def _clip(uid, pts):
    return '<clipPath id="%s"><polygon points="%s"/></clipPath>' % (uid, _poly(pts))


def _pattern(t, kind, fill_dark):
    """Fill texture lines for a 128 box (clipped by the caller)."""
    out = []
    if kind == "shingle":
        for i, y in enumerate(range(40, 128, 30)):
            out.append('<path d="M0 %d H128" stroke="%s" stroke-width="4"/>' % (y, fill_dark))
            off = 0 if i % 2 else 21
            for x in range(off, 128, 42):
                out.append('<path d="M%d %d a14 12 0 0 0 28 0" fill="none" stroke="%s" stroke-width="3"/>'
                           % (x, y - 30, fill_dark))
    elif kind == "brick":
        for i, y in enumerate(range(0, 128, 32)):
            out.append('<path d="M0 %d H128" stroke="%s" stroke-width="4"/>' % (y, fill_dark))
            off = 0 if i % 2 else 32
            for x in range(off, 129, 64):
                out.append('<path d="M%d %d V%d" stroke="%s" stroke-width="4"/>' % (x, y, y + 32, fill_dark))
    elif kind == "plank":
        for x in range(0, 129, 32):
            out.append('<path d="M%d 0 V128" stroke="%s" stroke-width="4"/>' % (x, fill_dark))
        for x in range(16, 128, 32):
            out.append('<circle cx="%d" cy="24" r="3" fill="%s"/><circle cx="%d" cy="104" r="3" fill="%s"/>'
                       % (x, fill_dark, x, fill_dark))
    elif kind == "stone":
        for i, y in enumerate(range(0, 128, 43)):
            out.append('<path d="M0 %d H128" stroke="%s" stroke-width="4"/>' % (y, fill_dark))
            off = 20 if i % 2 else 60
            out.append('<path d="M%d %d V%d" stroke="%s" stroke-width="4"/>' % (off, y, y + 43, fill_dark))
            out.append('<path d="M%d %d V%d" stroke="%s" stroke-width="4"/>' % (off + 64, y, y + 43, fill_dark))
    elif kind == "tile":
        for y in range(0, 129, 64):
            out.append('<path d="M0 %d H128" stroke="%s" stroke-width="4"/>' % (y, fill_dark))
        for x in range(0, 129, 64):
            out.append('<path d="M%d 0 V128" stroke="%s" stroke-width="4"/>' % (x, fill_dark))
        out.append('<circle cx="32" cy="32" r="5" fill="%s"/><circle cx="96" cy="96" r="5" fill="%s"/>'
                   % (t["cap_dark"], t["cap_dark"]))
    return "".join(out)


MATERIALS = {
    1: {"ground": "shingle", "wall": "brick"},
    2: {"ground": "plank", "wall": "stone"},
    3: {"ground": "tile", "wall": "brick"},
}


def _solid_tile(uid, t, theme, pts, tops, sides, material):
    """pts: polygon; tops: surface lines (capped); sides: exposed edges (outlined)."""
    fill, dark = (t["ground"], t["ground_dark"]) if material == "ground" else (t["wall"], t["wall_dark"])
    b = [_clip(uid, pts), '<g clip-path="url(#%s)">' % uid]
    b.append('<polygon points="%s" fill="%s"/>' % (_poly(pts), fill))
    b.append(_pattern(t, MATERIALS[theme][material], dark))
    cap_t = 22 if material == "ground" else 14
    for (p0, p1) in tops:
        # Band inside the solid along the surface line, then its dark lines.
        dx, dy = p1[0] - p0[0], p1[1] - p0[1]
        ln = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / ln, dx / ln  # rotate left: points into the solid for left-to-right tops in y-down
        if ny < 0:
            nx, ny = -nx, -ny
        q0 = (p0[0] + nx * cap_t, p0[1] + ny * cap_t)
        q1 = (p1[0] + nx * cap_t, p1[1] + ny * cap_t)
        ex = lambda p, s: (p[0] - dx / ln * s, p[1] - dy / ln * s)
        band = [ex(p0, 40), ex(p1, -40), ex(q1, -40), ex(q0, 40)]
        b.append('<polygon points="%s" fill="%s"/>' % (_poly(band), t["cap"]))
        b.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="4"/>'
                 % (ex(q0, 40) + ex(q1, -40) + (t["cap_dark"],)))
        b.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%d"/>'
                 % (ex(p0, 40) + ex(p1, -40) + (t["outline"], 2 * O)))
    for (p0, p1) in sides:
        b.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%d"/>'
                 % (p0 + p1 + (t["outline"], 2 * O)))
    b.append('</g>')
    return "".join(b)


SQ = [(0, 0), (S, 0), (S, S), (0, S)]
TOP, RIGHT, BOTTOM, LEFT = ((0, 0), (S, 0)), ((S, 0), (S, S)), ((0, S), (S, S)), ((0, 0), (0, S))


def _mask_tile(uid, t, theme, mask, material):
    tops = [TOP] if not mask & 1 else []
    sides = []
    if not mask & 2:
        sides.append(RIGHT)
    if not mask & 4:
        sides.append(BOTTOM)
    if not mask & 8:
        sides.append(LEFT)
    body = _solid_tile(uid, t, theme, SQ, tops, sides, material)
    if material == "wall" and mask == 15:
        # Interior wall pieces get a window so tall facades do not read as one flat slab.
        body += ('<rect x="40" y="30" width="48" height="60" rx="6" fill="%s" stroke="%s" stroke-width="5"/>'
                 '<path d="M64 30 V90 M40 60 H88" stroke="%s" stroke-width="4"/>'
                 % (t["accent2"] if theme == 1 else t["glow"], t["outline"], t["outline"]))
    return body


def _slope_tiles(t, theme, prefix):
    h = S / 2
    shapes = {
        64: ([(0, S), (S, 0), (S, S)], [((0, S), (S, 0))]),
        65: ([(0, 0), (S, S), (0, S)], [((0, 0), (S, S))]),
        66: ([(0, S), (S, h), (S, S)], [((0, S), (S, h))]),
        67: ([(0, h), (S, 0), (S, S), (0, S)], [((0, h), (S, 0))]),
        68: ([(0, 0), (S, h), (S, S), (0, S)], [((0, 0), (S, h))]),
        69: ([(0, h), (S, S), (0, S)], [((0, h), (S, S))]),
    }
    out = {}
    for tid, (pts, tops) in shapes.items():
        out[tid] = _solid_tile("%s_%d" % (prefix, tid), t, theme, pts, tops, [], "ground")
    # Undersides: solid above a diagonal (overhangs), outlined underneath.
    out[70] = _solid_tile("%s_70" % prefix, t, theme, [(0, 0), (S, 0), (0, S)], [], [((S, 0), (0, S))], "ground")
    out[71] = _solid_tile("%s_71" % prefix, t, theme, [(0, 0), (S, 0), (S, S)], [], [((0, 0), (S, S))], "ground")
    return out


def _ledge(t, kind):
    """One-way ledge plank across the top of the cell; brackets at the ends."""
    b = ['<rect x="-4" y="0" width="136" height="24" fill="%s" stroke="%s" stroke-width="%d"/>'
         % (t["wood"], t["outline"], O),
         '<path d="M0 12 H128" stroke="%s" stroke-width="3"/>' % t["wood_dark"]]
    if kind in ("single", "left"):
        b.append('<rect x="3" y="0" width="20" height="24" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (t["wood"], t["outline"], O))
        b.append('<path d="M18 24 L18 60 L48 24 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                 % (t["metal"], t["outline"]))
    if kind in ("single", "right"):
        b.append('<rect x="105" y="0" width="20" height="24" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (t["wood"], t["outline"], O))
        b.append('<path d="M110 24 L110 60 L80 24 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                 % (t["metal"], t["outline"]))
    # Dashed underside marks the ledge as jump-through.
    b.append('<path d="M8 34 H120" stroke="%s" stroke-width="4" stroke-dasharray="10 10" opacity="0.6"/>'
             % t["cap"])
    return "".join(b)


def _rail(t, kind, slope=0):
    if slope:
        # The collision line runs corner to corner; the bar hangs just below it.
        a, c = ((-10, 138), (138, -10)) if slope > 0 else ((-10, -10), (138, 138))
        line = "M%g %g L%g %g" % (a[0], a[1] + 12, c[0], c[1] + 12)
        return ('<path d="%s" stroke="%s" stroke-width="24"/><path d="%s" stroke="%s" stroke-width="12"/>'
                '<path d="M%g %g L%g %g" stroke="#ffffff" stroke-width="3" opacity="0.8"/>'
                % (line, t["outline"], line, t["metal"], a[0], a[1] + 8, c[0], c[1] + 8))
    b = []
    posts = []
    if kind in ("single", "left"):
        posts.append(20)
    if kind in ("single", "right"):
        posts.append(108)
    for x in posts:
        b.append('<rect x="%d" y="10" width="14" height="118" fill="%s" stroke="%s" stroke-width="5"/>'
                 % (x - 7, t["metal_dark"], t["outline"]))
    x0 = 8 if kind in ("single", "left") else -10
    x1 = 120 if kind in ("single", "right") else 138
    b.append('<rect x="%d" y="1" width="%d" height="18" rx="9" fill="%s" stroke="%s" stroke-width="5"/>'
             % (x0, x1 - x0, t["metal"], t["outline"]))
    b.append('<path d="M%d 7 H%d" stroke="#ffffff" stroke-width="3" opacity="0.8"/>' % (x0 + 8, x1 - 8))
    return "".join(b)


def _key(label, w=96):
    x = (S - w) / 2
    return ('<rect x="%g" y="26" width="%g" height="76" rx="14" fill="#3a3142" />'
            '<rect x="%g" y="20" width="%g" height="72" rx="14" fill="#fdf6e8" stroke="#2a2230" stroke-width="6"/>'
            '<text x="64" y="72" font-family="DejaVu Sans" font-weight="bold" font-size="%d" '
            'text-anchor="middle" fill="#2a2230">%s</text>' % (x, w, x, w, 44 if len(label) == 1 else 26, label))


def _hints():
    out = {}
    # "/" between two keys: either one does it.
    slash = ('<path d="M78 22 L50 106" stroke="#2a2230" stroke-width="20" stroke-linecap="round"/>'
             '<path d="M78 22 L50 106" stroke="#fdf6e8" stroke-width="9" stroke-linecap="round"/>')
    for i, k in enumerate("ADWS"):
        out[HINT + i] = _key(k)
    out[HINT + 4] = ('<rect x="20" y="26" width="120" height="76" rx="14" fill="#3a3142"/>'
                     '<rect x="20" y="20" width="120" height="72" rx="14" fill="#fdf6e8" stroke="#2a2230" stroke-width="6"/>'
                     '<text x="128" y="68" font-family="DejaVu Sans" font-weight="bold" font-size="28" '
                     'text-anchor="end" fill="#2a2230">SPA</text>')
    out[HINT + 5] = ('<rect x="-12" y="26" width="120" height="76" rx="14" fill="#3a3142"/>'
                     '<rect x="-12" y="20" width="120" height="72" rx="14" fill="#fdf6e8" stroke="#2a2230" stroke-width="6"/>'
                     '<text x="0" y="68" font-family="DejaVu Sans" font-weight="bold" font-size="28" '
                     'text-anchor="start" fill="#2a2230">CE</text>')
    out[HINT + 6] = ('<rect x="34" y="14" width="60" height="96" rx="30" fill="#fdf6e8" stroke="#2a2230" stroke-width="6"/>'
                     '<path d="M34 52 H94 M64 14 V52" stroke="#2a2230" stroke-width="5"/>'
                     '<path d="M37 50 V44 A27 27 0 0 1 62 17 V50 Z" fill="#ff6f59"/>')
    out[HINT + 7] = ('<path d="M20 52 H76 V30 L112 64 L76 98 V76 H20 Z" fill="#fdf6e8" stroke="#2a2230" '
                     'stroke-width="6" stroke-linejoin="round"/>')
    out[HINT + 8] = ('<path d="M52 112 V56 H30 L64 18 L98 56 H76 V112 Z" fill="#fdf6e8" stroke="#2a2230" '
                     'stroke-width="6" stroke-linejoin="round"/>')
    out[HINT + 9] = slash
    out[HINT + 10] = ('<path d="M108 52 H52 V30 L16 64 L52 98 V76 H108 Z" fill="#fdf6e8" stroke="#2a2230" '
                      'stroke-width="6" stroke-linejoin="round"/>')
    return out


# Scenery is set back like the parallax layers: faded toward what lies behind it, so that
# only what the skater can stand on reads as solid.
SET_BACK = 0.55


def _set_back(svg):
    return '<g opacity="%g">%s</g>' % (SET_BACK, svg)


def _back_wall(uid, t, theme):
    """The theme's wall without outlines or windows, in shade: a recess the skater passes."""
    body = _solid_tile(uid, t, theme, SQ, [], [], "wall")
    return body + '<rect x="0" y="0" width="%d" height="%d" fill="%s" opacity="0.5"/>' % (S, S, t["outline"])


def _deco(t, theme):
    o = t["outline"]
    st = 'stroke="%s" stroke-width="5" stroke-linejoin="round"' % o
    d = {}
    if theme == 1:
        d[0] = ('<rect x="40" y="30" width="48" height="98" fill="%s" %s/><rect x="32" y="18" width="64" height="20" fill="%s" %s/>'
                '<path d="M40 70 H88 M40 100 H88" stroke="%s" stroke-width="4"/>' % (t["ground"], st, t["ground_dark"], st, t["ground_dark"]))
        d[1] = ('<path d="M64 128 V30 M34 40 H94 M40 60 H88 M46 80 H82" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % o)
        d[2] = ('<path d="M40 128 L64 84 L88 128" fill="none" %s/><ellipse cx="64" cy="62" rx="40" ry="28" '
                'transform="rotate(-25 64 62)" fill="%s" %s/><circle cx="64" cy="62" r="6" fill="%s"/>' % (st, t["metal"], st, o))
        d[3] = ('<rect x="24" y="70" width="80" height="58" rx="6" fill="%s" %s/><path d="M36 86 H92 M36 100 H92 M36 114 H92" '
                'stroke="%s" stroke-width="4"/>' % (t["metal"], st, t["metal_dark"]))
        d[4] = ('<path d="M40 90 H88 L82 128 H46 Z" fill="%s" %s/><circle cx="50" cy="70" r="18" fill="%s" %s/>'
                '<circle cx="78" cy="66" r="20" fill="%s" %s/><circle cx="64" cy="52" r="18" fill="%s" %s/>'
                % (t["ground"], st, t["leaf"], st, t["leaf"], st, t["leaf"], st))
        d[5] = ('<path d="M30 128 L38 70 M98 128 L90 70" %s/><rect x="22" y="10" width="84" height="64" rx="10" fill="%s" %s/>'
                '<path d="M22 30 H106 M22 52 H106" stroke="%s" stroke-width="4"/><path d="M40 10 L64 -6 L88 10" fill="%s" %s/>'
                % (st, t["wood"], st, t["wood_dark"], t["ground"], st))
        d[6] = ('<ellipse cx="64" cy="100" rx="28" ry="20" fill="#e8e4ee" %s/><circle cx="86" cy="78" r="13" fill="#e8e4ee" %s/>'
                '<path d="M98 78 L110 82 L98 86 Z" fill="%s"/><circle cx="89" cy="75" r="3" fill="%s"/>'
                '<path d="M56 120 V128 M70 120 V128" %s/>' % (st, st, t["cap"], o, st))
        d[7] = ('<path d="M30 128 V10" %s/><path d="M30 14 L100 30 L30 50 Z" fill="%s" %s/>' % (st, t["accent"], st))
        d[8] = ('<path d="M8 128 L30 84 H120 L100 128 Z" fill="%s" %s/><path d="M52 84 L34 128 M76 84 L60 128 M98 84 L84 128 M18 106 H110" '
                'stroke="%s" stroke-width="4"/>' % (t["accent2"], st, "#c8e6ff"))
        d[9] = ('<rect x="20" y="56" width="88" height="72" fill="%s" %s/><path d="M20 56 L108 128 M108 56 L20 128" stroke="%s" stroke-width="5"/>'
                % (t["wood"], st, t["wood_dark"]))
        d[10] = ('<path d="M64 128 V40" %s/><path d="M64 44 H92 V36" fill="none" %s/><path d="M80 36 H104 L98 22 H86 Z" fill="%s" %s/>'
                 '<circle cx="92" cy="42" r="6" fill="%s"/>' % (st, st, t["metal_dark"], st, t["glow"]))
        d[11] = ('<path d="M0 30 Q64 60 128 30" fill="none" stroke="%s" stroke-width="4"/><rect x="22" y="40" width="26" height="40" fill="%s" %s/>'
                 '<rect x="70" y="44" width="34" height="30" fill="%s" %s/>' % (o, t["accent"], st, t["accent2"], st))
    elif theme == 2:
        d[0] = ('<rect x="20" y="48" width="88" height="80" fill="%s" %s/><path d="M20 48 L108 128 M20 88 H108" stroke="%s" stroke-width="5"/>'
                % (t["wood"], st, t["wood_dark"]))
        d[1] = ('<rect x="30" y="40" width="68" height="88" rx="18" fill="%s" %s/><path d="M30 62 H98 M30 106 H98" stroke="%s" stroke-width="6"/>'
                % (t["wood"], st, t["metal_dark"]))
        d[2] = ('<path d="M40 128 V70 Q40 54 64 54 Q88 54 88 70 V128 Z" fill="%s" %s/><rect x="32" y="62" width="64" height="12" rx="6" fill="%s" %s/>'
                % (t["metal_dark"], st, t["metal"], st))
        d[3] = ('<ellipse cx="64" cy="110" rx="48" ry="18" fill="%s" %s/><ellipse cx="64" cy="104" rx="32" ry="11" fill="none" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="64" cy="100" rx="16" ry="6" fill="none" stroke="%s" stroke-width="4"/>' % (t["cap"], st, t["cap_dark"], t["cap_dark"]))
        d[4] = ('<path d="M64 128 V30" stroke="%s" stroke-width="10"/><path d="M64 128 V30" stroke="%s" stroke-width="4"/>'
                '<path d="M44 34 H84 L78 6 H50 Z" fill="%s" %s/><circle cx="64" cy="20" r="30" fill="%s" opacity="0.25"/>'
                % (o, t["metal"], t["glow"], st, t["glow"]))
        d[5] = ('<path d="M64 30 V110 M36 86 Q40 116 64 116 Q88 116 92 86 M44 50 H84" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                '<path d="M64 30 V110 M36 86 Q40 116 64 116 Q88 116 92 86 M44 50 H84" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="64" cy="22" r="10" fill="none" stroke="%s" stroke-width="6"/>' % (o, t["metal"], o))
        d[6] = ('<path d="M24 70 Q44 50 64 70 Q84 50 104 70" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                '<path d="M24 70 Q44 50 64 70 Q84 50 104 70" fill="none" stroke="#f4eee8" stroke-width="3" stroke-linecap="round"/>' % o)
        d[7] = ('<path d="M34 128 Q34 60 64 60 Q94 60 94 128 Z" fill="%s" %s/><path d="M36 92 H92" stroke="#ffffff" stroke-width="12"/>'
                '<path d="M64 60 V34" %s/>' % (t["accent"], st, st))
        d[8] = ('<path d="M10 10 L118 10 L100 128 L28 128 Z" fill="none" stroke="%s" stroke-width="4"/><path d="M20 40 H110 M24 70 H106 M28 100 H102 '
                'M40 10 L46 128 M64 10 V128 M88 10 L82 128" stroke="%s" stroke-width="3"/>' % (t["cap_dark"], t["cap_dark"]))
        d[9] = ('<path d="M0 90 Q16 76 32 90 T64 90 T96 90 T128 90 V128 H0 Z" fill="#4f6f9a" %s/>' % st)
        d[10] = ('<path d="M24 80 H104 L96 128 H32 Z" fill="%s" %s/><path d="M38 80 Q50 60 62 80 M66 80 Q78 58 90 80" fill="%s" %s/>'
                 % (t["wood"], st, t["metal"], st))
        d[11] = ('<path d="M30 128 V14" %s/><path d="M30 18 H104 L88 36 L104 54 H30 Z" fill="%s" %s/>' % (st, t["accent2"], st))
    else:
        d[0] = ('<path d="M64 0 V26" %s/><ellipse cx="64" cy="64" rx="34" ry="40" fill="%s" %s/><path d="M40 40 H88 M34 64 H94 M40 88 H88" '
                'stroke="%s" stroke-width="4"/><circle cx="64" cy="64" r="56" fill="%s" opacity="0.18"/>'
                % (st, t["accent"], st, "#b8322c", t["glow"]))
        d[1] = ('<path d="M0 20 Q64 60 128 20" fill="none" stroke="%s" stroke-width="4"/>' % o +
                "".join('<circle cx="%d" cy="%d" r="10" fill="%s" %s/>' % (x, y, c, st)
                        for x, y, c in ((20, 34, t["glow"]), (64, 42, t["accent"]), (108, 34, t["accent2"]))))
        d[2] = ("".join('<path d="M%d 40 H%d L%d 76 Q%d 90 %d 76 Z" fill="%s" %s/>' % (x, x + 32, x + 32, x + 16, x, c, st)
                        for x, c in ((0, t["accent"]), (32, "#fdf6e8"), (64, t["accent"]), (96, "#fdf6e8")))
                + '<path d="M0 40 H128" %s/>' % st)
        d[3] = ('<rect x="18" y="76" width="92" height="52" fill="%s" %s/>' % (t["wood"], st) +
                "".join('<circle cx="%d" cy="72" r="13" fill="%s" %s/>' % (x, c, st)
                        for x, c in ((36, "#ff8a3d"), (64, "#ffd34f"), (92, "#8fd14f"))))
        d[4] = ('<rect x="8" y="30" width="112" height="56" rx="12" fill="%s" %s/><text x="64" y="70" font-family="DejaVu Sans" '
                'font-weight="bold" font-size="30" text-anchor="middle" fill="%s">OPEN</text>' % (t["wall_dark"], st, t["accent2"]))
        d[5] = ('<path d="M64 0 V40" %s/><path d="M36 64 Q64 24 92 64 Z" fill="%s" %s/><circle cx="64" cy="70" r="9" fill="%s"/>'
                '<path d="M36 70 L10 128 H118 L92 70 Z" fill="%s" opacity="0.15"/>' % (st, t["metal"], st, t["glow"], t["glow"]))
        d[6] = ('<rect x="16" y="20" width="96" height="88" rx="44" fill="%s" %s/><path d="M38 64 Q64 92 90 64 Z" fill="#fdf6e8" %s/>'
                '<path d="M54 56 L70 28 M66 56 L86 30" %s/>' % (t["accent"], st, st, st))
        d[7] = ('<path d="M30 0 H98 V96 L64 120 L30 96 Z" fill="%s" %s/><circle cx="64" cy="50" r="16" fill="%s" %s/>'
                % (t["accent2"], st, t["cap"], st))
        d[8] = ('<rect x="20" y="56" width="88" height="72" fill="%s" %s/><path d="M20 80 H108 M20 104 H108" stroke="%s" stroke-width="4"/>'
                % (t["wood"], st, t["wood_dark"]))
        d[9] = ('<path d="M40 94 H88 L82 128 H46 Z" fill="%s" %s/><path d="M64 94 Q40 60 30 40 M64 94 Q70 50 64 20 M64 94 Q90 60 102 44" '
                'fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (t["accent"], st, t["leaf"]))
        d[10] = ('<path d="M34 128 V90 Q34 70 50 68 L46 50 L60 62 H72 L84 50 L80 68 Q96 70 96 90 V128 Z" fill="#2b2233" %s/>'
                 '<circle cx="56" cy="86" r="4" fill="%s"/><circle cx="76" cy="86" r="4" fill="%s"/>' % (st, t["cap"], t["cap"]))
        d[11] = ('<path d="M36 128 L44 84 M92 128 L84 84" %s/><rect x="30" y="72" width="68" height="16" rx="8" fill="%s" %s/>'
                 % (st, t["accent"], st))
    return {DECO + k: _set_back(v) for k, v in d.items()}


def tileset(theme):
    """Returns {local tile id: svg body in a 128 box} for one theme."""
    t = THEMES[theme]
    p = "t%d" % theme
    tiles = {}
    for m in range(16):
        tiles[GROUND + m] = _mask_tile("%s_g%d" % (p, m), t, theme, m, "ground")
        tiles[WALL + m] = _mask_tile("%s_w%d" % (p, m), t, theme, m, "wall")
    tiles.update(_slope_tiles(t, theme, p))
    for i, k in enumerate(("single", "left", "middle", "right")):
        tiles[LEDGE + i] = _ledge(t, k)
        tiles[RAIL + i] = _rail(t, k)
    tiles[RAIL + 4] = _rail(t, "single", 1)
    tiles[RAIL + 5] = _rail(t, "single", -1)
    tiles.update(_deco(t, theme))
    tiles[BACK_WALL] = _back_wall("%s_back" % p, t, theme)
    tiles.update(_hints())
    return tiles
