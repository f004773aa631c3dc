/*
 * Throws a set of debris pieces outwards and can replay it. Awake records each piece's rest pose
 * and outward direction in lists that share the index of debris; enabling the object puts the
 * pieces back and schedules the flight. The pieces must therefore be in place before Awake records
 * them.
 */
#include "battle/bosses/BossExplosionController.h"

#include <glm/geometric.hpp>

#include "engine/runtime/TweenRunner.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

void BossExplosionController::Awake() {
    // Awake can run twice, as when the template builder calls it again after filling debris;
    // clearing keeps the lists in step with it.
    pos.clear();
    rot.clear();
    dir.clear();
    for (engine::Transform* piece : debris) {
        const glm::vec3 p = piece->localPosition();
        pos.push_back(p);
        rot.push_back(piece->localRotation());
        const float len = glm::length(p);
        dir.push_back(len > 1e-5f ? p / len : glm::vec3(0.0f));
    }
}

void BossExplosionController::OnCloned(const engine::CloneMap& map) {
    // Without this a clone would move the pieces of the object it was copied from.
    for (auto& piece : debris) piece = map.Remap(piece);
}

void BossExplosionController::OnEnable() { PlayExplosion(); }

void BossExplosionController::PlayExplosion() {
    ++plays;
    engine::TweenRunner& tweens = world().tweens();
    for (std::size_t i = 0; i < debris.size() && i < pos.size(); ++i) {
        // Tweens left from an earlier play must stop first, or they would go on moving the pieces
        // after the reset.
        tweens.Kill(debris[i]);
        debris[i]->SetLocalPosition(pos[i]);
        debris[i]->SetLocalRotation(rot[i]);
    }
    Invoke(
        [this] {
            engine::Random& random = world().presentationRandom();  // the debris only shows
            engine::TweenRunner& runner = world().tweens();
            for (std::size_t i = 0; i < debris.size() && i < pos.size(); ++i) {
                const float distance = random.Range(kMinDistance, kMaxDistance);
                // Measured from the rest position: a piece at (0, 0.5, 0) with distance 25 ends at
                // y 25.5.
                runner.MoveLocal(*debris[i], pos[i] + dir[i] * distance, kFlyTime).SetEase(engine::Ease::OutQuad);
                // Drawn one by one, z first (the order x86-64 evaluated the arguments in; arm64
                // evaluates them the other way round).
                const float spinZ = random.Range(-300.0f, 300.0f);
                const float spinY = random.Range(-300.0f, 300.0f);
                const float spinX = random.Range(-300.0f, 300.0f);
                const glm::vec3 spin(spinX, spinY, spinZ);
                runner.LocalRotateEuler(*debris[i], spin, kFlyTime);
            }
        },
        kDelay);
}

}  // namespace qs
