/*
 * Defers a component's Initialize to a posted task, because its owner is not known during
 * construction. The destructor clears a shared flag that the task tests before touching the
 * component.
 */
#include "game/startup/scene_component_init.h"

#include <exception>
#include <iostream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/startup/task_dispatcher.h"

namespace game {

SceneComponent_Init::SceneComponent_Init() : alive_(std::make_shared<bool>(true)) {
    // The component is not attached yet; the task finds out where it lives when it runs.
    std::weak_ptr<bool> alive = alive_;
    TaskDispatcher::PostTask([this, alive] {
        auto a = alive.lock();
        if (a && *a) initialize();
    });
}

SceneComponent_Init::~SceneComponent_Init() {
    *alive_ = false;
}

void SceneComponent_Init::initialize() {
    engine::GameObject* owner = Owner();
    // Returning here leaves initialized_ unchanged, and no new attempt is posted.
    if (!owner || IsDestroyed() || !owner->GetScene() || owner->GetScene()->RootCount() < 2) return;
    // Set before the call, so it stays true even if Initialize throws.
    initialized_ = true;
    try {
        Initialize();
    } catch (const std::exception& e) {
        engine::Log::Error(owner->Name() + "初始化失败");
        std::cerr << owner->Name() << "初始化失败: " << e.what() << std::endl;
    } catch (...) {
        // Catches what is not a std::exception, so nothing thrown by Initialize reaches the
        // dispatcher.
        engine::Log::Error(owner->Name() + "初始化失败");
        std::cerr << owner->Name() << "初始化失败" << std::endl;
    }
}

}  // namespace game
