#pragma once
#include <cstddef>
#include <functional>

class Component;
class GameObject;

// Draws one section per component of the object, in its component order, each holding that
// component's Inspect panel, through the installed inspector back end. `beforeSection`, when
// given, runs before each section (the window uses it to lay the sections out).
void InspectObject(GameObject& object, const std::function<void(size_t index, Component&)>& beforeSection = {});
