/*
 * Holds four accessibility settings as saved values, one set per runtime, and passes text size and
 * reduced motion on to the engine. Initialize creates the values and subscribes to those two, so a
 * later change reaches the engine through its stream. The accessors that return a SaveObject throw
 * before Initialize, while the getters that return a plain value fall back to defaults.
 */
#include "game/persistence/access_settings.h"

#include <memory>
#include <stdexcept>

#include "engine/core/comfort.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"

namespace game {
namespace {

struct AccessValues {
    std::unique_ptr<SaveObject<std::int32_t>> textSize;
    std::unique_ptr<SaveObject<bool>> clearMarks;
    std::unique_ptr<SaveObject<bool>> lessMotion;
    std::unique_ptr<SaveObject<bool>> leftHand;
    engine::rx::Disposable sizeToEngine, motionToEngine;
    // A subscription holds its saved value's stream: ended first, nothing stays behind.
    ~AccessValues() {
        sizeToEngine.Dispose();
        motionToEngine.Dispose();
    }
};

// Gives null when there is no runtime or no such service, so IsInitialized can be asked at any
// time.
AccessValues* Find() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindService<AccessValues>() : nullptr;
}

template <class T>
SaveObject<T>& Require(const std::unique_ptr<SaveObject<T>>& value) {
    // A null pointer means the caller came too early, which is a programming error and not bad
    // saved data, hence logic_error.
    if (!value) throw std::logic_error("AccessSettings.Initialize has not run");
    return *value;
}

AccessValues& Values() {
    return engine::Runtime::Current().Service<AccessValues>();
}

TextSizeChoice ChoiceOf(std::int32_t stored) {
    // The range is checked before the cast: 0, 1 and 2 become choices, while -1 or 7 reads as
    // Standard. The stored number itself is not rewritten here.
    if (stored >= 0 && stored <= static_cast<std::int32_t>(TextSizeChoice::Largest))
        return static_cast<TextSizeChoice>(stored);
    return TextSizeChoice::Standard;
}

const char* NameOf(TextSizeChoice c) {
    switch (c) {
        case TextSizeChoice::Large:
            return "Large";
        case TextSizeChoice::Largest:
            return "Largest";
        default:
            return "Standard";
    }
}

}  // namespace

void AccessSettings::Initialize() {
    auto& v = Values();
    // The old subscriptions end before the values they listen to are replaced, so running
    // Initialize again leaves no second listener.
    v.sizeToEngine.Dispose();
    v.motionToEngine.Dispose();
    v.textSize = std::make_unique<SaveObject<std::int32_t>>(kTextSizeKey, 0, true, 0);
    v.clearMarks = std::make_unique<SaveObject<bool>>(kClearMarksKey, false, true, 0);
    v.lessMotion = std::make_unique<SaveObject<bool>>(kLessMotionKey, false, true, 0);
    v.leftHand = std::make_unique<SaveObject<bool>>(kLeftHandKey, false, true, 0);
    // The two sides differ only for a number out of range: 7 gives Standard on the left and a raw
    // 7 on the right. The enum's fixed underlying type makes that cast well defined.
    if (ChoiceOf(v.textSize->Value()) != static_cast<TextSizeChoice>(v.textSize->Value()))
        engine::Log::Warning("AccessSettings: stored text size " + std::to_string(v.textSize->Value()) +
                             " is not one of 0-2; the standard size is used");
    // Each stream delivers the current value first, so the engine starts as saved.
    v.sizeToEngine = v.textSize->OnValueChange().Subscribe(
        [](const std::int32_t& n) { engine::SetTextScale(TextScaleOf(ChoiceOf(n))); });
    v.motionToEngine =
        v.lessMotion->OnValueChange().Subscribe([](const bool& on) { engine::SetReducedMotion(on); });
    // The callback reads through the static getters, so a report shows the values at the time it
    // is made.
    engine::StateReport::Current().SetSection("access", [] { return StateJson(); });
}

bool AccessSettings::IsInitialized() {
    auto* v = Find();
    // The service can exist while its pointers are still null, so both are checked. textSize
    // stands for all four, which Initialize creates together.
    return v && v->textSize != nullptr;
}

SaveObject<std::int32_t>& AccessSettings::textSize() {
    return Require(Values().textSize);
}
SaveObject<bool>& AccessSettings::clearMarks() {
    return Require(Values().clearMarks);
}
SaveObject<bool>& AccessSettings::lessMotion() {
    return Require(Values().lessMotion);
}
SaveObject<bool>& AccessSettings::leftHand() {
    return Require(Values().leftHand);
}

TextSizeChoice AccessSettings::TextSize() {
    return IsInitialized() ? ChoiceOf(textSize().Value()) : TextSizeChoice::Standard;
}
bool AccessSettings::ClearMarks() {
    // The short circuit keeps clearMarks(), which throws before Initialize, from being reached too
    // early; the getters below rely on the same order.
    return IsInitialized() && clearMarks().Value();
}
bool AccessSettings::LessMotion() {
    return IsInitialized() && lessMotion().Value();
}
bool AccessSettings::LeftHand() {
    return IsInitialized() && leftHand().Value();
}

void AccessSettings::ChooseTextSize(TextSizeChoice choice) {
    // The engine is not told here: the subscription made in Initialize hands it the new scale.
    // Before Initialize this throws.
    textSize().SetValue(static_cast<std::int32_t>(choice), true);
}

// A text of size 20 reads as 24 at Large and 28 at Largest. Standard and any value outside the
// enum take the default of 1.
float AccessSettings::TextScaleOf(TextSizeChoice choice) {
    switch (choice) {
        case TextSizeChoice::Large:
            return 1.2f;
        case TextSizeChoice::Largest:
            return 1.4f;
        default:
            return 1.f;
    }
}

// Puts the scale the saved choice asks for beside the one the engine holds, so a difference
// between them shows. Before Initialize it reports the defaults and does not throw.
nlohmann::json AccessSettings::StateJson() {
    const TextSizeChoice size = TextSize();
    return {{"textSize", NameOf(size)},
            {"textScale", TextScaleOf(size)},
            {"clearMarks", ClearMarks()},
            {"lessMotion", LessMotion()},
            {"leftHand", LeftHand()},
            {"engineTextScale", engine::TextScale()},
            {"engineReducedMotion", engine::ReducedMotion()}};
}

}  // namespace game
