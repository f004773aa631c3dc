#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/runtime/Random.h"
#include "engine/runtime/RoutineRunner.h"
#include "engine/runtime/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;
class TriggerWorld;
class TweenRunner;

// Owns every object of one running game, its clocks, random source, trigger world,
// sequence and tween runners. Single-threaded. The main loop (MainLoop.h) calls the phase
// functions at the bottom once per frame; tests may call them directly.
//
// Creation takes effect at once (a behaviour added during a frame gets Start before its first
// update, which is in the next frame when the update phase has already begun). Destruction is
// deferred: World::Destroy marks the object at once (no more calls but OnDisable/OnDestroy,
// IsDestroyed() true) and the object is torn down and freed at the next destroy point, which
// is the end of each physics step and of each frame phase. Pointers to an object stay valid
// until that point.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The gameplay stream: everything that decides what happens in the game draws from it, so
    // a seed replays a game.
    Random& random() { return random_; }
    // The presentation stream: draws that only change how something looks (debris spin, where
    // a coin pops). Effects may change freely without changing what a seed plays.
    Random& presentationRandom() { return presentationRandom_; }
    RoutineRunner& routines() { return *routines_; }
    TweenRunner& tweens() { return *tweens_; }
    // Ends everything scheduled in schedule scope `scope` (non-zero): sequences and delayed calls
    // (GameObject::ScheduleScope) and tweens (TweenRunner::KillScope). Returns how many ended.
    int EndScheduleScope(std::uint32_t scope);
    TriggerWorld& triggers() { return *triggers_; }

    // A new active object at the origin (local pose identity under `parent`).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred (see above). Destroying an object destroys its descendants. nullptr is ignored.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // A deep copy of `original` and its descendants with their components (see
    // Component::Clone/OnCloned), under `parent` with the original's local pose. Behaviours of
    // the copy get Awake/OnEnable once the whole tree is built, if it is active.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Copies the object of `component` and returns the copy's matching component.
    template <class T>
    T* Instantiate(const T& component, Transform* parent = nullptr) {
        Instantiate(component.gameObject(), parent);
        return lastCloneMap_.Find(&component);
    }

    // An active object by name, or by a path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component of type T on a live object (inactive ones too with includeInactive),
    // in creation order.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->GetComponent<T>()) out.push_back(t);
    }
    std::size_t objectCount() const { return objects_.size(); }

    // Scenes: a scene is a function that builds objects. LoadScene takes effect at the end of
    // the frame: every object not marked persistent is destroyed, then the scene is built.
    void RegisterScene(std::string name, std::function<void(World&)> build);
    void LoadScene(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // Keeps the object's root across scene changes.
    void DontDestroyOnLoad(GameObject* object);

    // Calls `fn` in this frame's end-of-frame phase (the next frame's when queued during it).
    void RunAtEndOfFrame(std::function<void()> fn);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- Frame phases, in the order the main loop calls them ---
    // Advances the clocks by `realSeconds` of real time and queues the physics steps due.
    void BeginFrame(double realSeconds);
    // Runs one due physics step (FixedUpdate, rigid bodies, trigger pass, destroy point);
    // returns false when none is due.
    bool StepFixed();
    void UpdatePhase();
    // Due timed sequences and delayed calls, then tweens.
    void SequencePhase();
    void LateUpdatePhase();
    // WaitEndOfFrame sequences, RunAtEndOfFrame calls, a pending scene change.
    void EndOfFramePhase();
    // Tears down and frees everything destroyed so far (also called by the phases).
    void FlushDestroyed();

    // Physics components register themselves here while enabled.
    void AddRigidbody(Rigidbody* body);
    void RemoveRigidbody(Rigidbody* body);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    GameObject* NewObject(std::string name, Transform* parent);
    void OnComponentAdded(GameObject& object, Component& component);
    void OnParentChanged(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    void SetBehaviourUpdating(Behaviour& b, bool on);
    void SetBehaviourLateUpdating(Behaviour& b, bool on);
    void MarkDestroyed(GameObject& object);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void FreeTree(GameObject& object);
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    void RunPendingStarts();
    void CompactActive();
    // The per-step lists: a behaviour is in the list of each phase it has a call for, in the
    // order it was enabled, from OnEnable until OnDisable or destruction.
    void AddToPhases(Behaviour& b);
    void RemoveFromPhases(Behaviour& b);
    void DropFromPhase(Behaviour& b, int phase);
    template <class F>
    void ForEachActive(int phase, F&& f);

    Time time_;
    Random random_;
    Random presentationRandom_{0x2545f4914f6cdd1dULL};
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<TriggerWorld> triggers_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    struct PhaseList {
        std::vector<Behaviour*> items;  // nullptr where one left during a pass
        std::size_t holes = 0;
    };
    PhaseList phases_[3];  // indexed by Behaviour::k*Phase
    int iterating_ = 0;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> startScratch_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> destroyBatch_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Component*> componentBatch_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> endOfFrameRunning_;
    std::vector<std::pair<std::string, std::function<void(World&)>>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    bool sceneChangePending_ = false;
    CloneMap lastCloneMap_;
    double gameTime_ = 0.0;
    double accumulator_ = 0.0;
    int stepsThisFrame_ = 0;
    std::uint64_t nextObjectId_ = 1;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace engine
