"""Text layouts (ArtSources/maps/*.txt) -> Tiled JSON maps (Assets/JSONs/Levels/).

The terrain grid is the single source of both the art tiles and the collision tiles, so
what looks solid is solid. Maps drawn directly in Tiled (a Level_*.json without a .txt
source) are left alone."""
import glob
import json
import os

import tiles
from svgrender import write_text

FIRSTGID = {"Level1": 1, "Level2": 1025, "Level3": 2049, "collision": 3073, "objects": 3137}
LAYERS = ["Background", "Middleground", "Foreground", "ObjectsBack", "ObjectsFront", "Collision"]

# terrain char -> (art kind, collision local id)
SOLID = {"#": 0, "W": 0, "/": 1, "\\": 2, "a": 32, "b": 33, "c": 34, "d": 35, "q": 10, "p": 9}
SLOPE_ART = {"/": 64, "\\": 65, "a": 66, "b": 67, "c": 68, "d": 69, "q": 70, "p": 71}
# Which sides of a shape are full (up, right, down, left), for joining neighbours.
FULL = {"#": "urdl", "W": "urdl", "/": "rd", "\\": "dl", "a": "d", "b": "rd", "c": "dl", "d": "d",
        "q": "ul", "p": "ur"}
OBJECTS = {"P": (0, "ObjectsFront"), "E": (1, "ObjectsBack"), "D": (2, "ObjectsBack"), "T": (3, "ObjectsBack")}
for _n in range(4, 10):
    OBJECTS[str(_n)] = (_n, "ObjectsBack")
DECO = {str(i): tiles.DECO + i for i in range(10)}
DECO.update({"x": tiles.DECO + 10, "y": tiles.DECO + 11})
DECO.update({k: tiles.HINT + i for i, k in enumerate("ADWS[]m>^/<")})
DECO["z"] = tiles.BACK_WALL


def parse(path):
    meta, grids, cur = {}, {}, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("[") and line.endswith("]") and len(line) > 2 and line[1:-1].isalpha():
                cur = line[1:-1]
                grids[cur] = []
            elif cur is None:
                if ":" in line:
                    k, v = line.split(":", 1)
                    meta[k.strip()] = v.strip()
            elif line:
                grids[cur].append(line)
    return meta, grids


def build_map(path):
    meta, grids = parse(path)
    terrain = grids["terrain"]
    h, w = len(terrain), len(terrain[0])
    for name, g in grids.items():
        if len(g) != h or any(len(r) != w for r in g):
            raise ValueError("%s: grid [%s] is not %d x %d" % (path, name, w, h))
    theme = int(meta.get("theme", "1"))
    base = FIRSTGID["Level%d" % theme] - 1  # art gid = base + 1 + local
    data = {n: [0] * (w * h) for n in LAYERS}

    def at(r, c):
        if r < 0 or c < 0 or c >= w:
            return "."
        if r >= h:
            return "#"
        return terrain[r][c]

    def joined(r, c, side):
        return side in FULL.get(at(r, c), "") or (c < 0 or c >= w or r >= h)

    for r in range(h):
        for c in range(w):
            ch = terrain[r][c]
            i = r * w + c
            if ch in ("#", "W"):
                m = (1 if joined(r - 1, c, "d") else 0) | (2 if joined(r, c + 1, "l") else 0) \
                    | (4 if joined(r + 1, c, "u") else 0) | (8 if joined(r, c - 1, "r") else 0)
                art = (tiles.GROUND if ch == "#" else tiles.WALL) + m
            elif ch in SLOPE_ART:
                art = SLOPE_ART[ch]
            elif ch in ("=", "-"):
                left, right = at(r, c - 1) == ch, at(r, c + 1) == ch
                first = tiles.LEDGE if ch == "=" else tiles.RAIL
                art = first + (2 if left and right else 1 if right else 3 if left else 0)
            elif ch == "r":
                art = tiles.RAIL + 4
            elif ch == "f":
                art = tiles.RAIL + 5
            elif ch in OBJECTS:
                local, layer = OBJECTS[ch]
                data[layer][i] = FIRSTGID["objects"] + local
                continue
            elif ch == ".":
                continue
            else:
                raise ValueError("%s: unknown terrain character %r at row %d column %d" % (path, ch, r, c))
            data["Middleground"][i] = base + 1 + art
            data["Collision"][i] = FIRSTGID["collision"] + tiles.collision_for(art)
    for grid_name, layer in (("background", "Background"), ("foreground", "Foreground")):
        for r, row in enumerate(grids.get(grid_name, [])):
            for c, ch in enumerate(row):
                if ch == ".":
                    continue
                if ch not in DECO:
                    raise ValueError("%s: unknown decoration %r at row %d column %d" % (path, ch, r, c))
                data[layer][r * w + c] = base + 1 + DECO[ch]
    return meta.get("name", os.path.splitext(os.path.basename(path))[0]), w, h, data


def to_json(w, h, data):
    layers = []
    for lid, name in enumerate(LAYERS, 1):
        layer = {"data": "@%s@" % name, "height": h, "id": lid, "name": name, "opacity": 1,
                 "type": "tilelayer", "visible": name != "Collision", "width": w, "x": 0, "y": 0}
        if name == "Collision":
            layer["properties"] = [{"name": "DrawInGame", "type": "bool", "value": False}]
            layer["opacity"] = 0.6
        layers.append(layer)
    doc = {"compressionlevel": -1, "height": h, "infinite": False, "layers": layers,
           "nextlayerid": len(LAYERS) + 1, "nextobjectid": 1, "orientation": "orthogonal",
           "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": 128,
           "tilesets": [{"firstgid": g, "source": n + ".tsx"} for n, g in FIRSTGID.items()],
           "tilewidth": 128, "type": "map", "version": "1.8", "width": w}
    text = json.dumps(doc, indent=1)
    for name in LAYERS:
        rows = [", ".join(str(v) for v in data[name][r * w:(r + 1) * w]) for r in range(h)]
        text = text.replace('"@%s@"' % name, "[" + ",\n    ".join(rows) + "]")
    return text + "\n"


def build(root):
    out = os.path.join(root, "Assets", "JSONs", "Levels")
    for src in sorted(glob.glob(os.path.join(root, "ArtSources", "maps", "*.txt"))):
        name, w, h, data = build_map(src)
        write_text(os.path.join(out, name + ".json"), to_json(w, h, data))
