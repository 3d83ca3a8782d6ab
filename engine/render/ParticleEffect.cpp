/*
 * Emits and moves simple particles on the processor, frame by frame. Play and Stop only switch
 * emission for the whole subtree; the work happens in each effect's own OnFrame, which ages and
 * moves live particles first and then adds new ones. Random values come from a generator seeded on
 * activation, so the same seed repeats the same sequence. Deactivation drops the live particles at
 * once, while Stop lets them finish.
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>
#include <numbers>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

void ParticleEffect::Describe(FieldTable<ParticleEffect>& t) {
    t.Field("autoPlay", &ParticleEffect::autoPlay);
    t.Field("looping", &ParticleEffect::looping);
    t.Field("duration", &ParticleEffect::duration, Range::AtLeast(0));
    t.Field("rate", &ParticleEffect::rate, Range::AtLeast(0));
    t.Field("burst", &ParticleEffect::burst, Range::AtLeast(0));
    t.Field("lifetime", &ParticleEffect::lifetime, Range::Positive());
    t.Field("speed", &ParticleEffect::speed);
    t.Field("direction", &ParticleEffect::direction);
    t.Field("spread", &ParticleEffect::spread, Range::Between(0, 360));
    t.Field("gravity", &ParticleEffect::gravity);
    t.Field("startSize", &ParticleEffect::startSize, Range::AtLeast(0));
    t.Field("endSize", &ParticleEffect::endSize, Range::AtLeast(0));
    t.Field("startColor", &ParticleEffect::startColor);
    t.Field("endColor", &ParticleEffect::endColor);
    t.Field("shape", &ParticleEffect::shape);
    t.Field("maxParticles", &ParticleEffect::maxParticles, Range::Between(1, 10000));
    t.Field("seed", &ParticleEffect::seed);
    t.State("emitting", [](const ParticleEffect& p) { return p.IsEmitting(); });
    t.State("particles", [](const ParticleEffect& p) { return p.Particles().size(); });
}

namespace {
template <class F>
void ForTree(SceneObject& o, F f) {
    for (auto& c : o.Components())
        if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) f(*p);
    for (SceneObject* child : o.Children()) ForTree(*child, f);
}
}  // namespace

// Playing an effect that is already emitting changes nothing: neither its duration nor its burst
// starts over.
void ParticleEffect::PlaySelf() {
    if (!emitting_) {
        playedFor_ = 0;
        pendingBurst_ = burst;
    }
    emitting_ = true;
}

const std::vector<ParticleEffect*>& ParticleEffect::Tree() {
    std::uint64_t version = GetScene().TreeVersion();
    // treeVersion_ starts at the largest value, so the first call normally fills the list.
    if (version != treeVersion_) {
        tree_.clear();
        ForTree(Object(), [this](ParticleEffect& p) { tree_.push_back(&p); });
        treeVersion_ = version;
    }
    return tree_;
}

void ParticleEffect::Play() {
    for (ParticleEffect* p : Tree()) p->PlaySelf();
}

bool ParticleEffect::EndsByItself() {
    for (ParticleEffect* p : Tree())
        if (!p->looping) return true;
    return false;
}

void ParticleEffect::Stop() {
    for (ParticleEffect* p : Tree()) p->emitting_ = false;
}

void ParticleEffect::OnActivation(bool active) {
    if (active) {
        // Seed 0 gives state 1; a xorshift generator whose state is 0 would return 0 forever.
        rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
        if (autoPlay) PlaySelf();
    } else {
        particles_.clear();
        emitting_ = false;
    }
}

float ParticleEffect::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits over 2^24 fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEffect::Emit(int count) {
    if (count <= 0) return;  // most frames owe no whole particle: no need to find the origin
    Vec2 origin = Object().Position().XY();
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // Particles beyond maxParticles are dropped, not owed to a later frame.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Direction 90 with spread 60 gives angles from 60 up to 120 degrees. Speed varies between
        // 60% and 100% of the set value, and life between 70% and 100%.
        float angle = (direction + (Random01() - 0.5f) * spread) * kDegToRad;
        float s = speed * (0.6f + 0.4f * Random01());
        particles_.push_back({origin,
                              {std::cos(angle) * s, std::sin(angle) * s},
                              0,
                              lifetime * (0.7f + 0.3f * Random01())});
    }
}

void ParticleEffect::OnFrame() {
    if (particles_.empty() && !emitting_) return;
    float dt = Time().FrameSeconds();
    // The lava's embers are most of a level's frame work: most frames none runs out, so the
    // list is sorted out only in those where one did.
    bool expired = false;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        expired |= p.age >= p.life;
    }
    if (expired) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    if (pendingBurst_ > 0) {
        Emit(pendingBurst_);
        pendingBurst_ = 0;
    }
    // The fraction is carried over: rate 20 at 0.016 seconds owes 0.32 a frame, so the fourth
    // frame reaches 1.28, emits one and keeps 0.28.
    emitted_ += rate * dt;
    int whole = static_cast<int>(emitted_);
    emitted_ -= static_cast<float>(whole);
    Emit(whole);
    playedFor_ += dt;
    // Tested after emitting, so even a duration of 0 gives its burst and one frame of the rate.
    if (!looping && playedFor_ >= duration) emitting_ = false;
}
