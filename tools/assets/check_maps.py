#!/usr/bin/python3
"""Checks every tile map under Assets/JSONs/Levels/:
- the six layers exist with width x height entries, the tilesets are the expected ones;
- every tile id falls in a tileset, and in the right one for its layer;
- every object names an archetype file (core archetypes are accepted by name);
- exactly one player start, with room for the player and solid ground under it;
- art and collision agree: an art tile that is solid in its tileset has that collision
  tile under it, and every collision tile has solid art over it;
- the level's order: every turnstile has a delivery point after the turnstile before it and
  not after itself (so it can open), and exactly one exit door lies past the last turnstile;
- no placed object (other than the player) overlaps a solid collision cell: its box is its
  archetype's drawn size and, for box colliders, its collider, placed as the game places it.
Prints one line per problem and exits 1 when there is any."""
import glob
import json
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LAYERS = ["Background", "Middleground", "Foreground", "ObjectsBack", "ObjectsFront", "Collision"]
EXPECTED = [("Level1.tsx", 1), ("Level2.tsx", 1025), ("Level3.tsx", 2049), ("collision.tsx", 3073), ("objects.tsx", 3137)]
CORE = {"Object_Player", "EndGoal", "DeliveryPoint"}
FLOOR_TOPS = {0, 3, 9, 10, 16, 17, 21, 24, 25}  # collision tiles with a line along their top
NO_LINES = {7, 8, 15, 18, 23, 26, 31}


def object_name(d):
    return {0: "Object_Player", 1: "EndGoal", 2: "DeliveryPoint"}.get(d, "Object_%d" % d)


def archetype_path(name):
    folder = "LevelObjects" if name.startswith("Object") else ""
    return os.path.join(ROOT, "Assets", "JSONs", folder, name + ".json")


def archetype(name):
    path = archetype_path(name)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def object_boxes(doc):
    """(centre x, centre y, width, height) boxes of an archetype relative to its own translation."""
    t = doc.get("Transform", {})
    off = t.get("Translation", [0, 0, 0])
    scale = t.get("Scale", [1, 1])
    boxes = [(off[0], off[1], abs(scale[0]), abs(scale[1]))]
    c = doc.get("Collider", {})
    if c.get("Collider Type") == 3:
        o = c.get("Offset", [0, 0])
        boxes.append((off[0] + o[0], off[1] + o[1], c.get("Width", 0), c.get("Height", 0)))
    return boxes


INSET = 8  # boxes may touch the ground they stand on


def read_tsx(path):
    root = ET.parse(path).getroot()
    count = int(root.get("tilecount"))
    collision = {}
    for t in root.findall("tile"):
        for p in t.findall("properties/property"):
            if p.get("name") == "Collision":
                collision[int(t.get("id"))] = int(p.get("value"))
    return count, collision


def check(path):
    errors = []
    err = errors.append
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    w, h = doc.get("width", 0), doc.get("height", 0)
    if doc.get("orientation") != "orthogonal" or doc.get("infinite") is not False:
        err("%s: map must be orthogonal and not infinite" % name)
    if doc.get("tilewidth") != 128 or doc.get("tileheight") != 128:
        err("%s: tiles must be 128 x 128" % name)
    sets = doc.get("tilesets", [])
    ranges = {}
    collision_props = {}
    for i, (src, first) in enumerate(EXPECTED):
        if i >= len(sets) or not sets[i].get("source", "").endswith(src) or sets[i].get("firstgid") != first:
            err("%s: tileset %d must be %s at firstgid %d" % (name, i, src, first))
            continue
        tsx = os.path.join(os.path.dirname(path), sets[i]["source"])
        if not os.path.exists(tsx):
            err("%s: tileset file %s missing" % (name, sets[i]["source"]))
            continue
        count, coll = read_tsx(tsx)
        ranges[src] = (first, first + count)
        collision_props[src] = coll
    layers = {l.get("name"): l for l in doc.get("layers", [])}
    data = {}
    for ln in LAYERS:
        l = layers.get(ln)
        if l is None or not isinstance(l.get("data"), list):
            err("%s: layer %s missing or has no data" % (name, ln))
            data[ln] = [0] * (w * h)
            continue
        if len(l["data"]) != w * h:
            err("%s: layer %s has %d entries, expected %d" % (name, ln, len(l["data"]), w * h))
        data[ln] = (l["data"] + [0] * (w * h))[:w * h]
    props = {p.get("name"): p.get("value") for p in layers.get("Collision", {}).get("properties", [])}
    if props.get("DrawInGame") is not False:
        err("%s: Collision layer needs the boolean property DrawInGame = false" % name)
    if len(ranges) != len(EXPECTED):
        return errors

    def which(g):
        for src, (a, b) in ranges.items():
            if a <= g < b:
                return src, g - a
        return None, None

    art_sets = ("Level1.tsx", "Level2.tsx", "Level3.tsx")
    players = []
    for ln in LAYERS:
        for i, g in enumerate(data[ln]):
            if g == 0:
                continue
            r, c = divmod(i, w)
            if not isinstance(g, int) or g < 0:
                err("%s: %s row %d column %d: bad tile id %r" % (name, ln, r, c, g))
                continue
            src, local = which(g)
            if src is None:
                err("%s: %s row %d column %d: tile id %d is in no tileset" % (name, ln, r, c, g))
                continue
            if ln == "Collision" and src != "collision.tsx":
                err("%s: Collision row %d column %d: tile %d is not a collision tile" % (name, r, c, g))
            elif ln.startswith("Objects") and src != "objects.tsx":
                err("%s: %s row %d column %d: tile %d is not an object" % (name, ln, r, c, g))
            elif ln in ("Background", "Middleground", "Foreground") and src not in art_sets:
                err("%s: %s row %d column %d: tile %d is not an art tile" % (name, ln, r, c, g))
            elif ln.startswith("Objects"):
                obj = object_name(local)
                if obj == "Object_Player":
                    players.append((r, c))
                if not os.path.exists(archetype_path(obj)) and obj not in CORE:
                    err("%s: %s row %d column %d: no archetype file for %s" % (name, ln, r, c, obj))

    def coll_local(r, c):
        if r < 0 or r >= h or c < 0 or c >= w:
            return None
        g = data["Collision"][r * w + c]
        src, local = which(g) if g else (None, None)
        return local if src == "collision.tsx" else None

    # Where the scene loader puts each object: the cell centre, 64
    # higher for the player, the door and the delivery points, plus the archetype's translation.
    placed = []
    for ln in ("ObjectsBack", "ObjectsFront"):
        for i, g in enumerate(data[ln]):
            src, local = which(g) if g else (None, None)
            if src != "objects.tsx":
                continue
            r, c = divmod(i, w)
            placed.append((local, r, c, c * 128.0, h * 128.0 - r * 128.0 + (64.0 if local < 3 else 0.0)))
    turnstiles = sorted(x for d, r, c, x, y in placed if d == 3)
    points = [x for d, r, c, x, y in placed if d == 2]
    doors = [x for d, r, c, x, y in placed if d == 1]
    previous = None
    for x in turnstiles:
        if not any((previous is None or p > previous) and p <= x for p in points):
            err("%s: the turnstile at x %g has no delivery point since the one before it" % (name, x))
        previous = x
    if len(doors) != 1:
        err("%s: %d exit doors, expected exactly one" % (name, len(doors)))
    elif turnstiles and doors[0] <= turnstiles[-1]:
        err("%s: the exit door at x %g is not past the last turnstile" % (name, doors[0]))
    solid = set()
    for i in range(w * h):
        r, c = divmod(i, w)
        l = coll_local(r, c)
        if l is not None and l not in NO_LINES:
            solid.add((r, c))
    for d, r, c, x, y in placed:
        if d == 0:
            continue
        for bx, by, bw, bh in object_boxes(archetype(object_name(d))):
            left, right = x + bx - bw / 2 + INSET, x + bx + bw / 2 - INSET
            bottom, top = y + by - bh / 2 + INSET, y + by + bh / 2 - INSET
            for rr in range(h):
                cy = h * 128.0 - rr * 128.0
                if cy + 64 <= bottom or cy - 64 >= top:
                    continue
                hit = [cc for cc in range(w) if (rr, cc) in solid and cc * 128.0 + 64 > left and cc * 128.0 - 64 < right]
                if hit:
                    err("%s: %s at row %d column %d overlaps solid ground at row %d column %d"
                        % (name, object_name(d), r, c, rr, hit[0]))
                    break
            else:
                continue
            break

    if len(players) != 1:
        err("%s: %d player starts, expected exactly one" % (name, len(players)))
    for r, c in players:
        below = coll_local(r + 1, c)
        if below not in FLOOR_TOPS:
            err("%s: player start at row %d column %d has no solid ground under it" % (name, r, c))
        for rr in (r, r - 1):
            l = coll_local(rr, c)
            if l is not None and l not in NO_LINES:
                err("%s: player start at row %d column %d is inside collision (row %d)" % (name, r, c, rr))

    # Art and collision agree on the Middleground, where terrain lives.
    for i in range(w * h):
        r, c = divmod(i, w)
        g = data["Middleground"][i]
        src, local = which(g) if g else (None, None)
        want = collision_props.get(src, {}).get(local) if src else None
        have = coll_local(r, c)
        if want is not None and have != want:
            err("%s: row %d column %d: art tile needs collision %d, found %s" % (name, r, c, want, have))
        if have is not None and have not in NO_LINES and want is None:
            err("%s: row %d column %d: collision %d has no solid art over it" % (name, r, c, have))
    return errors


def main():
    maps = sorted(glob.glob(os.path.join(ROOT, "Assets", "JSONs", "Levels", "*.json")))
    errors = []
    for m in maps:
        errors += check(m)
    for e in errors:
        print(e)
    print("check_maps: %d map(s), %d problem(s)" % (len(maps), len(errors)))
    return 1 if errors or not maps else 0


if __name__ == "__main__":
    sys.exit(main())
