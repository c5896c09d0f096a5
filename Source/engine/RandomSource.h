#pragma once
// One pseudo-random source per purpose. Each starts from the random device, so play varies
// from run to run; a test seeds the one purpose it measures and leaves the others alone.
#include <random>

class RandomSource {
public:
    enum class Purpose { SoundVariation, Particles, Skins, Shuffle, Count };

    // The process-wide source of that purpose.
    static RandomSource& For(Purpose purpose);

    RandomSource() : engine(std::random_device{}()) {}

    // Makes the draws from now on repeat those after any other seeding with this value.
    void Seed(unsigned seed) { engine.seed(seed); }
    // The next raw draw, for seeding generators of one's own.
    unsigned Next() { return static_cast<unsigned>(engine()); }
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [-1, 1).
    float Spread() { return Unit() * 2.0f - 1.0f; }
    // Uniform in [0, count); 0 when count is below 1.
    int Below(int count);

private:
    std::mt19937 engine;
};
