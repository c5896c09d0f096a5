#!/usr/bin/python3
"""Draws a generated skeleton posed at given times, for checking rigs by eye:
  preview_skeleton.py ATLAS JSON ANIMATION OUT.png [--skin NAME] [TIME...]
Keys are interpolated linearly (the game eases along the bezier handles)."""
import json
import math
import os
import sys

from PIL import Image


def read_atlas(path):
    regions, page = {}, None
    cur = None
    for line in open(path, encoding="utf-8").read().splitlines():
        line = line.strip()
        if not line:
            page = None
            continue
        if ":" in line:
            k, v = [s.strip() for s in line.split(":", 1)]
            if k == "bounds" and cur:
                regions[cur] = (page, [int(n) for n in v.split(",")])
            continue
        if page is None:
            page = line
        else:
            cur = line
    return regions


def sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0].get("time", 0):
        return [keys[0].get(f, 0 if f != "x" or True else 0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        ta, tb = a.get("time", 0), b.get("time", 0)
        if ta <= t <= tb:
            u = 0 if tb == ta else (t - ta) / (tb - ta)
            return [a.get(f, 0) + (b.get(f, 0) - a.get(f, 0)) * u for f in fields]
    return [keys[-1].get(f, 0) for f in fields]


def mat(x, y, r, sx=1, sy=1):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return (c * sx, -s * sy, x, s * sx, c * sy, y)


def mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def pose(doc, anim, t, skin):
    tl = doc["animations"].get(anim, {}) if anim else {}
    world = {}
    for b in doc["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        bt = tl.get("bones", {}).get(b["name"], {})
        v = sample(bt.get("rotate", []), t, ["value"])
        if v:
            r += v[0]
        v = sample(bt.get("translate", []), t, ["x", "y"])
        if v:
            x, y = x + v[0], y + v[1]
        v = sample(bt.get("scale", []), t, ["x", "y"])
        if v:
            sx, sy = sx * v[0], sy * v[1]
        m = mat(x, y, r, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], m) if b.get("parent") else m
    skins = {s["name"]: s["attachments"] for s in doc["skins"]}
    out = []
    for s in doc["slots"]:
        att = s.get("attachment")
        keys = tl.get("slots", {}).get(s["name"], {}).get("attachment")
        if keys:
            for k in keys:
                if k.get("time", 0) <= t:
                    att = k.get("name")
        if not att:
            continue
        a = skins.get(skin, {}).get(s["name"], {}).get(att) or skins["default"].get(s["name"], {}).get(att)
        if a:
            out.append((world[s["bone"]], a, a.get("path", att)))
    return out


def main(argv):
    atlas, js, anim, out = argv[:4]
    rest = argv[4:]
    skin = "default"
    if "--skin" in rest:
        i = rest.index("--skin")
        skin = rest[i + 1]
        del rest[i:i + 2]
    times = [float(v) for v in rest] or [0.0]
    doc = json.load(open(js))
    regions = read_atlas(atlas)
    pages = {}
    W, H, S = 300, 320, 1
    sheet = Image.new("RGBA", (W * len(times), H), (235, 225, 210, 255))
    for i, t in enumerate(times):
        for m, a, region in pose(doc, anim, t, skin):
            page, (rx, ry, rw, rh) = regions[region]
            if page not in pages:
                pages[page] = Image.open(os.path.join(os.path.dirname(atlas), page)).convert("RGBA")
            img = pages[page].crop((rx, ry, rx + rw, ry + rh))
            local = mul(m, mat(a.get("x", 0), a.get("y", 0), a.get("rotation", 0),
                               a["width"] / rw, a["height"] / rh))
            # image pixel (u, v) -> local (u - rw/2, rh/2 - v) -> world -> canvas (W/2 + x, H - 20 - y)
            full = mul(local, (1, 0, -rw / 2, 0, -1, rh / 2))
            canvas = mul((1, 0, W / 2, 0, -1, H - 20), full)
            a0, b0, c0, d0, e0, f0 = canvas
            det = a0 * e0 - b0 * d0
            inv = (e0 / det, -b0 / det, (b0 * f0 - e0 * c0) / det, -d0 / det, a0 / det, (d0 * c0 - a0 * f0) / det)
            layer = img.transform((W, H), Image.AFFINE, inv, resample=Image.BILINEAR)
            tile = Image.new("RGBA", (W, H))
            tile.alpha_composite(layer)
            frame = sheet.crop((i * W, 0, (i + 1) * W, H))
            frame.alpha_composite(tile)
            sheet.paste(frame, (i * W, 0))
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv[1:])
