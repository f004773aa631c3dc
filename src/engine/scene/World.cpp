/*
 * Runs one game's objects from creation to release and drives their behaviours through the steps
 * of a frame. Activity flows down the transform tree through RefreshActive, which wakes and
 * enables behaviours; enabling puts them in the per-phase lists and the start queue. Destroying
 * only marks and queues, and FlushDestroyed later runs the callbacks and frees the memory, so
 * pointers hold until then. Because callbacks may change all of this while a loop runs, lists are
 * walked by index, departures leave null holes, and queues are swapped out before use.
 * CompactActive closes the holes at the end of a frame.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// time_ is declared before the runners in the class, so it is already constructed when it is
// handed to them.
World::World()
    : routines_(std::make_unique<RoutineRunner>(time_)),
      tweens_(std::make_unique<TweenRunner>(time_)),
      triggers_(std::make_unique<TriggerWorld>()) {
    objects_.reserve(256);
    for (PhaseList& list : phases_) list.items.reserve(256);
    pendingStarts_.reserve(64);
    startScratch_.reserve(64);
    pendingDestroy_.reserve(64);
    destroyBatch_.reserve(64);
}

// Rounds repeat because OnDisable and OnDestroy may create new objects. The cap of eight ends the
// loop even if each round makes more; whatever is left is then dropped by objects_.clear() without
// a TearDown.
World::~World() {
    shuttingDown_ = true;
    // Every object gets its OnDisable/OnDestroy, so lists kept by components are emptied.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        // Only roots are queued, since the mark and the teardown both go down the tree. Destroy
        // leaves objects_ untouched, so the index stays good.
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (!objects_[i]->transform_.parent_) Destroy(objects_[i].get());
        FlushDestroyed();
    }
    routines_->Clear();
    tweens_->Clear();
    objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextObjectId_++));
    GameObject* o = owned.get();
    // Room for the first few component lookups now, while the object is made (built or cloned):
    // a pooled object's first GetComponent would otherwise allocate on its first use, mid-battle.
    o->cache_.reserve(4);
    // slot_ must always equal the object's index in objects_; FreeTree uses it to remove the
    // object without a search.
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }
    return o;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    GameObject* o = NewObject(std::move(name), parent);
    if (parent && parent->gameObject().destroyed_) {
        MarkDestroyed(*o);
        pendingDestroy_.push_back(o);
        return o;
    }
    o->activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
    return o;
}

// Gives a new component its owner and, on an active object, calls Awake and OnEnable right away.
// On an inactive object Awake waits for RefreshActive. A component added to a destroyed object is
// marked dying, so it gets neither.
void World::OnComponentAdded(GameObject& o, Component& c) {
    c.gameObject_ = &o;
    o.cache_.clear();
    if (o.destroyed_) {
        c.dying_ = true;
        return;
    }
    auto* b = AsBehaviour(&c);
    if (!b || !o.activeInHierarchy_) return;
    // Set before the call, so an Awake that switches its object off and on again does not get a
    // second Awake from RefreshActive.
    b->awoken_ = true;
    b->Awake();
    // Checked again because Awake may have deactivated the object, disabled this behaviour or
    // destroyed it.
    if (o.activeInHierarchy_ && b->enabled_ && !b->dying_) EnableBehaviour(*b);
}

// A root counts as having an active parent, so only its own activeSelf_ decides.
void World::OnParentChanged(GameObject& o) {
    Transform* p = o.transform_.parent_;
    RefreshActive(o, p ? p->gameObject().activeInHierarchy_ : true);
}

// Brings an object and its descendants in line with its own flag, its parent's activity and its
// destroyed mark. If the result is unchanged nothing below can change either, so the walk stops
// there.
void World::RefreshActive(GameObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive && !o.destroyed_;
    if (now == o.activeInHierarchy_) return;
    // Stored before the callbacks, which may call back into this method for the same object. The
    // loops therefore read the member again rather than trusting the local value.
    o.activeInHierarchy_ = now;
    if (now) {
        for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            auto* b = AsBehaviour(o.components_[i].get());
            if (!b || b->dying_) continue;
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (o.activeInHierarchy_ && b->enabled_ && !b->dying_) EnableBehaviour(*b);
        }
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            auto* b = AsBehaviour(o.components_[i].get());
            if (!b) continue;
            routines_->StopAll(b);  // sequences end with their object's activity
            DisableBehaviour(*b);
        }
    }
    // Passes the current member, not `now`: if an Awake above switched this object off again, the
    // children must follow that later state.
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        RefreshActive(o.transform_.children_[i]->gameObject(), o.activeInHierarchy_);
}

// enableCalled_ pairs each OnEnable with one OnDisable. Callers check activity and enabled_ first;
// this method does not.
void World::EnableBehaviour(Behaviour& b) {
    if (b.enableCalled_) return;
    b.enableCalled_ = true;
    AddToPhases(b);
    // pendingStart_ keeps the queue free of duplicates: a behaviour disabled and enabled again
    // before its Start is still queued once.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStarts_.push_back(&b);
    }
    // Called last, so an OnEnable that disables its own behaviour finds the phase entries in place
    // to be removed.
    b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    RemoveFromPhases(b);
    b.OnDisable();
}

// The flag is stored even when the object is inactive or not yet awake; RefreshActive reads it
// when the object becomes active. Only OnEnable and OnDisable depend on the present state.
void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    if (b.dying_ || !b.gameObject_) return;
    if (enabled) {
        if (b.gameObject_->activeInHierarchy_ && b.awoken_) EnableBehaviour(b);
    } else {
        DisableBehaviour(b);
    }
}

// ---------------------------------------------------------------- destruction

void World::MarkDestroyed(GameObject& o) {
    // An object already marked has had its descendants marked as well, so the recursion can stop
    // here.
    if (o.destroyed_) return;
    o.destroyed_ = true;
    for (auto& c : o.components_) {
        c->dying_ = true;
        // No more updates from now on; OnDisable comes at the destroy point.
        if (auto* b = AsBehaviour(c.get())) RemoveFromPhases(*b);
    }
    for (Transform* c : o.transform_.children_) MarkDestroyed(c->gameObject());
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    // Only the top object is queued. Its descendants carry the mark, and TearDown and FreeTree
    // reach them through the tree.
    pendingDestroy_.push_back(object);
}

// The component leaves the phase lists now but stays in its object's components_ until
// FlushDestroyed erases it. The lookup cache is emptied because it may hold this component.
void World::Destroy(Component* component) {
    if (!component || component->dying_) return;
    component->dying_ = true;
    if (auto* b = AsBehaviour(component)) RemoveFromPhases(*b);
    component->gameObject_->cache_.clear();
    pendingComponentDestroy_.push_back(component);
}

// Ends everything that refers to the component, then gives the last callbacks: OnDisable if it is
// enabled, OnDestroy if it was ever awake. The flags make a second call harmless, which matters
// because an object can be reached both from the batch and through its parent.
void World::TearDownComponent(Component& c) {
    auto* b = AsBehaviour(&c);
    tweens_->ForgetTarget(&c);
    if (!b) return;
    routines_->StopAll(b);
    DisableBehaviour(*b);
    if (b->awoken_) {
        b->awoken_ = false;  // OnDestroy once
        b->OnDestroy();
    }
    routines_->StopAll(b);  // anything OnDisable/OnDestroy started
    if (b->pendingStart_) {
        // RunPendingStarts dereferences the queued pointers, so this one has to leave the queue
        // before the component is freed.
        pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), b), pendingStarts_.end());
        b->pendingStart_ = false;
    }
}

// A parent's components get their callbacks before its children's do. Nothing is freed here, so
// callbacks can still reach the rest of the tree.
void World::TearDown(GameObject& o) {
    // Callbacks may add components or children; index loops see them.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        o.components_[i]->dying_ = true;
        TearDownComponent(*o.components_[i]);
    }
    tweens_->ForgetTarget(&o.transform_);
    tweens_->ForgetTarget(&o);
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i) {
        GameObject& child = o.transform_.children_[i]->gameObject();
        // Covers a child that was attached after its parent was marked; for the others this
        // returns at once.
        MarkDestroyed(child);
        TearDown(child);
    }
    // Set directly, not through RefreshActive, because the OnDisable calls have already been made
    // above.
    o.activeInHierarchy_ = false;
}

// Children go first. The loop relies on each child's DetachFromParent taking it out of children_,
// which is what makes the list shrink.
void World::FreeTree(GameObject& o) {
    while (!o.transform_.children_.empty()) FreeTree(o.transform_.children_.back()->gameObject());
    o.transform_.DetachFromParent();
    // Free components last-added first, then the object; swap-remove keeps slots dense.
    while (!o.components_.empty()) o.components_.pop_back();
    const std::size_t slot = o.slot_;
    // The last object fills the gap. With five objects, freeing slot 1 moves the object from slot
    // 4 to slot 1 and sets its slot_ to 1. The order of objects_ therefore stops matching creation
    // order after such a removal.
    if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

void World::FlushDestroyed() {
    // Callbacks may destroy more, so this repeats until both queues stay empty. The swaps let
    // callbacks push into the pending lists while the batches are being walked.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        destroyBatch_.swap(pendingDestroy_);
        componentBatch_.swap(pendingComponentDestroy_);
        // First every callback, while all of the batch still exists ...
        for (GameObject* o : destroyBatch_) TearDown(*o);
        for (Component* c : componentBatch_)
            if (!c->gameObject_->destroyed_) TearDownComponent(*c);
        // ... then free. An object whose parent is also going is freed with it.
        for (Component* c : componentBatch_) {
            GameObject& o = *c->gameObject_;
            // The object owns its components, so FreeTree releases this one along with it.
            if (o.destroyed_) continue;
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != o.components_.end()) o.components_.erase(it);
            // Emptied again because a lookup made during the callbacks may have filled it since
            // Destroy.
            o.cache_.clear();
        }
        componentBatch_.clear();
        // Decide every root before freeing any: a batch entry may sit inside another's tree.
        std::size_t roots = 0;
        // Packs the roots to the front of the batch in place. For A, B, C with B a child of A, A
        // stays at 0, B is skipped, C moves to 1 and roots is 2. Testing parents inside the
        // freeing loop would read objects that are already gone.
        for (std::size_t i = 0; i < destroyBatch_.size(); ++i) {
            GameObject* o = destroyBatch_[i];
            Transform* p = o->transform_.parent_;
            if (p && p->gameObject().destroyed_) continue;  // freed with its parent
            destroyBatch_[roots++] = o;  // (Destroy lists each object once)
        }
        for (std::size_t i = 0; i < roots; ++i) FreeTree(*destroyBatch_[i]);
        destroyBatch_.clear();
    }
}

// ---------------------------------------------------------------- copies

GameObject* World::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    // Copies one object and recurses into its children, calling neither Awake nor OnEnable; the
    // caller does that through RefreshActive. Each original object, transform and component is
    // entered in the map with its copy, so that OnCloned can redirect references.
    GameObject* o = NewObject(original.name_, parent);
    o->activeSelf_ = original.activeSelf_;
    o->layer_ = original.layer_;
    o->scheduleScope_ = original.scheduleScope_;
    o->transform_.localPosition_ = original.transform_.localPosition_;
    o->transform_.localRotation_ = original.transform_.localRotation_;
    o->transform_.localScale_ = original.transform_.localScale_;
    map.Add(&original, o);
    map.Add(&original.transform_, &o->transform_);
    for (const auto& c : original.components_) {
        // A component waiting to be freed is not carried over to the copy.
        if (c->dying_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            LogWarning("Instantiate: a component of '", original.name_, "' has no copy; left out");
            continue;
        }
        copy->gameObject_ = o;
        map.Add(static_cast<const Component*>(c.get()), copy.get());
        o->components_.push_back(std::move(copy));
    }
    for (const Transform* child : original.transform_.children_) CloneTree(child->gameObject(), &o->transform_, map);
    return o;
}

int World::EndScheduleScope(std::uint32_t scope) { return routines_->StopScope(scope) + tweens_->KillScope(scope); }

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    lastCloneMap_.Clear();
    // OnCloned runs only after the whole tree exists, since a component may refer to an object
    // further down or in another branch. Activation comes last, so Awake sees the redirected
    // references.
    GameObject* root = CloneTree(original, parent, lastCloneMap_);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->OnCloned(lastCloneMap_);
        for (Transform* t : o->transform_.children_) stack.push_back(&t->gameObject());
    }
    if (parent && parent->gameObject().destroyed_) {
        MarkDestroyed(*root);
        pendingDestroy_.push_back(root);
        return root;
    }
    RefreshActive(*root, parent ? parent->gameObject().activeInHierarchy_ : true);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // Built inactive so Awake already sees the requested pose.
    lastCloneMap_.Clear();
    GameObject* root = CloneTree(original, parent, lastCloneMap_);
    // The copy's own flag is put aside while the pose is set and OnCloned runs.
    const bool wasActive = root->activeSelf_;
    root->activeSelf_ = false;
    root->transform_.SetPosition(position);
    root->transform_.SetRotation(rotation);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->OnCloned(lastCloneMap_);
        for (Transform* t : o->transform_.children_) stack.push_back(&t->gameObject());
    }
    // Must be restored before RefreshActive, which reads activeSelf_; otherwise the copy would
    // stay inactive. A copy of an object that was switched off stays off.
    root->activeSelf_ = wasActive;
    if (parent && parent->gameObject().destroyed_) {
        MarkDestroyed(*root);
        pendingDestroy_.push_back(root);
        return root;
    }
    RefreshActive(*root, parent ? parent->gameObject().activeInHierarchy_ : true);
    return root;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
        return nullptr;
    }
    // "Canvas/Panel/Button" has its first slash at 6, so the root name is "Canvas" and
    // "Panel/Button" is looked up below it. Several roots may share the name; the search goes on
    // until one of them yields an active target.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->transform_.parent_ || o->name_ != rootName) continue;
        Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, std::function<void(World&)> build) {
    // Registering a name again replaces its builder, so a name appears once in scenes_.
    for (auto& [n, b] : scenes_)
        if (n == name) {
            b = std::move(build);
            return;
        }
    scenes_.emplace_back(std::move(name), std::move(build));
}

// Only records the request, and the last call before the change wins. The characters are copied
// because the caller's view need not outlive this call.
void World::LoadScene(std::string_view name) {
    pendingScene_.assign(name.data(), name.size());
    sceneChangePending_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because the scene change looks at roots alone.
    if (object) object->transform_.root().gameObject().persistent_ = true;
}

void World::RunAtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

// ---------------------------------------------------------------- phases

void World::AddRigidbody(Rigidbody* body) { bodies_.push_back(body); }

void World::RemoveRigidbody(Rigidbody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    // Leaves a null instead of erasing, so the indices hold if StepFixed is walking the list.
    // StepFixed erases the nulls after its loop.
    if (it != bodies_.end()) *it = nullptr;
}

// The suspension outlasts disabling and enabling, since AddToPhases checks it each time. A
// behaviour that resumes goes to the end of the list, not back to its old place.
void World::SetBehaviourUpdating(Behaviour& b, bool on) {
    b.updateSuspended_ = !on;
    if (!on) {
        DropFromPhase(b, Behaviour::kUpdatePhase);
    } else if (b.enableCalled_ && !b.dying_) {
        AddToPhases(b);
    }
}

void World::SetBehaviourLateUpdating(Behaviour& b, bool on) {
    b.lateSuspended_ = !on;
    if (!on) {
        DropFromPhase(b, Behaviour::kLatePhase);
    } else if (b.enableCalled_ && !b.dying_) {
        AddToPhases(b);
    }
}

void World::AddToPhases(Behaviour& b) {
    for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
        // Bit p of stepCalls_ says whether the behaviour takes part in phase p: a value of 5 puts
        // it in phases 0 and 2. An index of zero or more means it is already listed, so calling
        // this again adds no duplicate.
        if (!(b.stepCalls_ & (1u << p)) || b.phaseIndex_[p] >= 0) continue;
        if (p == Behaviour::kUpdatePhase && b.updateSuspended_) continue;
        if (p == Behaviour::kLatePhase && b.lateSuspended_) continue;
        std::vector<Behaviour*>& items = phases_[p].items;
        b.phaseIndex_[p] = static_cast<std::int32_t>(items.size());
        items.push_back(&b);
    }
}

void World::DropFromPhase(Behaviour& b, int phase) {
    const std::int32_t i = b.phaseIndex_[phase];
    if (i < 0) return;
    // Erasing would shift later entries, upsetting a running pass and the phaseIndex_ of each
    // behaviour behind this one. A null keeps both right until CompactActive.
    phases_[phase].items[static_cast<std::size_t>(i)] = nullptr;
    ++phases_[phase].holes;
    b.phaseIndex_[phase] = -1;
}

void World::RemoveFromPhases(Behaviour& b) {
    for (int p = 0; p < Behaviour::kPhaseCount; ++p) DropFromPhase(b, p);
}

// The count is taken on entry, so behaviours added during the pass wait for the next one. Entries
// are read through the vector by index because an addition may move its storage, and a behaviour
// dropped during the pass is read as null. Those that have not had Start are passed over.
template <class F>
void World::ForEachActive(int phase, F&& f) {
    ++iterating_;
    const std::vector<Behaviour*>& items = phases_[phase].items;
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        if (b && b->started_) f(*b);
    }
    --iterating_;
}

void World::RunPendingStarts() {
    // Start may enable more behaviours; they start in this same pass.
    while (!pendingStarts_.empty()) {
        startScratch_.clear();
        // The swap gives pendingStarts_ an empty list, so behaviours enabled by a Start form the
        // next batch and do not disturb this loop.
        startScratch_.swap(pendingStarts_);
        for (std::size_t i = 0; i < startScratch_.size(); ++i) {
            Behaviour* b = startScratch_[i];
            if (b->dying_) {
                b->pendingStart_ = false;
                continue;
            }
            b->pendingStart_ = false;
            // Disabled before it started: EnableBehaviour queues it again. Keeping it here
            // instead made every pass walk each pooled object that was never used.
            if (!b->enableCalled_) continue;
            // Set before the call, so a Start that disables and enables its own behaviour does not
            // queue a second Start.
            b->started_ = true;
            b->Start();
        }
    }
}

void World::CompactActive() {
    // Moving entries during a pass would make it skip or repeat behaviours.
    if (iterating_ > 0) return;
    for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
        PhaseList& list = phases_[p];
        if (list.holes == 0) continue;
        // Closes the holes while keeping the order: A, null, B becomes A at 0 and B at 1, and each
        // phaseIndex_ is rewritten to match.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            Behaviour* b = list.items[i];
            if (!b) continue;
            b->phaseIndex_[p] = static_cast<std::int32_t>(kept);
            list.items[kept++] = b;
        }
        list.items.resize(kept);
        list.holes = 0;
    }
}

void World::BeginFrame(double realSeconds) {
    // Written as a negated test so that NaN, as well as a negative time, becomes zero.
    if (!(realSeconds >= 0.0)) realSeconds = 0.0;
    ++time_.frameCount;
    time_.realtimeSinceStartup += realSeconds;
    // Only realtimeSinceStartup gets the full time. With a maximum of 0.1, a 0.5 s frame advances
    // it by 0.5 but the other clocks by 0.1 before scaling.
    const double clamped = std::min<double>(realSeconds, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = static_cast<float>(clamped);
    time_.unscaledTime += clamped;
    const float scale = time_.timeScale > 0.0f ? time_.timeScale : 0.0f;
    time_.deltaTime = static_cast<float>(clamped) * scale;
    // Kept apart from time_.time, which StepFixed overwrites for the length of a step and then
    // restores from here. With a scale of zero neither this nor accumulator_ grows, so no new
    // physics steps fall due.
    gameTime_ += time_.deltaTime;
    time_.time = gameTime_;
    accumulator_ += time_.deltaTime;
    stepsThisFrame_ = 0;
}

bool World::StepFixed() {
    const double step = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02;
    // A small tolerance so 0.02 s frames give exactly one step despite rounding.
    if (accumulator_ + 1e-9 < step) return false;
    if (stepsThisFrame_ >= time_.maxFixedStepsPerFrame) {
        // With a 0.02 step, a cap of 5 and 0.13 accumulated, five steps leave 0.03; the sixth call
        // comes here and keeps 0.01. The part of a step is kept so that timing stays smooth.
        accumulator_ = std::fmod(accumulator_, step);  // drop the backlog rather than spiral
        return false;
    }
    // The tolerance can leave this slightly below zero; the shortfall carries over, so no time is
    // gained.
    accumulator_ -= step;
    ++stepsThisFrame_;
    // During the step, time and deltaTime show the physics clock, also to any Start called here.
    // The frame's values are put back before returning.
    const float frameDelta = time_.deltaTime;
    time_.inFixedTimeStep = true;
    time_.fixedTime += step;
    time_.time = time_.fixedTime;
    time_.deltaTime = static_cast<float>(step);

    RunPendingStarts();
    ForEachActive(Behaviour::kFixedPhase, [](Behaviour& b) { b.FixedUpdate(); });
    const float dt = static_cast<float>(step);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]) bodies_[i]->Integrate(dt);
    // Done only after the loop, because erasing during it would shift bodies past the index.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    triggers_->Step();
    FlushDestroyed();

    time_.inFixedTimeStep = false;
    time_.deltaTime = frameDelta;
    time_.time = gameTime_;
    return true;
}

void World::UpdatePhase() {
    RunPendingStarts();
    ForEachActive(Behaviour::kUpdatePhase, [](Behaviour& b) { b.Update(); });
    FlushDestroyed();
}

void World::SequencePhase() {
    routines_->Tick();
    tweens_->Tick();
    FlushDestroyed();
}

void World::LateUpdatePhase() {
    // There is no start pass here: a behaviour enabled during Update or by a sequence is passed
    // over until the next pass has called its Start.
    ForEachActive(Behaviour::kLatePhase, [](Behaviour& b) { b.LateUpdate(); });
    FlushDestroyed();
}

void World::EndOfFramePhase() {
    routines_->TickEndOfFrame();
    endOfFrameRunning_.clear();
    // Calls queued from inside a call land in the emptied list and so run in the next frame.
    endOfFrameRunning_.swap(endOfFrame_);
    for (std::size_t i = 0; i < endOfFrameRunning_.size(); ++i) endOfFrameRunning_[i]();
    endOfFrameRunning_.clear();
    FlushDestroyed();
    if (sceneChangePending_) {
        // Cleared first, and the name copied, because LoadScene may be called again by a callback
        // or the builder below. Such a request is then kept for the next frame.
        sceneChangePending_ = false;
        const std::string name = pendingScene_;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            if (!o->transform_.parent_ && !o->persistent_) Destroy(o);
        }
        // The old scene's objects are gone before the builder runs, so it cannot find them. This
        // also holds for an unknown name: the old scene is destroyed, the error is logged and
        // nothing is built.
        FlushDestroyed();
        sceneName_ = name;
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
        if (it == scenes_.end()) {
            LogError("LoadScene: no scene named '", name, "'");
        } else {
            LogInfo("scene '", name, "' loading");
            it->second(*this);
        }
        FlushDestroyed();
    }
    CompactActive();
}

}  // namespace engine
