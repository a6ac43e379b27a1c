/*
 * Gives the broker's records a text form and tests whether a message is of a wanted kind. The
 * tables of (value, name) pairs feed the Name overloads, and ToString combines those names into
 * the printed line. IsType is asked of a received message, whereas CheckMatch is asked of the
 * trigger with the received message as its argument. None of these functions changes a message.
 */
#include "game/startup/event_message.h"

#include "game/startup/enum_names.h"

namespace game {
namespace {

// The array size is deduced, so a new enumerator without a row still compiles; its Name is then
// its number, for example "13".
constexpr std::pair<EventMessageType, std::string_view> kMessageTypes[] = {
    {EventMessageType::UNKNOWN, "UNKNOWN"},
    {EventMessageType::BaseType, "BaseType"},
    {EventMessageType::PanelMessage, "PanelMessage"},
    {EventMessageType::PointerEventMessage, "PointerEventMessage"},
    {EventMessageType::ShowPanel, "ShowPanel"},
    {EventMessageType::ClosePanel, "ClosePanel"},
    {EventMessageType::ShowQuestion, "ShowQuestion"},
    {EventMessageType::ClickStep, "ClickStep"},
    {EventMessageType::UseTip, "UseTip"},
    {EventMessageType::GameMesType, "GameMesType"},
    {EventMessageType::UpdateSelectionScroll, "UpdateSelectionScroll"},
    {EventMessageType::ClickPinTu, "ClickPinTu"},
    {EventMessageType::FinishTutorial, "FinishTutorial"},
};
constexpr std::pair<BaseEventType, std::string_view> kBaseEvents[] = {
    {BaseEventType::UNKNOWN, "UNKNOWN"},
    {BaseEventType::AssetsLoaded, "AssetsLoaded"},
    {BaseEventType::AssetsReleased, "AssetsReleased"},
    {BaseEventType::StartEnterScene, "StartEnterScene"},
    {BaseEventType::SceneLoaded, "SceneLoaded"},
    {BaseEventType::SceneInstantiated, "SceneInstantiated"},
    {BaseEventType::SceneReleased, "SceneReleased"},
};
constexpr std::pair<PanelType, std::string_view> kPanels[] = {
    {PanelType::UNKNOWN, "UNKNOWN"},
    {PanelType::StartPanel, "StartPanel"},
    {PanelType::LevelFinishedPanel, "LevelFinishedPanel"},
    {PanelType::LevelSelectionPanel, "LevelSelectionPanel"},
    {PanelType::LevelStartPanel, "LevelStartPanel"},
    {PanelType::LevelTextTipPanel, "LevelTextTipPanel"},
    {PanelType::SettingPanel, "SettingPanel"},
    {PanelType::SignUpPanel, "SignUpPanel"},
    {PanelType::SharePanel, "SharePanel"},
    {PanelType::LevelUIPanel, "LevelUIPanel"},
    {PanelType::InLevelPingtu, "InLevelPingtu"},
    {PanelType::InLevelKantishi, "InLevelKantishi"},
    {PanelType::InLevelAlertAdTint, "InLevelAlertAdTint"},
    {PanelType::PintuShopPanel, "PintuShopPanel"},
};
constexpr std::pair<PointerEventType, std::string_view> kPointer[] = {
    {PointerEventType::UNKNOWN, "UNKNOWN"},
    {PointerEventType::PointerClick, "PointerClick"},
    {PointerEventType::PointerDown, "PointerDown"},
    {PointerEventType::PointerUp, "PointerUp"},
};
constexpr std::pair<GameMesType, std::string_view> kGameMes[] = {
    {GameMesType::UNKNOWN, "UNKNOWN"},
    {GameMesType::ShowTips, "ShowTips"},
};

// An absent string and an empty one count alike, so a trigger whose string is "" asks for no
// string.
bool HasText(const std::optional<std::string>& s) {
    return s.has_value() && !s->empty();
}

}  // namespace

std::string Name(EventMessageType v) {
    return enum_names::NameOf(v, kMessageTypes);
}
std::string Name(BaseEventType v) {
    return enum_names::NameOf(v, kBaseEvents);
}
std::string Name(PanelType v) {
    return enum_names::NameOf(v, kPanels);
}
std::string Name(PointerEventType v) {
    return enum_names::NameOf(v, kPointer);
}
std::string Name(GameMesType v) {
    return enum_names::NameOf(v, kGameMes);
}

// The number alone is ambiguous, so kind picks the table: value 1 is "AssetsLoaded", "StartPanel",
// "PointerClick" or "ShowTips" depending on it.
std::string EventTypeValue::ToString() const {
    switch (kind) {
        case Kind::BaseEventType:
            return Name(static_cast<BaseEventType>(value));
        case Kind::PanelType:
            return Name(static_cast<PanelType>(value));
        case Kind::PointerEventType:
            return Name(static_cast<PointerEventType>(value));
        case Kind::GameMesType:
            return Name(static_cast<GameMesType>(value));
    }
    // Reached when kind holds a number outside its four enumerators.
    return std::to_string(value);
}

// The strict test: kind counts too, so StartPanel (1) does not match AssetsLoaded (1). A message
// without an eventType fails even against an UNKNOWN value.
bool EventMessage::IsType(EventMessageType type, EventTypeValue eventTypeValue) const {
    return messageType == type && eventType.has_value() && *eventType == eventTypeValue;
}

// The loose test ignores kind, and a missing eventType reads as 0, so value 0 matches both no
// event type and any enum's UNKNOWN.
bool EventMessage::IsType(EventMessageType type, std::int32_t value) const {
    return messageType == type && (eventType ? eventType->value : 0) == value;
}

// Not symmetric: a trigger without text accepts a message with any string, but a trigger with
// "FinishLoading" rejects a message without one. Event type, flag, object and entity are not
// compared.
bool EventMessage::CheckMatch(const EventMessage& other) const {
    if (HasText(passingString) && (!HasText(other.passingString) || *other.passingString != *passingString))
        return false;
    return messageType == other.messageType;
}

// Without an eventType the text ends after the dash, as in "<color=yellow>UseTip</color> - ".
std::string EventMessage::ToString() const {
    return "<color=yellow>" + Name(messageType) + "</color> - " +
           (eventType ? eventType->ToString() : std::string());
}

// std::to_string writes a float with six decimals, so a progress of 0.5 appears as "0.500000".
std::string LoadingMessage::ToString() const {
    return std::string("LoadingMessage{isLoading=") + (isLoading ? "true" : "false") +
           ", progress=" + std::to_string(progress) + ", scene_name=" + (scene_name ? *scene_name : "none") +
           "}";
}

}  // namespace game
