#pragma once
// The typed faces of the broker's EventMessage: one small type per kind of message,
// each with named constructors that fill the message and a reading that says whether
// a received message is of that kind and what its fields mean. This is the only file
// that gives passingBool, passingString, passingObject, passingEntity and source a
// meaning; every publisher and receiver of the game goes through it
// (scripts/check_message_fields.sh fails on a raw field access anywhere else).
//
//     broker.Publish(PanelRequest::Open(PanelType::SettingPanel));
//     if (auto request = PanelRequest::Read(m); request && request->close) ...
//
// The messages stay EventMessages on the wire, so the tutorial's configured triggers
// (TriggerPattern) still match any of them with CheckMatch.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/ecs/entity.h"
#include "game/startup/event_message.h"

namespace game {

// BaseType / AssetsLoaded or AssetsReleased: an asset entity's object came into memory
// (with the object) or left it. Received by the asset records.
struct AssetNotice {
    bool loaded = false;  // AssetsLoaded; false: AssetsReleased
    engine::ecs::Entity asset = engine::ecs::Entity::Null();
    std::string key;
    std::any object;  // the loaded object (empty when released)

    static EventMessage Loaded(engine::ecs::Entity asset, std::string key, std::any object);
    static EventMessage Released(engine::ecs::Entity asset, std::string key);
    static std::optional<AssetNotice> Read(const EventMessage& m);

    // The loaded object as a shared T (stored as T or as an engine asset), or null.
    template <class T>
    std::shared_ptr<T> ObjectAs() const {
        if (auto p = std::any_cast<std::shared_ptr<T>>(&object)) return *p;
        if (auto a = std::any_cast<std::shared_ptr<engine::Asset>>(&object))
            return std::dynamic_pointer_cast<T>(*a);
        return nullptr;
    }
};

// BaseType / SceneLoaded, SceneInstantiated or SceneReleased: a scene entity's progress.
// Loaded and instantiated carry the scene description, released the scene's name.
struct SceneNotice {
    BaseEventType stage = BaseEventType::UNKNOWN;
    std::shared_ptr<engine::Asset> scene;  // the scene description (loaded, instantiated)
    engine::ecs::Entity entity = engine::ecs::Entity::Null();
    std::optional<std::string> name;  // the scene's name (released)

    static EventMessage Loaded(std::shared_ptr<engine::Asset> scene, engine::ecs::Entity entity);
    static EventMessage Instantiated(std::shared_ptr<engine::Asset> scene, engine::ecs::Entity entity);
    static EventMessage Released(engine::ecs::Entity entity, std::string name);
    // The instantiated notice that follows a loaded one (same scene and entity).
    static EventMessage InstantiatedAfter(const EventMessage& loaded);
    static bool Is(const EventMessage& m, BaseEventType stage);
    static std::optional<SceneNotice> Read(const EventMessage& m);

    template <class T>
    std::shared_ptr<T> SceneAs() const {
        return std::dynamic_pointer_cast<T>(scene);
    }
};

// A word for the tutorial's triggers: a message of some type without an event type
// whose string names a moment ("FinishLoading", "ShowPangBai", "WrongClick_Close"...).
struct GuideCue {
    EventMessageType type = EventMessageType::BaseType;
    std::string word;

    static EventMessage Make(EventMessageType type, std::string word);
    static EventMessage Base(std::string word) { return Make(EventMessageType::BaseType, std::move(word)); }
    static std::optional<GuideCue> Read(const EventMessage& m);
};

// PanelMessage / PanelType: open or close the panels answering `panel`; the finished
// panel's request also carries its name for the triggers ("LevelFinishPanel").
struct PanelRequest {
    PanelType panel = PanelType::UNKNOWN;
    bool close = false;
    std::optional<std::string> label;

    static EventMessage Open(PanelType panel, std::optional<std::string> label = std::nullopt);
    static EventMessage Close(PanelType panel);
    // A request addressed to `panel`, open or close.
    static bool Addresses(const EventMessage& m, PanelType panel);
    static std::optional<PanelRequest> Read(const EventMessage& m);
};

// PointerEventMessage / PointerEventType: a press, release or click on a scene object.
struct PointerNotice {
    PointerEventType type = PointerEventType::UNKNOWN;
    engine::GameObject* pressed = nullptr;

    static EventMessage Make(PointerEventType type, engine::GameObject& pressed);
    static std::optional<PointerNotice> Read(const EventMessage& m);
};

// ClickStep: a clue point was tapped; an image point flies to its picture cell, a tag
// point to the progress.
struct StepClick {
    enum class Point { Tag, Image };
    engine::GameObject* point = nullptr;
    Point kind = Point::Tag;

    static EventMessage Make(engine::GameObject& point, Point kind);
    static std::optional<StepClick> Read(const EventMessage& m);
};

// ClickPinTu: a puzzle piece was collected on the map.
struct PieceCollected {
    engine::GameObject* piece = nullptr;

    static EventMessage Make(engine::GameObject& piece);
    static std::optional<PieceCollected> Read(const EventMessage& m);
};

// UpdateSelectionScroll: the level selection's centred cell changed; carries that
// cell's selection record (a menus type, hence the template).
struct SelectionScroll {
    template <class T>
    static EventMessage Make(std::shared_ptr<T> record) {
        EventMessage m = Of();
        Store(m, std::any(std::move(record)));
        return m;
    }
    static bool Is(const EventMessage& m);
    // The centred record, or null (not this kind, or no record of type T).
    template <class T>
    static std::shared_ptr<T> Read(const EventMessage& m) {
        if (!Is(m)) return nullptr;
        if (auto p = std::any_cast<std::shared_ptr<T>>(Stored(m))) return *p;
        return nullptr;
    }

  private:
    static EventMessage Of();
    static void Store(EventMessage& m, std::any record);
    static const std::any* Stored(const EventMessage& m);
};

// GameMesType / ShowTips: the tip panel has shown an answer; the level interface shows
// the current tips.
struct ShowTipsRequest {
    static EventMessage Make();
    static bool Is(const EventMessage& m);
};

// The messages that are their type alone: UseTip (a tip was asked for), ShowQuestion
// (the first question is up, for the tutorial) and FinishTutorial (the network check
// starts).
struct TipUsed {
    static EventMessage Make();
    static bool Is(const EventMessage& m);
};
struct QuestionShown {
    static EventMessage Make();
    static bool Is(const EventMessage& m);
};
struct TutorialFinished {
    static EventMessage Make();
    static bool Is(const EventMessage& m);
};

// A trigger configured in content (the tutorial's start, show and finish messages):
// what its author wrote, matched against received messages with CheckMatch.
struct TriggerPattern {
    EventMessageType type = EventMessageType::UNKNOWN;
    std::optional<EventTypeValue> eventType;
    std::optional<std::string> word;
    bool flag = false;

    EventMessage ToMessage() const;
};

// Shorthands kept for the shapes used most.
inline EventMessage MakeBaseMessage(std::string word) {
    return GuideCue::Base(std::move(word));
}
inline EventMessage MakePanelMessage(PanelType panel, bool close = false) {
    return close ? PanelRequest::Close(panel) : PanelRequest::Open(panel);
}

}  // namespace game
