"""Rig descriptions (ArtSources/characters/*.py) -> Spine 4.1 skeleton JSON, Spine atlas
text and one atlas page PNG per character, all under Assets/Art/.

A rig module provides:
  PAGE      atlas base name (files PAGE.png, PAGE.atlas, PAGE.json)
  PARTS     {region: (width, height, pivot_x, pivot_y, svg)}  drawn 1 px per unit, y down;
            the pivot is where the part's bone sits
  BONES     [(name, parent, x, y, rotation)]                   y up, degrees counter-clockwise
  SLOTS     [(name, bone, setup attachment or None)]          back to front
  SKINS     {skin: {slot: {attachment: region}}}              "default" first
  ANIMATIONS {name: {"bones": {bone: {"rotate": [(t, deg)], "translate": [(t, x, y)],
                                      "scale": [(t, sx, sy)]}},
                     "slots": {slot: [(t, attachment or None)]}}}
Keys ease in and out (bezier) unless a key carries a trailing "linear"."""
import hashlib
import importlib
import json
import os

from svgrender import render_svg, save_png, svg_doc, write_text

PAD = 2
PAGE_W = 512


def pack(parts):
    """Shelf packing, tallest first; deterministic for a given part list."""
    order = sorted(parts, key=lambda n: (-parts[n][1], -parts[n][0], n))
    x = y = PAD
    shelf = 0
    pos = {}
    for n in order:
        w, h = parts[n][0], parts[n][1]
        if x + w + PAD > PAGE_W:
            x, y, shelf = PAD, y + shelf + PAD, 0
        pos[n] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    height = 64
    while height < y + shelf + PAD:
        height *= 2
    return pos, height


def _r(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def _ease(t0, t1, values0, values1):
    """Bezier handles a third of the way in time, flat in value (ease in and out)."""
    out = []
    for v0, v1 in zip(values0, values1):
        out += [_r(t0 + (t1 - t0) / 3), _r(v0), _r(t1 - (t1 - t0) / 3), _r(v1)]
    return out


def _timeline(keys, fields):
    out = []
    for i, k in enumerate(keys):
        linear = k[-1] == "linear"
        k = k[:-1] if linear else k
        e = {"time": _r(k[0])}
        for f, v in zip(fields, k[1:]):
            e[f] = _r(v)
        if i + 1 < len(keys) and not linear:
            nxt = keys[i + 1]
            nxt = nxt[:-1] if nxt[-1] == "linear" else nxt
            e["curve"] = _ease(k[0], nxt[0], k[1:], nxt[1:])
        out.append(e)
    return out


def skeleton_json(rig):
    parts = rig.PARTS
    bones = []
    for name, parent, x, y, rot in rig.BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = _r(x)
        if y:
            b["y"] = _r(y)
        if rot:
            b["rotation"] = _r(rot)
        bones.append(b)
    slots = []
    for name, bone, att in rig.SLOTS:
        s = {"name": name, "bone": bone}
        if att:
            s["attachment"] = att
        slots.append(s)
    skins = []
    for skin_name, table in rig.SKINS.items():
        atts = {}
        for slot, entries in table.items():
            atts[slot] = {}
            for att, region in entries.items():
                w, h, px, py = parts[region][:4]
                a = {"x": _r(w / 2 - px), "y": _r(py - h / 2), "width": w, "height": h}
                if region != att:
                    a["path"] = region
                atts[slot][att] = a
        skins.append({"name": skin_name, "attachments": atts})
    anims = {}
    for an, body in rig.ANIMATIONS.items():
        a = {}
        if body.get("bones"):
            a["bones"] = {}
            for bone, tls in body["bones"].items():
                tb = {}
                if "rotate" in tls:
                    tb["rotate"] = _timeline(tls["rotate"], ["value"])
                if "translate" in tls:
                    tb["translate"] = _timeline(tls["translate"], ["x", "y"])
                if "scale" in tls:
                    tb["scale"] = _timeline(tls["scale"], ["x", "y"])
                a["bones"][bone] = tb
        if body.get("slots"):
            a["slots"] = {s: {"attachment": [{"time": _r(t), "name": n} for t, n in keys]}
                          for s, keys in body["slots"].items()}
        anims[an] = a
    doc = {"skeleton": {"hash": "", "spine": "4.1.00", "x": rig.BOUNDS[0], "y": rig.BOUNDS[1],
                        "width": rig.BOUNDS[2], "height": rig.BOUNDS[3], "images": "", "audio": ""},
           "bones": bones, "slots": slots, "skins": skins, "animations": anims}
    text = json.dumps(doc, indent=1)
    doc["skeleton"]["hash"] = hashlib.sha1(text.encode()).hexdigest()[:11]
    return json.dumps(doc, indent=1) + "\n"


def build_rig(rig, art_dir):
    pos, height = pack(rig.PARTS)
    body = []
    lines = [rig.PAGE + ".png", "size: %d, %d" % (PAGE_W, height), "format: RGBA8888",
             "filter: Linear, Linear", "repeat: none"]
    for n in sorted(rig.PARTS):
        w, h, _, _, svg = rig.PARTS[n]
        x, y = pos[n]
        body.append('<g transform="translate(%d %d)">%s</g>' % (x, y, svg))
        lines += [n, "bounds: %d, %d, %d, %d" % (x, y, w, h)]
    img = render_svg(svg_doc(PAGE_W, height, "\n".join(body)), PAGE_W, height)
    save_png(img, os.path.join(art_dir, rig.PAGE + ".png"))
    write_text(os.path.join(art_dir, rig.PAGE + ".atlas"), "\n".join(lines) + "\n")
    write_text(os.path.join(art_dir, rig.PAGE + ".json"), skeleton_json(rig))


def build(root, rigs=("skater", "customer")):
    art = os.path.join(root, "Assets", "Art")
    for name in rigs:
        build_rig(importlib.import_module("characters." + name), art)
