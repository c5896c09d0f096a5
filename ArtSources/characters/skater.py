"""The skater: a young courier on a skateboard, about two tiles (256 units) tall, facing
right. Parts are drawn 1 px per unit; the back arm and leg are darker copies of the front
ones so the silhouette reads without relying on slot tinting."""
import math

from palette import SKATER as P

PAGE = "BP_characters_mainSmall_v5"
BOUNDS = (-80, 0, 160, 262)
O = P["outline"]
ST = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % O


def _shade(hexcol, f=0.78):
    c = [int(hexcol[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(v * f) for v in c)


def _thigh(col):
    return '<path d="M4 6 Q4 2 15 2 Q26 2 26 6 L24 54 H6 Z" fill="%s" %s/>' % (col, ST)


def _shin(col, shoe, sole):
    return ('<path d="M5 4 H25 L24 40 H6 Z" fill="%s" %s/>'
            '<path d="M3 38 H26 Q42 40 44 50 V54 H3 Z" fill="%s" %s/>'
            '<path d="M3 54 H44" stroke="%s" stroke-width="5"/>' % (col, ST, shoe, ST, sole))


def _upper_arm(col):
    return '<path d="M3 8 Q3 2 11 2 Q19 2 19 8 L18 44 H4 Z" fill="%s" %s/>' % (col, ST)


def _forearm(col, skin):
    return ('<path d="M4 2 H18 L17 36 H5 Z" fill="%s" %s/><circle cx="11" cy="42" r="8" fill="%s" %s/>'
            % (col, ST, skin, ST))


PARTS = {
    "board": (156, 40, 78, 40,
              '<path d="M8 10 Q14 18 26 18 H130 Q142 18 148 10" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
              '<path d="M8 10 Q14 18 26 18 H130 Q142 18 148 10" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
              '<rect x="34" y="22" width="20" height="6" fill="%s" %s/><rect x="102" y="22" width="20" height="6" fill="%s" %s/>'
              '<circle cx="44" cy="30" r="8" fill="%s" %s/><circle cx="112" cy="30" r="8" fill="%s" %s/>'
              % (O, P["board"], P["truck"], ST, P["truck"], ST, P["wheel"], ST, P["wheel"], ST)),
    "thigh_front": (30, 56, 15, 6, _thigh(P["pants"])),
    "thigh_back": (30, 56, 15, 6, _thigh(_shade(P["pants"]))),
    "shin_front": (48, 58, 15, 4, _shin(P["pants"], P["shoe"], P["shoe_dark"])),
    "shin_back": (48, 58, 15, 4, _shin(_shade(P["pants"]), _shade(P["shoe"]), _shade(P["shoe_dark"]))),
    "torso": (62, 88, 31, 82,
              '<path d="M10 20 Q10 6 31 6 Q52 6 52 20 L56 80 Q56 86 50 86 H12 Q6 86 6 80 Z" fill="%s" %s/>'
              '<path d="M14 74 H50" stroke="%s" stroke-width="5"/><path d="M40 10 L18 60" stroke="%s" stroke-width="6"/>'
              '<path d="M34 46 H48 V60 H34 Z" fill="%s" %s/>'
              % (P["jacket"], ST, P["jacket_dark"], P["bag_dark"], P["jacket_dark"], ST)),
    "bag": (44, 40, 22, 20,
            '<rect x="4" y="6" width="36" height="30" rx="6" fill="%s" %s/><path d="M4 16 H40" stroke="%s" stroke-width="4"/>'
            % (P["bag"], ST, P["bag_dark"])),
    "head": (66, 68, 30, 64,
             '<path d="M26 58 V66 H36 V58" fill="%s" %s/>'
             '<circle cx="32" cy="34" r="28" fill="%s" %s/>'
             '<path d="M6 30 Q6 8 30 6 Q18 18 16 40 Q8 42 6 30 Z" fill="%s" %s/>'
             '<circle cx="44" cy="32" r="4.5" fill="%s"/><path d="M56 36 Q62 40 56 44" fill="none" %s/>'
             '<path d="M40 48 Q48 52 54 46" fill="none" %s/><circle cx="22" cy="38" r="7" fill="%s" %s/>'
             % (P["skin"], ST, P["skin"], ST, P["hair"], ST, P["eye"], ST, ST, P["skin_dark"], ST)),
    "cap": (80, 36, 32, 30,
            '<path d="M4 30 Q4 4 32 4 Q58 4 60 28 Z" fill="%s" %s/><path d="M54 24 H76 Q78 32 70 32 H52 Z" fill="%s" %s/>'
            '<circle cx="32" cy="6" r="4" fill="%s"/><path d="M18 12 Q30 8 44 14" fill="none" stroke="#fff4b0" stroke-width="4" stroke-linecap="round"/>'
            % (P["cap"], ST, P["cap_dark"], ST, P["cap_dark"])),
    "upper_arm_front": (22, 48, 11, 7, _upper_arm(P["jacket"])),
    "upper_arm_back": (22, 48, 11, 7, _upper_arm(_shade(P["jacket"]))),
    "forearm_front": (22, 54, 11, 4, _forearm(P["jacket"], P["skin"])),
    "forearm_back": (22, 54, 11, 4, _forearm(_shade(P["jacket"]), P["skin_dark"])),
}

HIP_Y = 124
BONES = [
    ("root", None, 0, 0, 0),
    ("board", "root", 0, 0, 0),
    ("hip", "root", 0, HIP_Y, 0),
    ("torso", "hip", 0, 0, 0),
    ("head", "torso", 4, 78, 0),
    ("cap", "head", 0, 54, 0),
    ("bag", "torso", -26, 46, 0),
    ("shoulder_front", "torso", 8, 68, 0),
    ("elbow_front", "shoulder_front", 0, -40, 0),
    ("shoulder_back", "torso", -6, 68, 0),
    ("elbow_back", "shoulder_back", 0, -40, 0),
    ("thigh_front", "hip", 12, 0, 0),
    ("knee_front", "thigh_front", 0, -48, 0),
    ("thigh_back", "hip", -14, 0, 0),
    ("knee_back", "thigh_back", 0, -48, 0),
]

SLOTS = [
    ("upper_arm_back", "shoulder_back", "upper_arm_back"),
    ("forearm_back", "elbow_back", "forearm_back"),
    ("thigh_back", "thigh_back", "thigh_back"),
    ("shin_back", "knee_back", "shin_back"),
    ("board", "board", "board"),
    ("bag", "bag", "bag"),
    ("thigh_front", "thigh_front", "thigh_front"),
    ("shin_front", "knee_front", "shin_front"),
    ("torso", "torso", "torso"),
    ("head", "head", "head"),
    ("cap", "cap", "cap"),
    ("upper_arm_front", "shoulder_front", "upper_arm_front"),
    ("forearm_front", "elbow_front", "forearm_front"),
]

SKINS = {"default": {s: {a: a} for s, _, a in SLOTS}}

LEG = 96.0  # thigh + shin to the sole


def bend(theta, upright=False):
    """Knees forward by theta: thigh +theta, shin -2 theta keeps the foot under the hip.
    Upright: shin -theta keeps the shin (and so the shoe) level with the board instead.
    Returns (thigh, knee, how far the foot rises towards the hip)."""
    if upright:
        return theta, -theta, LEG / 2 * (1 - math.cos(math.radians(theta)))
    return theta, -2 * theta, LEG / 2 * (1 - math.cos(math.radians(theta))) * 2


def crouch_keys(times_thetas, hip_up=None, board=False, legs=("front", "back"), upright=False):
    """Keys for a crouch (feet stay on the board) or, with hip_up, a tuck in the air."""
    bones = {}
    for side in legs:
        bones["thigh_" + side] = {"rotate": []}
        bones["knee_" + side] = {"rotate": []}
    bones["hip"] = {"translate": []}
    if board:
        bones["board"] = {"translate": []}
    for i, (t, th) in enumerate(times_thetas):
        thigh, knee, rise = bend(th, upright)
        for side in legs:
            bones["thigh_" + side]["rotate"].append((t, thigh))
            bones["knee_" + side]["rotate"].append((t, knee))
        up = hip_up[i] if hip_up else 0
        # Standing: hip drops by the rise. In the air: hip goes up, board follows the feet.
        bones["hip"]["translate"].append((t, 0, up if hip_up else -rise))
        if board:
            bones["board"]["translate"].append((t, 0, up + rise if hip_up else 0))
    return bones


def merge(*parts):
    out = {}
    for p in parts:
        for bone, tls in p.items():
            out.setdefault(bone, {}).update(tls)
    return out


def rot(bone, *keys):
    return {bone: {"rotate": list(keys)}}


ANIMATIONS = {
    "idle": {"bones": merge(
        crouch_keys([(0, 4), (1.0, 10), (2.0, 4)]),
        rot("torso", (0, 0), (1.0, 2), (2.0, 0)),
        rot("head", (0, 0), (1.0, -3), (2.0, 0)),
        rot("shoulder_front", (0, 4), (1.0, 8), (2.0, 4)),
        rot("shoulder_back", (0, -4), (1.0, -8), (2.0, -4)))},
    "idleSpecial": {"bones": merge(
        crouch_keys([(0, 4), (0.12, 18), (0.3, 4), (1.0, 14), (1.4, 4)]),
        {"cap": {"translate": [(0, 0, 0), (0.2, 0, 20), (0.5, 6, 120), (0.85, 0, 4), (1.0, 0, 0)],
                 "rotate": [(0, 0), (0.2, 90, "linear"), (0.5, 200, "linear"), (0.85, 360), (1.0, 360)]}},
        rot("head", (0, 0), (0.3, 14), (0.85, 6), (1.2, 0)),
        rot("shoulder_front", (0, 4), (0.3, 60), (0.7, 160), (0.9, 150), (1.4, 4)),
        rot("elbow_front", (0, 0), (0.7, 20), (1.4, 0)))},
    "run": {"bones": merge(
        crouch_keys([(0, 16), (0.4, 20), (0.8, 16)], legs=("front",)),
        rot("thigh_back", (0, 10), (0.3, -40), (0.55, 25), (0.8, 10)),
        rot("knee_back", (0, -20), (0.3, 10), (0.55, -45), (0.8, -20)),
        rot("torso", (0, -12), (0.4, -8), (0.8, -12)),
        rot("head", (0, 8), (0.4, 5), (0.8, 8)),
        rot("shoulder_front", (0, 30), (0.4, -25), (0.8, 30)),
        rot("elbow_front", (0, 30), (0.4, 10), (0.8, 30)),
        rot("shoulder_back", (0, -30), (0.4, 25), (0.8, -30)))},
    "jump": {"bones": merge(
        crouch_keys([(0, 26), (0.12, 10), (0.3, 38), (0.5, 30)], hip_up=[-20, 10, 14, 10], board=True),
        {"board": {"rotate": [(0, 0), (0.12, 14), (0.3, 4), (0.5, 0)]}},
        rot("torso", (0, -10), (0.12, 4), (0.5, 0)),
        rot("shoulder_front", (0, -20), (0.15, 70), (0.5, 50)),
        rot("shoulder_back", (0, -30), (0.15, 50), (0.5, 40)),
        rot("elbow_front", (0, 0), (0.15, 30), (0.5, 20)))},
    "fall": {"bones": merge(
        crouch_keys([(0, 26), (0.3, 22), (0.6, 26)], hip_up=[8, 10, 8], board=True),
        rot("torso", (0, 4), (0.3, 7), (0.6, 4)),
        rot("shoulder_front", (0, 110), (0.3, 135), (0.6, 110)),
        rot("elbow_front", (0, 20), (0.3, 5), (0.6, 20)),
        rot("shoulder_back", (0, 80), (0.3, 60), (0.6, 80)))},
    "railGrind": {"bones": merge(
        crouch_keys([(0, 28), (0.2, 31), (0.4, 28)]),
        {"board": {"rotate": [(0, 0), (0.1, 1.5, "linear"), (0.2, 0, "linear"), (0.3, -1.5, "linear"), (0.4, 0)]}},
        rot("torso", (0, -6), (0.2, -3), (0.4, -6)),
        rot("shoulder_front", (0, 85), (0.2, 95), (0.4, 85)),
        rot("shoulder_back", (0, -85), (0.2, -95), (0.4, -85)),
        rot("elbow_front", (0, 10), (0.4, 10)))},
    # Wall poses keep the shoes flat on a level board: a tilted board or slanted shins leave a
    # heel or a toe well off the deck.
    "wallSlide": {"bones": merge(
        crouch_keys([(0, 22), (0.25, 26), (0.5, 22)], upright=True),
        rot("torso", (0, 14), (0.25, 16), (0.5, 14)),
        rot("head", (0, -10), (0.5, -10)),
        rot("shoulder_front", (0, 95), (0.25, 100), (0.5, 95)),
        rot("elbow_front", (0, -15), (0.5, -15)),
        rot("shoulder_back", (0, 40), (0.25, 35), (0.5, 40)))},
    "wallJump": {"bones": merge(
        crouch_keys([(0, 34), (0.25, 20), (0.5, 14)], hip_up=[0, 12, 8], board=True, upright=True),
        rot("torso", (0, 12), (0.2, 0), (0.5, -4)),
        rot("shoulder_front", (0, 40), (0.15, 150), (0.5, 120)),
        rot("shoulder_back", (0, 20), (0.15, 130), (0.5, 100)))},
    "wallBlockingMovement": {"bones": merge(
        crouch_keys([(0, 18), (0.3, 22), (0.6, 18)], legs=("front",)),
        rot("thigh_back", (0, -22), (0.3, -26), (0.6, -22)),
        rot("knee_back", (0, 6), (0.6, 6)),
        rot("torso", (0, -26), (0.3, -29), (0.6, -26)),
        rot("head", (0, 14), (0.6, 14)),
        rot("shoulder_front", (0, 75), (0.3, 80), (0.6, 75)),
        rot("elbow_front", (0, 25), (0.3, 35), (0.6, 25)),
        rot("shoulder_back", (0, 65), (0.3, 72), (0.6, 65)),
        rot("elbow_back", (0, 25), (0.3, 35), (0.6, 25)))},
    "victory": {"bones": merge(
        crouch_keys([(0, 20), (0.25, 4), (0.5, 16), (0.8, 4), (1.2, 4)]),
        rot("shoulder_front", (0, 0), (0.3, 165), (0.6, 150), (0.9, 170), (1.2, 165)),
        rot("elbow_front", (0, 0), (0.3, 10), (1.2, 10)),
        rot("shoulder_back", (0, 0), (0.3, -165), (0.6, -150), (0.9, -170), (1.2, -165)),
        rot("elbow_back", (0, 0), (0.3, -10), (1.2, -10)),
        rot("head", (0, 0), (0.3, 10), (1.2, 8)),
        {"cap": {"translate": [(0, 0, 0), (0.3, 0, 18), (1.2, 0, 14)], "rotate": [(0, 0), (0.3, 15), (1.2, 12)]}})},
    "landing": {"bones": merge(
        crouch_keys([(0, 36), (0.12, 30), (0.35, 4)]),
        rot("torso", (0, -10), (0.35, 0)),
        rot("shoulder_front", (0, 40), (0.35, 4)),
        rot("shoulder_back", (0, 30), (0.35, -4)))},
    # Played on its own track over the others: arm bones only.
    "throw": {"bones": merge(
        rot("shoulder_front", (0, 10), (0.14, 205), (0.26, 70, "linear"), (0.45, 10)),
        rot("elbow_front", (0, 0), (0.14, 50), (0.26, -10), (0.45, 0)))},
}
