"""The delivery customer: a neighbour waiting for a parcel, about 230 units tall, facing
left towards the arriving courier. The default skin is a complete outfit; the named skins
swap shirt, trousers, hair and sleeves (regions picked by attachment "path")."""
from characters.skater import merge, rot

PAGE = "BP_Character_NPC_Skinned01_v1"
BOUNDS = (-70, 0, 140, 240)
O = "#1d1a24"
ST = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % O
SKIN = "#d9a27a"

OUTFITS = {  # skin name: shirt, shirt dark, trousers, hair
    "default": ("#e8e0d0", "#c8bca8", "#5a6a7a", "#6a4a30"),
    "Customer01": ("#e84a3c", "#b8342a", "#3a4a6a", "#2a1a12"),
    "Customer02": ("#5aa548", "#3f7e32", "#6a4a30", "#e0b040"),
    "Customer03": ("#8a5ad2", "#6a3fae", "#2a2a36", "#c0c0c8"),
}


def _parts(key, shirt, dark, trousers, hair):
    s = "" if key == "default" else "_" + key
    return {
        "torso" + s: (64, 86, 32, 82,
                      '<path d="M8 16 Q8 4 32 4 Q56 4 56 16 L60 80 Q60 84 56 84 H8 Q4 84 4 80 Z" fill="%s" %s/>'
                      '<path d="M24 6 L32 20 L40 6" fill="none" %s/><path d="M8 70 H56" stroke="%s" stroke-width="5"/>'
                      % (shirt, ST, ST, dark)),
        "leg" + s: (30, 92, 15, 4,
                    '<path d="M5 2 H25 L24 78 H6 Z" fill="%s" %s/><path d="M2 76 H26 Q30 80 28 88 H2 Z" fill="#3a2a22" %s/>'
                    % (trousers, ST, ST)),
        "arm" + s: (24, 84, 12, 6,
                    '<path d="M3 8 Q3 2 12 2 Q21 2 21 8 L20 40 H4 Z" fill="%s" %s/><path d="M5 40 H19 L18 68 H6 Z" fill="%s" %s/>'
                    '<circle cx="12" cy="74" r="8" fill="%s" %s/>' % (shirt, ST, SKIN, ST, SKIN, ST)),
        "hair" + s: (72, 44, 36, 40,
                     '<path d="M6 40 Q2 6 36 4 Q70 6 66 40 Q60 22 36 20 Q14 22 6 40 Z" fill="%s" %s/>' % (hair, ST)),
    }


PARTS = {
    "head": (64, 70, 32, 66,
             '<path d="M26 56 V68 H38 V56" fill="%s" %s/><ellipse cx="32" cy="34" rx="28" ry="30" fill="%s" %s/>' % (SKIN, ST, SKIN, ST)),
    "face": (44, 30, 22, 15,
             '<circle cx="12" cy="10" r="4" fill="%s"/><circle cx="30" cy="10" r="4" fill="%s"/>'
             '<path d="M14 22 H28" fill="none" %s/>' % (O, O, ST)),
    "face_happy": (44, 30, 22, 15,
                   '<path d="M7 12 Q12 5 17 12 M25 12 Q30 5 35 12" fill="none" %s/>'
                   '<path d="M10 18 Q21 30 32 18 Z" fill="#ffffff" %s/><circle cx="4" cy="20" r="4" fill="#f08a7a"/>'
                   '<circle cx="40" cy="20" r="4" fill="#f08a7a"/>' % (ST, ST)),
    "package": (56, 48, 28, 24,
                '<rect x="4" y="6" width="48" height="38" rx="4" fill="#c98e55" %s/><path d="M28 6 V44" stroke="#f4d27a" stroke-width="7"/>'
                '<path d="M4 18 H52" stroke="#a87040" stroke-width="3"/>' % ST),
}
for key, outfit in OUTFITS.items():
    PARTS.update(_parts(key, *outfit))

BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 96, 0),
    ("leg_front", "root", -10, 92, 0),
    ("leg_back", "root", 12, 92, 0),
    ("torso", "hip", 0, 0, 0),
    ("head", "torso", -2, 78, 0),
    ("hair", "head", 0, 36, 0),
    ("face", "head", -10, 30, 0),
    ("arm_front", "torso", -14, 70, 0),
    ("hand_front", "arm_front", 0, -72, 0),
    ("arm_back", "torso", 16, 70, 0),
]

SLOTS = [
    ("arm_back", "arm_back", "arm"),
    ("leg_back", "leg_back", "leg"),
    ("leg_front", "leg_front", "leg"),
    ("torso", "torso", "torso"),
    ("head", "head", "head"),
    ("face", "face", "face"),
    ("hair", "hair", "hair"),
    ("package", "hand_front", None),
    ("arm_front", "arm_front", "arm"),
]

SKINS = {"default": {
    "arm_back": {"arm": "arm"}, "leg_back": {"leg": "leg"}, "leg_front": {"leg": "leg"},
    "torso": {"torso": "torso"}, "head": {"head": "head"}, "face": {"face": "face", "face_happy": "face_happy"},
    "hair": {"hair": "hair"}, "package": {"package": "package"}, "arm_front": {"arm": "arm"}}}
for key in OUTFITS:
    if key != "default":
        SKINS[key] = {"arm_back": {"arm": "arm_" + key}, "arm_front": {"arm": "arm_" + key},
                      "leg_back": {"leg": "leg_" + key}, "leg_front": {"leg": "leg_" + key},
                      "torso": {"torso": "torso_" + key}, "hair": {"hair": "hair_" + key}}

ANIMATIONS = {
    "idle": {"bones": merge(
        {"hip": {"translate": [(0, 0, 0), (1.0, 0, -3), (2.0, 0, 0)]}},
        rot("torso", (0, 0), (1.0, -2), (2.0, 0)),
        rot("head", (0, 0), (0.6, 4), (1.4, -3), (2.0, 0)),
        rot("arm_front", (0, -4), (1.0, -8), (2.0, -4)),
        rot("arm_back", (0, 4), (1.0, 8), (2.0, 4))),
        "slots": {"face": [(0, "face"), (1.7, "face_happy"), (1.8, "face")], "package": [(0, None)]}},
    "recievePackageReaction": {"bones": merge(
        {"root": {"translate": [(0, 0, 0), (0.15, 0, -8), (0.35, 0, 36), (0.55, 0, 0), (0.7, 0, -6), (0.9, 0, 0)]}},
        rot("arm_front", (0, -4), (0.3, -160), (0.6, -150), (0.9, -70)),
        rot("arm_back", (0, 4), (0.3, 150), (0.6, 140), (0.9, 20)),
        rot("head", (0, 0), (0.3, -10), (0.9, 0))),
        "slots": {"package": [(0, "package")], "face": [(0, "face_happy")]}},
    "idleHappy": {"bones": merge(
        {"hip": {"translate": [(0, 0, 0), (0.3, 0, 6), (0.6, 0, 0), (0.9, 0, 6), (1.2, 0, 0)]}},
        rot("arm_front", (0, -70), (0.6, -76), (1.2, -70)),
        rot("arm_back", (0, 20), (0.6, 28), (1.2, 20)),
        rot("head", (0, 6), (0.6, -6), (1.2, 6))),
        "slots": {"package": [(0, "package")], "face": [(0, "face_happy")]}},
}
