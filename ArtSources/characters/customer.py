"""The delivery customer: a neighbour waiting for a parcel, about 230 units tall, facing
left towards the arriving courier. The default skin is a complete outfit; the named skins
swap shirt, trousers, hair and sleeves (regions picked by attachment "path").

A customer must read apart from every level's background and never pass for a bystander:
the whole figure has a pale gold rim (rim slots behind the body, one per part, so the rims
merge into one outline round the silhouette), the outfits are the saturated ones (bystanders
wear muted ones), and while waiting a speech bubble with a parcel floats over the head."""
from characters.skater import merge, rot

PAGE = "BP_Character_NPC_Skinned01_v1"
BOUNDS = (-70, 0, 140, 330)
O = "#1d1a24"
ST = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % O
SKIN = "#d9a27a"

OUTFITS = {  # skin name: shirt, shirt dark, trousers, hair
    "default": ("#e8e0d0", "#c8bca8", "#5a6a7a", "#6a4a30"),
    "Customer01": ("#e84a3c", "#b8342a", "#3a4a6a", "#2a1a12"),
    "Customer02": ("#5aa548", "#3f7e32", "#6a4a30", "#e0b040"),
    "Customer03": ("#ec5c9e", "#c03c7a", "#3a4a6a", "#c0c0c8"),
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

RIM = "#ffe9a8"
RIM_W = 5


def _rim(name, part):
    """The part's silhouette grown by RIM_W and filled with the rim colour, centred where the
    part is, so it lies under the part with RIM_W showing round it."""
    w, h, px, py, svg = part
    m = RIM_W
    fid = "rim_" + name
    return (w + 2 * m, h + 2 * m, px + m, py + m,
            '<defs><filter id="%s" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="%d" result="grown"/>'
            '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in"/></filter></defs>'
            '<g filter="url(#%s)"><g transform="translate(%d %d)">%s</g></g>'
            % (fid, w + 2 * m, h + 2 * m, m, RIM, fid, m, m, svg))


# Every outfit has the same shapes, so one rim per shape serves them all.
for shape in ("torso", "leg", "arm", "hair", "head", "package"):
    PARTS["rim_" + shape] = _rim(shape, PARTS[shape])

PARTS["bubble"] = (84, 80, 42, 80,
                   '<path d="M8 4 H76 Q80 4 80 8 V56 Q80 60 76 60 H52 L42 76 L36 60 H8 Q4 60 4 56 V8 Q4 4 8 4 Z" '
                   'fill="#ffffff" %s/>'
                   '<rect x="24" y="16" width="36" height="30" rx="3" fill="#c98e55" %s/>'
                   '<path d="M42 16 V46" stroke="#f4d27a" stroke-width="6"/>' % (ST, ST))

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
    ("bubble", "root", -10, 244, 0),
]

RIMMED = [  # body slot, its bone, its setup region
    ("arm_back", "arm_back", "arm"), ("leg_back", "leg_back", "leg"), ("leg_front", "leg_front", "leg"),
    ("torso", "torso", "torso"), ("head", "head", "head"), ("hair", "hair", "hair"),
    ("package", "hand_front", None), ("arm_front", "arm_front", "arm"),
]

SLOTS = [("rim_" + slot, bone, "rim_" + region if region else None) for slot, bone, region in RIMMED] + [
    ("arm_back", "arm_back", "arm"),
    ("leg_back", "leg_back", "leg"),
    ("leg_front", "leg_front", "leg"),
    ("torso", "torso", "torso"),
    ("head", "head", "head"),
    ("face", "face", "face"),
    ("hair", "hair", "hair"),
    ("package", "hand_front", None),
    ("arm_front", "arm_front", "arm"),
    ("bubble", "bubble", "bubble"),
]

SKINS = {"default": {
    "arm_back": {"arm": "arm"}, "leg_back": {"leg": "leg"}, "leg_front": {"leg": "leg"},
    "torso": {"torso": "torso"}, "head": {"head": "head"}, "face": {"face": "face", "face_happy": "face_happy"},
    "hair": {"hair": "hair"}, "package": {"package": "package"}, "arm_front": {"arm": "arm"},
    "bubble": {"bubble": "bubble"}}}
for slot, _, region in RIMMED:
    shape = region or slot
    SKINS["default"]["rim_" + slot] = {"rim_" + shape: "rim_" + shape}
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
        rot("arm_back", (0, 4), (1.0, 8), (2.0, 4)),
        {"bubble": {"translate": [(0, 0, 0), (1.0, 0, 8), (2.0, 0, 0)]}}),
        "slots": {"face": [(0, "face"), (1.7, "face_happy"), (1.8, "face")], "package": [(0, None)],
                  "rim_package": [(0, None)], "bubble": [(0, "bubble")]}},
    "recievePackageReaction": {"bones": merge(
        {"root": {"translate": [(0, 0, 0), (0.15, 0, -8), (0.35, 0, 36), (0.55, 0, 0), (0.7, 0, -6), (0.9, 0, 0)]}},
        rot("arm_front", (0, -4), (0.3, -160), (0.6, -150), (0.9, -70)),
        rot("arm_back", (0, 4), (0.3, 150), (0.6, 140), (0.9, 20)),
        rot("head", (0, 0), (0.3, -10), (0.9, 0))),
        "slots": {"package": [(0, "package")], "rim_package": [(0, "rim_package")], "face": [(0, "face_happy")],
                  "bubble": [(0, None)]}},
    "idleHappy": {"bones": merge(
        {"hip": {"translate": [(0, 0, 0), (0.3, 0, 6), (0.6, 0, 0), (0.9, 0, 6), (1.2, 0, 0)]}},
        rot("arm_front", (0, -70), (0.6, -76), (1.2, -70)),
        rot("arm_back", (0, 20), (0.6, 28), (1.2, 20)),
        rot("head", (0, 6), (0.6, -6), (1.2, 6))),
        "slots": {"package": [(0, "package")], "rim_package": [(0, "rim_package")], "face": [(0, "face_happy")],
                  "bubble": [(0, None)]}},
}
