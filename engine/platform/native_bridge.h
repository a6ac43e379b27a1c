#pragma once
// The bridge to the host's native classes, as on a phone: the game calls a class's static
// method by name (or a method of an instance that a static method handed out), and the
// host calls back into the game by object name and method name with one text argument.
// On the desktop the host classes are stand-ins registered under the same class names.
//
// Every call can fail (no such class on this device, no such method, the host threw):
// callers get a NativeError and must carry on with a safe default.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;

// A value crossing the bridge; an instance that the host hands out travels as a
// NativeObject whose methods the game then calls.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::shared_ptr<NativeObject>>;
using NativeArgs = std::vector<NativeValue>;

struct NativeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An object on the host side that answers method calls.
class NativeObject {
  public:
    virtual ~NativeObject() = default;
    // Throws NativeError for an unknown method or bad arguments.
    virtual NativeValue Call(std::string_view method, const NativeArgs& args) = 0;
};

// A host class: its static methods, and instances it may hand out.
class NativeClass : public NativeObject {};

// A host class made of named functions (the desktop stand-ins).
class NativeFunctionTable : public NativeClass {
  public:
    using Fn = std::function<NativeValue(const NativeArgs&)>;
    NativeFunctionTable& On(std::string method, Fn fn) {
        methods_[std::move(method)] = std::move(fn);
        return *this;
    }
    NativeValue Call(std::string_view method, const NativeArgs& args) override;

  private:
    std::map<std::string, Fn, std::less<>> methods_;
};

class NativeBridge {
  public:
    NativeBridge() = default;
    static NativeBridge& Current();

    void RegisterClass(std::string className, std::shared_ptr<NativeClass> cls);
    void UnregisterClass(std::string_view className);
    bool HasClass(std::string_view className) const;

    // Calls a static method. Throws NativeError when the class or method is missing.
    NativeValue CallStatic(std::string_view className, std::string_view method, const NativeArgs& args = {});

    // The host calls the game: a message to the first active scene object of that name,
    // delivered on the main thread to its components that take native messages. Any thread.
    void SendMessage(std::string objectName, std::string method, std::string argument);
    // Main thread: delivers the queued messages (the app calls this once a frame).
    void DeliverMessages();

    // Reads a result of an expected type; throws NativeError on a mismatch.
    template <class T>
    static T As(const NativeValue& v) {
        if (auto p = std::get_if<T>(&v)) return *p;
        throw NativeError("native call returned an unexpected type");
    }

  private:
    struct Message {
        std::string object, method, argument;
    };
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes_;
    std::mutex mutex_;
    std::vector<Message> inbox_;
};

// Components that the host may call by method name implement this.
class NativeMessageReceiver {
  public:
    virtual ~NativeMessageReceiver() = default;
    // Returns false when this component has no such method.
    virtual bool OnNativeMessage(std::string_view method, const std::string& argument) = 0;
};

}  // namespace engine
