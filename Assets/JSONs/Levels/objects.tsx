<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="objects" tilewidth="128" tileheight="128" tilecount="16" columns="8">
 <image source="../../Art/Tilesets/objects_tileset.png" width="1024" height="256"/>
 <tile id="0">
  <properties>
   <property name="Name" value="Object_Player"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="Name" value="EndGoal"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="Name" value="DeliveryPoint"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="Name" value="Object_3"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="Name" value="Object_4"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="Name" value="Object_5"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="Name" value="Object_6"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="Name" value="Object_7"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="Name" value="Object_8"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="Name" value="Object_9"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="Name" value="Object_10"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="Name" value="Object_11"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="Name" value="Object_12"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="Name" value="Object_13"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="Name" value="Object_14"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="Name" value="Object_15"/>
  </properties>
 </tile>
</tileset>
