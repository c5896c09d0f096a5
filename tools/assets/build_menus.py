"""Menu and splash art (ArtSources/menus.py) and the menu scenes with their archetypes
(ArtSources/screens.py)."""
import json
import os

import menus
import screens
from svgrender import render_svg, save_png, svg_doc, write_text


def _json(document):
    return json.dumps(document, indent=4) + "\n"


def build(root):
    art = os.path.join(root, "Assets", "Art")
    for name, (w, h, svg) in menus.IMAGES.items():
        save_png(render_svg(svg_doc(w, h, svg), w, h), os.path.join(art, name + ".png"))
    jsons = os.path.join(root, "Assets", "JSONs")
    archetypes = {}
    for name, (scene, objects) in screens.scenes().items():
        write_text(os.path.join(jsons, "Scenes", name + ".json"), _json(scene))
        for obj in objects:
            previous = archetypes.setdefault(obj["Name"], obj)
            if previous != obj:
                raise SystemExit("build_menus: two different objects named " + obj["Name"])
    for obj in screens.archetypes():
        archetypes[obj["Name"]] = obj
    for name, obj in archetypes.items():
        # Names starting "Object" are read from the level objects' folder.
        folder = os.path.join(jsons, "LevelObjects") if name.startswith("Object") else jsons
        write_text(os.path.join(folder, name + ".json"), _json(obj))
    # The music manifests are tools/build-audio's.
