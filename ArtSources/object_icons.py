"""Icons of the objects tileset (objects.tsx): what a designer paints on the two object
layers. Local id = the object the level spawns there; see README.md for the list."""

NAMES = {0: "Object_Player", 1: "EndGoal", 2: "DeliveryPoint", 3: "Object_3"}
for _i in range(4, 16):
    NAMES[_i] = "Object_%d" % _i

O = "#1d1a24"
ST = 'stroke="%s" stroke-width="6" stroke-linejoin="round"' % O


def _label(text, y=122, size=22):
    return ('<text x="64" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="%d" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="5" paint-order="stroke">%s</text>' % (y, size, O, text))


def tileset():
    t = {}
    t[0] = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#2fb8c6" fill-opacity="0.35"/>'
            '<circle cx="64" cy="46" r="26" fill="#e9b48a" %s/><path d="M36 40 Q40 14 66 16 Q90 18 92 40 Z" fill="#ffd23f" %s/>'
            '<path d="M88 36 H110" %s/><rect x="40" y="74" width="48" height="24" rx="8" fill="#2fb8c6" %s/>' % (ST, ST, ST, ST)
            + _label("START"))
    t[1] = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#5aa548" fill-opacity="0.35"/>'
            '<rect x="34" y="12" width="60" height="92" rx="6" fill="#8a4a2a" %s/><circle cx="82" cy="60" r="5" fill="#ffd23f"/>' % ST
            + _label("EXIT"))
    t[2] = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#ffd23f" fill-opacity="0.35"/>'
            '<circle cx="52" cy="34" r="18" fill="#e9b48a" %s/><rect x="32" y="54" width="40" height="46" rx="10" fill="#e84a3c" %s/>'
            '<rect x="74" y="52" width="36" height="30" fill="#c98e55" %s/><path d="M92 52 V82" stroke="#f4d27a" stroke-width="6"/>'
            % (ST, ST, ST) + _label("DELIVER", size=18))
    t[3] = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#e84a3c" fill-opacity="0.35"/>'
            '<rect x="24" y="14" width="14" height="90" fill="#8aa0aa" %s/><rect x="90" y="14" width="14" height="90" fill="#8aa0aa" %s/>'
            '<path d="M38 40 H90 M38 64 H90" stroke="%s" stroke-width="12"/><path d="M38 40 H90 M38 64 H90" stroke="#ffd23f" stroke-width="6"/>'
            % (ST, ST, O) + _label("GATE"))
    for i in range(4, 16):
        t[i] = ('<rect x="8" y="8" width="112" height="112" rx="16" fill="#9aa3ad" fill-opacity="0.5" %s/>' % ST
                + _label(str(i), y=80, size=48))
    return t
