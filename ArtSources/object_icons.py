"""Icons of the objects tileset (objects.tsx): what a designer paints on the two object
layers. Local id = the object the level spawns there; see README.md for the list."""
import math

NAMES = {0: "Object_Player", 1: "EndGoal", 2: "DeliveryPoint", 3: "Object_3"}
for _i in range(4, 16):
    NAMES[_i] = "Object_%d" % _i

O = "#1d1a24"
SKIN = "#e9b48a"
ST = 'stroke="%s" stroke-width="6" stroke-linejoin="round"' % O


def _label(text, y=122, size=22):
    return ('<text x="64" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="%d" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="5" paint-order="stroke">%s</text>' % (y, size, O, text))


def _tint(colour):
    return '<rect x="4" y="4" width="120" height="120" rx="16" fill="%s" fill-opacity="0.35"/>' % colour


def _star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / 5.0 - math.pi / 2.0
        points.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(points)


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
    t[4] = (_tint("#8a6bd1")
            + '<circle cx="44" cy="30" r="16" fill="%s" %s/><rect x="26" y="48" width="36" height="52" rx="10" fill="#8a6bd1" %s/>'
            '<rect x="54" y="42" width="50" height="40" rx="3" fill="#f4f0e0" %s/>'
            '<path d="M62 54 H96 M62 62 H96 M62 70 H86" stroke="%s" stroke-width="4"/>' % (SKIN, ST, ST, ST, O)
            + _label("READ"))
    t[5] = (_tint("#f08a3c")
            + '<circle cx="52" cy="34" r="16" fill="%s" %s/><rect x="34" y="52" width="36" height="48" rx="10" fill="#f08a3c" %s/>'
            '<path d="M66 60 L92 30" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
            '<path d="M66 60 L92 30" stroke="#f08a3c" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="95" cy="25" r="8" fill="%s" %s/><path d="M106 10 Q116 20 110 34" stroke="%s" stroke-width="4" fill="none"/>'
            % (SKIN, ST, ST, O, SKIN, ST, O) + _label("WAVE"))
    t[6] = (_tint("#d94f8a")
            + '<rect x="30" y="66" width="10" height="38" fill="#8aa0aa" %s/><rect x="88" y="66" width="10" height="38" fill="#8aa0aa" %s/>'
            '<rect x="12" y="14" width="104" height="56" rx="4" fill="#d94f8a" %s/>'
            '<rect x="24" y="26" width="54" height="10" fill="#f4f0e0"/><rect x="24" y="44" width="36" height="10" fill="#f4f0e0"/>'
            '<circle cx="94" cy="42" r="12" fill="#ffd23f" %s/>' % (ST, ST, ST, ST)
            + _label("BOARD"))
    t[7] = (_tint("#5aa548")
            + '<path d="M16 18 H104 M24 18 L16 30" stroke="%s" stroke-width="6" fill="none"/>'
            '<path d="M44 18 V34 M84 18 V34" stroke="%s" stroke-width="4"/>'
            '<rect x="28" y="32" width="72" height="56" rx="8" fill="#5aa548" %s/>'
            '<rect x="36" y="40" width="56" height="40" rx="4" fill="none" stroke="#f4f0e0" stroke-width="3"/>'
            '<path d="M52 64 Q64 74 76 64" stroke="#f4f0e0" stroke-width="4" fill="none"/>' % (O, O, ST)
            + _label("SIGN"))
    t[8] = (_tint("#5b7fa8")
            + '<path d="M6 102 H122" stroke="%s" stroke-width="4"/>'
            '<rect x="10" y="34" width="108" height="50" rx="6" fill="#5b7fa8" %s/>'
            '<rect x="22" y="44" width="20" height="16" fill="#f4f0e0" %s/><rect x="54" y="44" width="20" height="16" fill="#f4f0e0" %s/>'
            '<path d="M86 44 H108 V76 H86 Z M97 44 V76" fill="#c98e55" %s/>'
            '<circle cx="34" cy="90" r="10" fill="#3a3340" %s/><circle cx="94" cy="90" r="10" fill="#3a3340" %s/>'
            % (O, ST, ST, ST, ST, ST, ST) + _label("TRAIN"))
    t[9] = (_tint("#ffd23f")
            + '<polygon points="%s" fill="#ffd23f" %s/>' % (_star(64, 56, 44, 19), ST)
            + '<circle cx="100" cy="20" r="5" fill="#ffffff"/><circle cx="24" cy="86" r="4" fill="#ffffff"/>'
            + _label("STAR"))
    for i in range(10, 16):
        t[i] = ('<rect x="8" y="8" width="112" height="112" rx="16" fill="#9aa3ad" fill-opacity="0.5" %s/>' % ST
                + _label(str(i), y=80, size=48))
    return t
