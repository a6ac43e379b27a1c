/*
 * Turns authored JSON into a TutorialManager and its steps, and reports mistakes with their place
 * in the content. RegisterTutorialKinds installs the manager's reader; a step is read by one
 * ReadValue, its trigger and finish messages by the other, which goes through ReadEventType for
 * the typed part. Each step is first checked alone, and rules that compare steps or need the
 * manager's own fields run last, once everything has been read without errors.
 */
#include "game/tutorial/tutorial_kinds.h"

#include <set>

#include "engine/render/render_content.h"
#include "engine/resources/asset_ref.h"
#include "engine/tween/tween_animation.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

namespace {

// The enum value whose name is `name`, among the first values of the enum.
template <class E>
std::optional<E> ParseByName(const std::string& name) {
    // Tries the values 0 to 63, lowest first, so an enum value outside that range is not found by
    // its name.
    for (std::int32_t v = 0; v < 64; ++v)
        if (Name(static_cast<E>(v)) == name) return static_cast<E>(v);
    return std::nullopt;
}

// An absent optional field counts as success and leaves out as it was; an absent required one is
// an error.
template <class E>
bool ReadEnumName(FieldReader& r, std::string_view field, E& out, bool required) {
    if (!r.Has(field)) {
        if (required) r.Fail(field, "missing field");
        return !required;
    }
    std::string text;
    // The context may hold errors from elsewhere, so the count is compared. If reading the text
    // itself failed, that error stands alone, without an "unknown name" one on top.
    const size_t before = r.Context().Errors().size();
    r.Required(field, text);
    if (r.Context().Errors().size() != before) return false;
    if (auto v = ParseByName<E>(text)) {
        out = *v;
        return true;
    }
    r.Fail(field, "unknown name '" + text + "'");
    return false;
}

// The kind picks the enum in which the value's name is looked up. On failure out may still have
// been set to a default value, so callers use it only when this returns true.
bool ReadEventType(const Json& j, const JsonPath& at, ReadContext& ctx, EventTypeValue& out) {
    FieldReader r(j, at, ctx);
    std::string kind;
    r.Required("kind", kind);
    bool ok = true;
    if (kind == "BaseEventType") {
        BaseEventType v{};
        ok = ReadEnumName(r, "value", v, true);
        out = v;
    } else if (kind == "PanelType") {
        PanelType v{};
        ok = ReadEnumName(r, "value", v, true);
        out = v;
    } else if (kind == "PointerEventType") {
        PointerEventType v{};
        ok = ReadEnumName(r, "value", v, true);
        out = v;
    } else if (kind == "GameMesType") {
        GameMesType v{};
        ok = ReadEnumName(r, "value", v, true);
        out = v;
    } else {
        r.Fail("kind", "unknown kind '" + kind +
                           "' (known: BaseEventType, PanelType, PointerEventType, GameMesType)");
        // Without a known kind there is no enum to look the value up in, so it is passed over
        // unread.
        r.Skip("value");
        ok = false;
    }
    r.Finish();
    return ok && ctx.Ok();
}

// Zero fails as well as a negative: {2, 0} is refused because of its second part.
void CheckPositive(FieldReader& r, std::string_view field, engine::Vec2 v) {
    if (v.x <= 0.f || v.y <= 0.f) r.Fail(field, "both parts must be above 0");
}

}  // namespace

// Writes out even after an error, so the result to trust is the return value: true when this
// message added no error of its own.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, EventMessage& out) {
    const size_t before = ctx.Errors().size();
    FieldReader r(j, at, ctx);
    TriggerPattern trigger;
    ReadEnumName(r, "messageType", trigger.type, true);
    // An absent or null eventType leaves the pattern's event type unset, and so does one that
    // fails to read.
    if (const Json* e = r.Raw("eventType"); e && !e->is_null()) {
        EventTypeValue v;
        if (ReadEventType(*e, at / "eventType", ctx, v)) trigger.eventType = v;
    }
    r.Optional("passingString", trigger.word);
    r.Optional("passingBool", trigger.flag);
    r.Finish();
    out = trigger.ToMessage();
    return ctx.Errors().size() == before;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, TutorialManager::TutorialData& s) {
    const size_t before = ctx.Errors().size();
    FieldReader r(j, at, ctx);
    r.Required("name", s.name).Required("ID", s.ID);
    r.Optional("isInSerial", s.isInSerial)
        .Optional("followAfterTutorial", s.followAfterTutorial)
        .Optional("followedTutorialId", s.followedTutorialId)
        .Optional("finishByClickingAnywhere", s.finishByClickingAnywhere);
    // TutorialManager::Awake subscribes just the steps that are not follow-ups, so those cannot do
    // without a trigger message. A follow-up is queued when the step it names ends, hence it needs
    // that ID instead.
    if (s.followAfterTutorial) {
        if (s.followedTutorialId.empty())
            r.Fail("followedTutorialId", "a follow-up names the step it follows");
        r.Optional("showTriggerMessage", s.showTriggerMessage);
    } else {
        r.Required("showTriggerMessage", s.showTriggerMessage);
    }
    // A step that ends on a click never listens for a finish message; any other step waits for
    // one, so there it is required.
    if (s.finishByClickingAnywhere)
        r.Optional("finishTriggerMessage", s.finishTriggerMessage);
    else
        r.Required("finishTriggerMessage", s.finishTriggerMessage);
    r.Optional("posGoName", s.posGoName)
        .Optional("showingDelay", s.showingDelay)
        .Optional("overrideBackgroundAlpha", s.overrideBackgroundAlpha)
        .Optional("backgroundAlpha", s.backgroundAlpha)
        .Optional("showCircle", s.showCircle)
        .Optional("updateCirclePos", s.updateCirclePos)
        .Optional("circleScale", s.circleScale)
        .Optional("circleOffset", s.circleOffset)
        .Optional("showGesture", s.showGesture)
        .Optional("updateGesturePos", s.updateGesturePos)
        .Optional("gesturePrefabIndex", s.gesturePrefabIndex)
        .Optional("gestureOffset", s.gestureOffset)
        .Optional("gestureRotation", s.gestureRotation)
        .Optional("gestureScale", s.gestureScale)
        .Optional("showText", s.showText)
        .Optional("updateTextPos", s.updateTextPos)
        .Optional("textId", s.textId)
        .Optional("textOffset", s.textOffset)
        .Optional("allowClick", s.allowClick)
        .Optional("allowClickObjectsNameList", s.allowClickObjectsNameList)
        .Optional("allowDrag", s.allowDrag)
        .Optional("allowDragObjectsNameList", s.allowDragObjectsNameList);
    if (s.ID.empty()) r.Fail("ID", "a step needs an ID (the key of its done flag)");
    if (s.showingDelay < 0.f) r.Fail("showingDelay", "cannot be negative");
    // Both ends are allowed, so 0 and 1 pass and 1.2 fails. This is checked even when
    // overrideBackgroundAlpha is off, whereas the circle and gesture sizes below matter only when
    // that part is shown.
    if (s.backgroundAlpha < 0.f || s.backgroundAlpha > 1.f)
        r.Fail("backgroundAlpha", "must lie between 0 and 1");
    if (s.showCircle) CheckPositive(r, "circleScale", s.circleScale);
    if (s.showGesture && s.gestureScale <= 0.f) r.Fail("gestureScale", "must be above 0");
    r.Finish();
    return ctx.Errors().size() == before;
}

void RegisterTutorialKinds(engine::resources::ComponentRegistry& components,
                           engine::resources::DataAssetRegistry&) {
    // The hand's tap and the text box's entrance are authored tween animations.
    engine::tween::RegisterTweenComponents(components);
    components.Register<TutorialManager>("TutorialManager", [](TutorialManager& m, FieldReader& r) {
        r.Optional("canvasRoot", m.canvasRoot)
            .Required("backgroundSprite", m.backgroundSprite)
            .Optional("backgroundColor", m.backgroundColor)
            .Required("circleSprite", m.circleSprite)
            .Optional("UiTextPrefab", m.UiTextPrefab)
            .Optional("gesturePrefabs", m.gesturePrefabs)
            .Required("tutorialData", m.tutorialData);
        // The start message is optional, but its absence has a meaning: with startAfterMessage
        // unset, the manager counts as started at once and reacts to triggers from the beginning.
        if (r.Object().contains("startAfterMessage")) {
            EventMessage start;
            r.Required("startAfterMessage", start);
            m.startAfterMessage = start;
        }
        // The checks below compare finished steps; on half-read ones they would add misleading
        // errors to the real one.
        if (!r.Context().Ok()) return;
        std::set<std::string> ids;
        for (size_t i = 0; i < m.tutorialData.size(); ++i) {
            const auto& step = m.tutorialData[i];
            const JsonPath at = r.At() / "tutorialData" / i;
            // The ID is the key under which a step is saved as done and counted, so two steps
            // sharing one would mark each other as finished. The error goes to the later of the
            // two.
            if (!ids.insert(step.ID).second)
                r.Context().Error(at / "ID", "another step has the ID '" + step.ID + "'");
            // With two gesture prefabs, indices 0 and 1 pass while 2 and -1 fail. The sign is
            // tested first because the cast to size_t would turn -1 into a huge number.
            if (step.showGesture && (step.gesturePrefabIndex < 0 ||
                                     static_cast<size_t>(step.gesturePrefabIndex) >= m.gesturePrefabs.size()))
                r.Context().Error(at / "gesturePrefabIndex",
                                  "no gesture " + std::to_string(step.gesturePrefabIndex) + " among the " +
                                      std::to_string(m.gesturePrefabs.size()) + " of gesturePrefabs");
            // The manager creates the text box from UiTextPrefab under canvasRoot; lacking either,
            // it would log an error and show the step without text. For canvasRoot the test is
            // whether the field is written, not what it refers to.
            if (step.showText && (!m.UiTextPrefab.IsSet() || !r.Object().contains("canvasRoot")))
                r.Context().Error(at / "showText",
                                  "a step with text needs the manager's UiTextPrefab and canvasRoot");
        }
        // A second pass, because a step may follow one listed after it: step 0 following "B" is
        // fine when "B" is step 1, but ids holds "B" only once the first loop has ended.
        for (size_t i = 0; i < m.tutorialData.size(); ++i) {
            const auto& step = m.tutorialData[i];
            if (step.followAfterTutorial && !ids.count(step.followedTutorialId))
                r.Context().Error(r.At() / "tutorialData" / i / "followedTutorialId",
                                  "no step has the ID '" + step.followedTutorialId + "'");
        }
    });
}

}  // namespace game
