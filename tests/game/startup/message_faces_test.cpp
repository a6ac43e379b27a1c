/*
 * Checks the small types that build and read the game's EventMessage objects, so that publisher
 * and receiver agree on what the fields mean. One test makes a message of each listed kind and
 * lets every reader try every message, another follows single values from the making to the
 * reading, and the last compares messages with trigger patterns. A runtime is created first
 * wherever a GameObject is needed, and the object is kept alive while messages that point to it
 * are read.
 */
#include "game/startup/message_faces.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

using namespace game;

namespace {

// One message of every kind the game sends, with the reading that must accept it.
struct Kind {
    const char* name;
    EventMessage message;
    // Some kinds return an optional from Read and others only answer Is; wrapping both as a bool
    // lets one loop treat them alike.
    std::function<bool(const EventMessage&)> reads;
};

// The messages made from object refer to it and do not copy it, so the caller must keep it alive
// as long as the list. A new kind of message needs a row here, or the pairwise test will not cover
// it.
std::vector<Kind> EveryKind(engine::GameObject& object) {
    using E = engine::ecs::Entity;
    // An empty asset is enough, since the reader in this table only asks whether the message can
    // be read.
    auto scene = std::make_shared<engine::Asset>();
    return {
        {"asset loaded", AssetNotice::Loaded(E::Null(), "k", std::any()),
         [](const EventMessage& m) { return AssetNotice::Read(m).has_value(); }},
        {"scene loaded", SceneNotice::Loaded(scene, E::Null()),
         [](const EventMessage& m) { return SceneNotice::Read(m).has_value(); }},
        {"guide word", GuideCue::Base("ShowPangBai"),
         [](const EventMessage& m) { return GuideCue::Read(m).has_value(); }},
        {"panel request", PanelRequest::Open(PanelType::SettingPanel),
         [](const EventMessage& m) { return PanelRequest::Read(m).has_value(); }},
        {"pointer", PointerNotice::Make(PointerEventType::PointerDown, object),
         [](const EventMessage& m) { return PointerNotice::Read(m).has_value(); }},
        {"step click", StepClick::Make(object, StepClick::Point::Image),
         [](const EventMessage& m) { return StepClick::Read(m).has_value(); }},
        {"piece", PieceCollected::Make(object),
         [](const EventMessage& m) { return PieceCollected::Read(m).has_value(); }},
        {"selection scroll", SelectionScroll::Make(std::make_shared<int>(3)),
         [](const EventMessage& m) { return SelectionScroll::Is(m); }},
        {"show tips", ShowTipsRequest::Make(), [](const EventMessage& m) { return ShowTipsRequest::Is(m); }},
        {"tip used", TipUsed::Make(), [](const EventMessage& m) { return TipUsed::Is(m); }},
        {"question shown", QuestionShown::Make(), [](const EventMessage& m) { return QuestionShown::Is(m); }},
        {"tutorial finished", TutorialFinished::Make(),
         [](const EventMessage& m) { return TutorialFinished::Is(m); }},
    };
}

}  // namespace

// Each reading takes its own kind and refuses every other one, so a receiver never
// reads a field that meant something else to the publisher.
TEST(MessageFaces, EachReadingAcceptsItsOwnKindOnly) {
    // Declared before the object so that it is destroyed after it.
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    auto owned = engine::GameObject::New("probe");
    engine::GameObject& object = *owned;
    const auto kinds = EveryKind(object);
    // Twelve kinds give 144 pairs, of which only the 12 on the diagonal may be accepted.
    for (const Kind& reader : kinds)
        for (const Kind& sent : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " reading " + sent.name);
            // Comparing addresses works because both loops take references into the same vector;
            // with copies the two would never be equal.
            EXPECT_EQ(reader.reads(sent.message), &reader == &sent);
        }
}

// What a publisher puts in is what the receiver reads out, field by field.
TEST(MessageFaces, WhatIsMadeIsWhatIsRead) {
    engine::Runtime runtime{std::make_unique<engine::FixedStepClock>()};
    auto owned = engine::GameObject::New("probe");
    engine::GameObject& object = *owned;
    const auto entity = engine::ecs::Entity::Null();

    const auto request =
        PanelRequest::Read(PanelRequest::Open(PanelType::LevelFinishedPanel, "LevelFinishPanel"));
    // Read returns an optional, so it is checked before the fields are used.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->panel, PanelType::LevelFinishedPanel);
    EXPECT_FALSE(request->close);
    EXPECT_EQ(request->label, "LevelFinishPanel");
    EXPECT_TRUE(PanelRequest::Read(PanelRequest::Close(PanelType::LevelStartPanel))->close);
    // Addresses looks at the panel a request names: a close request for the same panel counts, and
    // a request for a different panel does not.
    EXPECT_TRUE(
        PanelRequest::Addresses(PanelRequest::Close(PanelType::LevelStartPanel), PanelType::LevelStartPanel));
    EXPECT_FALSE(PanelRequest::Addresses(PanelRequest::Open(PanelType::SettingPanel), PanelType::SharePanel));

    // Both kinds of point carry the same object, so only the kind field tells them apart.
    for (auto kind : {StepClick::Point::Image, StepClick::Point::Tag}) {
        const auto click = StepClick::Read(StepClick::Make(object, kind));
        ASSERT_TRUE(click);
        EXPECT_EQ(click->point, &object);
        EXPECT_EQ(click->kind, kind);
    }
    EXPECT_EQ(PieceCollected::Read(PieceCollected::Make(object))->piece, &object);
    const auto pointer = PointerNotice::Read(PointerNotice::Make(PointerEventType::PointerUp, object));
    EXPECT_EQ(pointer->type, PointerEventType::PointerUp);
    EXPECT_EQ(pointer->pressed, &object);

    auto record = std::make_shared<std::string>("KestE 3");
    // Shared pointers compare by address, so this asks for the very record that was sent and not
    // for an equal one.
    EXPECT_EQ(SelectionScroll::Read<std::string>(SelectionScroll::Make(record)), record);
    // Asking for the wrong record type gives a null pointer, not an exception, so a receiver has
    // to test the result.
    EXPECT_EQ(SelectionScroll::Read<int>(SelectionScroll::Make(record)), nullptr) << "another record type";

    const auto loaded =
        AssetNotice::Read(AssetNotice::Loaded(entity, "KestE_01", std::make_shared<std::string>("x")));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->loaded);
    EXPECT_EQ(loaded->key, "KestE_01");
    // The message was given a shared_ptr to a string, yet the reader names just the string type
    // and gets something to dereference.
    EXPECT_EQ(*loaded->ObjectAs<std::string>(), "x");
    // Loading and releasing are read by the same type; the loaded flag is the difference.
    EXPECT_FALSE(AssetNotice::Read(AssetNotice::Released(entity, "KestE_01"))->loaded);

    auto scene = std::make_shared<engine::Asset>();
    const EventMessage sceneLoaded = SceneNotice::Loaded(scene, entity);
    // The second message is derived from the first: the stage changes to SceneInstantiated while
    // the scene pointer must stay the same.
    const auto instantiated = SceneNotice::Read(SceneNotice::InstantiatedAfter(sceneLoaded));
    ASSERT_TRUE(instantiated);
    EXPECT_EQ(instantiated->stage, BaseEventType::SceneInstantiated);
    EXPECT_EQ(instantiated->scene, scene);
    // A release is made from a name and no asset, so the name is what a receiver can go by.
    EXPECT_EQ(SceneNotice::Read(SceneNotice::Released(entity, "Level_1"))->name, "Level_1");

    const auto word = GuideCue::Read(GuideCue::Make(EventMessageType::ClosePanel, "LevelStartPanel"));
    EXPECT_EQ(word->type, EventMessageType::ClosePanel);
    EXPECT_EQ(word->word, "LevelStartPanel");
}

// The faces keep the messages as the tutorial's triggers know them: a trigger read from
// content matches the message the game sends for that moment, and only that one.
TEST(MessageFaces, ConfiguredTriggersMatchTheMessagesTheGameSends) {
    // The pattern names a word, so a message of the same type with another word is refused.
    TriggerPattern pangBai{EventMessageType::BaseType, std::nullopt, "ShowPangBai", false};
    EXPECT_TRUE(pangBai.ToMessage().CheckMatch(GuideCue::Base("ShowPangBai")));
    EXPECT_FALSE(pangBai.ToMessage().CheckMatch(GuideCue::Base("FinishLoading")));
    // With neither event nor word given, the message type alone decides.
    TriggerPattern anyTip{EventMessageType::UseTip, std::nullopt, std::nullopt, false};
    EXPECT_TRUE(anyTip.ToMessage().CheckMatch(TipUsed::Make()));
    EXPECT_FALSE(anyTip.ToMessage().CheckMatch(QuestionShown::Make()));
    // A panel message holds the panel itself as its event type, so a trigger can ask for one panel
    // through the typed form of IsType.
    EXPECT_TRUE(PanelRequest::Close(PanelType::LevelStartPanel)
                    .IsType(EventMessageType::PanelMessage, EventTypeValue(PanelType::LevelStartPanel)));
}
