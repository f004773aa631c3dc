/*
 * Creates looping particle effects as children of an enemy object and hands their pointers to the
 * status components that use them. Those components must already be on the root when Add runs,
 * because each effect is made only if its owner is found. Looping holds the set-up that all the
 * effects share.
 */
#include "battle/StatusFxBuilder.h"

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

using engine::ParticleSettings;
using Shape = engine::ParticleSettings::Shape;

// A looping effect sized for a unit cube (the status scales it to the enemy's side).
engine::ParticleSystem* Looping(engine::World& w, const char* name, engine::GameObject& root, ParticleSettings s) {
    // The settings arrive by value, so these changes don't reach the caller's copy.
    s.looping = true;
    s.duration = 1.0f;
    engine::GameObject* o = w.CreateObject(name, &root.transform());
    // Half a unit up is the middle of a unit cube standing on the root's origin.
    o->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    return o->AddComponent<engine::ParticleSystem>(s);
}

}  // namespace

void StatusFxBuilder::Add(engine::World& w, engine::GameObject& root) {
    auto* cc = root.GetComponent<CrowdControlManager>();
    auto* burning = root.GetComponent<BurningController>();

    // At 14 particles a second living at most 0.9 s, about 13 are alive at once, within the cap of
    // 16. Raise maxParticles along with the rate or lifetime.
    ParticleSettings frost;
    frost.emissionRate = 14.0f;
    frost.maxParticles = 16;
    frost.lifetimeMin = 0.5f;
    frost.lifetimeMax = 0.9f;
    frost.speedMin = 0.2f;
    frost.speedMax = 0.6f;
    frost.sizeMin = 0.12f;
    frost.sizeMax = 0.24f;
    frost.startColorA = {0.85f, 0.95f, 1.0f, 0.9f};
    frost.startColorB = {0.5f, 0.8f, 1.0f, 0.8f};
    frost.gravity = -0.03f;
    frost.shape = Shape::Sphere;
    // Slightly more than the unit cube's half side of 0.5, so frost can appear just outside its
    // faces.
    frost.shapeRadius = 0.55f;
    frost.blend = engine::Material::Blend::Alpha;

    // Sparks live so briefly that few coexist: 30 × 0.18 s is about 5, far below the cap of 20.
    ParticleSettings sparks;
    sparks.emissionRate = 30.0f;
    sparks.maxParticles = 20;
    sparks.lifetimeMin = 0.08f;
    sparks.lifetimeMax = 0.18f;
    sparks.speedMin = 2.0f;
    sparks.speedMax = 4.5f;
    sparks.sizeMin = 0.08f;
    sparks.sizeMax = 0.18f;
    sparks.startColorA = {1.0f, 1.0f, 0.6f, 1.0f};
    sparks.startColorB = {0.7f, 0.85f, 1.0f, 1.0f};
    sparks.shape = Shape::Sphere;
    sparks.shapeRadius = 0.5f;

    // The longest-lived flames give 24 × 0.7 s, about 17 alive at once, below the cap of 24.
    ParticleSettings flames;
    flames.emissionRate = 24.0f;
    flames.maxParticles = 24;
    flames.lifetimeMin = 0.35f;
    flames.lifetimeMax = 0.7f;
    flames.speedMin = 0.6f;
    flames.speedMax = 1.4f;
    flames.sizeMin = 0.25f;
    flames.sizeMax = 0.45f;
    flames.endSizeFactor = 0.2f;
    flames.startColorA = {1.0f, 0.65f, 0.15f, 1.0f};
    flames.startColorB = {1.0f, 0.3f, 0.05f, 1.0f};
    flames.gravity = -0.2f;
    flames.shape = Shape::Hemisphere;
    flames.shapeRadius = 0.45f;

    // One component owns both frost and sparks, so they are created together or not at all.
    if (cc) {
        cc->freezingFx = Looping(w, "FreezingFx", root, frost);
        cc->lightningShockFx = Looping(w, "LightningShockFx", root, sparks);
    }
    if (burning) burning->burningFx = Looping(w, "BurningFx", root, flames);
}

}  // namespace qs
