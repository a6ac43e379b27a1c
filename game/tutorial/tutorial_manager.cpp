#include "game/tutorial/tutorial_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/rect_bounds.h"
#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_mask.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/tween_as_observerble.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/text_fallbacks.h"
#include "game/persistence/save_handler.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/services/tongji.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Kept as a service of the current runtime, so Slot() needs a runtime; instance() and OnDestroy()
// test for one first.
struct ManagerSlot {
    engine::Ref<TutorialManager> instance;
};

ManagerSlot& Slot() {
    return engine::Runtime::Current().Service<ManagerSlot>();
}

// An empty string counts as blank too. The parameter is unsigned char because isspace() is
// undefined for negative values, which a plain char can hold in UTF-8 text.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A name also names the copy of a template ("Card" is "Card(Clone)").
bool NameIs(const std::string& objectName, std::string_view name) {
    static constexpr std::string_view kClone = "(Clone)";
    if (objectName == name) return true;
    return objectName.size() == name.size() + kClone.size() &&
           objectName.compare(0, name.size(), name) == 0 &&
           objectName.compare(name.size(), kClone.size(), kClone) == 0;
}

// A step names an object by its name, or by the names of its last parents and its own
// ("EnoughPower/ContinueButton"), where one name is found on several panels.
bool Names(const GameObject& object, std::string_view pattern) {
    // Works from the last name upwards. For "EnoughPower/ContinueButton" the object must be
    // ContinueButton and its direct parent EnoughPower; what lies above that is not looked at.
    // Reaching the root with names left over means no match.
    const GameObject* o = &object;
    while (o) {
        const auto slash = pattern.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
        if (!NameIs(o->Name(), last)) return false;
        if (slash == std::string_view::npos) return true;
        pattern = pattern.substr(0, slash);
        o = o->Parent();
    }
    return false;
}

// An empty list matches nothing, so a step that allows clicks but lists no names lets none
// through.
bool NameListed(const std::vector<std::string>& names, const GameObject& object) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Names(object, n); });
}

// The first active object of the scene, in tree order, that the name or path names.
GameObject* FindActive(const std::string& pattern) {
    GameObject* found = nullptr;
    for (auto& root : std::vector(engine::Runtime::Current().GetScene().Roots())) {
        root->Visit(
            [&](GameObject& o) {
                if (Names(o, pattern)) found = &o;
                return !found;
            },
            false);
        if (found) break;
    }
    return found;
}

// Where a step's parts go for an object: the centre of its rectangle or hit area, so the
// hole sits on what the player sees whatever the object's pivot.
Vec2 AnchorPointOf(GameObject& target) {
    // The canvases are updated first so that the centre comes from the current layout. Without a
    // rectangle the collider is asked, and last the object's own position.
    if (auto* rt = target.GetComponent<engine::ui::RectTransform>()) {
        engine::ui::Canvas::ForceUpdateCanvases();
        return rt->WorldCenter();
    }
    if (auto* collider = target.GetComponent<engine::Collider2D>()) return collider->WorldCenter();
    return target.WorldPosition().XY();
}

// The world rectangle an interface box covers, or none for an object without one.
std::optional<engine::Rect> BoxBounds(GameObject& box) {
    auto* rt = box.GetComponent<engine::ui::RectTransform>();
    if (!rt) return std::nullopt;
    engine::ui::Canvas::ForceUpdateCanvases();
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    const Vec2 points[4] = {corners[0].XY(), corners[1].XY(), corners[2].XY(), corners[3].XY()};
    return engine::BoundsOfPoints(points);
}

// The box as it stands once its pop-in has ended (it opens slightly smaller and grows to
// its size): placing it by its full size keeps it clear of the target afterwards too.
std::optional<engine::Rect> FullSizeBounds(GameObject& box) {
    auto bounds = BoxBounds(box);
    const float s = box.LocalScale().x;
    if (!bounds || s <= 0.f || s == 1.f) return bounds;
    const Vec2 c = bounds->Center();
    const Vec2 size = bounds->Size() / s;
    return engine::Rect{c.x - size.x / 2.f, c.y - size.y / 2.f, size.x, size.y};
}

// What a step points at, as the player sees it: an interface object's rectangle or a
// map object's hit area.
std::optional<engine::Rect> TargetBounds(GameObject& target) {
    if (target.GetComponent<engine::ui::RectTransform>()) return BoxBounds(target);
    if (auto* collider = target.GetComponent<engine::Collider2D>()) return collider->WorldBounds();
    return std::nullopt;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// How far [lo, hi] must move to lie inside [min, max] (centred when it is too big).
float ShiftInside(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max) / 2.f - (lo + hi) / 2.f;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.f;
}

// Where a box of `size` whose centre is wanted at `want` goes inside `view`.
Vec2 InsideView(Vec2 want, Vec2 size, const engine::Rect& view) {
    const float lx = want.x - size.x / 2.f, ly = want.y - size.y / 2.f;
    return {want.x + ShiftInside(lx, lx + size.x, view.x, view.x + view.width),
            want.y + ShiftInside(ly, ly + size.y, view.y, view.y + view.height)};
}

engine::Rect RectAt(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2.f, centre.y - size.y / 2.f, size.x, size.y};
}

// A world rectangle in screen pixels, [left, top, width, height] with rows downwards.
nlohmann::json ScreenRectJson(const engine::Rect& world) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return nullptr;
    const Vec3 lo = cam->WorldToScreenPoint({world.x, world.y, 0.f});
    const Vec3 hi = cam->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0.f});
    const float h = engine::ScreenSize().y;
    return {std::min(lo.x, hi.x), h - std::max(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

// The gap kept between a box moved off its target and the target, in world units.
constexpr float kBoxTargetGap = 0.12f;

}  // namespace

// Where the text box of a step goes: at anchor + offset, kept inside the view; when that
// covers the step's target, beside the target instead (the offset's side first, then the
// other: above or below, then left or right), and when no side has room for the whole
// box, on the side with the most room, made smaller to fit there. The text never hides
// what the step asks the player to tap, on any window shape.
Vec2 TutorialBoxPlace(Vec2 anchor, Vec2 offset, Vec2 size, const engine::Rect& view,
                      const std::optional<engine::Rect>& target, float* scale) {
    if (scale) *scale = 1.f;
    const Vec2 first = InsideView(anchor + offset, size, view);
    if (!target || !Overlap(RectAt(first, size), *target)) return first;
    const engine::Rect& t = *target;
    const float g = kBoxTargetGap;
    struct Side {
        Vec2 want;
        float room;  // the free length beside the target along the side's axis
        float need;  // the box's length along that axis
    };
    const Side above{
        {first.x, t.y + t.height + g + size.y / 2.f}, view.y + view.height - (t.y + t.height) - g, size.y};
    const Side below{{first.x, t.y - g - size.y / 2.f}, t.y - view.y - g, size.y};
    const Side right{
        {t.x + t.width + g + size.x / 2.f, first.y}, view.x + view.width - (t.x + t.width) - g, size.x};
    const Side left{{t.x - g - size.x / 2.f, first.y}, t.x - view.x - g, size.x};
    const bool upFirst = offset.y >= 0.f;
    const bool rightFirst = offset.x >= 0.f;
    const Side order[4] = {upFirst ? above : below, upFirst ? below : above, rightFirst ? right : left,
                           rightFirst ? left : right};
    for (const Side& side : order) {
        if (side.room < side.need) continue;
        const Vec2 at = InsideView(side.want, size, view);
        if (!Overlap(RectAt(at, size), t)) return at;
    }
    // No side holds the whole box: the roomiest one holds it smaller.
    const Side* best = &order[0];
    for (const Side& side : order)
        if (side.room / side.need > best->room / best->need) best = &side;
    const float s = std::clamp(best->room / best->need, 0.f, 1.f);
    if (scale) *scale = s;
    const Vec2 small = size * s;
    const bool vertical = best == &order[0] || best == &order[1];
    Vec2 want = best->want;
    if (vertical)
        want.y = want.y > t.Center().y ? t.y + t.height + g + small.y / 2.f : t.y - g - small.y / 2.f;
    else
        want.x = want.x > t.Center().x ? t.x + t.width + g + small.x / 2.f : t.x - g - small.x / 2.f;
    return InsideView(want, small, view);
}

namespace {

// Puts the step's text box where TutorialBoxPlace says, in the camera's view.
void PlaceBox(GameObject& box, Vec2 anchor, Vec2 offset, GameObject* target) {
    const float z = box.WorldPosition().z;
    box.SetWorldPosition({anchor.x + offset.x, anchor.y + offset.y, z});
    engine::Camera* cam = engine::Camera::Main();
    auto bounds = FullSizeBounds(box);
    if (!cam || !bounds) return;
    // The box's pivot may lie off its centre.
    const Vec2 pivotFromCentre = box.WorldPosition().XY() - bounds->Center();
    float scale = 1.f;
    const Vec2 centre =
        TutorialBoxPlace(anchor, offset + (bounds->Center() - (anchor + offset)), bounds->Size(),
                         cam->ViewRect(), target ? TargetBounds(*target) : std::nullopt, &scale);
    if (scale < 1.f || box.LocalScale().x < 1.f) {
        // Smaller, so that it fits beside the target; its pop-in ends at that size.
        auto* pop = box.GetComponent<engine::tween::TweenAnimation>();
        if (pop && pop->Def().kind == engine::tween::TweenAnimationKind::Scale) {
            auto& def = pop->MutableDef();
            const float from = def.from ? def.from->x / std::max(def.to.x, 1e-3f) : 1.f;
            def.to = {scale, scale, 1.f};
            def.from = Vec3{from * scale, from * scale, 1.f};
        }
        if (scale < 1.f) box.SetLocalScale({scale, scale, 1.f});
    }
    box.SetWorldPosition({centre.x + pivotFromCentre.x * scale, centre.y + pivotFromCentre.y * scale, z});
}

std::string TutorialText(std::int64_t id) {
    // Without the hubs the step still gets a text to show, the common one for failed lookups.
    if (const auto* hubs = NewLanguageHubManager::Instance())
        return hubs->GetString(GameEnum::LanguageHubType::TutorialText, id);
    engine::Log::Error("TutorialManager: no language hubs for text " + std::to_string(id));
    return std::string(kLookupFailedText);
}

// Asked before the save store is read or written here. While it is false, steps count as not done
// and their flags are not written.
bool StoreReady() {
    return SaveHandler::IsInitialized();
}

}  // namespace

TutorialTextParts SplitTutorialText(const std::string& text) {
    // "A*B*C" gives "A" and "B", and what follows the second star is dropped. Without a star the
    // whole text is the first part and the second is empty.
    const auto star = text.find('*');
    if (star == std::string::npos) return {text, ""};
    const auto next = text.find('*', star + 1);
    return {text.substr(0, star),
            text.substr(star + 1, next == std::string::npos ? std::string::npos : next - star - 1)};
}

TutorialManager* TutorialManager::instance() {
    return engine::Runtime::HasCurrent() ? Slot().instance.Get() : nullptr;
}

bool TutorialManager::TutorialShowing() {
    const TutorialManager* m = instance();
    return m && m->currentTutorial != nullptr;
}

// Starts at 1 and grows by one for each step counted, so it is the number of counted steps plus
// one.
std::int32_t TutorialManager::GuideIndex() {
    return engine::Preferences::Current().GetInt(kGuideIndexKey, 1);
}

bool TutorialManager::IsStepDone(const std::string& id) {
    return StoreReady() && SaveHandler::GetSystemData<bool>(id, false);
}

bool TutorialManager::isFinishTutorial() const {
    const std::int32_t index = GuideIndex();
    engine::Log::Info("isFinishTutorial ----- " + std::to_string(tutorialData.size()) +
                      ",guide_index=" + std::to_string(index));
    // With three steps the index goes 1, 2, 3, 4, and 3 < 4 holds once the third has been counted.
    // An empty step list is finished from the start, since 0 < 1.
    return static_cast<std::int64_t>(tutorialData.size()) < index;
}

void TutorialManager::Awake() {
    Slot().instance = this;
    SetTutorialProgress(this);
    gameObject().SetLocalPosition({0.f, 0.f, 0.f});

    // The done flags are read when a trigger arrives: the save store starts after the
    // engine scene, and a flag may be written while the manager lives.
    auto& broker = engine::rx::MessageBroker::Default();
    if (startAfterMessage) {
        const EventMessage start = *startAfterMessage;
        triggers_.Add(broker.Receive<EventMessage>()
                          .Where([start](const EventMessage& m) { return start.CheckMatch(m); })
                          .Subscribe([this](const EventMessage&) { startHeard_ = true; }));
    }
    for (const TutorialData& step : tutorialData) {
        if (step.followAfterTutorial) continue;
        const TutorialData* s = &step;
        triggers_.Add(broker.Receive<EventMessage>()
                          .Where([s](const EventMessage& m) { return s->showTriggerMessage.CheckMatch(m); })
                          .Subscribe([this, s](const EventMessage&) { OnTrigger(*s); }));
    }

    engine::StateReport::Current().SetSection("tutorial", [this] {
        nlohmann::json steps = nlohmann::json::array();
        for (const auto& s : tutorialData) steps.push_back({{"ID", s.ID}, {"done", IsStepDone(s.ID)}});
        nlohmann::json queue = nlohmann::json::array();
        for (const auto* s : tutorialQueue) queue.push_back(s->name);
        nlohmann::json out{
            {"finished", isFinishTutorial()},
            {"started", Started()},
            {"guide_index", GuideIndex()},
            {"current", currentTutorial ? nlohmann::json(currentTutorial->name) : nlohmann::json()},
            {"accepting_input", startReceiveMouseEvent},
            {"queue", queue},
            {"steps", steps}};
        if (auto* sr = backgroundSR.Get()) out["background_alpha"] = sr->GetColor().a;
        if (auto* col = backgroundCollider.Get()) out["catches_taps"] = col->IsActiveAndEnabled();
        if (auto* c = circleGo.Get(); c && engine::Camera::Main()) {
            const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(c->WorldPosition());
            out["circle"] = {{"screen", {p.x, engine::ScreenSize().y - p.y}}, {"scale", c->LocalScale().x}};
        }
        if (auto* t = posTarget.Get(); t && engine::Camera::Main()) {
            const Vec2 a = AnchorPointOf(*t);
            const Vec3 p = engine::Camera::Main()->WorldToScreenPoint({a.x, a.y, 0.f});
            out["target"] = {{"name", t->Name()}, {"screen", {p.x, engine::ScreenSize().y - p.y}}};
            if (const auto r = TargetBounds(*t)) out["target"]["rect"] = ScreenRectJson(*r);
        }
        if (auto* box = textGo.Get())
            if (const auto r = BoxBounds(*box)) out["text"] = {{"rect", ScreenRectJson(*r)}};
        if (auto* g = gestureGo.Get(); g && engine::Camera::Main()) {
            // The hand's fingertip is its sprite's pivot, on the hand below the gesture's root.
            const GameObject* hand = g->ChildCount() > 0 ? g->Child(0) : g;
            const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(hand->WorldPosition());
            out["gesture"] = {{"tip", {p.x, engine::ScreenSize().y - p.y}}};
        }
        return out;
    });
}

void TutorialManager::Start() {
    // Once the tutorial is finished, every run counts its play time from here.
    if (auto* sdk = DorvHuTuiSDK::instance()) sdk->startCheckNetwork();
}

void TutorialManager::OnDestroy() {
    // The subscriptions and timers capture this and are dropped first, even if the runtime is
    // already gone.
    triggers_.Dispose();
    stepEnd_.Dispose();
    delay_.Dispose();
    hitAreaTimer_.Dispose();
    if (!engine::Runtime::HasCurrent()) return;
    // If a newer manager has taken the slot, its registration, progress and report section are
    // left alone.
    if (Slot().instance.Get() == this || !Slot().instance) {
        Slot().instance.Reset();
        SetTutorialProgress(nullptr);
        engine::StateReport::Current().RemoveSection("tutorial");
    }
}

// Keeps a step from being shown twice: it may not be the current one, wait in the queue already,
// or have ended under this manager. The last holds even when the store was not ready to save its
// flag.
bool TutorialManager::CanQueue(const TutorialData& step) const {
    if (currentTutorial == &step) return false;
    if (std::find(tutorialQueue.begin(), tutorialQueue.end(), &step) != tutorialQueue.end()) return false;
    return !Contains(passedInSerialTutorialIDList, step.ID);
}

bool TutorialManager::Started() const {
    // Without a start message the tutorial counts as started at once.
    if (!startAfterMessage || startHeard_) return true;
    // A tutorial left half-way in an earlier run goes on wherever its next step comes.
    return GuideIndex() > 1 && !isFinishTutorial();
}

void TutorialManager::OnTrigger(const TutorialData& step) {
    // A tutorial finished for good guides no more, whichever step flags were left unset.
    if (!Started() || IsStepDone(step.ID) || !CanQueue(step) || isFinishTutorial()) return;
    tutorialQueue.push_back(&step);
}

void TutorialManager::Update() {
    // One of three things happens per frame. The background fades out only when the queue is empty
    // too, so between two chained steps the darkening stays instead of flickering.
    if (currentTutorial) {
        ShowCurrentStep();
    } else if (!tutorialQueue.empty()) {
        StartFrontStep();
    } else {
        FadeOutBackground();
    }
}

void TutorialManager::StartFrontStep() {
    const TutorialData* step = tutorialQueue.front();
    tutorialQueue.pop_front();
    // Asked again although OnTrigger() has checked it, because the flag may have been written
    // while the step waited in the queue.
    if (IsStepDone(step->ID)) {
        engine::Log::Info("Tutorial over ----- " + step->name);
        Tongji::startTongjiEvent(tongji_events::kTutorialOver);
        return;
    }
    engine::Log::Info("Tutorial Start ----- " + step->name);
    currentTutorial = step;
    // Until the delay has passed ShowCurrentStep() just darkens the view, and input stays closed
    // until the step's parts are in place.
    waiting = true;
    startReceiveMouseEvent = false;
    anchorWait_ = 0.f;
    swallowedTaps_ = 0;
    gestureReported_ = false;
    textReported_ = false;
    delay_.Dispose();
    delay_ = engine::rx::MainThreadScheduler::Current().AfterSeconds(step->showingDelay,
                                                                     [this] { waiting = false; });

    stepEnd_.Dispose();
    // The end is subscribed before the delay is over, so a finish message that comes during the
    // delay ends the step. A click does not: Where() stands before First(), so an early click is
    // ignored without using up the one that First() lets through.
    if (step->finishByClickingAnywhere) {
        stepEnd_ = onClick.AsObservable()
                       .Where([this](engine::rx::Unit) { return !waiting; })
                       .First()
                       .Subscribe([this, step](engine::rx::Unit) { EndStep(*step); });
    } else {
        stepEnd_ =
            engine::rx::MessageBroker::Default()
                .Receive<EventMessage>()
                .Where([step](const EventMessage& m) { return step->finishTriggerMessage.CheckMatch(m); })
                .First()
                .Subscribe([this, step](const EventMessage&) { EndStep(*step); });
    }
    EnsureBackground();
}

void TutorialManager::EnsureBackground() {
    // The background is built once and then reused; FadeOutBackground() may have switched its
    // drawing off after the last step.
    if (auto* existing = backgroundSR.Get()) {
        existing->SetEnabled(true);
        return;
    }
    gameObject().SetLocalPosition({0.f, 0.f, 0.f});
    GameObject& bg = gameObject().AddChild(kBackgroundName);
    auto& sr = bg.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(backgroundSprite);
    sr.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sr.SetSize({kBackgroundSize, kBackgroundSize});
    // Set before FitBackgroundToView(), which finds the renderer through this reference.
    backgroundSR = &sr;
    FitBackgroundToView();
    // Starts fully transparent, and MoveAlphaToward() darkens it frame by frame.
    sr.SetColor(backgroundColor.WithAlpha(0.f));
    sr.SetSortingLayerName(kSortingLayer);
    sr.SetSortingOrder(kBackgroundOrder);
    // The background is drawn just where the circle's mask does not cover it, which makes the
    // hole.
    sr.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    auto& hit = bg.AddComponent<engine::BoxCollider2D>();
    hit.SetSize({kBackgroundSize, kBackgroundSize});
    hit.SetIsTrigger(true);
    backgroundCollider = &hit;
}

void TutorialManager::FitBackgroundToView() {
    auto* sr = backgroundSR.Get();
    engine::Camera* cam = engine::Camera::Main();
    if (!sr || !cam) return;
    // Drawn over what the camera sees (a picture a thousand units wide costs the software
    // renderer a picture of that size); the hit area keeps its full size.
    const engine::Rect view = cam->ViewRect();
    // The margin is added to the full width and height, so half of it sticks out on each side.
    const Vec2 size = view.Size() + Vec2{kViewMargin, kViewMargin};
    const Vec3 centre{view.Center().x, view.Center().y, 0.f};
    GameObject& bg = sr->gameObject();
    if (bg.WorldPosition() != centre) bg.SetWorldPosition(centre);
    sr->SetSize(size);
}

void TutorialManager::MoveAlphaToward(float target) {
    auto* sr = backgroundSR.Get();
    if (!sr) return;
    engine::Color c = sr->GetColor();
    if (engine::Approximately(c.a, target)) return;
    const float step = kFadePerSecond * engine::Time::DeltaTime();
    // Clamped at the target so the last step cannot overshoot: from 0.5 towards 0.7 with a step of
    // 0.25 the result is 0.7, not 0.75.
    c.a = c.a > target ? std::clamp(c.a - step, target, 1.f) : std::clamp(c.a + step, 0.f, target);
    sr->SetColor(c);
}

void TutorialManager::FadeOutBackground() {
    auto* sr = backgroundSR.Get();
    if (!sr || !sr->Enabled()) return;
    FitBackgroundToView();
    engine::Color c = sr->GetColor();
    // The upper bound is the manager's own alpha, so after a step that overrode it with 0.9 where
    // the manager has 0.6, the first fading frame drops to 0.6 or less.
    c.a = std::clamp(c.a - kFadePerSecond * engine::Time::DeltaTime(), 0.f, backgroundColor.a);
    sr->SetColor(c);
    // Nothing left to show: the darkening stops drawing until the next step.
    if (c.a <= 0.f && !(circleGo || gestureGo || textGo)) sr->SetEnabled(false);
}

void TutorialManager::ShowCurrentStep() {
    // The hit area is on from the first frame of a step, delay included, so taps are caught here
    // before the step accepts them.
    if (auto* hit = backgroundCollider.Get()) hit->SetEnabled(true);
    FitBackgroundToView();
    const TutorialData& step = *currentTutorial;
    MoveAlphaToward(step.overrideBackgroundAlpha ? step.backgroundAlpha : backgroundColor.a);
    if (waiting) return;

    if (!UpdateAnchor(step)) {
        // Time without the target adds up across frames, and finding it sets the sum back to 0.
        // After kAnchorWaitSeconds in one stretch the step ends, so a target that does not come
        // cannot block the tutorial.
        anchorWait_ += engine::Time::DeltaTime();
        if (anchorWait_ >= kAnchorWaitSeconds) {
            engine::Log::Warning("TutorialManager: '" + step.posGoName + "' of step " + step.name +
                                 " did not appear; the step ends without it");
            EndStep(step);
        }
        return;
    }
    anchorWait_ = 0.f;
    // The parts come in order: the hole has to finish closing before gesture and text appear, and
    // input opens after that.
    if (step.showCircle && !UpdateCircle(step)) return;
    if (step.showGesture) UpdateGesture(step);
    if (step.showText && !UpdateText(step)) return;
    startReceiveMouseEvent = true;
}

bool TutorialManager::UpdateAnchor(const TutorialData& step) {
    // Once found, the anchor stays fixed unless the step asks for one of its parts to follow the
    // target.
    if (currentOriginPos && !step.updateTextPos && !step.updateCirclePos && !step.updateGesturePos)
        return true;
    if (IsBlank(step.posGoName)) {
        // A step without a target takes the world origin as its anchor. posTarget stays empty, so
        // the update flags move nothing.
        currentOriginPos = Vec2{};
        return true;
    }
    if (GameObject* target = posTarget.Get(); target && currentOriginPos) {
        // The object may have been renamed or moved to another parent since it was found. It is
        // then let go, and the next frame searches the scene again.
        if (!Names(*target, step.posGoName)) {
            posTarget.Reset();
            return false;
        }
        currentOriginPos = AnchorPointOf(*target);
        return true;
    }
    GameObject* found = FindActive(step.posGoName);
    if (!found) return false;
    posTarget = found;
    currentOriginPos = AnchorPointOf(*found);
    return true;
}

float TutorialManager::CircleStartFactor(Vec2 size) const {
    // The hole starts at a hundred times its size, or, when that is more, just big enough
    // to leave the whole view uncovered wherever it sits: the frames of the close-in that
    // can be seen are the same, and a hole thousands of screens wide is never drawn (the
    // software renderer fails on pictures that large).
    engine::Camera* cam = engine::Camera::Main();
    const float smallest = std::min(size.x, size.y);
    if (!cam || smallest <= 0.f) return kCircleStartScale;
    float spriteSize = 1.f;
    // The lower bound of 1e-3 keeps the division below from dividing by zero.
    if (circleSprite)
        spriteSize = std::max(1e-3f, std::min(circleSprite->WorldSize().x, circleSprite->WorldSize().y));
    // For a view diagonal of 20, a size of 2 x 4 and a sprite 1 unit wide this is 20 / 2 = 10
    // times kCircleStartViewDiagonals. The result is held between 1 and kCircleStartScale.
    const float uncoverAll =
        kCircleStartViewDiagonals * cam->ViewRect().Size().Length() / (smallest * spriteSize);
    return std::clamp(uncoverAll, 1.f, kCircleStartScale);
}

// Needs currentOriginPos, so UpdateAnchor() must have returned true first. Returns false in the
// frame that creates the circle and while it closes in, and true once it has its size.
bool TutorialManager::UpdateCircle(const TutorialData& step) {
    const Vec2 target = *currentOriginPos + step.circleOffset;
    const Vec2 size = step.circleScale;
    GameObject* circle = circleGo.Get();
    if (!circle) {
        GameObject& c = gameObject().AddChild(kCircleName);
        auto& mask = c.AddComponent<engine::SpriteMask>();
        mask.SetSprite(circleSprite);
        mask.SetCustomRange(true);
        // The mask range is kept to the orders right around the background's, so the hole cuts the
        // background and not sprites on more distant orders.
        mask.SetBackLimit(kSortingLayer, kBackgroundOrder - 1);
        mask.SetFrontLimit(kSortingLayer, kBackgroundOrder + 1);
        c.SetWorldPosition({target.x, target.y, 0.f});
        const float start = CircleStartFactor(size);
        c.SetLocalScale({start * size.x, start * size.y, 1.f});
        circleGo = &c;
        return false;
    }
    const Vec2 scale = circle->LocalScale().XY();
    // A squared distance of 1e-10 is a distance of 1e-5, which allows for rounding in the scale.
    if ((scale - size).SqrLength() >= 1e-10f) {
        // Closes in by a fixed factor a frame and stops at its size, never below it.
        Vec2 next = size;
        if (size.x > 0.f && size.y > 0.f) {
            // If the factor were 2, a scale of 6 for a size of 2 would go 6, 3, 2: the next value
            // would be 1.5, below the size, so the size itself is taken.
            const Vec2 v{scale.x / size.x / kCircleCloseFactor, scale.y / size.y / kCircleCloseFactor};
            if (v.x >= 1.f && v.y >= 1.f) next = Vec2::Scale(size, v);
        }
        circle->SetLocalScale({next.x, next.y, 1.f});
        return false;
    }
    if (step.updateCirclePos && posTarget) circle->SetWorldPosition({target.x, target.y, 0.f});
    return true;
}

void TutorialManager::UpdateGesture(const TutorialData& step) {
    const Vec2 at = *currentOriginPos + step.gestureOffset;
    if (GameObject* gesture = gestureGo.Get()) {
        if (step.updateGesturePos && posTarget) gesture->SetWorldPosition({at.x, at.y, 0.f});
        return;
    }
    const bool inRange =
        step.gesturePrefabIndex >= 0 && static_cast<size_t>(step.gesturePrefabIndex) < gesturePrefabs.size();
    const auto* prefab =
        inRange ? gesturePrefabs[static_cast<size_t>(step.gesturePrefabIndex)].Get() : nullptr;
    // A missing gesture does not stop the step. gestureReported_ keeps the error to one line, as
    // this runs each frame.
    if (!prefab) {
        if (!gestureReported_)
            engine::Log::Error("TutorialManager: step " + step.name + " names gesture " +
                               std::to_string(step.gesturePrefabIndex) + " of " +
                               std::to_string(gesturePrefabs.size()) + "; it is shown without one");
        gestureReported_ = true;
        return;
    }
    // Made a child of the manager, so getFirstRaycastBehind() skips it and a tap on the hand
    // reaches what lies under it.
    GameObject* gesture = prefab->Instantiate(&gameObject());
    if (!gesture) return;
    // The sorting group places the copy as a whole on the tutorial's layer, whatever its prefab's
    // renderers are set to.
    auto* group = gesture->GetComponent<engine::SortingGroup>();
    if (!group) group = &gesture->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(kSortingLayer);
    group->SetSortingOrder(kGestureOrder);
    gesture->SetWorldPosition({at.x, at.y, 0.f});
    gesture->SetLocalEulerAngles(step.gestureRotation);
    gesture->SetLocalScale({step.gestureScale, step.gestureScale, step.gestureScale});
    gestureGo = gesture;
}

bool TutorialManager::UpdateText(const TutorialData& step) {
    if (GameObject* box = textGo.Get()) {
        if (step.updateTextPos && posTarget)
            PlaceBox(*box, *currentOriginPos, step.textOffset, posTarget.Get());
        return true;
    }
    GameObject* parent = canvasRoot.Get();
    if (!parent || !UiTextPrefab) {
        if (!textReported_)
            engine::Log::Error("TutorialManager: no text box for step " + step.name +
                               "; it is shown without text");
        textReported_ = true;
        return true;
    }
    const TutorialTextParts parts = SplitTutorialText(TutorialText(step.textId));
    GameObject* box = UiTextPrefab->Instantiate(parent);
    if (!box) return true;
    auto texts = box->GetComponentsInChildren<engine::ui::Text>(true);
    if (texts.size() >= 2) {
        texts[0]->SetText(parts.hint);
        texts[1]->SetText(parts.instruction);
    } else if (texts.size() == 1) {
        texts[0]->SetText(parts.hint.empty() ? parts.instruction : parts.instruction + "\n" + parts.hint);
    }
    PlaceBox(*box, *currentOriginPos, step.textOffset, posTarget.Get());
    textGo = box;
    startReceiveMouseEvent = true;
    return false;
}

void TutorialManager::EndStep(const TutorialData& step) {
    // Makes a second call for the same step do nothing, as when a click and a message both end it.
    // The order below matters: the parts are cleared and the flags saved while the step is still
    // current, and the next one can start in a later Update().
    if (currentTutorial != &step) return;
    stepEnd_.Dispose();
    delay_.Dispose();
    CountEnding(step);
    startReceiveMouseEvent = false;
    currentOriginPos.reset();
    posTarget.Reset();
    ClearStepParts();

    passedInSerialTutorialIDList.push_back(step.ID);
    // Steps of a series are just remembered until a step outside it ends; then the flags of the
    // whole list are written. If A and B are in series and C is not, all three are saved when C
    // ends. Leaving the game after B saves neither flag, so the next run can begin again with A.
    if (!step.isInSerial && StoreReady())
        for (const std::string& id : passedInSerialTutorialIDList) SaveHandler::SetSystemData(id, true, true);
    QueueFollowUp(step);

    currentTutorial = nullptr;
    waiting = false;
    hitAreaTimer_.Dispose();
    // The hit area stays on for some frames after the step. Whether it is still needed is decided
    // when the timer fires, so a follow-up that has started or is queued by then keeps it on.
    hitAreaTimer_ = engine::rx::MainThreadScheduler::Current().AfterFrames(kHitAreaFrames, [this] {
        if (auto* hit = backgroundCollider.Get()) hit->SetEnabled(currentTutorial || !tutorialQueue.empty());
    });
}

void TutorialManager::FinishForGood() {
    if (currentTutorial) EndStep(*currentTutorial);
    // Comes after EndStep(), which may just have queued a follow-up.
    tutorialQueue.clear();
    for (const TutorialData& step : tutorialData) {
        // Steps counted before are skipped inside, so calling this half-way through adds just the
        // remaining ones to the index.
        CountEnding(step);
        if (StoreReady()) SaveHandler::SetSystemData(step.ID, true, true);
    }
    passedInSerialTutorialIDList.clear();
    if (auto* hit = backgroundCollider.Get()) hit->SetEnabled(false);
}

void TutorialManager::CountEnding(const TutorialData& step) {
    // A step shown again (a chain left open by the last run) has been counted already: the
    // index counts distinct steps, so it reaches the end exactly with the last one.
    std::vector<std::string> counted;
    if (StoreReady()) counted = SaveHandler::GetSystemData<std::vector<std::string>>(kCountedStepsKey, {});
    if (Contains(counted, step.ID)) {
        engine::Log::Info("Tutorial End ----- " + step.name + " (counted before)");
        return;
    }
    const bool finishedBefore = isFinishTutorial();
    auto& prefs = engine::Preferences::Current();
    std::int32_t index = prefs.GetInt(kGuideIndexKey, 1);
    Tongji::startTongjiEvent(tongji_events::TutorialStep(index));
    index += 1;
    engine::Log::Info("Tutorial End ----- " + step.name + ",guide_index=" + std::to_string(index));
    prefs.SetInt(kGuideIndexKey, index);
    prefs.Save();
    if (StoreReady()) {
        counted.push_back(step.ID);
        SaveHandler::SetSystemData(kCountedStepsKey, counted, true);
    }
    if (!finishedBefore && isFinishTutorial()) {
        engine::rx::MessageBroker::Default().Publish(TutorialFinished::Make());
    }
}

void TutorialManager::ClearStepParts() {
    if (GameObject* circle = circleGo.Get()) {
        // The hole closes over 0.2 s and goes when the shrink is over.
        engine::Ref<GameObject> ref(circle);
        engine::tween::AsObservable(
            engine::tween::TweenScale(*circle, Vec3{0.f, 0.f, 1.f}, {.duration = kCircleShrinkSeconds}))
            .SubscribeCompleted([ref] {
                if (GameObject* o = ref.Get()) engine::Destroy(o);
            });
    }
    // Let go at once although the old circle is still shrinking, so the next step creates one of
    // its own.
    circleGo.Reset();
    if (GameObject* gesture = gestureGo.Get()) engine::Destroy(gesture);
    gestureGo.Reset();
    if (GameObject* box = textGo.Get()) engine::Destroy(box);
    textGo.Reset();
}

void TutorialManager::QueueFollowUp(const TutorialData& step) {
    for (const TutorialData& next : tutorialData) {
        // Takes the first follow-up in list order that is not done yet, and at most one. If
        // CanQueue() refuses that one, no other is tried.
        if (!next.followAfterTutorial || next.followedTutorialId != step.ID || IsStepDone(next.ID)) continue;
        if (CanQueue(next)) tutorialQueue.push_back(&next);
        return;
    }
}

GameObject* TutorialManager::getFirstRaycastBehind(const engine::PointerEventData& eventData) const {
    const GameObject* canvas = canvasRoot.Get();
    for (const auto& hit : engine::EventSystem::Current().RaycastAll(eventData.position)) {
        GameObject* o = hit.Object();
        // Skips the tutorial's own objects: background, circle and gesture under the manager, and
        // what lies on the text box's canvas.
        if (!o || o->IsChildOf(&gameObject()) || (canvas && o->IsChildOf(canvas))) continue;
        return o;
    }
    return nullptr;
}

GameObject* TutorialManager::AllowedTargetBehind(const engine::PointerEventData& e, bool drag) const {
    if (!startReceiveMouseEvent || !currentTutorial) return nullptr;
    const TutorialData& step = *currentTutorial;
    if (drag ? !step.allowDrag : !step.allowClick) return nullptr;
    GameObject* behind = getFirstRaycastBehind(e);
    const auto& names = drag ? step.allowDragObjectsNameList : step.allowClickObjectsNameList;
    // A listed name also covers the object's children: with "Card" listed, a tap on an icon inside
    // the card is allowed. The result is the icon that was hit, not the card. An unlisted object
    // in front blocks a listed one behind it.
    for (GameObject* o = behind; o; o = o->Parent())
        if (NameListed(names, *o)) return behind;
    return nullptr;
}

void TutorialManager::NoteSwallowedTap() {
    // If the click has just ended the step, no step is current and there is nothing to count.
    if (!currentTutorial || !startReceiveMouseEvent) return;
    // Taps that reach an allowed object set the count back to 0, so just an unbroken run of
    // swallowed ones ends the step. This is the way out for a player whose step cannot be finished
    // as planned.
    if (++swallowedTaps_ < kSwallowedTapsBeforeWayOut) return;
    engine::Log::Warning("TutorialManager: step " + currentTutorial->name + " swallowed " +
                         std::to_string(swallowedTaps_) + " taps in a row; it lets the player go on");
    EndStep(*currentTutorial);
}

void TutorialManager::OnPointerClick(engine::PointerEventData& e) {
    if (!startReceiveMouseEvent) return;
    // Comes first: when this click ends the step, EndStep() closes input, and
    // AllowedTargetBehind() then finds nothing, so the same tap does not also press something in
    // the game.
    onClick.OnNext(engine::rx::Unit{});
    if (GameObject* target = AllowedTargetBehind(e, false)) {
        swallowedTaps_ = 0;
        engine::events::SendPointerClick(target, e);
        return;
    }
    NoteSwallowedTap();
}

void TutorialManager::OnPointerDown(engine::PointerEventData& e) {
    pressTarget_.Reset();
    if (GameObject* target = AllowedTargetBehind(e, false))
        pressTarget_ = engine::events::SendPointerDown(target, e);
}

void TutorialManager::OnPointerUp(engine::PointerEventData& e) {
    // A press that was let through gets its release wherever the finger ends.
    if (GameObject* pressed = pressTarget_.Get()) {
        // Cleared before sending, so a handler that leads back here cannot release the same press
        // twice.
        pressTarget_.Reset();
        engine::events::SendPointerUp(pressed, e);
        return;
    }
    // Without a remembered press the release has to pass the step's click rules by itself.
    if (GameObject* target = AllowedTargetBehind(e, false)) engine::events::SendPointerUp(target, e);
}

void TutorialManager::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // Belongs to the start of a drag, so it goes by the drag list and not the click list.
    if (GameObject* target = AllowedTargetBehind(e, true))
        engine::events::SendInitializePotentialDrag(target, e);
}

void TutorialManager::OnBeginDrag(engine::PointerEventData& e) {
    dragTarget_.Reset();
    // The step's rules are asked here once. OnDrag() and OnEndDrag() use the remembered target, so
    // a drag goes on even if the step ends meanwhile.
    if (GameObject* target = AllowedTargetBehind(e, true))
        dragTarget_ = engine::events::SendBeginDrag(target, e);
}

void TutorialManager::OnDrag(engine::PointerEventData& e) {
    // A drag that was let through is followed to its end, wherever it goes.
    if (GameObject* target = dragTarget_.Get()) engine::events::SendDrag(target, e);
}

void TutorialManager::OnEndDrag(engine::PointerEventData& e) {
    // If the target was destroyed during the drag the reference is empty and nothing is sent.
    if (GameObject* target = dragTarget_.Get()) {
        dragTarget_.Reset();
        engine::events::SendEndDrag(target, e);
    }
}

}  // namespace game
