#pragma once
// The records sent on the message broker: the general EventMessage with its type enums,
// and the loading records. Receivers match them with IsType and CheckMatch; what each
// kind of message carries in its fields is written once, in message_faces.h.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/ecs/entity.h"

namespace game {

enum class EventMessageType : std::int32_t {
    UNKNOWN = 0,
    BaseType = 1,
    PanelMessage = 2,
    PointerEventMessage = 3,
    ShowPanel = 4,
    ClosePanel = 5,
    ShowQuestion = 6,
    ClickStep = 7,
    UseTip = 8,
    GameMesType = 9,
    UpdateSelectionScroll = 10,
    ClickPinTu = 11,
    FinishTutorial = 12,
};

enum class BaseEventType : std::int32_t {
    UNKNOWN = 0,
    AssetsLoaded = 1,
    AssetsReleased = 2,
    StartEnterScene = 3,  // never sent
    SceneLoaded = 4,
    SceneInstantiated = 5,
    SceneReleased = 6,
};

enum class PanelType : std::int32_t {
    UNKNOWN = 0,
    StartPanel = 1,
    LevelFinishedPanel = 2,
    LevelSelectionPanel = 3,
    LevelStartPanel = 4,
    LevelTextTipPanel = 5,
    SettingPanel = 6,
    SignUpPanel = 7,
    SharePanel = 8,
    LevelUIPanel = 9,
    InLevelPingtu = 10,
    InLevelKantishi = 11,
    InLevelAlertAdTint = 12,
    PintuShopPanel = 13,  // the puzzle shop, opened from the top bar's piece count
};

enum class PointerEventType : std::int32_t { UNKNOWN = 0, PointerClick = 1, PointerDown = 2, PointerUp = 3 };

enum class GameMesType : std::int32_t { UNKNOWN = 0, ShowTips = 1 };

// A typed enum value: the enum kind together with its 32-bit value.
struct EventTypeValue {
    enum class Kind : std::int32_t { BaseEventType, PanelType, PointerEventType, GameMesType };
    Kind kind = Kind::BaseEventType;
    std::int32_t value = 0;

    EventTypeValue() = default;
    EventTypeValue(BaseEventType v) : kind(Kind::BaseEventType), value(static_cast<std::int32_t>(v)) {}
    EventTypeValue(PanelType v) : kind(Kind::PanelType), value(static_cast<std::int32_t>(v)) {}
    EventTypeValue(PointerEventType v) : kind(Kind::PointerEventType), value(static_cast<std::int32_t>(v)) {}
    EventTypeValue(GameMesType v) : kind(Kind::GameMesType), value(static_cast<std::int32_t>(v)) {}
    bool operator==(const EventTypeValue&) const = default;
    // The value's name in its enum ("SceneLoaded"), or its number when it has none.
    std::string ToString() const;
};

// A reference to an engine object: a scene object, or a data asset (a scene
// description), or nothing.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(engine::GameObject* object) : object_(object) {}
    ObjectRef(std::shared_ptr<engine::Asset> asset) : asset_(std::move(asset)) {}

    engine::GameObject* AsGameObject() const { return object_.Get(); }
    const std::shared_ptr<engine::Asset>& AsAsset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }
    bool IsNone() const { return !object_ && !asset_; }
    bool operator==(const ObjectRef& o) const {
        return AsGameObject() == o.AsGameObject() && asset_ == o.asset_;
    }

  private:
    engine::Ref<engine::GameObject> object_;
    std::shared_ptr<engine::Asset> asset_;
};

struct EventMessage {
    EventMessageType messageType = EventMessageType::UNKNOWN;
    std::optional<EventTypeValue> eventType;
    ObjectRef source;
    std::any passingObject;  // any object
    engine::ecs::Entity passingEntity = engine::ecs::Entity::Null();
    std::optional<std::string> passingString;
    bool passingBool = false;

    // The message type matches and eventType is present, of the same kind and value.
    bool IsType(EventMessageType type, EventTypeValue eventTypeValue) const;
    // The message type matches and eventType's integer value (0 when none) is `value`.
    bool IsType(EventMessageType type, std::int32_t value) const;
    // Compares a received message with a configured trigger (see the tutorial): a
    // trigger with a non-empty string needs the same string; then the types decide.
    bool CheckMatch(const EventMessage& other) const;
    // "<color=yellow>{type}</color> - {eventType}"
    std::string ToString() const;
};

std::string Name(EventMessageType v);
std::string Name(BaseEventType v);
std::string Name(PanelType v);
std::string Name(PointerEventType v);
std::string Name(GameMesType v);

// Loading progress and look requests, all received by the loading panel.
struct LoadingMessage {
    bool isLoading = false;
    float progress = 0.f;
    std::optional<std::string> scene_name;
    std::string ToString() const;
};

// The loading panel has hidden.
struct LoadFinishMessage {
    std::string ToString() const { return "LoadFinishMessage"; }
};

}  // namespace game
