#pragma once

class GameObject;

// Draws one section per component of the object, in its component order, each holding that
// component's Inspect panel, through the installed inspector back end.
void InspectObject(GameObject& object);
