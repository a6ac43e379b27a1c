#pragma once
// The native bridge over JNI: on a phone the host classes are real Java classes of the
// installed application. Each class the game calls is declared with the Java signature of
// every method it uses (Java overloads by signature, so a name alone does not find a
// method), registered on the bridge under its dotted Java name, and reached through JNI
// calls from whichever thread calls it. A method that hands out an object gives a
// NativeObject whose methods are declared under the object's own Java class.
//
// The Java side calls back through one registered native method,
//     static native void sendMessage(String objectName, String method, String argument)
// on a class of the host application (kJniCallbackClass by default); the message is queued on
// the bridge and delivered on the main thread like any other host message.
//
// A Java exception, a class or method the device does not have, or an argument that does
// not fit the declared signature becomes a NativeError: the exception is cleared and
// described, and the caller carries on with its safe default.

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/native_bridge.h"

namespace engine {

inline constexpr const char* kJniCallbackClass = "com.morvane.sleuth.GameBridge";

// The methods of one Java class that the game calls: name -> JNI signature, for example
// "DoVibrator" -> "(II)V". Static and instance methods share the table; which kind is
// looked up depends on whether the class or an instance is called.
struct JniClassDecl {
    std::string javaClass;  // dotted name, "com.mv.myvibrate.MyVibrate"
    std::map<std::string, std::string, std::less<>> methods;
};

// The declarations every JNI class and object of one installation consult.
class JniCatalogue {
  public:
    void Declare(JniClassDecl decl);
    const JniClassDecl* Find(std::string_view javaClass) const;
    const std::vector<JniClassDecl>& All() const { return decls_; }

  private:
    std::vector<JniClassDecl> decls_;
};

// The parts of a JNI signature the bridge understands: parameters and the result, each
// one of Z B C S I J F D, V (result only), java.lang.String or another object class.
struct JniSignature {
    struct Type {
        char code = 'V';        // the JNI letter; 'L' for any object
        std::string className;  // for 'L': dotted name
        bool IsString() const { return code == 'L' && className == "java.lang.String"; }
    };
    std::vector<Type> params;
    Type result;
    // Null (and the reason) for arrays and malformed text.
    static std::unique_ptr<JniSignature> Parse(std::string_view text, std::string* error);
};

// UTF-8 <-> the UTF-16 that Java strings hold. Invalid UTF-8 becomes U+FFFD; characters
// outside the basic plane travel as surrogate pairs (JNI's own "UTF" is not UTF-8 there).
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The JNIEnv of the calling thread, attaching the thread to the VM if it is not yet
// attached (and detaching it when the thread ends). Null when the VM refuses.
JNIEnv* JniEnvForThisThread(JavaVM* vm);

// Installs every declared class on the bridge as a JNI class. The classes are looked up
// lazily, on their first call, so a class missing on this device fails only its calls.
void InstallJniClasses(NativeBridge& bridge, JavaVM* vm, std::shared_ptr<const JniCatalogue> catalogue);

// Routes the Java side's sendMessage(...) to `bridge` while alive. Registering fails (and
// says why) when the callback class is missing or has no such native method.
class JniCallbackRoute {
  public:
    JniCallbackRoute(JavaVM* vm, NativeBridge& bridge);
    ~JniCallbackRoute();
    JniCallbackRoute(const JniCallbackRoute&) = delete;
    JniCallbackRoute& operator=(const JniCallbackRoute&) = delete;

    bool Register(std::string_view callbackClass, std::string* error);
    // How many host messages came in through Java since start (all routes).
    static long MessagesReceived();

  private:
    JavaVM* vm_;
    NativeBridge& bridge_;
    bool registered_ = false;
};

}  // namespace engine
