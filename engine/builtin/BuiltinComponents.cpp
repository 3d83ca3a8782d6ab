/*
 * Fills a component registry with the engine's own types, pairing a C++ class with the string that
 * names it. The registry has to be filled before a scene that uses these names is loaded.
 */
#include "engine/builtin/BuiltinComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/builtin/LoadSceneOnStart.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Hint.h"
#include "engine/ui/UiElements.h"

// Each string is spelled like its class but is independent of it: renaming a class in C++ leaves
// content working as long as the string stays, while changing a string breaks the scenes that use
// it.
void RegisterBuiltinComponents(ComponentRegistry& r) {
    r.Register<RigidBody>("RigidBody");
    r.Register<CircleCollider>("CircleCollider");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<PolygonCollider>("PolygonCollider");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<TrailRenderer>("TrailRenderer");
    r.Register<Camera>("Camera");
    r.Register<Backdrop>("Backdrop");
    r.Register<ParticleEffect>("ParticleEffect");
    r.Register<AudioSource>("AudioSource");
    r.Register<UiLayer>("UiLayer");
    r.Register<UiRect>("UiRect");
    r.Register<Image>("Image");
    r.Register<TextLabel>("TextLabel");
    r.Register<Button>("Button");
    r.Register<Hint>("Hint");
    r.Register<LoadSceneOnStart>("LoadSceneOnStart");
}
