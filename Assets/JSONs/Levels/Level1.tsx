<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Level1" tilewidth="128" tileheight="128" tilecount="1024" columns="32">
 <image source="../../Art/Tilesets/editor/level1_tileset.png" width="4096" height="4096"/>
 <tile id="0">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="Collision" type="int" value="0"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="Collision" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="Collision" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="Collision" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="Collision" type="int" value="33"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="Collision" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="Collision" type="int" value="35"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="Collision" type="int" value="10"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="Collision" type="int" value="9"/>
  </properties>
 </tile>
 <tile id="96">
  <properties>
   <property name="Collision" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="97">
  <properties>
   <property name="Collision" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="98">
  <properties>
   <property name="Collision" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="99">
  <properties>
   <property name="Collision" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="100">
  <properties>
   <property name="Collision" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="101">
  <properties>
   <property name="Collision" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="102">
  <properties>
   <property name="Collision" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="103">
  <properties>
   <property name="Collision" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="104">
  <properties>
   <property name="Collision" type="int" value="5"/>
  </properties>
 </tile>
 <tile id="105">
  <properties>
   <property name="Collision" type="int" value="6"/>
  </properties>
 </tile>
</tileset>
