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


def _indicator(open_):
    """White so the game can tint it: a chevron arrow pointing right; the open frame adds a ring."""
    arrow = '<path d="M20 34 L84 64 L20 94 L36 64 Z" fill="#ffffff" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>'
    if open_:
        return arrow + '<circle cx="100" cy="64" r="16" fill="none" stroke="#ffffff" stroke-width="8"/>'
    return arrow + '<rect x="90" y="50" width="24" height="28" rx="4" fill="#ffffff"/><path d="M94 50 V42 A8 8 0 0 1 110 42 V50" fill="none" stroke="#ffffff" stroke-width="6"/>'


def _spinner():
    arms = "".join('<rect x="58" y="8" width="12" height="56" rx="6" fill="#ffd23f" %s transform="rotate(%d 64 64)"/>' % (ST, a)
                   for a in (0, 90, 180, 270))
    return arms + '<circle cx="64" cy="64" r="18" fill="#8aa0aa" %s/><circle cx="64" cy="64" r="6" fill="%s"/>' % (ST, O)


def _wall_frame(i, frames=6):
    """The turnstile's barrier bars sliding down into the floor as it opens."""
    drop = 236.0 * i / (frames - 1)
    out = ['<g transform="translate(%d 0)">' % (128 * i),
           '<rect x="8" y="20" width="26" height="236" rx="6" fill="#8aa0aa" %s/>' % ST,
           '<rect x="94" y="20" width="26" height="236" rx="6" fill="#8aa0aa" %s/>' % ST]
    for y in (70, 130, 190):
        top = y + drop
        if top < 236:
            out.append('<rect x="30" y="%.1f" width="68" height="16" rx="6" fill="%s" %s/>'
                       % (top, "#e84a3c" if i == 0 else "#ffd23f", ST))
    lamp = "#e84a3c" if i < frames - 1 else "#5ad26a"
    out.append('<circle cx="21" cy="20" r="14" fill="%s" %s/><circle cx="107" cy="20" r="14" fill="%s" %s/>' % (lamp, ST, lamp, ST))
    out.append('</g>')
    return "".join(out)


def _target_arrow():
    return ('<path d="M16 40 H72 V20 L118 64 L72 108 V88 H16 Z" fill="#ffd23f" stroke="%s" stroke-width="8" stroke-linejoin="round"/>'
            '<rect x="24" y="54" width="20" height="20" rx="3" fill="#c98e55" stroke="%s" stroke-width="4"/>' % (O, O))


def _cat(body, belly, patch):
    """A sitting cat, 128 x 128, facing left, tail curled to the right."""
    return ('<path d="M92 112 Q124 108 118 76 Q114 60 104 66" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
            '<path d="M92 112 Q124 108 118 76 Q114 60 104 66" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
            '<ellipse cx="70" cy="90" rx="34" ry="28" fill="%s" %s/>'
            '<ellipse cx="64" cy="98" rx="16" ry="14" fill="%s"/>'
            '<path d="M26 30 L30 8 L46 24 Z" fill="%s" %s/><path d="M62 24 L76 8 L78 32 Z" fill="%s" %s/>'
            '<circle cx="52" cy="46" r="28" fill="%s" %s/>'
            '<ellipse cx="60" cy="38" rx="10" ry="8" fill="%s"/>'
            '<circle cx="42" cy="44" r="4" fill="%s"/><circle cx="60" cy="44" r="4" fill="%s"/>'
            '<path d="M47 54 L51 57 L55 54" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M40 118 V104 M58 118 V104" stroke="%s" stroke-width="4"/>'
            % (O, body, body, ST, belly, body, ST, body, ST, body, ST, patch, O, O, O, O))


def _hud_panel():
    return ('<rect x="4" y="4" width="248" height="88" rx="16" fill="#1d1a24" opacity="0.55"/>'
            '<rect x="18" y="22" width="52" height="46" rx="5" fill="#c98e55" %s/><path d="M44 22 V68" stroke="#f4d27a" stroke-width="9"/>' % ST)


def _heart():
    return '<path d="M64 110 C20 80 8 52 24 34 C40 16 60 26 64 42 C68 26 88 16 104 34 C120 52 108 80 64 110 Z" fill="#ffffff"/>'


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
    "SR_props_TurnstileIndicator01_v1": (256, 128,
        '<g>%s</g><g transform="translate(128 0)">%s</g>' % (_indicator(False), _indicator(True))),
    "SR_props_TurnstileSpinner01_v1": (128, 128, _spinner()),
    "SR_props_TurnstileWall01_v1": (768, 256, "".join(_wall_frame(i) for i in range(6))),
    "SR_UI_TargetArrow01_v1": (128, 128, _target_arrow()),
    "BP_Character_NPC_Cat01_v1": (128, 128, _cat("#f0a050", "#fbe3c0", "#c8742c")),
    "SR_character_NPC_Cat02_v2": (128, 128, _cat("#5a5a66", "#d8d8e0", "#2e2e36")),
    "SR_UI_PackageHUD01_v1": (256, 96, _hud_panel()),
    "SR_VFX_heart01_v1": (128, 128, _heart()),
}

FONT = "BP_UI_Font01_v1"  # 16 x 6 cells of 64 px, characters 32..127
