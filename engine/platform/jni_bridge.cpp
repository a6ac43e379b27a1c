/*
 * Carries calls from the game to Java methods, and messages from Java back to the game. Outward, a
 * call finds its method in the shared catalogue, parses the declared signature, converts the
 * arguments, invokes the method through JNI and converts the result; a returned object becomes a
 * wrapper that is called the same way. Inward, a registered native method hands three strings to
 * the bridge held in one mutex-guarded, process-wide target. Long-lived wrappers keep the JavaVM
 * and global references, because a JNIEnv and local references belong to one thread.
 */
#include "engine/platform/jni_bridge.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

// JNI's FindClass wants slashes where the catalogue uses dots: "java.lang.Object" becomes
// "java/lang/Object".
std::string SlashedName(std::string_view dotted) {
    std::string name(dotted);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Every reference made during one call is freed when the call ends: the game's main
// thread never returns to Java, so local references would otherwise pile up for ever.
class LocalFrame {
  public:
    explicit LocalFrame(JNIEnv* env) : env_(env) {
        // Throwing here leaves the destructor unrun, so a frame that was not pushed is not popped
        // either.
        if (env_->PushLocalFrame(32) != JNI_OK)
            throw NativeError("the Java VM has no room for local references");
    }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

  private:
    JNIEnv* env_;
};

// A null reference gives empty text. The characters are not zero-terminated, so the length is
// asked for separately, and they are copied before the release ends their validity.
std::string ReadJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return Utf16ToUtf8(utf16);
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which differs from the
// standard form for characters above U+FFFF. The result is a local reference that lives until the
// caller's LocalFrame closes; null means that Java has an exception pending.
jstring MakeJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// Clears the pending exception and says what it was ("java.lang.IllegalStateException: ...").
std::string TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // The exception must be cleared before the lookups below, since JNI forbids most calls while
    // one is pending. The local reference in `thrown` stays valid after the clear.
    env->ExceptionClear();
    if (!thrown) return "a Java exception";
    std::string text = "a Java exception";
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() is Java code and may throw as well; then the general text is kept, and
        // nothing is left pending for the next JNI call.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described) {
            text = ReadJavaString(env, described);
        }
    } else {
        // A failed FindClass or GetMethodID leaves an exception of its own, which is dropped here.
        env->ExceptionClear();
    }
    return text;
}

// To be called right after a Java method returns, before its result is used: a result is
// meaningless while an exception is pending.
void ThrowIfJavaThrew(JNIEnv* env, const std::string& where) {
    if (env->ExceptionCheck()) throw NativeError(where + " threw " + TakeException(env));
}

JNIEnv* RequireEnv(JavaVM* vm) {
    JNIEnv* env = JniEnvForThisThread(vm);
    if (!env) throw NativeError("this thread cannot reach the Java VM");
    return env;
}

class JniObject;

// One call: the arguments converted to the declared parameter types, the method run, the
// result converted back. `target` null means a static call on `cls`.
class JniCall {
  public:
    // Holds the env of the current thread, so an instance is made for one call and not kept.
    // `where` is the prefix of its error messages.
    JniCall(JNIEnv* env, JavaVM* vm, std::shared_ptr<const JniCatalogue> catalogue, std::string where)
        : env_(env), vm_(vm), catalogue_(std::move(catalogue)), where_(std::move(where)) {}

    NativeValue Run(jclass cls, jobject target, jmethodID id, const JniSignature& sig,
                    const NativeArgs& args);

  private:
    jvalue Convert(const JniSignature::Type& type, const NativeValue& value, size_t index);
    NativeValue Result(const JniSignature::Type& type, jclass cls, jobject target, jmethodID id,
                       const jvalue* values);
    // Arguments are counted from 1 in the message, so index 0 reads "argument 1". Because this
    // never returns, the cases of Convert that end with it cannot run on into the next case.
    [[noreturn]] void Mismatch(size_t index, const char* expected) const {
        throw NativeError(where_ + ": argument " + std::to_string(index + 1) + " must be " + expected);
    }

    JNIEnv* env_;
    JavaVM* vm_;
    std::shared_ptr<const JniCatalogue> catalogue_;
    std::string where_;
};

// An instance handed out by a Java method; its methods come from the declaration of the
// class the method said it returns.
class JniObject : public NativeObject {
  public:
    // `local` dies with the LocalFrame of the call that produced it, so a global reference is
    // taken here, while that frame is still open.
    JniObject(JavaVM* vm, std::shared_ptr<const JniCatalogue> catalogue, std::string javaClass, JNIEnv* env,
              jobject local)
        : vm_(vm),
          catalogue_(std::move(catalogue)),
          javaClass_(std::move(javaClass)),
          ref_(env->NewGlobalRef(local)) {}
    ~JniObject() override {
        // The last owner may let go on another thread than the one that made the object, so the
        // env is looked up afresh.
        if (JNIEnv* env = JniEnvForThisThread(vm_)) env->DeleteGlobalRef(ref_);
    }
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

    jobject Ref() const { return ref_; }

    NativeValue Call(std::string_view method, const NativeArgs& args) override {
        const std::string where = javaClass_ + "#" + std::string(method);
        const JniClassDecl* decl = catalogue_->Find(javaClass_);
        // Without a declaration there is no end() to compare with, so an empty iterator stands in;
        // the test below checks `decl` first and never looks at it.
        auto declared = decl ? decl->methods.find(method) : decltype(decl->methods.end()){};
        if (!decl || declared == decl->methods.end()) throw NativeError("no declared Java method " + where);
        std::string error;
        auto sig = JniSignature::Parse(declared->second, &error);
        if (!sig) throw NativeError(where + ": " + error);
        JNIEnv* env = RequireEnv(vm_);
        // Opened before the first local reference is made. It closes on a normal return and also
        // when a NativeError unwinds the stack, so both paths free the references.
        LocalFrame frame(env);
        jclass cls = env->GetObjectClass(ref_);
        // GetMethodID needs zero-terminated text, which a string_view does not promise, hence the
        // copy. The signature passed is the declared one, so a method whose Java types differ is
        // not found.
        jmethodID id = env->GetMethodID(cls, std::string(method).c_str(), declared->second.c_str());
        if (!id)
            throw NativeError("no Java method " + where + declared->second + " (" + TakeException(env) + ")");
        return JniCall(env, vm_, catalogue_, where).Run(cls, ref_, id, *sig, args);
    }

  private:
    JavaVM* vm_;
    std::shared_ptr<const JniCatalogue> catalogue_;
    std::string javaClass_;
    jobject ref_;
};

NativeValue JniCall::Run(jclass cls, jobject target, jmethodID id, const JniSignature& sig,
                         const NativeArgs& args) {
    // The count has to match before anything is invoked: JNI's "A" calls read one jvalue for each
    // declared parameter and would run past a shorter array.
    if (args.size() != sig.params.size())
        throw NativeError(where_ + " takes " + std::to_string(sig.params.size()) + " argument(s), not " +
                          std::to_string(args.size()));
    std::vector<jvalue> values(args.size());
    // Strings made here are local references, kept alive by the LocalFrame that the calling
    // wrapper opened around Run.
    for (size_t i = 0; i < args.size(); ++i) values[i] = Convert(sig.params[i], args[i], i);
    return Result(sig.result, cls, target, id, values.data());
}

template <class T>
bool InRange(std::int64_t v) {
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// Turns one argument into the jvalue member that its declared type selects. Whole numbers are
// accepted from either integer width as long as the value fits; nothing is wrapped or cut to size,
// and a wrong kind throws with the argument's position.
jvalue JniCall::Convert(const JniSignature::Type& type, const NativeValue& value, size_t index) {
    jvalue out{};
    const auto* i32 = std::get_if<std::int32_t>(&value);
    const auto* i64 = std::get_if<std::int64_t>(&value);
    // Both integer widths meet in one 64-bit value, so the cases below need a single range test. A
    // bool or a floating-point value leaves this empty and is refused where an integer is wanted.
    const std::optional<std::int64_t> whole =
        i32 ? std::optional<std::int64_t>(*i32) : (i64 ? std::optional<std::int64_t>(*i64) : std::nullopt);
    switch (type.code) {
        case 'Z':
            if (const bool* b = std::get_if<bool>(&value)) {
                out.z = *b ? JNI_TRUE : JNI_FALSE;
                return out;
            }
            Mismatch(index, "true or false");
        case 'B':
            // jbyte is signed: 127 passes, while 128 is refused rather than turning into -128.
            if (whole && InRange<jbyte>(*whole)) return out.b = static_cast<jbyte>(*whole), out;
            Mismatch(index, "a byte");
        case 'C':
            // jchar is unsigned, so the range is 0 to 65535. It is one UTF-16 unit; a character
            // above U+FFFF needs two and cannot be passed this way.
            if (whole && *whole >= 0 && *whole <= 0xFFFF) return out.c = static_cast<jchar>(*whole), out;
            Mismatch(index, "a UTF-16 unit");
        case 'S':
            if (whole && InRange<jshort>(*whole)) return out.s = static_cast<jshort>(*whole), out;
            Mismatch(index, "a short");
        case 'I':
            if (whole && InRange<jint>(*whole)) return out.i = static_cast<jint>(*whole), out;
            Mismatch(index, "a 32-bit integer");
        case 'J':
            if (whole) return out.j = static_cast<jlong>(*whole), out;
            Mismatch(index, "an integer");
        case 'F':
        case 'D': {
            // A double holds every float exactly, so a float argument for an 'F' parameter
            // survives the trip through `d` unchanged. Whole numbers are accepted here too.
            double d = 0;
            if (const auto* f = std::get_if<float>(&value))
                d = *f;
            else if (const auto* dd = std::get_if<double>(&value))
                d = *dd;
            else if (whole)
                d = static_cast<double>(*whole);
            else
                Mismatch(index, "a number");
            if (type.code == 'F')
                out.f = static_cast<jfloat>(d);
            else
                out.d = d;
            return out;
        }
        case 'L':
            // Tested before the string case, so an empty value passes Java null for text
            // parameters as well as for objects.
            if (std::holds_alternative<std::monostate>(value)) return out.l = nullptr, out;
            if (type.IsString()) {
                const auto* s = std::get_if<std::string>(&value);
                if (!s) Mismatch(index, "text");
                out.l = MakeJavaString(env_, *s);
                // NewString returned null, so the pending exception is taken and cleared here,
                // before unwinding leads to other JNI calls.
                if (!out.l) throw NativeError(where_ + " threw " + TakeException(env_));
                return out;
            }
            if (const auto* obj = std::get_if<std::shared_ptr<NativeObject>>(&value)) {
                if (!*obj) return out.l = nullptr, out;
                // Only objects that came from Java have a reference to pass. It is borrowed: the
                // shared_ptr in the caller's arguments keeps the global reference alive during the
                // call.
                if (const auto* java = dynamic_cast<const JniObject*>(obj->get()))
                    return out.l = java->Ref(), out;
            }
            Mismatch(index, ("a Java " + type.className).c_str());
        default:
            Mismatch(index, "of a kind the bridge cannot pass");
    }
}

// Picks the JNI function by the declared result type, which must agree with the method's real
// type. A non-null `target` selects the instance form, null the static form on `cls`.
NativeValue JniCall::Result(const JniSignature::Type& type, jclass cls, jobject target, jmethodID id,
                            const jvalue* v) {
    // One JNI entry point per result type, in its static and instance form.
#define SLEUTH_JNI_CALL(Kind) \
    (target ? env_->Call##Kind##MethodA(target, id, v) : env_->CallStatic##Kind##MethodA(cls, id, v))
    // A void method returns this default value unchanged.
    NativeValue result;
    switch (type.code) {
        case 'V':
            SLEUTH_JNI_CALL(Void);
            break;
        case 'Z':
            result = SLEUTH_JNI_CALL(Boolean) == JNI_TRUE;
            break;
        case 'B':
            // Byte, char, short and int all come back as a 32-bit integer, so callers have one
            // type to look for. A char becomes its UTF-16 unit: 'A' arrives as 65.
            result = static_cast<std::int32_t>(SLEUTH_JNI_CALL(Byte));
            break;
        case 'C':
            result = static_cast<std::int32_t>(SLEUTH_JNI_CALL(Char));
            break;
        case 'S':
            result = static_cast<std::int32_t>(SLEUTH_JNI_CALL(Short));
            break;
        case 'I':
            result = static_cast<std::int32_t>(SLEUTH_JNI_CALL(Int));
            break;
        case 'J':
            result = static_cast<std::int64_t>(SLEUTH_JNI_CALL(Long));
            break;
        case 'F':
            result = static_cast<float>(SLEUTH_JNI_CALL(Float));
            break;
        case 'D':
            result = static_cast<double>(SLEUTH_JNI_CALL(Double));
            break;
        case 'L': {
            jobject obj = SLEUTH_JNI_CALL(Object);
            // Checked before `obj` is touched, because reading a string or making a global
            // reference is not allowed with an exception pending.
            ThrowIfJavaThrew(env_, where_);
            // Null text gives the default value, not an empty string, so a caller can tell the two
            // apart.
            if (type.IsString())
                return obj ? NativeValue(ReadJavaString(env_, static_cast<jstring>(obj))) : NativeValue();
            if (!obj) return std::shared_ptr<NativeObject>();
            // The wrapper gets the class name from the signature, not the object's runtime class.
            // Parse has already turned its slashes into dots, so it matches the catalogue's names
            // when a method is called on it.
            return std::static_pointer_cast<NativeObject>(
                std::make_shared<JniObject>(vm_, catalogue_, type.className, env_, obj));
        }
        default:
            throw NativeError(where_ + ": a result the bridge cannot read");
    }
#undef SLEUTH_JNI_CALL
    // The primitive and void cases arrive here; when Java threw, their result is discarded.
    ThrowIfJavaThrew(env_, where_);
    return result;
}

// A Java class of the host application, found on its first call.
class JniClass : public NativeClass {
  public:
    JniClass(JavaVM* vm, std::shared_ptr<const JniCatalogue> catalogue, std::string javaClass)
        : vm_(vm), catalogue_(std::move(catalogue)), javaClass_(std::move(javaClass)) {}
    ~JniClass() override {
        // Without a first call there is no reference to delete, and then the VM is not asked for
        // an env.
        if (cls_)
            if (JNIEnv* env = JniEnvForThisThread(vm_)) env->DeleteGlobalRef(cls_);
    }
    JniClass(const JniClass&) = delete;
    JniClass& operator=(const JniClass&) = delete;

    NativeValue Call(std::string_view method, const NativeArgs& args) override {
        const std::string where = javaClass_ + "." + std::string(method);
        const JniClassDecl* decl = catalogue_->Find(javaClass_);
        auto declared = decl ? decl->methods.find(method) : decltype(decl->methods.end()){};
        if (!decl || declared == decl->methods.end()) throw NativeError("no declared Java method " + where);
        std::string error;
        auto sig = JniSignature::Parse(declared->second, &error);
        if (!sig) throw NativeError(where + ": " + error);
        JNIEnv* env = RequireEnv(vm_);
        // This frame also covers the class lookup, whose local reference is no longer needed once
        // ClassRef has made a global one.
        LocalFrame frame(env);
        jclass cls = ClassRef(env);
        jmethodID id = env->GetStaticMethodID(cls, std::string(method).c_str(), declared->second.c_str());
        if (!id)
            throw NativeError("no Java method " + where + declared->second + " (" + TakeException(env) + ")");
        return JniCall(env, vm_, catalogue_, where).Run(cls, nullptr, id, *sig, args);
    }

  private:
    jclass ClassRef(JNIEnv* env) {
        // Two threads may make the first call together; the lock lets one of them do the lookup
        // and the other reuse its result. A failed lookup stores nothing, so the next call tries
        // again.
        std::lock_guard lock(mutex_);
        if (cls_) return cls_;
        jclass local = env->FindClass(SlashedName(javaClass_).c_str());
        if (!local) throw NativeError("no Java class " + javaClass_ + " (" + TakeException(env) + ")");
        // Local references end with the call's frame and belong to one thread; the global one can
        // be kept and used from others.
        cls_ = static_cast<jclass>(env->NewGlobalRef(local));
        return cls_;
    }

    JavaVM* vm_;
    std::shared_ptr<const JniCatalogue> catalogue_;
    std::string javaClass_;
    std::mutex mutex_;
    jclass cls_ = nullptr;
};

// Where the Java side's messages go; one route at a time.
struct CallbackTarget {
    std::mutex mutex;
    NativeBridge* bridge = nullptr;
    // Atomic because MessagesReceived reads it without taking the mutex.
    std::atomic<long> received{0};
};

CallbackTarget& Target() {
    static CallbackTarget target;
    return target;
}

// Runs on whichever thread Java calls from. Null strings arrive as empty text.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument) {
    std::string object = ReadJavaString(env, objectName);
    std::string name = ReadJavaString(env, method);
    std::string text = ReadJavaString(env, argument);
    auto& target = Target();
    // Held during the delivery, so a route being destroyed on another thread waits for it to
    // finish before clearing the bridge. The strings are read beforehand to keep the lock short.
    std::lock_guard lock(target.mutex);
    // Counted even when no bridge is set and the message is dropped.
    ++target.received;
    if (target.bridge) target.bridge->SendMessage(std::move(object), std::move(name), std::move(text));
}

// Writes one character in one to four bytes by its size. U+20AC takes three: 0xE2, 0x82, 0xAC.
// Surrogates must be replaced by the caller, as they are not checked here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// ---- declarations ----

void JniCatalogue::Declare(JniClassDecl decl) {
    // A class declared again is merged into its entry: new methods are added, and a repeated name
    // takes the later signature. One name therefore has one signature, with no overloads.
    for (auto& existing : decls_)
        if (existing.javaClass == decl.javaClass) {
            for (auto& [name, sig] : decl.methods) existing.methods[name] = sig;
            return;
        }
    decls_.push_back(std::move(decl));
}

// The pointer leads into the catalogue's own storage, so it must not outlive the catalogue.
const JniClassDecl* JniCatalogue::Find(std::string_view javaClass) const {
    for (const auto& d : decls_)
        if (d.javaClass == javaClass) return &d;
    return nullptr;
}

// Reads a JNI method signature from left to right, with `at` as the position shared by the
// helpers. For "(Ljava/lang/String;I)V" it reads a class up to the ';' at 18, an 'I' at 19, skips
// the ')' at 20 and reads the result 'V' at 21, ending at 22, the full length. Anything else gives
// null and a reason.
std::unique_ptr<JniSignature> JniSignature::Parse(std::string_view text, std::string* error) {
    auto sig = std::make_unique<JniSignature>();
    size_t at = 0;
    auto fail = [&](const std::string& why) -> std::unique_ptr<JniSignature> {
        if (error) *error = "signature '" + std::string(text) + "': " + why;
        return nullptr;
    };
    auto readType = [&](Type* type) -> bool {
        if (at >= text.size()) return false;
        const char c = text[at++];
        type->code = c;
        if (std::string_view("ZBCSIJFDV").find(c) != std::string_view::npos) return true;
        if (c != 'L') return false;
        const size_t end = text.find(';', at);
        // Refuses a class name with no ';' after it, and an empty one as in "L;".
        if (end == std::string_view::npos || end == at) return false;
        type->className = std::string(text.substr(at, end - at));
        std::replace(type->className.begin(), type->className.end(), '/', '.');
        at = end + 1;
        return true;
    };
    if (text.empty() || text[0] != '(') return fail("does not start with '('");
    at = 1;
    while (at < text.size() && text[at] != ')') {
        if (text[at] == '[') return fail("arrays do not cross the bridge");
        Type t;
        // readType accepts 'V' because a result may be void; a parameter may not.
        if (!readType(&t) || t.code == 'V') return fail("a bad parameter type");
        sig->params.push_back(std::move(t));
    }
    if (at >= text.size()) return fail("no ')'");
    ++at;
    if (at < text.size() && text[at] == '[') return fail("arrays do not cross the bridge");
    if (!readType(&sig->result)) return fail("a bad result type");
    if (at != text.size()) return fail("text after the result type");
    return sig;
}

// Decodes UTF-8 strictly but never fails: a byte that starts no valid character becomes U+FFFD and
// decoding resumes at the next byte. The two bytes C0 80, an overlong zero, thus give two
// replacement characters.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a stray continuation byte
        // or an impossible lead.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t c = extra == 0   ? lead
                     : extra == 1 ? (lead & 0x1F)
                     : extra == 2 ? (lead & 0x0F)
                                  : (lead & 0x07);
        // Makes sure the whole sequence lies inside the text before its bytes are read; a sequence
        // cut off at the end is invalid. The sign is tested first, so -1 is never turned into a
        // size.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cont & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // `ok` comes first because it guarantees that `extra` is a valid index into kMin.
        if (ok && (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (c >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two halves. For U+1F600 the rest is 0xF600:
            // its top part 0x3D gives 0xD83D and its low ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins the two halves again: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of `i` skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone half of a pair
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Gives the env of the calling thread, attaching the thread to the VM when it is not yet attached.
// Null means there is no VM, or it refused. The result must not be passed to another thread.
JNIEnv* JniEnvForThisThread(JavaVM* vm) {
    if (!vm) return nullptr;
    // A thread that this code attached is detached when it ends, or the VM would wait for
    // it at shutdown.
    struct Attachment {
        JavaVM* vm = nullptr;
        ~Attachment() {
            if (vm) vm->DetachCurrentThread();
        }
    };
    thread_local Attachment attachment;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence the
    // two forms.
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Set only after an attach made here. Threads that Java started, or other code attached,
    // returned earlier and are not detached by this code.
    attachment.vm = vm;
    return env;
}

// Only names are registered; no Java class is looked up yet, so a missing one shows up as a
// NativeError on its first call. Each wrapper shares ownership of the catalogue.
void InstallJniClasses(NativeBridge& bridge, JavaVM* vm, std::shared_ptr<const JniCatalogue> catalogue) {
    for (const auto& decl : catalogue->All())
        bridge.RegisterClass(decl.javaClass, std::make_shared<JniClass>(vm, catalogue, decl.javaClass));
}

// ---- messages from Java ----

JniCallbackRoute::JniCallbackRoute(JavaVM* vm, NativeBridge& bridge) : vm_(vm), bridge_(bridge) {}

JniCallbackRoute::~JniCallbackRoute() {
    if (!registered_) return;
    auto& target = Target();
    std::lock_guard lock(target.mutex);
    // Another route may have put its own bridge in place since; that one is left alone. The Java
    // method stays bound, and messages that arrive with no bridge are counted and dropped.
    if (target.bridge == &bridge_) target.bridge = nullptr;
}

// Binds the Java class's native sendMessage to the function above, then makes this bridge the
// receiver in place of an earlier one. On failure the previous target stays as it was.
bool JniCallbackRoute::Register(std::string_view callbackClass, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::Error("host messages cannot come in: " + why);
        return false;
    };
    JNIEnv* env = JniEnvForThisThread(vm_);
    if (!env) return fail("this thread cannot reach the Java VM");
    LocalFrame frame(env);
    jclass cls = env->FindClass(SlashedName(callbackClass).c_str());
    if (!cls) return fail("no Java class " + std::string(callbackClass) + " (" + TakeException(env) + ")");
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessageFromJava)},
    };
    // Fails when the class does not declare a native method with exactly this name and signature.
    if (env->RegisterNatives(cls, methods, 1) != JNI_OK)
        return fail(std::string(callbackClass) + " has no native sendMessage(String, String, String) (" +
                    TakeException(env) + ")");
    auto& target = Target();
    std::lock_guard lock(target.mutex);
    // Set last, so messages are directed to this bridge only once the binding has succeeded.
    target.bridge = &bridge_;
    registered_ = true;
    return true;
}

// A total for the whole process, not for this route; it is not reset when a route ends.
long JniCallbackRoute::MessagesReceived() {
    return Target().received.load();
}

}  // namespace engine
