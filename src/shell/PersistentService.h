#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

// The accessor pattern of the services that outlive scenes: on first use a new object named
// after the class is created, given the component and kept across scene changes; later calls
// return the same component. The component clears `instance` when it is destroyed.
template <class T>
T& PersistentService(engine::World& world, T*& instance, const char* objectName) {
    if (!instance) {
        engine::GameObject* object = world.CreateObject(objectName);
        world.DontDestroyOnLoad(object);
        instance = object->AddComponent<T>();
    }
    return *instance;
}

}  // namespace qs
