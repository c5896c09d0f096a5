/*
 * Integrates one object's motion per update, saving the position and velocity from before the step
 * so other code can compare the two. Without a sibling transform, only the linear velocity
 * advances.
 */
#include "physics/Physics.h"

#include "objects/Transform.h"

void Physics::Update(float dt) {
    Component::Update(dt);
    Transform* transform = Sibling<Transform>();
    if (transform) oldTranslation = {transform->translation.x, transform->translation.y};
    oldVelocity = velocity;
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    if (!transform) return;
    // Semi-implicit: the position moves with the velocity of this update.
    transform->translation.x += velocity.x * dt;
    transform->translation.y += velocity.y * dt;
    transform->rotation += angularVelocity * dt;
    transform->dirty = true;
}
