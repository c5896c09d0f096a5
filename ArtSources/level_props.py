"""Art of the three street levels: the shared parallax backgrounds (drawn in greys and tinted
per level by the background objects' sprite colour), the props and the two bystander sheets.
{file name: (width px, height px, svg in that box)}, like props.py."""
import random

O = "#1d1a24"
ST = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % O
ST4 = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % O


def _far():
    """Sky band: a big sun or moon, long clouds, a far ridge of hills and towers."""
    out = ['<circle cx="1480" cy="300" r="130" fill="#ffffff"/>',
           '<circle cx="1480" cy="300" r="190" fill="#ffffff" opacity="0.25"/>']
    for cx, cy, rx, ry in ((260, 260, 220, 34), (420, 230, 120, 40), (880, 380, 260, 30), (980, 350, 120, 38),
                           (1780, 520, 180, 28), (120, 520, 140, 24), (1250, 170, 160, 22)):
        out.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#ffffff" opacity="0.7"/>' % (cx, cy, rx, ry))
    pts = ["0,1024", "0,760"]
    x = 0
    rnd = random.Random(11)
    while x < 2048:
        x += rnd.randint(60, 140)
        pts.append("%d,%d" % (min(x, 2048), rnd.randint(680, 790)))
    pts.append("2048,1024")
    out.append('<polygon points="%s" fill="#b9b4c4"/>' % " ".join(pts))
    for x in (300, 760, 1180, 1650, 1900):
        out.append('<rect x="%d" y="560" width="26" height="200" fill="#b9b4c4"/><rect x="%d" y="540" width="50" height="24" '
                   'fill="#b9b4c4"/>' % (x, x - 12))
    return "".join(out)


def _mid():
    """Distant blocks of flats with rows of windows, one grey."""
    out, x = [], 0
    rnd = random.Random(23)
    while x < 2048:
        w, h = rnd.randint(110, 200), rnd.randint(320, 700)
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#9c94a8"/>' % (x, 1024 - h, w, h))
        out.append('<rect x="%d" y="%d" width="%d" height="12" fill="#c8c0d0"/>' % (x, 1024 - h, w))
        for wy in range(1024 - h + 40, 1000, 70):
            for wx in range(x + 18, x + w - 30, 44):
                if rnd.random() < 0.55:
                    out.append('<rect x="%d" y="%d" width="20" height="30" fill="#e8e2ee"/>' % (wx, wy))
        if rnd.random() < 0.4:
            out.append('<path d="M%d %d V%d M%d %d H%d" stroke="#9c94a8" stroke-width="8"/>'
                       % (x + w // 2, 1024 - h, 1024 - h - 90, x + w // 2 - 30, 1024 - h - 60, x + w // 2 + 30))
        x += w + rnd.randint(0, 30)
    return "".join(out)


def _near():
    """Near silhouettes: pitched roofs, a water tower, a crane and chimneys, with lit windows."""
    out = []
    x = 0
    rnd = random.Random(5)
    while x < 2048:
        w, h = rnd.randint(220, 380), rnd.randint(200, 380)
        y = 1024 - h
        out.append('<path d="M%d %d L%d %d L%d %d V1024 H%d Z" fill="#6e6678" stroke="#4e4858" stroke-width="6"/>'
                   % (x, y + 50, x + w / 2, y, x + w, y + 50, x))
        out.append('<rect x="%d" y="%d" width="34" height="80" fill="#6e6678" stroke="#4e4858" stroke-width="6"/>'
                   % (x + w * 0.72, y - 10))
        for i in range(int(w // 90)):
            out.append('<rect x="%d" y="%d" width="34" height="46" rx="4" fill="#f0e6c8" opacity="0.8"/>'
                       % (x + 36 + i * 90, y + 100))
        x += w
    # water tower and crane stand above the roofs
    out.append('<path d="M560 640 L580 440 M660 640 L640 440 M570 560 H650" stroke="#4e4858" stroke-width="10"/>'
               '<rect x="548" y="360" width="124" height="90" rx="14" fill="#6e6678" stroke="#4e4858" stroke-width="6"/>'
               '<path d="M540 364 L610 320 L680 364 Z" fill="#6e6678" stroke="#4e4858" stroke-width="6"/>')
    out.append('<path d="M1500 700 V200 M1500 200 H1900 M1500 200 L1440 260 H1500 M1560 200 L1500 140 V200 M1860 200 V330" '
               'fill="none" stroke="#4e4858" stroke-width="14"/><rect x="1840" y="330" width="40" height="30" fill="#4e4858"/>')
    return "".join(out)


def _person(frame, coat, trousers, hat, pose):
    """One 128 x 256 cell of a bystander; pose 0 reads a paper and sways, pose 1 waves."""
    sway = (0, 3, 0, -3)[frame]
    body = []
    body.append('<path d="M52 250 V176 M76 250 V176" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % trousers)
    body.append('<rect x="38" y="246" width="26" height="10" rx="4" fill="%s"/><rect x="66" y="246" width="26" height="10" rx="4" fill="%s"/>'
                % (O, O))
    body.append('<g transform="translate(%d 0)">' % sway)
    body.append('<path d="M36 190 Q34 110 64 104 Q94 110 92 190 Z" fill="%s" %s/>' % (coat, ST4))
    body.append('<circle cx="64" cy="78" r="24" fill="#e9b48a" %s/>' % ST4)
    body.append('<circle cx="72" cy="74" r="3" fill="%s"/>' % O)
    if hat:
        body.append('<path d="M38 70 Q40 44 64 44 Q88 44 90 70 Z" fill="%s" %s/><path d="M34 70 H96" %s/>' % (hat, ST4, ST4))
    else:
        body.append('<path d="M40 74 Q38 50 64 50 Q90 50 88 72 Q74 60 56 64 Z" fill="#3a2418" %s/>' % ST4)
    if pose == 0:
        # newspaper held in front, turning a page on frame 2
        page = 10 if frame == 2 else 0
        body.append('<rect x="60" y="118" width="52" height="62" fill="#f4f1ea" %s transform="rotate(%d 86 150)"/>'
                    '<path d="M68 134 H104 M68 146 H104 M68 158 H96" stroke="#9aa3ad" stroke-width="4" '
                    'transform="rotate(%d 86 150)"/>' % (ST4, page, page))
        body.append('<path d="M44 130 Q56 150 70 146" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % coat)
    else:
        angle = (-30, -10, -30, -50)[frame]
        body.append('<g transform="rotate(%d 84 118)"><path d="M84 118 L110 70" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                    '<circle cx="112" cy="64" r="9" fill="#e9b48a" %s/></g>' % (angle, coat, ST4))
        body.append('<path d="M44 122 L36 176" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % coat)
    body.append('</g>')
    return "".join(body)


def _sheet(coat, trousers, hat, pose):
    return "".join('<g transform="translate(%d 0)">%s</g>' % (128 * f, _person(f, coat, trousers, hat, pose)) for f in range(4))


def _billboard():
    """A rooftop billboard for the Vostrel soda, on two steel legs; 512 x 320."""
    return ('<path d="M120 320 V200 M392 320 V200 M120 300 L392 220 M392 300 L120 220" stroke="#5b6d75" stroke-width="14"/>'
            '<rect x="10" y="10" width="492" height="200" rx="10" fill="#fdf6e8" %s/>'
            '<rect x="24" y="24" width="464" height="172" rx="6" fill="#2f6fd2"/>'
            '<path d="M24 150 Q180 110 488 170 V196 H24 Z" fill="#ffd23f"/>'
            '<text x="196" y="108" font-family="DejaVu Sans" font-weight="bold" font-size="62" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="6" paint-order="stroke">VOSTREL</text>'
            '<text x="200" y="150" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" '
            'fill="#ffffff">fizz for the road</text>'
            '<rect x="390" y="40" width="56" height="120" rx="18" fill="#e84a3c" %s/><rect x="390" y="80" width="56" height="30" fill="#ffffff"/>'
            '<circle cx="40" cy="214" r="8" fill="#fff3b0"/><circle cx="472" cy="214" r="8" fill="#fff3b0"/>' % (ST, O, ST))


def _sign():
    """A hanging shop sign for Brackenfold's, on a wall bracket; 256 x 256."""
    return ('<path d="M10 30 H210 M40 30 L10 70" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M60 30 V70 M190 30 V70" stroke="%s" stroke-width="5"/>'
            '<rect x="40" y="70" width="170" height="150" rx="16" fill="#5aa548" %s/>'
            '<rect x="54" y="84" width="142" height="122" rx="10" fill="none" stroke="#fff3b0" stroke-width="5"/>'
            '<text x="125" y="138" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="#fff3b0">BRACKEN</text>'
            '<text x="125" y="168" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="#fff3b0">FOLD</text>'
            '<path d="M100 186 Q125 200 150 186" fill="none" stroke="#fff3b0" stroke-width="5"/>' % (O, O, ST))


def _train():
    """A harbour goods engine with one wagon on its track; 768 x 256 (drawn at twice that)."""
    out = ['<path d="M0 240 H768" stroke="#5b6d75" stroke-width="10"/>',
           '<path d="M0 250 H768" stroke="%s" stroke-width="4" stroke-dasharray="18 22"/>' % O]
    # engine
    out.append('<rect x="420" y="70" width="300" height="140" rx="14" fill="#c0392b" %s/>' % ST)
    out.append('<rect x="600" y="30" width="120" height="100" rx="8" fill="#a83226" %s/>' % ST)
    out.append('<rect x="620" y="48" width="80" height="46" rx="6" fill="#fff3b0" %s/>' % ST4)
    out.append('<rect x="450" y="40" width="30" height="40" fill="#3a3142" %s/>' % ST4)
    out.append('<path d="M420 150 H720" stroke="#ffd23f" stroke-width="10"/>')
    # wagon
    out.append('<rect x="40" y="90" width="340" height="120" rx="8" fill="#8f5a43" %s/>' % ST)
    for x in range(70, 370, 60):
        out.append('<path d="M%d 96 V204" stroke="#6e4231" stroke-width="5"/>' % x)
    out.append('<path d="M380 180 H420" stroke="%s" stroke-width="8"/>' % O)
    for cx in (100, 320, 480, 660):
        out.append('<circle cx="%d" cy="218" r="26" fill="#3a3142" %s/><circle cx="%d" cy="218" r="8" fill="#9aa3ad"/>' % (cx, ST, cx))
    return "".join(out)


IMAGES = {
    "BP_backgrounds_background01_v3": (2048, 1024, _far()),
    "BP_backgrounds_background02_v3": (2048, 1024, _mid()),
    "BP_backgrounds_background03_v3": (2048, 1024, _near()),
    # Bystanders wear light, muted colours: they read against the dark evening and night
    # backgrounds, and never pass for the customers' saturated outfits and gold rim.
    "SR_character_NPC_SpritesheetHuman02_v2": (512, 256, _sheet("#cfc6b4", "#7a7e88", "#948c7e", 0)),
    "SR_character_NPC_SpritesheetHuman03_v2": (512, 256, _sheet("#aebfcb", "#7e786c", None, 1)),
    "BP_Props_VostrelBillboard01_v1": (512, 320, _billboard()),
    "BP_props_BrackenfoldSign001_v1": (256, 256, _sign()),
    "BP_Environments_Props_Train01_v1": (768, 256, _train()),
}
