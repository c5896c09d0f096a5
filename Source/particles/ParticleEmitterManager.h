#pragma once
#include "objects/ComponentManager.h"
#include "particles/ParticleEmitter.h"

// Emitters draw their shape outline while their debug key has it switched on.
using ParticleEmitterManager = DrawingComponentManager<ParticleEmitter>;
