#pragma once
// Hands contact and trigger reports to every enabled component of a game object.

#include "engine/physics/PhysicsBodyOwner.hpp"

namespace engine {

class Collider;
class Collision;
class GameObject;

void SendCollision(GameObject* object, ContactPhase phase, const Collision& collision);
void SendTrigger(GameObject* object, ContactPhase phase, Collider& other);

}  // namespace engine
