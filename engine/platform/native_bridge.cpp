/*
 * Calls go out by class and method name, and a standard exception from a host class reaches the
 * caller as a NativeError. Messages come in the other way: SendMessage only queues them, and
 * DeliverMessages later finds the scene object and offers each message to its receivers. The mutex
 * covers the inbox alone; the class map is read and changed without it.
 */
#include "engine/platform/native_bridge.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

NativeValue NativeFunctionTable::Call(std::string_view method, const NativeArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) throw NativeError("no native method " + std::string(method));
    return it->second(args);
}

NativeBridge& NativeBridge::Current() {
    return Runtime::Current().Service<NativeBridge>();
}

void NativeBridge::RegisterClass(std::string className, std::shared_ptr<NativeClass> cls) {
    // A name that is already registered gets the new class in place of the old one.
    classes_[std::move(className)] = std::move(cls);
}

void NativeBridge::UnregisterClass(std::string_view className) {
    if (auto it = classes_.find(className); it != classes_.end()) classes_.erase(it);
}

bool NativeBridge::HasClass(std::string_view className) const {
    return classes_.find(className) != classes_.end();
}

NativeValue NativeBridge::CallStatic(std::string_view className, std::string_view method,
                                     const NativeArgs& args) {
    auto it = classes_.find(className);
    if (it == classes_.end()) throw NativeError("no native class " + std::string(className));
    auto cls = it->second;  // the call may unregister the class
    try {
        return cls->Call(method, args);
    } catch (const NativeError&) {
        // NativeError is itself a std::exception, so without this handler the next one would wrap
        // its text a second time.
        throw;
    } catch (const std::exception& e) {
        throw NativeError(std::string(className) + "." + std::string(method) + " failed: " + e.what());
    }
}

void NativeBridge::SendMessage(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(mutex_);
    inbox_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void NativeBridge::DeliverMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // The lock is held just for the swap, so a receiver may call SendMessage without deadlock;
        // its message waits for the next DeliverMessages.
        batch.swap(inbox_);
    }
    for (auto& m : batch) {
        GameObject* target = Runtime::Current().GetScene().FindActiveByName(m.object);
        if (!target) {
            Log::Warning("native message to a missing object: " + m.object + "." + m.method);
            continue;
        }
        bool taken = false;
        for (auto& c : target->Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(c.get())) {
                try {
                    // The call stands left of ||, so later receivers still get a message that an
                    // earlier one took.
                    taken = receiver->OnNativeMessage(m.method, m.argument) || taken;
                } catch (const std::exception& e) {
                    Log::Error("native message " + m.object + "." + m.method + " failed: " + e.what());
                    // A throw counts as taken, which keeps the "not taken" warning from following
                    // the error.
                    taken = true;
                }
            }
        }
        if (!taken) Log::Warning("native message not taken: " + m.object + "." + m.method);
    }
}

}  // namespace engine
