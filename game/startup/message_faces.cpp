/*
 * Packs typed notices into the general EventMessage and unpacks them again. The Of helpers set the
 * message type and, where there is one, the event type; a builder then fills the fields its kind
 * uses. The matching Read or Is checks the types before any field is interpreted. Builder and
 * reader must agree on both the field and the exact type stored in std::any, because a mismatch
 * there reads as null instead of raising an error.
 */
#include "game/startup/message_faces.h"

namespace game {
namespace {

EventMessage Of(EventMessageType type) {
    EventMessage m;
    m.messageType = type;
    return m;
}

// Callers pass a plain enum value and the implicit constructor of EventTypeValue records its kind,
// so StartPanel is stored as kind PanelType with value 1.
EventMessage Of(EventMessageType type, EventTypeValue eventType) {
    EventMessage m = Of(type);
    m.eventType = eventType;
    return m;
}

// The scene object stored in passingObject (a Ref or a raw pointer), or null.
engine::GameObject* StoredObject(const EventMessage& m) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which lets
    // the two forms be tried in turn. The match is on the exact type, so a pointer to a derived
    // class would not be found.
    if (auto r = std::any_cast<engine::Ref<engine::GameObject>>(&m.passingObject)) return r->Get();
    if (auto p = std::any_cast<engine::GameObject*>(&m.passingObject)) return *p;
    return nullptr;
}

void StoreObject(EventMessage& m, engine::GameObject& object) {
    m.passingObject = engine::Ref<engine::GameObject>(&object);
}

// Looks at the message type alone; a message that also carries an eventType still passes.
bool IsBare(const EventMessage& m, EventMessageType type) {
    return m.messageType == type;
}

}  // namespace

// ---- assets

EventMessage AssetNotice::Loaded(engine::ecs::Entity asset, std::string key, std::any object) {
    EventMessage m = Of(EventMessageType::BaseType, BaseEventType::AssetsLoaded);
    m.passingEntity = asset;
    m.passingString = std::move(key);
    m.passingObject = std::move(object);
    return m;
}

EventMessage AssetNotice::Released(engine::ecs::Entity asset, std::string key) {
    EventMessage m = Of(EventMessageType::BaseType, BaseEventType::AssetsReleased);
    m.passingEntity = asset;
    m.passingString = std::move(key);
    return m;
}

// Both asset stages are accepted, so once past the check a false `loaded` can only mean
// AssetsReleased. A missing key reads as an empty string.
std::optional<AssetNotice> AssetNotice::Read(const EventMessage& m) {
    const bool loaded = m.IsType(EventMessageType::BaseType, BaseEventType::AssetsLoaded);
    if (!loaded && !m.IsType(EventMessageType::BaseType, BaseEventType::AssetsReleased)) return std::nullopt;
    return AssetNotice{loaded, m.passingEntity, m.passingString.value_or(""), m.passingObject};
}

// ---- scenes

namespace {

EventMessage SceneMessage(BaseEventType stage, std::shared_ptr<engine::Asset> scene,
                          engine::ecs::Entity entity) {
    EventMessage m = Of(EventMessageType::BaseType, stage);
    // Without a scene the source keeps its default and holds nothing, which is the case for a
    // released notice.
    if (scene) m.source = ObjectRef(std::move(scene));
    m.passingEntity = entity;
    return m;
}

}  // namespace

EventMessage SceneNotice::Loaded(std::shared_ptr<engine::Asset> scene, engine::ecs::Entity entity) {
    return SceneMessage(BaseEventType::SceneLoaded, std::move(scene), entity);
}

EventMessage SceneNotice::Instantiated(std::shared_ptr<engine::Asset> scene, engine::ecs::Entity entity) {
    return SceneMessage(BaseEventType::SceneInstantiated, std::move(scene), entity);
}

EventMessage SceneNotice::Released(engine::ecs::Entity entity, std::string name) {
    EventMessage m = SceneMessage(BaseEventType::SceneReleased, nullptr, entity);
    m.passingString = std::move(name);
    return m;
}

// Copying the whole message keeps the source, the entity and the other fields; just the stage is
// replaced. The argument is not checked, so the caller must pass a SceneLoaded message.
EventMessage SceneNotice::InstantiatedAfter(const EventMessage& loaded) {
    EventMessage m = loaded;
    m.eventType = EventTypeValue(BaseEventType::SceneInstantiated);
    return m;
}

bool SceneNotice::Is(const EventMessage& m, BaseEventType stage) {
    return m.IsType(EventMessageType::BaseType, stage);
}

std::optional<SceneNotice> SceneNotice::Read(const EventMessage& m) {
    // A message holds one event type, so at most one stage matches. AssetsLoaded, AssetsReleased
    // and StartEnterScene are BaseType events too, but give nullopt here.
    for (BaseEventType stage :
         {BaseEventType::SceneLoaded, BaseEventType::SceneInstantiated, BaseEventType::SceneReleased})
        if (Is(m, stage)) return SceneNotice{stage, m.source.AsAsset(), m.passingEntity, m.passingString};
    return std::nullopt;
}

// ---- tutorial words

EventMessage GuideCue::Make(EventMessageType type, std::string word) {
    // eventType stays unset on purpose: Read relies on its absence to recognise a cue.
    EventMessage m = Of(type);
    m.passingString = std::move(word);
    return m;
}

std::optional<GuideCue> GuideCue::Read(const EventMessage& m) {
    // An AssetsLoaded message is also BaseType with a string, its key; having an event type is
    // what keeps it from being read as a cue. An empty word is still accepted.
    if (m.eventType || !m.passingString) return std::nullopt;
    return GuideCue{m.messageType, *m.passingString};
}

// ---- panels

EventMessage PanelRequest::Open(PanelType panel, std::optional<std::string> label) {
    // passingBool keeps its default of false, which Read reports as a request to open.
    EventMessage m = Of(EventMessageType::PanelMessage, panel);
    m.passingString = std::move(label);
    return m;
}

EventMessage PanelRequest::Close(PanelType panel) {
    EventMessage m = Of(EventMessageType::PanelMessage, panel);
    m.passingBool = true;
    return m;
}

bool PanelRequest::Addresses(const EventMessage& m, PanelType panel) {
    return m.IsType(EventMessageType::PanelMessage, EventTypeValue(panel));
}

std::optional<PanelRequest> PanelRequest::Read(const EventMessage& m) {
    // The kind is checked before the cast, since a pointer click also has value 1 and would
    // otherwise read as StartPanel. The value itself is not range-checked.
    if (m.messageType != EventMessageType::PanelMessage || !m.eventType ||
        m.eventType->kind != EventTypeValue::Kind::PanelType)
        return std::nullopt;
    return PanelRequest{static_cast<PanelType>(m.eventType->value), m.passingBool, m.passingString};
}

// ---- pointer

EventMessage PointerNotice::Make(PointerEventType type, engine::GameObject& pressed) {
    EventMessage m = Of(EventMessageType::PointerEventMessage, type);
    // The pressed object travels in source, not in passingObject as for the map taps, and Read
    // takes it from there.
    m.source = ObjectRef(&pressed);
    return m;
}

std::optional<PointerNotice> PointerNotice::Read(const EventMessage& m) {
    if (m.messageType != EventMessageType::PointerEventMessage || !m.eventType ||
        m.eventType->kind != EventTypeValue::Kind::PointerEventType)
        return std::nullopt;
    // `pressed` is null when source holds no scene object, so a filled optional does not guarantee
    // an object.
    return PointerNotice{static_cast<PointerEventType>(m.eventType->value), m.source.AsGameObject()};
}

// ---- map taps

EventMessage StepClick::Make(engine::GameObject& point, Point kind) {
    EventMessage m = Of(EventMessageType::ClickStep);
    StoreObject(m, point);
    // The flag encodes the point kind: true for Image, false for Tag. Read reverses this.
    m.passingBool = kind == Point::Image;
    return m;
}

std::optional<StepClick> StepClick::Read(const EventMessage& m) {
    if (!IsBare(m, EventMessageType::ClickStep)) return std::nullopt;
    // A ClickStep message without a stored object still gives a StepClick, with a null point, so
    // receivers must test the pointer too.
    return StepClick{StoredObject(m), m.passingBool ? Point::Image : Point::Tag};
}

EventMessage PieceCollected::Make(engine::GameObject& piece) {
    EventMessage m = Of(EventMessageType::ClickPinTu);
    StoreObject(m, piece);
    return m;
}

std::optional<PieceCollected> PieceCollected::Read(const EventMessage& m) {
    if (!IsBare(m, EventMessageType::ClickPinTu)) return std::nullopt;
    // As with StepClick, `piece` can be null although the optional is filled.
    return PieceCollected{StoredObject(m)};
}

// ---- level selection

EventMessage SelectionScroll::Of() {
    // The qualifier is needed: inside this member a plain Of would find SelectionScroll::Of, which
    // takes no arguments.
    return game::Of(EventMessageType::UpdateSelectionScroll);
}

// The record is already wrapped in a std::any and is moved in as it is, so the template Read must
// ask for the same shared_ptr<T> that Make was given.
void SelectionScroll::Store(EventMessage& m, std::any record) {
    m.passingObject = std::move(record);
}

// Points into `m`, so the result must not outlive the message. The kind is not checked here; Read
// calls Is first.
const std::any* SelectionScroll::Stored(const EventMessage& m) {
    return &m.passingObject;
}

bool SelectionScroll::Is(const EventMessage& m) {
    return IsBare(m, EventMessageType::UpdateSelectionScroll);
}

// ---- signals

EventMessage ShowTipsRequest::Make() {
    return Of(EventMessageType::GameMesType, GameMesType::ShowTips);
}
bool ShowTipsRequest::Is(const EventMessage& m) {
    // The event type is compared as well, so a GameMesType message with another value or none is
    // not a request.
    return m.IsType(EventMessageType::GameMesType, EventTypeValue(GameMesType::ShowTips));
}

EventMessage TipUsed::Make() {
    return Of(EventMessageType::UseTip);
}
bool TipUsed::Is(const EventMessage& m) {
    return IsBare(m, EventMessageType::UseTip);
}

EventMessage QuestionShown::Make() {
    return Of(EventMessageType::ShowQuestion);
}
bool QuestionShown::Is(const EventMessage& m) {
    return IsBare(m, EventMessageType::ShowQuestion);
}

EventMessage TutorialFinished::Make() {
    return Of(EventMessageType::FinishTutorial);
}
bool TutorialFinished::Is(const EventMessage& m) {
    return IsBare(m, EventMessageType::FinishTutorial);
}

// ---- configured triggers

EventMessage TriggerPattern::ToMessage() const {
    // The result is the side on which CheckMatch is called. With BaseType and the word
    // "FinishLoading" it matches that cue; with BaseType and no word it matches any BaseType
    // message, scene and asset notices included.
    EventMessage m = Of(type);
    m.eventType = eventType;
    m.passingString = word;
    m.passingBool = flag;
    return m;
}

}  // namespace game
