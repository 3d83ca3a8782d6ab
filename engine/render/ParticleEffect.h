#pragma once
// A particle effect (the death burst, the lava's embers). Play and Stop reach the effects of the
// children too; a stopped effect emits nothing more and lets its live particles run out. Runs on
// game time, so it freezes with a pause.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ParticleEffect final : public Component {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };

    bool autoPlay = true;
    bool looping = true;
    float duration = 1.0f;  // seconds of emission when not looping
    float rate = 20.0f;     // particles per second while emitting
    int burst = 0;          // particles at once when it starts playing
    float lifetime = 1.0f;
    float speed = 2.0f;
    float direction = 90.0f;  // degrees, 90 is up
    float spread = 360.0f;    // degrees around the direction
    float gravity = 0.0f;     // world units per second squared, downwards
    float startSize = 0.25f;
    float endSize = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::string shape = "particle";
    int maxParticles = 300;
    int seed = 1;

    static void Describe(FieldTable<ParticleEffect>& t);

    void Play();  // with the child effects
    void Stop();  // with the child effects; live particles run out
    bool IsEmitting() const { return emitting_; }
    // Whether it or a child effect stops emitting by itself (not looping): playing such an
    // effect again starts it again.
    bool EndsByItself();
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnFrame() override;
    void OnActivation(bool active) override;

  private:
    void PlaySelf();
    // This effect and those of its children, looked up again only when the scene's tree changed:
    // culling plays or stops lava effects often.
    const std::vector<ParticleEffect*>& Tree();
    void Emit(int count);
    float Random01();

    bool emitting_ = false;
    float emitted_ = 0;  // fractional particles owed by the rate
    float playedFor_ = 0;
    int pendingBurst_ = 0;
    std::uint32_t rng_ = 1;
    std::vector<Particle> particles_;
    std::vector<ParticleEffect*> tree_;
    std::uint64_t treeVersion_ = ~std::uint64_t{0};
};
