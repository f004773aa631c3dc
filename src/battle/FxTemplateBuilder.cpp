#include "battle/FxTemplateBuilder.h"

#include <memory>

#include "battle/FxManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

using engine::ParticleSettings;
using Shape = engine::ParticleSettings::Shape;

ParticleSettings Burst(int count, float life, float speedMin, float speedMax, float sizeMin, float sizeMax,
                       glm::vec4 colorA, glm::vec4 colorB) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = count;
    s.bursts = {{0.0f, count}};
    s.lifetimeMin = life * 0.6f;
    s.lifetimeMax = life;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.sizeMin = sizeMin;
    s.sizeMax = sizeMax;
    s.startColorA = colorA;
    s.startColorB = colorB;
    s.shape = Shape::Sphere;
    s.shapeRadius = 0.15f;
    return s;
}

// A short white-hot flash at the centre of an explosion.
ParticleSettings Flash(float size, glm::vec4 color) {
    ParticleSettings s = Burst(1, 0.14f, 0.0f, 0.0f, size, size, color, color);
    s.endSizeFactor = 1.6f;
    s.shape = Shape::Point;
    return s;
}

engine::GameObject* Effect(engine::World& w, const char* name, const ParticleSettings& main) {
    engine::GameObject* o = w.CreateObject(name);
    o->SetActive(false);
    auto* ps = o->AddComponent<engine::ParticleSystem>(main);
    ps->playOnEnable = true;
    return o;
}

void AddChild(engine::World& w, engine::GameObject& parent, const char* name, const ParticleSettings& settings) {
    engine::GameObject* o = w.CreateObject(name, &parent.transform());
    auto* ps = o->AddComponent<engine::ParticleSystem>(settings);
    ps->playOnEnable = true;
}

constexpr glm::vec4 kSpark{1.0f, 0.9f, 0.5f, 1.0f};
constexpr glm::vec4 kSparkHot{1.0f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kCubeRed{0.88f, 0.05f, 0.15f, 1.0f};
constexpr glm::vec4 kCubeBlue{0.1f, 0.6f, 1.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Smoke puffs grow and fade over the floor, the most filled pixels of an explosion: a few
// denser ones look as full as many faint ones at less cost.
constexpr glm::vec4 kSmoke{0.35f, 0.33f, 0.32f, 0.62f};
constexpr glm::vec4 kFire{1.0f, 0.5f, 0.1f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};

}  // namespace

void FxTemplateBuilder::Fill(engine::World& w, FxManager& fx) {
    using Set = FxManager::FxSet;
    auto put = [&fx](Set set, engine::GameObject* o) { fx.templates[static_cast<int>(set)] = o; };

    {  // bullet hit on a cube: a spray of sparks off the face
        ParticleSettings s = Burst(14, 0.3f, 3.0f, 6.5f, 0.1f, 0.22f, kSpark, kSparkHot);
        s.gravity = 0.6f;
        s.shape = Shape::Hemisphere;
        put(Set::Hit, Effect(w, "HitFx", s));
    }
    {  // critical hit: more, hotter sparks and a flash
        ParticleSettings s = Burst(18, 0.4f, 4.0f, 8.0f, 0.1f, 0.2f, kSparkHot, kCubeRed);
        s.gravity = 0.5f;
        engine::GameObject* o = Effect(w, "CriticalFx", s);
        AddChild(w, *o, "Flash", Flash(1.1f, glm::vec4(1.0f, 0.7f, 0.3f, 1.0f)));
        put(Set::Critical, o);
    }
    {  // bullet hitting a wall: pale chips
        ParticleSettings s = Burst(8, 0.3f, 2.0f, 5.0f, 0.06f, 0.12f, glm::vec4(0.85f, 0.82f, 0.75f, 1.0f), kSpark);
        s.gravity = 1.0f;
        s.shape = Shape::Hemisphere;
        put(Set::HitToWall, Effect(w, "HitToWallFx", s));
    }
    {  // cube explosion: coloured fragments, smoke and a flash
        ParticleSettings s = Burst(30, 0.9f, 3.0f, 8.5f, 0.3f, 0.6f, kCubeRed, kCubeBlue);
        s.gravity = 1.4f;
        s.drag = 0.5f;
        s.endSizeFactor = 0.4f;
        s.blend = engine::Material::Blend::Alpha;
        engine::GameObject* o = Effect(w, "EnemyExplosionFx", s);
        ParticleSettings smoke = Burst(7, 1.2f, 0.6f, 1.8f, 0.6f, 1.0f, kSmoke, kSmoke);
        smoke.endSizeFactor = 2.2f;
        smoke.blend = engine::Material::Blend::Alpha;
        AddChild(w, *o, "Smoke", smoke);
        AddChild(w, *o, "Flash", Flash(2.4f, glm::vec4(1.0f, 0.85f, 0.6f, 1.0f)));
        put(Set::EnemyExplosion, o);
    }
    {  // split: a quick ring of white-blue shards
        ParticleSettings s = Burst(20, 0.45f, 5.0f, 7.5f, 0.2f, 0.35f, glm::vec4(0.55f, 0.8f, 1.0f, 1.0f), kCubeBlue);
        s.drag = 2.0f;
        s.blend = engine::Material::Blend::Alpha;
        engine::GameObject* o = Effect(w, "EnemySplitFx", s);
        AddChild(w, *o, "Flash", Flash(1.6f, glm::vec4(0.7f, 0.9f, 1.0f, 1.0f)));
        put(Set::EnemySplit, o);
    }
    {  // summon: a rising column of glow while the cube grows in
        ParticleSettings s;
        s.looping = true;
        s.duration = 1.0f;
        s.emissionRate = 60.0f;
        s.maxParticles = 100;
        s.lifetimeMin = 0.6f;
        s.lifetimeMax = 1.0f;
        s.speedMin = 1.0f;
        s.speedMax = 2.5f;
        s.sizeMin = 0.3f;
        s.sizeMax = 0.55f;
        s.startColorA = glm::vec4(0.2f, 0.5f, 1.0f, 1.0f);
        s.startColorB = glm::vec4(0.6f, 0.85f, 1.0f, 0.9f);
        s.blend = engine::Material::Blend::Alpha;
        s.shape = Shape::Cone;
        s.coneAngle = 8.0f;
        s.shapeRadius = 0.5f;
        put(Set::Summon, Effect(w, "SummonFx", s));
    }
    {  // mine (TNT) explosion: fire, smoke, flash
        ParticleSettings s = Burst(40, 0.8f, 4.0f, 10.0f, 0.3f, 0.6f, kFire, kSparkHot);
        s.drag = 1.0f;
        engine::GameObject* o = Effect(w, "MineExplosionFx", s);
        ParticleSettings smoke = Burst(10, 1.5f, 0.8f, 2.5f, 0.9f, 1.5f, kSmoke, kSmoke);
        smoke.endSizeFactor = 2.0f;
        smoke.blend = engine::Material::Blend::Alpha;
        AddChild(w, *o, "Smoke", smoke);
        AddChild(w, *o, "Flash", Flash(4.0f, glm::vec4(1.0f, 0.8f, 0.5f, 1.0f)));
        put(Set::MineExplosion, o);
    }
    {  // shuriken on a wall
        ParticleSettings s = Burst(8, 0.25f, 2.5f, 5.0f, 0.06f, 0.12f, kWhite, kSpark);
        put(Set::ShurikenHit, Effect(w, "ShurikenHitFx", s));
    }
    {  // boss explosion: a big burst in the boss colour
        ParticleSettings s = Burst(60, 1.2f, 4.0f, 12.0f, 0.3f, 0.7f, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f), kFire);
        s.gravity = 0.8f;
        s.drag = 0.6f;
        engine::GameObject* o = Effect(w, "BossExplosionFx", s);
        ParticleSettings smoke = Burst(14, 2.0f, 1.0f, 3.0f, 1.2f, 2.0f, kSmoke, kSmoke);
        smoke.endSizeFactor = 2.0f;
        smoke.blend = engine::Material::Blend::Alpha;
        AddChild(w, *o, "Smoke", smoke);
        AddChild(w, *o, "Flash", Flash(6.0f, glm::vec4(1.0f, 0.85f, 0.6f, 1.0f)));
        put(Set::BossExplosion, o);
    }
    {  // falling-block warning: a red pulse on the ground
        ParticleSettings s;
        s.duration = 1.2f;
        s.emissionRate = 30.0f;
        s.maxParticles = 40;
        s.lifetimeMin = 0.4f;
        s.lifetimeMax = 0.6f;
        s.speedMin = 0.0f;
        s.speedMax = 0.2f;
        s.sizeMin = 0.5f;
        s.sizeMax = 0.8f;
        s.startColorA = glm::vec4(1.0f, 0.15f, 0.1f, 1.0f);
        s.startColorB = glm::vec4(1.0f, 0.4f, 0.2f, 1.0f);
        s.shape = Shape::Sphere;
        s.shapeRadius = 1.2f;
        put(Set::MeteorIndicator, Effect(w, "MeteorIndicatorFx", s));
    }
    {  // coin pop: gold coins thrown up and out, clear of the boss they come from, that fall back
        ParticleSettings s = Burst(5, 1.4f, 6.0f, 9.0f, 0.7f, 0.9f, kGold, glm::vec4(1.0f, 0.95f, 0.55f, 1.0f));
        s.gravity = 1.3f;
        s.endSizeFactor = 0.8f;
        // Blended, not added: added gold washes out to white on the light floor.
        s.blend = engine::Material::Blend::Alpha;
        s.endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
        s.shape = Shape::Cone;
        s.coneAngle = 55.0f;
        engine::GameObject* o = Effect(w, "CoinPopFx", s);
        // The coin itself: it lies where it was knocked out until the wave's end flies it into
        // the tank, so the haul can be seen growing and then gathered.
        engine::GameObject* body = w.CreateObject("CoinBody", &o->transform());
        body->transform().SetLocalPosition(glm::vec3(0.0f, 0.05f, 0.0f));
        body->transform().SetLocalScale(glm::vec3(0.6f, 0.06f, 0.6f));
        auto coin = std::make_shared<engine::Material>("Coin");
        coin->SetColor("_Color", kGold);
        coin->SetColor("_EmissionColor", glm::vec4(0.35f, 0.25f, 0.0f, 1.0f));
        // A disc this thin lying on the ground casts no shadow worth its map space, and a
        // hundred of them at a wave's end are small on screen: twelve sides.
        auto* renderer = body->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(12), coin);
        renderer->castShadows = false;
        put(Set::CoinPop, o);
    }
    {  // gear: a small metal wheel lying on the ground
        engine::GameObject* o = w.CreateObject("Gear");
        o->SetActive(false);
        engine::GameObject* body = w.CreateObject("GearBody", &o->transform());
        body->transform().SetLocalScale(glm::vec3(0.7f, 0.15f, 0.7f));
        body->transform().SetLocalPosition(glm::vec3(0.0f, 0.1f, 0.0f));
        auto material = std::make_shared<engine::Material>("Gear");
        material->SetColor("_Color", glm::vec4(0.62f, 0.64f, 0.68f, 1.0f));
        material->SetColor("_EmissionColor", glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
        body->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(12), material);
        put(Set::Gear, o);
    }
}

}  // namespace qs
