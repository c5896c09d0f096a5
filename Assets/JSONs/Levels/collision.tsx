<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="collision" tilewidth="128" tileheight="128" tilecount="64" columns="8">
 <image source="../../Art/Tilesets/collision_tileset.png" width="1024" height="1024"/>
</tileset>
