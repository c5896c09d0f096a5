"""Collision tileset: 8 x 8 cells, local ids 0..35 drawn as the lines the level loader
builds from them. Colours: white = ground and walls, yellow = one-way, cyan = rail,
magenta = underside (ceiling slope). Closed shapes get a translucent fill."""

S = 128
L, R, T, B, M = 0, S, 0, S, S / 2  # SVG is y-down: top is 0

# Lines per class, in SVG coordinates.
CLASSES = [
    ({0, 3, 9, 10, 16, 17, 21, 24, 25}, ((L, T), (R, T)), "floor"),
    ({0, 2, 10, 11, 17, 24, 29, 34}, ((L, B), (L, T)), "wall"),
    ({0, 1, 2, 12, 30, 32, 33, 34, 35}, ((R, B), (L, B)), "floor"),
    ({0, 1, 4, 9, 22, 24, 25, 33}, ((R, T), (R, B)), "wall"),
    ({1, 5, 19}, ((L, B), (R, T)), "floor"),
    ({10, 14, 28}, ((R, T), (L, B)), "under"),
    ({2, 6, 20}, ((L, T), (R, B)), "floor"),
    ({9, 13, 27}, ((R, B), (L, T)), "under"),
    ({32}, ((L, B), (R, M)), "floor"),
    ({33}, ((L, M), (R, T)), "floor"),
    ({34}, ((L, T), (R, M)), "floor"),
    ({35}, ((L, M), (R, B)), "floor"),
    ({16, 17, 24, 25}, ((R, M), (L, M)), "floor"),
]
SKIP = {7, 8, 15, 18, 23, 26, 31}
RAIL = {5, 6, 13, 14, 21, 22, 29, 30}
ONEWAY = {3, 5, 6, 19, 20, 21}

FILLS = {
    0: [(L, T), (R, T), (R, B), (L, B)],
    1: [(L, B), (R, T), (R, B)],
    2: [(L, T), (R, B), (L, B)],
    9: [(L, T), (R, T), (R, B)],
    10: [(L, T), (R, T), (L, B)],
    32: [(L, B), (R, M), (R, B)],
    33: [(L, M), (R, T), (R, B), (L, B)],
    34: [(L, T), (R, M), (R, B), (L, B)],
    35: [(L, M), (R, B), (L, B)],
    24: [(L, T), (R, T), (R, M), (L, M)],
    17: [(L, T), (R, T), (R, M), (L, M)],
    25: [(L, T), (R, T), (R, M), (L, M)],
    16: [(L, T), (R, T), (R, M), (L, M)],
}


def lines_for(local):
    if local > 35 or local in SKIP:
        return []
    out = []
    for ids, line, kind in CLASSES:
        if local in ids:
            if local in RAIL:
                kind = "rail"
            elif local in ONEWAY and kind != "under":
                kind = "oneway"
            out.append((line, kind))
    return out


COLOURS = {"floor": "#ffffff", "wall": "#ffffff", "oneway": "#ffd23f", "rail": "#3fe0ff", "under": "#ff5ad2"}


def tile(local):
    b = ['<rect x="2" y="2" width="124" height="124" fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="2"/>']
    if local in FILLS:
        b.append('<polygon points="%s" fill="#ff3b3b" fill-opacity="0.35"/>'
                 % " ".join("%g,%g" % p for p in FILLS[local]))
    for (p0, p1), kind in lines_for(local):
        # Inset a little so the lines stay inside the cell.
        q0 = (min(max(p0[0], 5), 123), min(max(p0[1], 5), 123))
        q1 = (min(max(p1[0], 5), 123), min(max(p1[1], 5), 123))
        b.append('<path d="M%g %g L%g %g" stroke="#000000" stroke-width="14" stroke-linecap="round"/>' % (q0 + q1))
        b.append('<path d="M%g %g L%g %g" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                 % (q0 + q1 + (COLOURS[kind],)))
    if local <= 35 and local in SKIP:
        b.append('<path d="M44 44 L84 84 M84 44 L44 84" stroke="#000000" stroke-opacity="0.3" stroke-width="6"/>')
    if local <= 35:
        b.append('<text x="64" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" '
                 'fill="#ffffff" stroke="#000000" stroke-width="4" paint-order="stroke">%d</text>'
                 % (100 if local not in (32, 35, 1, 2, 12, 30) else 52, local))
    return "".join(b)


def tileset():
    return {i: tile(i) for i in range(36)}
