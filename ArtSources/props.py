"""Single images and small sheets: {file name: (width px, height px, svg in that box)}.
Sizes are world units at 1 px per unit unless noted."""
from palette import THEMES

O = "#1d1a24"
ST = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % O
T1 = THEMES[1]


def _door(open_):
    frame = ('<rect x="10" y="6" width="108" height="246" rx="10" fill="#7a4526" %s/>' % ST)
    sign = ('<rect x="28" y="14" width="72" height="30" rx="6" fill="#5aa548" %s/>'
            '<text x="64" y="37" font-family="DejaVu Sans" font-weight="bold" font-size="20" text-anchor="middle" fill="#ffffff">EXIT</text>' % ST)
    if open_:
        inner = ('<rect x="24" y="52" width="80" height="196" fill="#fff3b0"/>'
                 '<path d="M24 52 L52 64 V236 L24 248 Z" fill="#a8673d" %s/>' % ST)
    else:
        inner = ('<rect x="24" y="52" width="80" height="196" fill="#a8673d" %s/>'
                 '<rect x="36" y="66" width="56" height="70" rx="4" fill="none" stroke="#7a4526" stroke-width="5"/>'
                 '<rect x="36" y="156" width="56" height="76" rx="4" fill="none" stroke="#7a4526" stroke-width="5"/>'
                 '<circle cx="90" cy="150" r="7" fill="#ffd23f" %s/>' % (ST, ST))
    return frame + inner + sign


def _background(layer):
    t = T1
    if layer == 1:  # far: sky band, sun, soft clouds
        return ('<rect width="2048" height="1024" fill="%s"/><circle cx="1500" cy="260" r="120" fill="#fff3b0"/>'
                '<circle cx="1500" cy="260" r="170" fill="#fff3b0" opacity="0.3"/>' % t["far"] +
                "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#ffffff" opacity="0.85"/>' % c
                        for c in ((300, 300, 160, 40), (380, 270, 90, 50), (900, 420, 200, 45), (980, 390, 100, 55),
                                  (1800, 520, 150, 36), (60, 560, 120, 30))))
    if layer == 2:  # distant skyline, one colour
        xs, out = 0, []
        heights = [420, 560, 380, 640, 500, 450, 700, 400, 540, 610, 360, 480, 660, 430, 520]
        widths = [150, 110, 170, 120, 140, 160, 100, 180, 130, 120, 170, 140, 110, 160, 118]
        for h, w in zip(heights, widths):
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (xs, 1024 - h, w, h, t["mid"]))
            out.append('<rect x="%d" y="%d" width="%d" height="14" fill="%s" opacity="0.5"/>' % (xs, 1024 - h, w, "#f4c09a"))
            xs += w
        return "".join(out)
    # near: rooftop silhouettes with chimneys and lit windows
    out = []
    xs = 0
    sizes = [(300, 260), (280, 340), (360, 220), (260, 380), (420, 300), (428, 250)]
    for w, h in sizes:
        y = 1024 - h
        out.append('<path d="M%d %d L%d %d L%d %d V1024 H%d Z" fill="%s" stroke="%s" stroke-width="6"/>'
                   % (xs, y + 40, xs + w / 2, y, xs + w, y + 40, xs, t["near"], "#8a4a34"))
        out.append('<rect x="%d" y="%d" width="36" height="70" fill="%s" stroke="#8a4a34" stroke-width="6"/>'
                   % (xs + w * 0.7, y - 20, t["near"]))
        for i in range(3):
            out.append('<rect x="%d" y="%d" width="34" height="44" rx="4" fill="#f4d8a0" opacity="0.7"/>'
                       % (xs + 40 + i * 80, y + 90))
        xs += w
    return "".join(out)


def _font_glyphs():
    return None  # drawn with PIL from DejaVu Sans Mono, see tools/assets/build_props.py


def _turnstile():
    return ('<rect x="8" y="20" width="26" height="236" rx="6" fill="#8aa0aa" %s/>'
            '<rect x="94" y="20" width="26" height="236" rx="6" fill="#8aa0aa" %s/>'
            '<circle cx="21" cy="20" r="14" fill="#e84a3c" %s/><circle cx="107" cy="20" r="14" fill="#e84a3c" %s/>'
            + "".join('<rect x="30" y="%d" width="68" height="16" rx="6" fill="#ffd23f" %s/>' % (y, ST) for y in (70, 130, 190))
            ) % (ST, ST, ST, ST)


IMAGES = {
    "SR_props_Package01_v1": (64, 64,
        '<rect x="6" y="10" width="52" height="46" rx="5" fill="#c98e55" %s/><path d="M32 10 V56" stroke="#f4d27a" stroke-width="9"/>'
        '<path d="M6 24 H58" stroke="#a87040" stroke-width="4"/><path d="M22 10 Q32 0 42 10" fill="none" %s/>' % (ST, ST)),
    "SR_props_ExitDoor01_v1": (256, 256,
        '<g>%s</g><g transform="translate(128 0)">%s</g>' % (_door(False), _door(True))),
    "SR_props_Turnstile01_v1": (128, 256, _turnstile()),
    "SR_VFX_dustPoof01_v1": (128, 128,
        '<circle cx="64" cy="70" r="40" fill="#ffffff" opacity="0.9"/><circle cx="40" cy="60" r="26" fill="#ffffff" opacity="0.9"/>'
        '<circle cx="88" cy="56" r="28" fill="#ffffff" opacity="0.9"/><circle cx="64" cy="44" r="24" fill="#ffffff" opacity="0.9"/>'
        '<circle cx="64" cy="64" r="58" fill="#ffffff" opacity="0.2"/>'),
    "SR_VFX_spark02_v1": (128, 128,
        '<path d="M64 4 L76 52 L124 64 L76 76 L64 124 L52 76 L4 64 L52 52 Z" fill="#ffffff"/>'
        '<circle cx="64" cy="64" r="20" fill="#ffffff"/><circle cx="64" cy="64" r="40" fill="#ffffff" opacity="0.25"/>'),
    "debug_Circle": (128, 128, '<circle cx="64" cy="64" r="62" fill="#ffffff"/>'),
    "debug_Triangle": (128, 128, '<path d="M4 4 L124 64 L4 124 Z" fill="#ffffff"/>'),
    "BP_backgrounds_Tutorialbackground01_v2": (2048, 1024, _background(1)),
    "BP_backgrounds_Tutorialbackground02_v2": (2048, 1024, _background(2)),
    "BP_backgrounds_Tutorialbackground03_v2": (2048, 1024, _background(3)),
}

FONT = "BP_UI_Font01_v1"  # 16 x 6 cells of 64 px, characters 32..127
