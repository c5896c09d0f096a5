#!/usr/bin/python3
"""Rebuilds every generated image, atlas, skeleton, tileset and map from ArtSources/."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path[:0] = [os.path.dirname(os.path.abspath(__file__)), os.path.join(ROOT, "ArtSources")]
sys.dont_write_bytecode = True  # keep ArtSources/ free of __pycache__

import build_maps  # noqa: E402
import build_menus  # noqa: E402
import build_props  # noqa: E402
import build_skeletons  # noqa: E402
import build_tilesets  # noqa: E402

for step in (build_tilesets, build_skeletons, build_props, build_menus, build_maps):
    print("build-assets:", step.__name__)
    step.build(ROOT)
