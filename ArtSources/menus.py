"""Menu and splash art: {file name: (width px, height px, svg in that box)}. Buttons, toggles
and the cursor are small sheets; the layout of the screens is in screens.py."""
import math

from palette import UI

O = UI["outline"]
ST = 'stroke="%s" stroke-width="5" stroke-linejoin="round"' % O
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def _button(fill, edge):
    return ('<rect x="6" y="6" width="244" height="52" rx="14" fill="%s" %s/>'
            '<rect x="14" y="12" width="228" height="10" rx="5" fill="%s" opacity="0.35"/>' % (fill, ST, edge))


def _button_sheet():
    """Two rows: the resting button and the hovered one."""
    return (_button(UI["plum"], UI["cream"]) +
            '<g transform="translate(0 64)">%s</g>' % _button(UI["coral"], UI["gold"]))


def _box(checked, y):
    mark = ('<path d="M16 %d L28 %d L48 %d" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (y + 32, y + 44, y + 18, O)) if checked else ""
    fill = UI["teal"] if checked else UI["panel"]
    return '<rect x="6" y="%d" width="52" height="52" rx="10" fill="%s" %s/>%s' % (y + 6, fill, ST, mark)


def _toggle_two():
    """Two rows: off, on."""
    return _box(False, 0) + _box(True, 64)


def _toggle_three():
    """Three rows for the motion toggle: on (0), on (1, unused), off (2)."""
    return _box(True, 0) + _box(True, 64) + _box(False, 128)


def _slider():
    """The track with the knob at its left end: the sprite scrolls it so the knob marks the
    level (the knob is 5.7 % of the width, the largest shift 0.943 keeps it whole)."""
    return ('<rect x="0" y="12" width="512" height="8" fill="%s"/>'
            '<rect x="0" y="14" width="512" height="2" fill="%s" opacity="0.6"/>'
            '<rect x="2" y="2" width="25" height="28" rx="6" fill="%s" %s/>'
            % (UI["dim"], UI["cream"], UI["gold"], 'stroke="%s" stroke-width="3"' % O))


def _arrow(fill):
    """The tip sits at the middle of the cell, where the mouse is."""
    return ('<path d="M64 64 L64 110 L76 99 L85 118 L93 114 L84 96 L100 96 Z" fill="%s" stroke="%s" '
            'stroke-width="4" stroke-linejoin="round"/>' % (fill, O))


def _cursor():
    """Two rows: the pointer, and the pointer while the button is down."""
    return _arrow(UI["cream"]) + '<g transform="translate(0 128)">%s</g>' % _arrow(UI["gold"])


def _panel():
    return ('<rect x="4" y="4" width="248" height="152" rx="14" fill="%s" %s/>'
            '<rect x="12" y="12" width="232" height="136" rx="10" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>'
            % (UI["panel"], ST, UI["cream"]))


def _studio_logo():
    return ('<circle cx="128" cy="128" r="96" fill="%s" %s/><circle cx="128" cy="128" r="52" fill="%s" %s/>'
            '<path d="M160 160 L214 214" stroke="%s" stroke-width="26" stroke-linecap="round"/>'
            '<path d="M160 160 L214 214" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
            '<text x="270" y="150" %s font-size="84" fill="%s">QUORVEL</text>'
            % (UI["teal"], ST, UI["backdrop"], ST, O, UI["teal"], FONT, UI["cream"]))


def _libraries():
    names = ["GLFW", "OpenGL", "GLEW", "RapidJSON", "stb_image", "SDL2", "libsndfile"]
    return ('<text x="512" y="70" %s font-size="46" text-anchor="middle" fill="%s">MADE WITH</text>'
            '<rect x="312" y="92" width="400" height="6" rx="3" fill="%s"/>'
            '<text x="512" y="170" %s font-size="40" text-anchor="middle" fill="%s">%s</text>'
            '<text x="512" y="228" %s font-size="40" text-anchor="middle" fill="%s">%s</text>'
            % (FONT, UI["gold"], UI["teal"], FONT, UI["cream"], "  ".join(names[:4]),
               FONT, UI["cream"], "  ".join(names[4:])))


def _board(x):
    return ('<g transform="translate(%d 0)"><rect x="0" y="118" width="180" height="22" rx="11" fill="%s" %s/>'
            '<circle cx="38" cy="152" r="13" fill="%s" %s/><circle cx="142" cy="152" r="13" fill="%s" %s/></g>'
            % (x, UI["coral"], ST, UI["cream"], ST, UI["cream"], ST))


def _team_frame(i):
    """Frame i of 8: the board rolls in from the left edge of the cell, then the name fades in.
    Everything stays inside its own cell."""
    board_x = [8, 60, 100, 130, 150, 160, 166, 166][i]
    alpha = [0, 0, 0, 0, 0.35, 0.7, 1, 1][i]
    shine = '<circle cx="%d" cy="60" r="%d" fill="%s" opacity="0.5"/>' % (420, 10 + 4 * (i % 2), UI["gold"]) if i >= 6 else ""
    return (_board(board_x) +
            '<text x="256" y="86" %s font-size="60" text-anchor="middle" fill="%s" opacity="%g">TEAM</text>'
            '<text x="256" y="232" %s font-size="56" text-anchor="middle" fill="%s" opacity="%g">TARNWICK</text>%s'
            % (FONT, UI["gold"], alpha, FONT, UI["cream"], alpha, shine))


def _team_sheet():
    cells = []
    for i in range(8):
        x, y = (i % 4) * 512, (i // 4) * 256
        cells.append('<svg x="%d" y="%d" width="512" height="256" viewBox="0 0 512 256" overflow="hidden">%s</svg>'
                     % (x, y, _team_frame(i)))
    return "".join(cells)


def _title():
    return ('<text x="512" y="170" %s font-size="150" text-anchor="middle" fill="%s" stroke="%s" stroke-width="10" '
            'paint-order="stroke">TARNWICK</text>'
            '<rect x="212" y="196" width="600" height="18" rx="9" fill="%s" %s/>'
            '<circle cx="262" cy="228" r="14" fill="%s" %s/><circle cx="762" cy="228" r="14" fill="%s" %s/>'
            % (FONT, UI["gold"], O, UI["coral"], ST, UI["cream"], ST, UI["cream"], ST))


IMAGES = {
    "BP_UI_Button01_v1": (256, 128, _button_sheet()),
    "BP_UI_Toggle01_v1": (64, 128, _toggle_two()),
    "BP_UI_Toggle02_v1": (64, 192, _toggle_three()),
    "BP_UI_Slider01_v1": (512, 32, _slider()),
    "BP_UI_Cursor01_v1": (128, 256, _cursor()),
    "BP_UI_Panel01_v1": (256, 160, _panel()),
    "BP_UI_QuorvelLogo01_v1": (768, 256, _studio_logo()),
    "BP_UI_Libraries01_v1": (1024, 256, _libraries()),
    "BP_UI_TeamLogoSpritesheet01_v1": (2048, 512, _team_sheet()),
    "BP_UI_Title01_v1": (1024, 256, _title()),
}

IMAGES["BP_UI_Backdrop01_v1"] = (8, 8, '<rect width="8" height="8" fill="%s" opacity="0.88"/>' % UI["backdrop"])


# The level select's cassettes, one per level, each in its level's colours.
CASSETTES = [("TUTORIAL", UI["teal"], UI["teal_dark"]), ("LEVEL ONE", "#d9653b", "#b04a2a"),
             ("LEVEL TWO", "#ff7b4f", "#a8617a"), ("LEVEL THREE", "#ffc85a", "#6a4a7a")]


def _cassette(label, fill, dark):
    """A tape seen from the front: shell, label strip with the level's name, two reels."""
    reel = ('<circle cx="%d" cy="178" r="44" fill="%s" %s/><circle cx="%d" cy="178" r="16" fill="%s"/>'
            '<path d="M%d 150 L%d 206 M%d 178 L%d 178" stroke="%s" stroke-width="6"/>')
    reels = "".join(reel % (x, UI["cream"], ST, x, O, x, x, x - 28, x + 28, O) for x in (176, 336))
    return ('<rect x="8" y="8" width="496" height="304" rx="26" fill="%s" %s/>'
            '<rect x="40" y="34" width="432" height="84" rx="12" fill="%s" %s/>'
            '<text x="256" y="94" %s font-size="48" text-anchor="middle" fill="%s">%s</text>'
            '<rect x="110" y="132" width="292" height="92" rx="46" fill="%s" %s/>%s'
            '<path d="M130 312 L160 262 L352 262 L382 312 Z" fill="%s" %s/>'
            '<circle cx="190" cy="290" r="8" fill="%s"/><circle cx="322" cy="290" r="8" fill="%s"/>'
            % (fill, ST, UI["cream"], ST, FONT, O, label, dark, ST, reels, dark, ST, O, O))


def _star(kind, y):
    """One cell of the star sheet: empty, half (left half gold) or full."""
    pts = []
    for i in range(10):
        r = 58 if i % 2 == 0 else 25
        a = -math.pi / 2 + i * math.pi / 5
        pts.append("%.1f,%.1f" % (64 + r * math.cos(a), y + 66 + r * math.sin(a)))
    shape = " ".join(pts)
    body = '<polygon points="%s" fill="%s" %s/>' % (shape, UI["plum"], ST)
    if kind == "half":
        body += ('<clipPath id="h%d"><rect x="0" y="%d" width="64" height="128"/></clipPath>'
                 '<polygon points="%s" fill="%s" clip-path="url(#h%d)"/>' % (y, y, shape, UI["gold"], y))
        body += '<polygon points="%s" fill="none" %s/>' % (shape, ST)
    elif kind == "full":
        body = '<polygon points="%s" fill="%s" %s/>' % (shape, UI["gold"], ST)
    return body


def _star_sheet():
    return _star("empty", 0) + _star("half", 128) + _star("full", 256)


def _cover():
    """The wipe between the level select and a level: night plum with tape stripes."""
    stripes = "".join('<rect x="0" y="%d" width="480" height="10" fill="%s" opacity="0.5"/>' % (y, c)
                      for y, c in ((96, UI["coral"]), (116, UI["gold"]), (136, UI["teal"])))
    return '<rect width="480" height="270" fill="%s"/>%s' % (UI["backdrop"], stripes)


def _cd():
    return ('<circle cx="128" cy="128" r="120" fill="#cfd6e0" %s/>'
            '<path d="M128 8 A120 120 0 0 1 248 128 L178 128 A50 50 0 0 0 128 78 Z" fill="%s" opacity="0.55"/>'
            '<path d="M128 248 A120 120 0 0 1 8 128 L78 128 A50 50 0 0 0 128 178 Z" fill="%s" opacity="0.45"/>'
            '<circle cx="128" cy="128" r="50" fill="%s" %s/><circle cx="128" cy="128" r="14" fill="%s" %s/>'
            % (ST, UI["teal"], UI["coral"], UI["gold"], ST, UI["backdrop"], ST))


def _symbol(name, y):
    c = UI["cream"]
    if name == "play":
        return '<path d="M50 %d L96 %d L50 %d Z" fill="%s"/>' % (y + 28, y + 64, y + 100, c)
    if name == "pause":
        return ('<rect x="40" y="%d" width="18" height="64" fill="%s"/><rect x="70" y="%d" width="18" height="64" fill="%s"/>'
                % (y + 32, c, y + 32, c))
    if name == "next":
        return ('<path d="M36 %d L76 %d L36 %d Z" fill="%s"/><rect x="80" y="%d" width="12" height="64" fill="%s"/>'
                % (y + 32, y + 64, y + 96, c, y + 32, c))
    if name == "previous":
        return ('<path d="M92 %d L52 %d L92 %d Z" fill="%s"/><rect x="36" y="%d" width="12" height="64" fill="%s"/>'
                % (y + 32, y + 64, y + 96, c, y + 32, c))
    if name == "loop":
        return ('<path d="M40 %d A26 26 0 0 1 88 %d" fill="none" stroke="%s" stroke-width="10"/>'
                '<path d="M88 %d A26 26 0 0 1 40 %d" fill="none" stroke="%s" stroke-width="10"/>'
                '<path d="M78 %d L98 %d L100 %d Z" fill="%s"/>'
                % (y + 64, y + 58, c, y + 64, y + 70, c, y + 52, y + 46, y + 70, c))
    # shuffle
    return ('<path d="M32 %d C60 %d 68 %d 96 %d M32 %d C60 %d 68 %d 96 %d" fill="none" stroke="%s" stroke-width="10"/>'
            % (y + 40, y + 40, y + 88, y + 88, y + 88, y + 88, y + 40, y + 40, c))


def _music_sheet(cells):
    """One round button per row: (fill, symbol) for each frame."""
    return "".join(('<circle cx="64" cy="%d" r="56" fill="%s" %s/>' % (i * 128 + 64, fill, ST)) + _symbol(sym, i * 128)
                   for i, (fill, sym) in enumerate(cells))


for _i, (_label, _fill, _dark) in enumerate(CASSETTES):
    IMAGES["BP_UI_Cassette%02d_v1" % (_i + 1)] = (512, 320, _cassette(_label, _fill, _dark))
IMAGES["BP_UI_StarIcon01_v1"] = (128, 384, _star_sheet())
IMAGES["BP_UI_Cover01_v1"] = (480, 270, _cover())
IMAGES["BP_UI_CD01_v1"] = (256, 256, _cd())
# Play toggle: pause (playing) and its hover, then play (paused) and its hover.
IMAGES["BP_UI_MusicPlay01_v1"] = (128, 512, _music_sheet([(UI["plum"], "pause"), (UI["coral"], "pause"),
                                                           (UI["plum"], "play"), (UI["coral"], "play")]))
for _name in ("previous", "next"):
    IMAGES["BP_UI_Music%s01_v1" % _name.capitalize()] = (128, 256, _music_sheet([(UI["plum"], _name),
                                                                                 (UI["coral"], _name)]))
# Loop and shuffle: off, on.
for _name in ("loop", "shuffle"):
    IMAGES["BP_UI_Music%s01_v1" % _name.capitalize()] = (128, 256, _music_sheet([(UI["plum"], _name),
                                                                                 (UI["teal"], _name)]))
