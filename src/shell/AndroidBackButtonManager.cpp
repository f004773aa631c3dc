/*
 * Keeps back-key handlers in a vector whose end is the top of the stack. Update polls the key and
 * passes a press to HandleBackPress, which runs only the top handler. Panels add and remove their
 * entries through the Set and Remove methods, and a sole remaining entry survives presses.
 */
#include "shell/AndroidBackButtonManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

AndroidBackButtonManager* AndroidBackButtonManager::instance = nullptr;

AndroidBackButtonManager& AndroidBackButtonManager::Instance(engine::World& world) {
    if (instance == nullptr) {
        engine::GameObject* object = world.CreateObject("AndroidBackButtonManager");
        world.DontDestroyOnLoad(object);
        // Adding the component has to run Awake before it returns, since only Awake sets the
        // instance dereferenced below.
        object->AddComponent<AndroidBackButtonManager>();
    }
    return *instance;
}

AndroidBackButtonManager::~AndroidBackButtonManager() {
    if (instance == this) instance = nullptr;
}

void AndroidBackButtonManager::Awake() {
    if (instance != nullptr && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void AndroidBackButtonManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AndroidBackButtonManager::Update() {
    if (engine::Input::BackPressed()) HandleBackPress();
}

void AndroidBackButtonManager::SetBackButtonEvent(VoidCallback backButtonEvent) {
    _backButtonEventList.push_back(std::move(backButtonEvent));
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& backButtonEvent) {
    const auto it = std::find(_backButtonEventList.begin(), _backButtonEventList.end(), backButtonEvent);
    if (it != _backButtonEventList.end()) _backButtonEventList.erase(it);
}

void AndroidBackButtonManager::ClearBackButtonEvent() { _backButtonEventList.clear(); }

void AndroidBackButtonManager::HandleBackPress() {
    if (_backButtonEventList.empty()) return;
    // Copied: the handler usually edits the stack (a panel removes itself as it closes).
    VoidCallback top = _backButtonEventList.back();
    // Popped before the call, so a handler that pushes a new entry keeps it. With two entries the
    // top one goes and the bottom one stays for later presses.
    if (_backButtonEventList.size() >= 2) _backButtonEventList.pop_back();
    if (top.invoke) top.invoke();
}

}  // namespace qs
