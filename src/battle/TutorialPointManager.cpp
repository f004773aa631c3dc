/*
 * Writes the built-in wave layout as a tree of marker objects, then reads such a tree back into
 * lists by wave. BuildDefaultLayout and Awake are linked only by the object names, so the naming
 * must be changed in both together. The tree has to exist before Awake runs, since nothing
 * collects markers added later.
 */
#include "battle/TutorialPointManager.h"

#include <cmath>
#include <string>

#include "battle/TutorialPointController.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

TutorialPointManager* TutorialPointManager::Instance = nullptr;

namespace {

struct Marker {
    float x, z;        // start position
    float heading;     // degrees about the vertical axis, 0 = +z
    int tier;
    float speed;
};

// Waves 1 to 5: a gentle ramp from two slow small cubes to a mixed wave with one tier-3 cube.
const std::vector<std::vector<Marker>>& DefaultLayout() {
    // Built on the first call and shared afterwards; the outer index is the wave number minus 1.
    static const std::vector<std::vector<Marker>> layout = {
        {{-6.0f, 8.0f, 160.0f, 1, 2.5f}, {6.0f, 8.0f, 200.0f, 1, 2.5f}},
        {{-9.0f, 7.0f, 135.0f, 1, 3.0f}, {0.0f, 8.5f, 180.0f, 2, 2.5f}, {9.0f, 7.0f, 225.0f, 1, 3.0f}},
        {{-10.0f, -6.0f, 60.0f, 2, 3.0f}, {10.0f, -6.0f, 300.0f, 2, 3.0f}, {0.0f, 8.5f, 170.0f, 1, 3.5f}},
        {{-11.0f, 8.0f, 140.0f, 2, 3.0f},
         {11.0f, 8.0f, 220.0f, 2, 3.0f},
         {-11.0f, -8.0f, 40.0f, 1, 3.5f},
         {11.0f, -8.0f, 320.0f, 1, 3.5f}},
        {{0.0f, 8.5f, 180.0f, 3, 2.5f}, {-10.0f, 0.0f, 100.0f, 2, 3.0f}, {10.0f, 0.0f, 260.0f, 2, 3.0f}},
    };
    return layout;
}

}  // namespace

void TutorialPointManager::BuildDefaultLayout(engine::GameObject& managerObject) {
    engine::World& w = managerObject.world();
    const auto& layout = DefaultLayout();
    for (std::size_t k = 0; k < layout.size(); ++k) {
        // Waves are numbered from 1 but points from 0: the first marker of all is "Wave1/Point0".
        engine::GameObject* wave = w.CreateObject("Wave" + std::to_string(k + 1), &managerObject.transform());
        for (std::size_t j = 0; j < layout[k].size(); ++j) {
            const Marker& m = layout[k][j];
            engine::GameObject* point = w.CreateObject("Point" + std::to_string(j), &wave->transform());
            point->transform().SetPosition(glm::vec3(m.x, 0.0f, m.z));
            // A heading of 180 faces -z, so the wave 2 cube starting at z = 8.5 heads straight
            // back across the middle.
            point->transform().SetEulerAngles(glm::vec3(0.0f, m.heading, 0.0f));
            auto* marker = point->AddComponent<TutorialPointController>();
            marker->startTier = m.tier;
            marker->startSpeed = m.speed;
        }
    }
}

void TutorialPointManager::Awake() {
    Instance = this;
    TutorialPointList.clear();
    const engine::Transform& root = transform();
    for (std::size_t k = 0; k < root.childCount(); ++k) {
        const std::string waveName = "Wave" + std::to_string(k + 1);
        std::vector<TutorialPointController*> points;
        const engine::Transform* wave = root.Find(waveName);
        // The number of points comes from the child at position k, but the lookups use the name
        // "Wave<k+1>". The children therefore have to stand in wave order for the two to agree.
        const std::size_t count = root.GetChild(k)->childCount();
        for (std::size_t j = 0; j < count; ++j) {
            const std::string path = waveName + "/Point" + std::to_string(j);
            const engine::Transform* point = root.Find(path);
            TutorialPointController* marker = point ? point->gameObject().GetComponent<TutorialPointController>() : nullptr;
            if (!wave || !marker) {
                engine::LogWarning("TutorialPointManager: no marker at ", path);
                // A skipped marker leaves no gap: if Point1 of three is missing, the list holds
                // Point0 and Point2 at indexes 0 and 1.
                continue;
            }
            points.push_back(marker);
        }
        // Added even when empty, so that index k keeps meaning wave k + 1.
        TutorialPointList.push_back(std::move(points));
    }
}

void TutorialPointManager::OnDestroy() {
    // Leaves Instance alone if another manager has taken it over since.
    if (Instance == this) Instance = nullptr;
}

}  // namespace qs
