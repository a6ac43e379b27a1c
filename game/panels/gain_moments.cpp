/*
 * Shows a gain on the interface: icons fly from where the reward came from to a counter, which
 * counts up while a "+N" drifts beside it. Grant holds the counters of that kind at their old
 * number, runs the caller's grant, and takes the gain from the change in PlayerDataMgr. It then
 * builds a layer on the root canvas, and tween callbacks drive the rest: the first landing starts
 * the count and the label, and the flight ends once its icons are down and its label has faded.
 * Celebrate is the short form, a label without icons or counters. Counters and flights share one
 * State that has no lock, so the calls belong on a single thread.
 */
#include "game/panels/gain_moments.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/panels/common_panel_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/startup/event_message.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::tween::Ease;

constexpr const char* kLayerName = "GainFlight";
constexpr float kPopSeconds = 0.15f;
constexpr float kBurstRadius = 46.f;   // layout units around the start
constexpr float kLabelRise = 56.f;     // layout units
constexpr float kLabelBeside = 100.f;  // layout units right of the counter
constexpr float kPillTop = 150.f;      // layout units below the top of the screen
constexpr float kIconSize = 64.f;

// One gain on its way. S().flights owns it and the tween callbacks hold it weakly, so leaving that
// list ends its life.
struct Flight {
    GainKind kind = GainKind::Energe;
    // Borrowed pointers, the pill's own included. Once the flight is in S().flights, Unregister
    // takes a dying counter out of here.
    std::vector<GainCounter*> counters;
    engine::Ref<GameObject> layer;
    std::unique_ptr<GainCounter> pill;  // the small counter shown when the real one is covered
    int iconsInAir = 0;
    // Set by the first icon to arrive; later icons only pulse the target and lower iconsInAir.
    bool landed = false;
    bool labelDone = false;
    std::string label;
};

struct State {
    // In order of registration. Grant searches its pick of them from the back, so the counter
    // registered last is preferred.
    std::vector<GainCounter*> counters;
    std::vector<std::shared_ptr<Flight>> flights;
    std::string lastLabel;
};

// Made on first use, so a counter can register itself however early it is constructed.
State& S() {
    static State s;
    return s;
}

// Looks the address up without reading through it, so it can be asked about a counter that is
// already destroyed.
bool Alive(GainCounter* c) {
    const auto& all = S().counters;
    return std::find(all.begin(), all.end(), c) != all.end();
}

Vec3 CentreOf(GameObject& o) {
    if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) {
        const engine::Vec2 c = rt->WorldCenter();
        return {c.x, c.y, o.WorldPosition().z};
    }
    return o.WorldPosition();
}

// An open panel drawn after the object (a later sibling of it or of one of its parents)
// whose rectangle holds the object's centre.
bool CoveredByPanel(GameObject& o) {
    // Only the centre is tested: a panel that overlaps just the edge of the object does not count
    // as covering it.
    const Vec3 centre = CentreOf(o);
    GameObject* child = &o;
    // Climbs to the root and looks at the later siblings on each level. For a text in a plate in a
    // bar, that is what follows the text, then the plate, then the bar. The panel component must
    // sit on the sibling itself; panels nested deeper in it are not searched for.
    for (GameObject* parent = o.Parent(); parent; child = parent, parent = parent->Parent()) {
        for (int i = child->SiblingIndex() + 1; i < parent->ChildCount(); ++i) {
            GameObject* s = parent->Child(i);
            // Flight layers are drawn last too, but they are decoration and must not make a
            // counter look covered.
            if (!s || !s->ActiveInHierarchy() || s->Name() == kLayerName) continue;
            if (!s->GetComponent<CommonPanelScript>()) continue;
            auto* rt = s->GetComponent<engine::ui::RectTransform>();
            if (rt && rt->ContainsWorldPoint({centre.x, centre.y})) return true;
        }
    }
    return false;
}

bool OnScreen(GainCounter* c) {
    auto* text = c->TextField();
    return text && text->gameObject().ActiveInHierarchy();
}

GameObject* RootCanvasObject(GameObject* o) {
    if (!o) return nullptr;
    auto* canvas = o->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return nullptr;
    if (auto* root = canvas->RootCanvas()) return &root->gameObject();
    return &canvas->gameObject();
}

engine::ui::RectTransform& AddRect(GameObject& o, engine::Vec2 size) {
    auto& rt = o.AddComponent<engine::ui::RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

engine::ui::Text& AddLabelText(GameObject& o, const engine::ui::Text* like, engine::Vec2 size) {
    AddRect(o, size);
    auto& text = o.AddComponent<engine::ui::Text>();
    // Without a model text the component keeps its default style. The copied colour matters for
    // the pill's count; ShowLabel sets its own afterwards.
    if (like) {
        text.SetStyle(like->Style());
        text.SetColor(like->GetColor());
    }
    text.SetWrap(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The text lies above the interface and must not take the taps meant for what is below it.
    text.SetRaycastTarget(false);
    return text;
}

void FinishIfDone(const std::shared_ptr<Flight>& flight);

// The 「+N」 reads a little bigger and bolder than the count it belongs to.
void TextStyleBump(engine::ui::Text& text) {
    // Six units larger but never under 30: a count of size 20 gives 30, one of size 28 gives 34.
    text.SetFontSize(std::max(30, text.Style().fontSize + 6));
    text.SetBold(true);
}

// Ends a flight at whatever stage it is. Counters still listed have not landed, so Release brings
// them to their real number; after a landing the list is empty and their count-up goes on
// undisturbed.
void EndFlight(Flight& f) {
    for (GainCounter* c : f.counters)
        if (Alive(c)) c->Release();
    // Cleared before the pill is freed, because the list may hold the pill's address.
    f.counters.clear();
    if (auto* layer = f.layer.Get()) engine::Destroy(layer);
    f.layer = {};
    f.pill.reset();
}

// The argument must be the caller's own shared_ptr, not a reference to an element of the list,
// since the erase moves and destroys elements while comparing against it.
void RemoveFlight(const std::shared_ptr<Flight>& flight) {
    auto& all = S().flights;
    all.erase(std::remove(all.begin(), all.end(), flight), all.end());
}

// Called after each landing and when the label has faded, in whichever order these come; only the
// call that finds both conditions met ends the flight.
void FinishIfDone(const std::shared_ptr<Flight>& flight) {
    if (flight->iconsInAir > 0 || !flight->labelDone) return;
    EndFlight(*flight);
    RemoveFlight(flight);
}

// A screen change ends every flight. Each flight's layer listens while it lives (the
// layer goes with its interface, and so does the listening).
void EndOnScreenChange(GameObject& layer) {
    engine::rx::MessageBroker::Default()
        .Receive<LoadingMessage>()
        .Subscribe([](const LoadingMessage&) { GainMoments::EndAll(); })
        .AddTo(layer);
}

// Flights whose layer went with its interface are over.
void PruneGone() {
    auto& all = S().flights;
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& f) { return !f->layer.Get(); }),
              all.end());
}

// The 「+N」: gold with a dark shadow, beside the counter, drifting away from the screen's
// nearer edge and fading out.
void ShowLabel(const std::shared_ptr<Flight>& flight, Vec3 targetLocal, const engine::ui::Text* like) {
    GameObject* layer = flight->layer.Get();
    if (!layer) return;
    GameObject& o = layer->AddChild("GainLabel");
    AddRect(o, {260.f, 80.f});
    auto& group = o.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    // The shadow is added first so that the gold text, a later sibling, is drawn over it.
    for (int part = 0; part < 2; ++part) {
        GameObject& t = o.AddChild(part == 0 ? "Shadow" : "Text");
        auto& text = AddLabelText(t, like, {260.f, 80.f});
        TextStyleBump(text);
        text.SetText(flight->label);
        text.SetColor(part == 0 ? engine::Color{0.04f, 0.07f, 0.13f, 0.85f}
                                : engine::Color{1.f, 0.86f, 0.32f, 1.f});
        if (part == 0) t.SetLocalPosition({3.f, -3.f, 0.f});
    }
    const auto* layerRect = layer->GetComponent<engine::ui::RectTransform>();
    const float halfHeight = layerRect ? layerRect->Size().y * 0.5f : 640.f;
    // Local y is measured from the layer's origin, with up positive. On a layer 1280 high the half
    // is 640 and the limit 128: a counter at y 500 sends its label down to 444, one at y 0 sends
    // it up to 56.
    const float drift = targetLocal.y > halfHeight * 0.2f ? -kLabelRise : kLabelRise;
    const Vec3 start{targetLocal.x + kLabelBeside, targetLocal.y, 0.f};
    o.SetLocalPosition(start);
    // Held weakly so that a label still fading does not keep alive a flight that EndAll has
    // already ended; the callback then finds nothing to do.
    std::weak_ptr<Flight> weak = flight;
    engine::tween::TweenLocalMoveY(o, start.y + drift,
                                   {.duration = GainMoments::kLabelSeconds, .ease = Ease::OutCubic});
    o.SetLocalScale({0.5f, 0.5f, 1.f});
    engine::tween::TweenScale(o, 1.f, {.duration = 0.25f, .ease = Ease::OutBack});
    // The fade waits for 60% of the label's time and takes the other 40%, so it ends together with
    // the drift.
    engine::tween::TweenFade(o, "CanvasGroup", 0.f,
                             {.duration = GainMoments::kLabelSeconds * 0.4f,
                              .ease = Ease::Linear,
                              .delay = GainMoments::kLabelSeconds * 0.6f})
        .OnComplete([weak] {
            if (auto f = weak.lock()) {
                f->labelDone = true;
                FinishIfDone(f);
            }
        });
}

void Pulse(GameObject* o) {
    if (!o) return;
    // Icons can land within a quarter of a second of each other. Stopping the earlier pulse keeps
    // two tweens from setting the same scale. The pulse ends at scale 1, so the target is expected
    // to rest at that scale.
    engine::tween::KillTweensOf(*o, "gain-pulse");
    o->SetLocalScale({1.25f, 1.25f, 1.f});
    engine::tween::TweenScale(*o, 1.f, {.duration = 0.25f, .ease = Ease::OutBack, .id = "gain-pulse"});
}

}  // namespace

// ---------------------------------------------------------------- the counter

GainCounter::GainCounter(GainKind kind, engine::ui::Text* text, engine::ui::Image* icon, std::string prefix)
    : kind_(kind), text_(text), icon_(icon), prefix_(std::move(prefix)) {
    // The counters of the interface keep their picture beside them, named "Icon".
    if (!icon && text)
        if (GameObject* parent = text->gameObject().Parent())
            for (int i = 0; i < parent->ChildCount(); ++i)
                if (GameObject* c = parent->Child(i); c && c->Name() == "Icon")
                    if (auto* image = c->GetComponent<engine::ui::Image>())
                        icon_ = engine::Ref<engine::ui::Image>(image);
    // The shared list keeps this address, so the counter has to stay where it is until its
    // destructor takes it off the list.
    GainMoments::Register(this);
}

// The count-up's callbacks capture this, so the tween is stopped before the members go.
GainCounter::~GainCounter() {
    counting_.Kill();
    GainMoments::Unregister(this);
}

// Takes the new number from the data; data_ is the truth and shown_ is what the text reads. While
// a gain holds the counter at 40 with 60 in the data, a change to 70 leaves 40 on show, but a drop
// to 35 shows 35 at once.
void GainCounter::Show(std::int32_t value) {
    data_ = value;
    if (!shownOnce_ || (holds_ == 0 && !counting_.IsActive())) {
        shownOnce_ = true;
        Display(value);
        return;
    }
    // A gain is on its way: keep what is shown, but never more than the data holds.
    if (shown_ > value) Display(value);
}

void GainCounter::Hold() {
    // A counter that was never shown has no old number to keep, so it takes the current one. This
    // is why Grant holds the counters before it runs the grant.
    if (!shownOnce_) {
        shownOnce_ = true;
        Display(GainMoments::Count(kind_));
    }
    // Holds are counted because several gains of one kind can be under way together.
    ++holds_;
}

void GainCounter::Release() {
    // An extra Release does not take the count below zero; it just shows data_ again.
    if (holds_ > 0) --holds_;
    if (holds_ > 0) return;
    counting_.Kill();
    Display(data_);
}

void GainCounter::CountUp(float seconds) {
    auto* text = text_.Get();
    counting_.Kill();
    // With nothing to count up to, or no text to run the tween on, the number is set at once.
    if (!text || data_ <= shown_) {
        Display(data_);
        return;
    }
    const std::int32_t from = shown_;
    counting_ = engine::tween::TweenFloat(
        text->gameObject(), [] { return 0.f; },
        [this, from](const float& t) {
            // data_ is read afresh on each step, so a change during the count moves its goal. From
            // 10 to 30, half way gives a step of 10 and shows 20. If the data falls to 5
            // meanwhile, the clamps show 5 rather than a number above it.
            const auto step = static_cast<std::int32_t>(std::lround(t * static_cast<float>(data_ - from)));
            Display(std::min(data_, std::max(from + step, std::min(from, data_))));
        },
        1.f, {.duration = seconds, .ease = Ease::OutQuad}, 0.f);
    counting_.OnComplete([this] {
        if (holds_ == 0) Display(data_);
    });
}

void GainCounter::Display(std::int32_t value) {
    // Recorded even when the text is gone, so later comparisons with data_ still hold.
    shown_ = value;
    if (auto* text = text_.Get()) {
        text->SetText(prefix_ + std::to_string(value));
        engine::Runtime::Current().RequestRedraw();
    }
}

// ---------------------------------------------------------------- the moments

void GainMoments::Register(GainCounter* counter) {
    S().counters.push_back(counter);
}

void GainMoments::Unregister(GainCounter* counter) {
    auto& all = S().counters;
    all.erase(std::remove(all.begin(), all.end(), counter), all.end());
    // A counter can go with its screen while icons are still flying to it; taking it out here
    // keeps the landing from touching it.
    for (auto& f : S().flights) {
        auto& cs = f->counters;
        cs.erase(std::remove(cs.begin(), cs.end(), counter), cs.end());
    }
}

std::int32_t GainMoments::Count(GainKind kind) {
    PlayerDataMgr* player = PlayerDataMgr::Instance();
    // Before the player data is ready the count reads 0. If that is so both before and after a
    // grant, Grant sees no gain and shows nothing.
    if (!player || !player->IsInitialized()) return 0;
    switch (kind) {
        case GainKind::Energe:
            return player->EnergeCount();
        case GainKind::Tip:
            return player->TipCount();
        case GainKind::Puzzle:
            return player->PuzzleCount();
    }
    return 0;
}

int GainMoments::FlightsInAir() {
    PruneGone();
    return static_cast<int>(S().flights.size());
}

std::string GainMoments::LastLabel() {
    return S().lastLabel;
}

void GainMoments::EndAll() {
    // The list is emptied before the flights end, because freeing a pill calls Unregister, which
    // walks S().flights. A pill listed by another of these flights is then skipped by the Alive
    // check in EndFlight.
    auto flights = std::move(S().flights);
    S().flights.clear();
    for (auto& f : flights) EndFlight(*f);
}

namespace {

GameObject* MakeLayer(GameObject& canvas) {
    GameObject& layer = canvas.AddChild(kLayerName);
    auto& layerRect = layer.AddComponent<engine::ui::RectTransform>();
    // Anchored to the canvas corners with no extra size, the layer covers the canvas exactly.
    layerRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    layerRect.SetSizeDelta({0.f, 0.f});
    // Last sibling, so the flight is drawn over the panels open at this moment.
    layer.SetAsLastSibling();
    // Settles the layer's rectangle now, since the callers go on to measure positions and its
    // height.
    engine::ui::Canvas::ForceUpdateCanvases();
    return &layer;
}

// Converts a world position by placing a temporary child there and reading its local position, so
// the parent's own placement and scale are accounted for. The probe is destroyed immediately so
// that it does not linger among the children.
Vec3 LocalOn(GameObject& layer, Vec3 world) {
    GameObject& probe = layer.AddChild("probe");
    probe.SetWorldPosition(world);
    const Vec3 local = probe.LocalPosition();
    engine::DestroyImmediate(&probe);
    return local;
}

}  // namespace

// Puts a "+N" beside the object and touches neither counters nor player data. A missing object, a
// gain of zero or less, or an object outside a canvas shows nothing. With no icons in the air, the
// flight ends when the label has faded.
void GainMoments::Celebrate(GameObject* at, std::int32_t gain) {
    if (!at || gain <= 0) return;
    GameObject* canvas = RootCanvasObject(at);
    if (!canvas) return;
    PruneGone();
    auto flight = std::make_shared<Flight>();
    flight->layer = engine::Ref<GameObject>(MakeLayer(*canvas));
    EndOnScreenChange(*flight->layer.Get());
    flight->label = "+" + std::to_string(gain);
    S().lastLabel = flight->label;
    S().flights.push_back(flight);
    ShowLabel(flight, LocalOn(*flight->layer.Get(), CentreOf(*at)), nullptr);
}

// Runs the grant and returns the measured change, which may be zero or negative; the return value
// is the same whether or not there was a place to show it. Only a positive change starts a flight.
std::int32_t GainMoments::Grant(GainKind kind, GameObject* source, const std::function<void()>& grant) {
    PruneGone();
    auto& st = S();
    auto flight = std::make_shared<Flight>();
    flight->kind = kind;
    // Held before the grant runs, so that a Show triggered by it does not move the number ahead of
    // the icons.
    for (GainCounter* c : st.counters)
        if (c->Kind() == kind) {
            c->Hold();
            flight->counters.push_back(c);
        }
    const std::int32_t before = Count(kind);
    if (grant) grant();
    const std::int32_t after = Count(kind);
    const std::int32_t gain = after - before;
    for (GainCounter* c : flight->counters)
        if (Alive(c)) c->SetData(after);
    // Nothing to celebrate: ending the flight releases the counters, which then show the data as
    // it now is.
    if (gain <= 0) {
        EndFlight(*flight);
        return gain;
    }

    // Where to fly: the counter shown last that no panel covers; else a small counter of
    // its own at the top of the screen.
    GainCounter* target = nullptr;
    // If the newest counter is covered and an older one is free, the older becomes both target and
    // look. If the visible ones are all covered, target stays null and look is the newest of them,
    // which the pill below copies.
    GainCounter* look = nullptr;  // the counter whose icon and text the flight copies
    GainCounter* anyText = nullptr;
    for (auto it = flight->counters.rbegin(); it != flight->counters.rend(); ++it) {
        GainCounter* c = *it;
        if (!anyText && c->TextField()) anyText = c;
        if (!OnScreen(c)) continue;
        if (!look) look = c;
        if (!CoveredByPanel(c->TextField()->gameObject())) {
            target = c;
            look = c;
            break;
        }
    }
    // A hidden counter lends only its style and pictures; the pill is not placed over it, because
    // inPlace asks for a counter on screen.
    if (!look) look = anyText;
    GameObject* canvas = RootCanvasObject(target ? &target->TextField()->gameObject() : source);
    if (!canvas && look) canvas = RootCanvasObject(&look->TextField()->gameObject());
    // The player has the gain already; only the show is dropped, and releasing the counters lets
    // them display the new number.
    if (!canvas) {
        engine::Log::Warning("GainMoments: no interface to show a gain of " + std::to_string(gain) + " on");
        EndFlight(*flight);
        return gain;
    }

    GameObject& layer = *MakeLayer(*canvas);
    flight->layer = engine::Ref<GameObject>(&layer);
    EndOnScreenChange(layer);
    flight->label = "+" + std::to_string(gain);
    st.lastLabel = flight->label;

    const engine::ui::Text* likeText = look ? look->TextField() : nullptr;
    engine::SpritePtr iconSprite = (look && look->Icon()) ? look->Icon()->GetSprite() : nullptr;
    // The look's picture comes first, then that of another counter of the same kind.
    for (GainCounter* c : flight->counters)
        if (!iconSprite && c->Icon()) iconSprite = c->Icon()->GetSprite();
    // A screen without a counter of the kind: the picture of what was given, taken from
    // where it came from (a day's cell has its reward's icon).
    if (!iconSprite && source)
        if (GameObject* icon = source->Find("Icon"))
            if (auto* image = icon->GetComponent<engine::ui::Image>()) iconSprite = image->GetSprite();
    GameObject* targetObject = nullptr;
    if (target) {
        targetObject = target->Icon() ? &target->Icon()->gameObject() : &target->TextField()->gameObject();
    } else {
        // The small counter: a copy of the covered one drawn over the panel where it is
        // (its plate, icon and count), or at the top of the screen when none shows.
        GameObject& pill = layer.AddChild("GainCounter");
        GameObject* plateObject = likeText ? likeText->gameObject().Parent() : nullptr;
        auto* plateRect = plateObject ? plateObject->GetComponent<engine::ui::RectTransform>() : nullptr;
        // The text's parent is taken as the counter's plate. Only when the counter is on screen
        // and the plate has a rectangle does the pill copy its place and size; otherwise it takes
        // fixed sizes at the top centre.
        const bool inPlace = look && OnScreen(look) && plateRect;
        auto& pillRect = AddRect(pill, inPlace ? plateRect->Size() : engine::Vec2{240.f, 84.f});
        if (inPlace) {
            engine::ui::Canvas::ForceUpdateCanvases();
            pill.SetWorldPosition(CentreOf(*plateObject));
        } else {
            pillRect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
            pillRect.SetAnchoredPosition({0.f, -kPillTop});
        }
        if (plateObject)
            if (auto* plate = plateObject->GetComponent<engine::ui::Image>(); plate && plate->GetSprite()) {
                auto& image = pill.AddComponent<engine::ui::Image>();
                image.SetSprite(plate->GetSprite());
                image.SetType(plate->GetType());
                image.SetColor(plate->GetColor());
                image.SetRaycastTarget(false);
            }
        // The pill has just been placed and sized; its children are placed relative to it, so the
        // layout must be current first.
        engine::ui::Canvas::ForceUpdateCanvases();
        GameObject& icon = pill.AddChild("Icon");
        auto* lookIcon = look && look->Icon()
                             ? look->Icon()->gameObject().GetComponent<engine::ui::RectTransform>()
                             : nullptr;
        auto& iconRect =
            AddRect(icon, inPlace && lookIcon ? lookIcon->Size() : engine::Vec2{kIconSize, kIconSize});
        if (inPlace && lookIcon)
            icon.SetLocalPosition(LocalOn(pill, CentreOf(look->Icon()->gameObject())));
        else
            iconRect.SetAnchoredPosition({-62.f, 0.f});
        engine::ui::Image* iconImage = nullptr;
        if (iconSprite) {
            iconImage = &icon.AddComponent<engine::ui::Image>();
            iconImage->SetSprite(iconSprite);
            iconImage->SetPreserveAspect(true);
            iconImage->SetRaycastTarget(false);
        }
        GameObject& count = pill.AddChild("Count");
        auto* textRect =
            likeText ? likeText->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
        auto& countText =
            AddLabelText(count, likeText, inPlace && textRect ? textRect->Size() : engine::Vec2{140.f, 70.f});
        if (likeText) countText.SetAlignment(likeText->Style().alignment);
        if (inPlace && textRect)
            count.SetLocalPosition(LocalOn(pill, CentreOf(likeText->gameObject())));
        else
            count.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({30.f, 0.f});
        // Constructing the pill's counter also registers it, so while it lives a later gain of the
        // same kind can hold it and fly to it.
        flight->pill = std::make_unique<GainCounter>(kind, &countText, iconImage);
        // The old number goes in before Hold, because Hold on a counter not yet shown would
        // display Count(kind), which already includes the gain. With 40 before and 60 after, the
        // pill reads 40 until the landing and then counts to 60.
        flight->pill->Display(before);
        flight->pill->MarkShown();
        flight->pill->SetData(after);
        flight->pill->Hold();
        flight->counters.push_back(flight->pill.get());
        targetObject = &icon;
        // Shrunk only after its children are placed: LocalOn measures through the pill's scale,
        // and at 0.6 a distance of 30 would come out as 50.
        pill.SetLocalScale({0.6f, 0.6f, 1.f});
        engine::tween::TweenScale(pill, 1.f, {.duration = 0.2f, .ease = Ease::OutBack});
    }
    engine::ui::Canvas::ForceUpdateCanvases();

    // Local places on the layer of the start and the end.
    auto localOf = [&layer](Vec3 world) { return LocalOn(layer, world); };
    const Vec3 endLocal = localOf(CentreOf(*targetObject));
    // A missing or hidden source makes the icons start at the layer's origin.
    const Vec3 startLocal =
        source && source->ActiveInHierarchy() ? localOf(CentreOf(*source)) : Vec3{0.f, 0.f, 0.f};

    // One icon for each unit gained, up to kMaxIcons. Without a picture there are none, and the
    // gain lands at once.
    const int icons = iconSprite ? std::clamp<int>(gain, 1, kMaxIcons) : 0;
    std::weak_ptr<Flight> weak = flight;
    engine::Ref<GameObject> pulseRef(targetObject);
    // Runs once per icon, or once directly when there are none. It holds the flight weakly, so
    // icons arriving after the flight has ended change nothing.
    auto land = [weak, endLocal,
                 likeText = engine::Ref<engine::ui::Text>(const_cast<engine::ui::Text*>(likeText)),
                 pulseRef] {
        auto f = weak.lock();
        if (!f) return;
        if (!f->landed) {
            f->landed = true;
            for (GainCounter* c : f->counters)
                if (Alive(c)) {
                    c->LandHold();
                    c->CountUp(GainMoments::kCountSeconds);
                }
            // Landed: the counters count up on their own now (the small counter goes with
            // the flight's layer).
            f->counters.clear();
            ShowLabel(f, endLocal, likeText.Get());
        }
        Pulse(pulseRef.Get());
        // The check covers the direct call without icons, where the number is already 0.
        if (f->iconsInAir > 0) --f->iconsInAir;
        FinishIfDone(f);
    };
    // From here the shared list keeps the flight alive; the callbacks hold it only weakly, so
    // without this it would be gone when Grant returns. It also comes before land(), which may run
    // right below.
    st.flights.push_back(flight);
    if (icons == 0) {
        land();
        return gain;
    }
    // Set in full before the first tween starts, so an early arrival cannot make the flight look
    // finished.
    flight->iconsInAir = icons;
    for (int i = 0; i < icons; ++i) {
        GameObject& icon = layer.AddChild("GainIcon");
        AddRect(icon, {kIconSize, kIconSize});
        auto& image = icon.AddComponent<engine::ui::Image>();
        image.SetSprite(iconSprite);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // Spreads the icons evenly on a circle, turned by 0.6 radians: four icons sit at about
        // 0.6, 2.17, 3.74 and 5.31. A single icon gets radius 0 and pops up on the spot.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(icons) + 0.6f;
        const float radius = icons > 1 ? kBurstRadius : 0.f;
        const Vec3 burst{startLocal.x + radius * std::cos(angle), startLocal.y + radius * std::sin(angle),
                         0.f};
        icon.SetLocalPosition({startLocal.x, startLocal.y, 0.f});
        icon.SetLocalScale({0.2f, 0.2f, 1.f});
        engine::tween::TweenScale(icon, 1.f, {.duration = kPopSeconds, .ease = Ease::OutBack});
        engine::tween::TweenLocalMove(icon, burst, {.duration = kPopSeconds, .ease = Ease::OutQuad});
        // The wait begins with the length of the pop, so the flight's move does not overlap the
        // burst's move on the same icon. Each further icon leaves kStaggerSeconds later.
        const float delay = kPopSeconds + kStaggerSeconds * static_cast<float>(i);
        engine::Ref<GameObject> iconRef(&icon);
        engine::tween::TweenLocalMove(icon, {endLocal.x, endLocal.y, 0.f},
                                      {.duration = kFlightSeconds, .ease = Ease::InOutCubic, .delay = delay})
            .OnComplete([iconRef, land] {
                // Hidden on arrival so it does not stay on top of the target; the object itself
                // goes with the layer.
                if (auto* o = iconRef.Get()) o->SetActive(false);
                land();
            });
        engine::tween::TweenScale(icon, 0.7f,
                                  {.duration = kFlightSeconds, .ease = Ease::InQuad, .delay = delay});
    }
    return gain;
}

}  // namespace game
