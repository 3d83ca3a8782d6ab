/*
 * Turns the shown objects of a scene into draw commands in screen pixels. BuildDrawList empties
 * the list, reads background and backdrop from the camera's object, adds scenery, sends the shown
 * objects through one WorldPass, sorts the world commands and ends with the UI. WorldPass groups
 * an object's components by role, finds how far its drawing lags behind the physics, and emits
 * trail, sprites and particles. Commands hold pointers to strings in the scene and its backdrop,
 * so those must outlive the use of the list. ScreenFills measures a finished list.
 */
#include "frontend/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "common/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "frontend/Scenery.h"
#include "frontend/UiDrawList.h"

namespace {
// A body further than this from where it was a step ago was put there, not moved: no slide.
constexpr float kTeleport = 5.0f;
// Recorded trail points this close behind the drawn ball lie under it; they would only fold
// the ribbon over the ball where the drawing lags the latest physics state.
constexpr float kTrailHeadGap = 0.2f;

// How far the drawing of an object lags behind its current physics state.
struct Lag {
    Vec2 offset;
    float angle = 0;
};

// What a component is to the drawing. dynamic_cast costs more than the rest of a sprite's
// drawing together, so each dynamic type is classified once and then found by its type_info.
enum class Role : std::uint8_t { Other, Renderer, Trail, Particles, Body, Camera, Backdrop };

Role RoleOf(const Component& c) {
    thread_local std::vector<std::pair<const std::type_info*, Role>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, role] : known)
        if (t == type) return role;
    // The first cast that fits wins. Other functions here use static_cast on the strength of this
    // role, so a role must stand for exactly the class it was tested against.
    Role role = dynamic_cast<const Renderer*>(&c)         ? Role::Renderer
                : dynamic_cast<const TrailRenderer*>(&c)  ? Role::Trail
                : dynamic_cast<const ParticleEffect*>(&c) ? Role::Particles
                : dynamic_cast<const RigidBody*>(&c)      ? Role::Body
                : dynamic_cast<const Camera*>(&c)         ? Role::Camera
                : dynamic_cast<const Backdrop*>(&c)       ? Role::Backdrop
                                                          : Role::Other;
    known.emplace_back(type, role);
    return role;
}

const RigidBody* BodyOf(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (!c->Destroyed() && RoleOf(*c) == Role::Body)
            return static_cast<const RigidBody*>(c.get());
    return nullptr;
}

// True means this body settles the lag, even when a teleport leaves `out` at zero; false sends
// LagOf on to the next parent.
bool BodyLag(const SceneObject& o, const RigidBody* rb, float alpha, Lag& out) {
    if (!rb || rb->bodyType != BodyType::Dynamic || !rb->Body()) return false;
    Vec2 back = rb->PreviousPosition() - rb->Position();
    if (back.Length() > kTeleport) return true;
    // With a previous x of 2, a current x of 3 and alpha 0.25, back is -1 and the offset -0.75, so
    // the body is drawn at 2.25.
    out.offset = back * (1 - alpha);
    out.angle = (rb->PreviousAngle() - o.WorldRotationZ()) * (1 - alpha);
    return true;
}

// Bodies carry their children, so a child lags as its nearest body does.
Lag LagOf(const SceneObject& o, const RigidBody* own, float alpha) {
    Lag lag;
    if (BodyLag(o, own, alpha, lag)) return lag;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (BodyLag(*p, BodyOf(*p), alpha, lag)) break;
    return lag;
}

// Sort keys: a renderer's order, with particles after the sprites of the same order.
int SortKey(int order, bool late) {
    // The clamp keeps the doubled key within int. Order 3 gives 6 for sprites and 7 for particles,
    // still below the 8 of sprites at order 4.
    int clamped = std::clamp(order, -100000000, 100000000);
    return clamped * 2 + (late ? 1 : 0);
}

// The plain ground art, which a world's backdrop may swap for its own.
const std::string kGround = "ground";

// The visible part of the world, in world units. Visible tests the square around a circle, so
// something just off a corner may pass, but a circle that reaches into the view is not dropped.
struct Cull {
    float minX, minY, maxX, maxY;
    bool Visible(Vec2 centre, float radius) const {
        return centre.x + radius >= minX && centre.x - radius <= maxX &&
               centre.y + radius >= minY && centre.y - radius <= maxY;
    }
};

class WorldPass {
  public:
    WorldPass(const WorldView& view, float alpha, double now, const std::string& groundArt,
              DrawList& out)
        : view_(view),
          alpha_(alpha),
          now_(now),
          groundArt_(groundArt),
          out_(out),
          ppu_(view.PixelsPerUnit()) {
        Vec2 half{view.pixels.x / ppu_ / 2, view.height / 2};
        cull_ = {view.centre.x - half.x, view.centre.y - half.y, view.centre.x + half.x,
                 view.centre.y + half.y};
    }

    void Object(const SceneObject& o) {
        renderers_.clear();
        const TrailRenderer* trail = nullptr;
        const RigidBody* body = nullptr;
        particles_.clear();
        for (const auto& c : o.Components()) {
            if (c->Destroyed()) continue;
            switch (RoleOf(*c)) {
                case Role::Renderer:
                    renderers_.push_back(static_cast<const Renderer*>(c.get()));
                    break;
                case Role::Trail:
                    trail = static_cast<const TrailRenderer*>(c.get());
                    break;
                case Role::Particles:
                    particles_.push_back(static_cast<const ParticleEffect*>(c.get()));
                    break;
                case Role::Body:
                    body = static_cast<const RigidBody*>(c.get());
                    break;
                case Role::Other:
                case Role::Camera:
                case Role::Backdrop:
                    break;
            }
        }
        if (renderers_.empty() && !trail && particles_.empty()) return;
        // Trails and particles take the order of the object's first renderer, or 0 without one.
        int order = renderers_.empty() ? 0 : renderers_.front()->order;
        Lag lag = LagOf(o, body, alpha_);
        Vec2 at = o.Position().XY() + lag.offset;
        // The trail goes in before the sprites: where keys are equal the sort keeps this order, so
        // the ribbon stays underneath.
        if (trail) Trail(*trail, at, order);
        if (!renderers_.empty()) {
            float angle = -(o.WorldRotationZ() + lag.angle);
            bool flip = o.Mirrored();
            for (const Renderer* r : renderers_) Sprite(*r, at, angle, flip);
        }
        // Particles carry their own world positions, so neither the lag nor the object's position
        // is applied.
        for (const ParticleEffect* p : particles_) Particles(*p, order);
    }

  private:
    void Sprite(const Renderer& r, Vec2 at, float angle, bool flip) {
        if (!r.enabled || r.color.a <= 0) return;
        Vec2 size{std::fabs(r.size.x), std::fabs(r.size.y)};
        at = at + r.offset;
        if (!cull_.Visible(at, 0.5f * size.Length())) return;
        DrawCommand& c = out_.world.emplace_back();
        c.order = SortKey(r.order, false);
        // The command keeps a pointer, not a copy. Art named by kGround is swapped when the
        // backdrop names a replacement; an empty name leaves it alone.
        c.shape = !groundArt_.empty() && r.shape == kGround ? &groundArt_ : &r.shape;
        c.centre = view_.ToScreen(at);
        c.size = size * ppu_;
        // Small sprites are enlarged to a least share of the screen height, keeping their
        // proportions. With a share of 0.05 on 720 pixels the least is 36, so an 18 by 9 sprite
        // becomes 36 by 18.
        float least = r.minScreenShare * view_.pixels.y;
        float largest = std::max(c.size.x, c.size.y);
        if (largest > 0 && largest < least) c.size = c.size * (least / largest);
        c.angle = r.upright ? 0.0f : angle;
        c.flip = flip;
        c.tile = r.tile * ppu_;
        c.color = r.color;
    }

    void Particles(const ParticleEffect& e, int order) {
        for (const ParticleEffect::Particle& p : e.Particles()) {
            float t = Clamp01(p.age / p.life);
            float size = Lerp(e.startSize, e.endSize, t);
            Color col = Lerp(e.startColor, e.endColor, t);
            if (size * ppu_ < 0.5f || col.a <= 0 || !cull_.Visible(p.position, size)) continue;
            DrawCommand& c = out_.world.emplace_back();
            c.order = SortKey(order, true);
            c.shape = &e.shape;
            c.centre = view_.ToScreen(p.position);
            c.size = {size * ppu_, size * ppu_};
            c.color = col;
        }
    }

    void Trail(const TrailRenderer& t, Vec2 head, int order);

    const WorldView& view_;
    float alpha_;
    double now_;
    const std::string& groundArt_;
    DrawList& out_;
    float ppu_;
    Cull cull_;
    std::vector<const Renderer*> renderers_;
    std::vector<const ParticleEffect*> particles_;
    std::vector<Vec2> points_;
    std::vector<float> ages_;
};

void WorldPass::Trail(const TrailRenderer& t, Vec2 head, int order) {
    if (!t.Enabled() || t.Points().empty() || t.width <= 0) return;
    points_.clear();
    ages_.clear();
    for (const TrailRenderer::Point& p : t.Points()) {
        points_.push_back(p.position);
        ages_.push_back(Clamp01(static_cast<float>((now_ - p.time) / t.time)));
    }
    // This trims from the newest point backwards and stops at the first one far enough away, so
    // older points where the trail crosses the ball again stay. Both lists must shrink together,
    // since they share indices.
    while (!points_.empty() && (points_.back() - head).Length() < kTrailHeadGap) {
        points_.pop_back();
        ages_.pop_back();
    }
    // The drawn position closes the ribbon at age 0 and full width, so it meets the ball where it
    // is seen.
    points_.push_back(head);
    ages_.push_back(0);
    int n = static_cast<int>(points_.size());
    if (n < 2) return;
    DrawCommand& c = out_.world.emplace_back();
    c.kind = DrawKind::Ribbon;
    c.order = SortKey(order, false);
    c.first = static_cast<int>(out_.vertices.size());
    c.count = 2 * n;
    for (int i = 0; i < n; ++i) {
        // The direction at a point runs between its two neighbours, which smooths corners; at the
        // ends the clamped index leaves the single segment there.
        Vec2 along = points_[std::min(i + 1, n - 1)] - points_[std::max(i - 1, 0)];
        Vec2 dir = along.Normalized();
        // Screen y runs down, so the world's left normal (-y, x) becomes (-y, -x) on screen.
        Vec2 normal{-dir.y, -dir.x};
        float fade = 1 - ages_[i];
        // Width falls with age and alpha with its square: at age 0.5 the ribbon has half its width
        // and a quarter of its alpha.
        float half = 0.5f * t.width * ppu_ * fade;
        Vec2 s = view_.ToScreen(points_[i]);
        Color col = t.color;
        col.a *= fade * fade;
        out_.vertices.push_back({s + normal * half, col});
        out_.vertices.push_back({s - normal * half, col});
    }
}
// By order, keeping scene order within an order. Sorting (order, index) pairs and moving each
// command once is several times cheaper than a stable sort of the commands themselves.
void SortByOrder(std::vector<DrawCommand>& commands) {
    auto byOrder = [](const DrawCommand& a, const DrawCommand& b) { return a.order < b.order; };
    if (std::is_sorted(commands.begin(), commands.end(), byOrder)) return;
    thread_local std::vector<std::uint64_t> keys;
    thread_local std::vector<DrawCommand> sorted;
    keys.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Adding 2^31 makes signed orders compare correctly as unsigned: -1 becomes 0x7FFFFFFF and
        // 0 becomes 0x80000000.
        auto order =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(commands[i].order) + 0x80000000LL);
        // The index in the low half makes keys unique and breaks ties by list position, so an
        // unstable sort is enough. It must fit in 32 bits.
        keys.push_back(static_cast<std::uint64_t>(order) << 32 | i);
    }
    std::sort(keys.begin(), keys.end());
    sorted.clear();
    for (std::uint64_t k : keys) sorted.push_back(commands[k & 0xFFFFFFFFu]);
    commands.swap(sorted);
}

// The caller must pair Part with the role that RoleOf gives that class, as the cast is unchecked.
template <class Part>
const Part* PartOf(const SceneObject& o, Role role) {
    for (const auto& c : o.Components())
        if (!c->Destroyed() && RoleOf(*c) == role) return static_cast<const Part*>(c.get());
    return nullptr;
}
}  // namespace

// The first shown object with a camera wins, in scene order. Without one `*backdrop` is left
// untouched, so a caller sets it to null beforehand.
WorldView FindView(const Scene& scene, Vec2 pixels, Color* background, const Backdrop** backdrop) {
    WorldView view;
    view.pixels = pixels;
    if (background) *background = {0, 0, 0, 1};
    for (const SceneObject* o : scene.Objects()) {
        if (!o->IsShownInTree()) continue;
        const Camera* cam = PartOf<Camera>(*o, Role::Camera);
        if (!cam) continue;
        view.centre = o->Position().XY();
        view.height = 2 * cam->viewHalfHeight;
        if (background) *background = cam->background;
        if (backdrop) *backdrop = PartOf<Backdrop>(*o, Role::Backdrop);
        break;
    }
    assert(view.height > 0 && "a camera shows a positive height of the world");
    return view;
}

void BuildDrawList(const Scene& scene, const WorldView& view, float alpha, double gameTime,
                   DrawList& out) {
    out.Clear();
    const Backdrop* backdrop = nullptr;
    // The returned view is dropped: the caller's `view` decides what is seen and may differ from
    // where the camera stands.
    FindView(scene, view.pixels, &out.background, &backdrop);
    static const std::string kNone;
    if (backdrop) AddScenery(backdrop->scenery, view, out.background, out.sceneryLayers, out);
    WorldPass pass(view, Clamp01(alpha), gameTime, backdrop ? backdrop->groundArt : kNone, out);
    for (const SceneObject* o : scene.Objects())
        if (o->IsShownInTree()) pass.Object(*o);
    SortByOrder(out.world);
    BuildUiDrawList(scene, view.pixels, out);
}

namespace {
// The overlap of the unturned box with the screen; the angle is not considered. A 100 by 100 box
// centred on the corner (0, 0) counts as 50 by 50, and one wholly outside as 0.
float ClippedArea(Vec2 centre, Vec2 size, Vec2 pixels) {
    float w = std::min(centre.x + size.x / 2, pixels.x) - std::max(centre.x - size.x / 2, 0.0f);
    float h = std::min(centre.y + size.y / 2, pixels.y) - std::max(centre.y - size.y / 2, 0.0f);
    return w > 0 && h > 0 ? w * h : 0;
}

// A strip's area: each quad between points i and i+1 as two triangles.
float StripArea(const DrawCommand& c, const DrawList& list) {
    auto tri = [](Vec2 a, Vec2 b, Vec2 d) {
        return std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    };
    float area = 0;
    for (int i = 0; i + 3 < c.count; i += 2) {
        const auto& v = list.vertices;
        Vec2 p0 = v[c.first + i].position, p1 = v[c.first + i + 1].position;
        Vec2 p2 = v[c.first + i + 2].position, p3 = v[c.first + i + 3].position;
        area += tri(p0, p1, p2) + tri(p1, p3, p2);
    }
    return area;
}

float Area(const std::vector<DrawCommand>& commands, const DrawList& list, Vec2 pixels) {
    float area = 0;
    for (const DrawCommand& c : commands)
        area +=
            c.kind == DrawKind::Ribbon ? StripArea(c, list) : ClippedArea(c.centre, c.size, pixels);
    return area;
}
}  // namespace

// Full-screen scenery plus world sprites covering half the screen give 1.5. A screen without area
// returns 0 rather than dividing by it.
float ScreenFills(const DrawList& list, Vec2 pixels) {
    float screen = pixels.x * pixels.y;
    if (screen <= 0) return 0;
    return (Area(list.scenery, list, pixels) + Area(list.world, list, pixels) +
            Area(list.ui, list, pixels)) /
           screen;
}
