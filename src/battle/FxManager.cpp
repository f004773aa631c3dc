/*
 * Keeps a fixed pool of effect objects per set and replays them in rotation, so starting an effect
 * in battle creates no object. Awake must run first: it fills the sets from the templates and
 * records each element's rest pose. The public play methods then go through Play, which recycles
 * the front element, and some adjust the returned object afterwards. Summon effects also get an
 * entry in a stop list, which Update counts down each frame to end their emission.
 */
#include "battle/FxManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

// Null until Awake runs and again after the current instance is destroyed.
FxManager* FxManager::Instance = nullptr;

namespace {
// Indexed by FxSet, so the order must match the enum. Used only to name placeholder elements of
// sets that have no template.
const char* const kSetNames[FxManager::kSetCount] = {
    "HitFx",         "CriticalFx",      "HitToWallFx",  "EnemyExplosionFx",   "EnemySplitFx", "SummonFx",
    "MineExplosionFx", "ShurikenHitFx", "BossExplosionFx", "MeteorIndicatorFx", "CoinPopFx",  "Gear"};
const glm::vec3 kParkPosition{200.0f, 0.0f, 0.0f};
}  // namespace

void FxManager::Awake() {
    Instance = this;
    engine::World& w = world();
    for (int s = 0; s < kSetCount; ++s) {
        std::vector<engine::GameObject*>& set = sets[s];
        set.reserve(kSetSizes[s]);
        for (int i = 0; i < kSetSizes[s]; ++i) {
            engine::GameObject* element = nullptr;
            if (templates[s]) {
                element = w.Instantiate(*templates[s], &transform());
            } else {
                element = w.CreateObject(kSetNames[s], &transform());
            }
            element->transform().SetPosition(kParkPosition);
            // Has to come before the rest pose is recorded below; otherwise Play would restore the
            // element without this tilt.
            if (s == static_cast<int>(FxSet::MineExplosion))
                element->transform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
            element->SetActive(false);
            // Looked up once now, so stopping an effect later allocates no cache entry.
            element->GetComponent<engine::ParticleSystem>();
            // Position is left out because every Play supplies a new one.
            restPoses.emplace(element, RestPose{element->transform().localRotation(), element->transform().localScale()});
            set.push_back(element);
        }
    }
    // An element has at most one pending stop, so this capacity is never exceeded.
    summonStops.reserve(kSetSizes[static_cast<int>(FxSet::Summon)]);
}

void FxManager::OnDestroy() {
    // If another instance has taken over the pointer since, it stays in place.
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* FxManager::Play(FxSet set, const glm::vec3& position) {
    std::vector<engine::GameObject*>& list = sets[static_cast<int>(set)];
    // Sets are empty before Awake, which is why callers check the result for null.
    if (list.empty()) return nullptr;
    // With elements A, B, C this returns A and leaves B, C, A, so the fourth play restarts A.
    engine::GameObject* element = list.front();
    list.erase(list.begin());
    list.push_back(element);
    // Rented again whatever its last use left: no tween still moving it (a coin flying to the
    // tank), its rest turn and size (callers set their own after this).
    world().tweens().Kill(&element->transform());
    if (auto rest = restPoses.find(element); rest != restPoses.end()) {
        element->transform().SetLocalRotation(rest->second.rotation);
        element->transform().SetLocalScale(rest->second.scale);
    }
    // Reactivating restarts the effect's particle components even while it still plays.
    element->SetActive(false);
    // Moved while inactive, so the effect restarts at the new place and not where it last played.
    element->transform().SetPosition(position);
    element->SetActive(true);
    return element;
}

void FxManager::PlayHitFx(const glm::vec3& position) { Play(FxSet::Hit, position); }
void FxManager::PlayCriticalFx(const glm::vec3& position) { Play(FxSet::Critical, position); }
void FxManager::PlayHitToWallFx(const glm::vec3& position) { Play(FxSet::HitToWall, position); }
void FxManager::PlayMeteorIndicatorFx(const glm::vec3& position) { Play(FxSet::MeteorIndicator, position); }

void FxManager::PlayEnemyExplosionFx(const glm::vec3& position) {
    Play(FxSet::EnemyExplosion, position + glm::vec3(0.0f, 1.0f, 0.0f));
}

void FxManager::PlayEnemySplitFx(const glm::vec3& position) {
    Play(FxSet::EnemySplit, position + glm::vec3(0.0f, 1.0f, 0.0f));
}

void FxManager::PlaySummonFx(const glm::vec3& position, float scale) {
    engine::GameObject* element = Play(FxSet::Summon, position);
    if (!element) return;
    // Must follow Play, which resets the scale; this value replaces the template's own scale
    // instead of multiplying it.
    element->transform().SetLocalScale(glm::vec3(scale));
    // With 15 elements, a 16th summon within 2 s reuses the first one. Its old entry is renewed,
    // as the earlier countdown would cut the new effect short.
    auto it = std::find_if(summonStops.begin(), summonStops.end(),
                           [element](const PendingStop& p) { return p.element == element; });
    if (it != summonStops.end())
        it->timeLeft = kSummonFxDuration;
    else
        summonStops.push_back({element, kSummonFxDuration});
}

void FxManager::PlayBossExplosionFx(const glm::vec3& position, float scale) {
    engine::GameObject* element = Play(FxSet::BossExplosion, position);
    if (element) element->transform().SetLocalScale(glm::vec3(scale));
}

void FxManager::PlayTNT_ExplosionFx(const glm::vec3& position) {
    Play(FxSet::MineExplosion, position);
    if (tntExplosionSfx) tntExplosionSfx->Play();
}

void FxManager::PlayShurikenHitFx(const glm::vec3& position, const glm::quat& rotation) {
    engine::GameObject* element = Play(FxSet::ShurikenHit, position);
    if (element) element->transform().SetRotation(rotation);
}

engine::GameObject* FxManager::PlayGoldPopFx(const glm::vec3& position) { return Play(FxSet::CoinPop, position); }
engine::GameObject* FxManager::PlayGearPopFx(const glm::vec3& position) { return Play(FxSet::Gear, position); }

void FxManager::PlayTankExplosionSfx() {
    if (tankExplosionSfx) tankExplosionSfx->Play();
}

void FxManager::PlayTankRepairSfx() {
    if (tankRepairSfx) tankRepairSfx->Play();
}

void FxManager::Update() {
    const float dt = world().time().deltaTime;
    for (std::size_t i = 0; i < summonStops.size();) {
        summonStops[i].timeLeft -= dt;
        if (summonStops[i].timeLeft <= 0.0f) {
            // The glow stops emitting and its last particles fade out on their own.
            engine::GameObject* element = summonStops[i].element;
            // An element with particles stays active until its next Play; a placeholder without
            // them is simply switched off.
            if (auto* ps = element->GetComponent<engine::ParticleSystem>())
                ps->StopEmitting();
            else
                element->SetActive(false);
            // The last entry fills the gap and i stays put, so the moved entry is still counted
            // down this frame. Order in the list doesn't matter.
            summonStops[i] = summonStops.back();
            summonStops.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace qs
