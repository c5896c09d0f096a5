"""Level, collision and object tilesets: game sheets under Assets/Art/Tilesets/ and the
Tiled tileset files (.tsx) under Assets/JSONs/Levels/.

The game samples level sheets at 64 px per tile (32 x 32 cells, 2048 px) to keep start-up
decoding short; Tiled 1.8 draws tiles at their pixel size, so the .tsx files point at
128 px copies in Assets/Art/Tilesets/editor/ that show tiles at their real size on the
128 px map grid."""
import os

import tiles
import collision_tiles
import object_icons
from sheets import render_sheet
from svgrender import save_png, write_text

GAME_PX = 64
EDITOR_PX = 128


def tsx(name, image, cols, rows, props=None, names=None):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="128" tileheight="128" '
             'tilecount="%d" columns="%d">' % (name, cols * rows, cols),
             ' <image source="%s" width="%d" height="%d"/>' % (image, cols * 128, rows * 128)]
    for tid in sorted(set(props or {}) | set(names or {})):
        lines.append(' <tile id="%d">' % tid)
        lines.append('  <properties>')
        if names and tid in names:
            lines.append('   <property name="Name" value="%s"/>' % names[tid])
        if props and tid in props:
            lines.append('   <property name="Collision" type="int" value="%d"/>' % props[tid])
        lines.append('  </properties>')
        lines.append(' </tile>')
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def build(root):
    art = os.path.join(root, "Assets", "Art", "Tilesets")
    levels = os.path.join(root, "Assets", "JSONs", "Levels")
    for theme in (1, 2, 3):
        cells = tiles.tileset(theme)
        save_png(render_sheet(cells, 32, 32, GAME_PX), os.path.join(art, "level%d_tileset.png" % theme))
        save_png(render_sheet(cells, 32, 32, EDITOR_PX), os.path.join(art, "editor", "level%d_tileset.png" % theme))
        props = {tid: tiles.collision_for(tid) for tid in cells if tiles.collision_for(tid) is not None}
        write_text(os.path.join(levels, "Level%d.tsx" % theme),
                   tsx("Level%d" % theme, "../../Art/Tilesets/editor/level%d_tileset.png" % theme, 32, 32, props))
    save_png(render_sheet(collision_tiles.tileset(), 8, 8, 128), os.path.join(art, "collision_tileset.png"))
    write_text(os.path.join(levels, "collision.tsx"),
               tsx("collision", "../../Art/Tilesets/collision_tileset.png", 8, 8))
    icons = object_icons.tileset()
    save_png(render_sheet(icons, 8, 2, 128), os.path.join(art, "objects_tileset.png"))
    write_text(os.path.join(levels, "objects.tsx"),
               tsx("objects", "../../Art/Tilesets/objects_tileset.png", 8, 2, names=object_icons.NAMES))
