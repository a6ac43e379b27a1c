#pragma once
// A small world for the tutorial: a headless window, the main camera, an interface
// canvas with buttons and world objects with hit areas, the save store and preferences
// in a data folder of the test's own, recorded analytics, and a tutorial manager made
// from steps written in the test. Its hand and text box are the game's own templates,
// loaded from the content folder; the texts come from a small table of the test.
// Taps go through SDL's event path, as a player's would.

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/input_content.h"
#include "engine/platform/platform.h"
#include "engine/render/render_content.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/message_broker.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_content.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/persistence/save_handler.h"
#include "game/services/tongji.h"
#include "game/tutorial/tutorial_kinds.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/services/fake_services.h"
#include "tests/golden/golden_check.h"
#include "tests/support/temp_pack.h"

namespace tutorial_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::EventMessage;
using game::EventMessageType;
using game::TutorialManager;
using StepDef = TutorialManager::TutorialData;

// The texts of the test's table.
constexpr std::int64_t kTextTwoParts = 1;  // "instruction*hint"
constexpr std::int64_t kTextNoStar = 2;    // one part only
constexpr std::int64_t kTextMissing = 99;  // no such text

inline EventMessage Message(const std::string& passingString,
                            EventMessageType type = EventMessageType::BaseType) {
    EventMessage m;
    m.messageType = type;
    m.passingString = passingString;
    return m;
}

// A step queued by "show <id>" and ended by "done <id>", around the object `target`
// with a hole and a text, letting taps through to `target`.
inline StepDef MakeStep(const std::string& id, const std::string& target = "") {
    StepDef s;
    s.name = "step " + id;
    s.ID = "tutorial_test_" + id;
    s.showTriggerMessage = Message("show " + id);
    s.finishTriggerMessage = Message("done " + id);
    s.posGoName = target;
    s.showCircle = !target.empty();
    s.updateCirclePos = true;
    s.circleScale = {1.5f, 1.5f};
    s.showText = true;
    s.textId = kTextTwoParts;
    s.textOffset = {0.f, -2.f};
    s.allowClick = !target.empty();
    if (!target.empty()) s.allowClickObjectsNameList = {target};
    return s;
}

// Counts taps, presses, releases and drags that reach its object.
class Catcher : public engine::Component,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
  public:
    int taps = 0, downs = 0, ups = 0, drags = 0, dragEnds = 0;
    std::function<void()> onTap;
    void OnPointerClick(engine::PointerEventData&) override {
        ++taps;
        if (onTap) onTap();
    }
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData&) override { ++dragEnds; }

  protected:
    bool WantsUpdate() const override { return false; }
};

// The scratch data folder outlives the runtime, which may still write to it at its end.
struct ScratchFolder {
    test_support::TempPack scratch_;
};

class TutorialWorld : private ScratchFolder, public golden::Scene {
  public:
    // A window of `size` pixels over the data folder `dataDir` (a fresh one when empty).
    explicit TutorialWorld(Vec2 size = {360, 640}, const std::string& dataDir = "")
        : golden::Scene(static_cast<int>(size.x), static_cast<int>(size.y), 6.4f),
          dataDir_(dataDir.empty() ? scratch_.Root() : dataDir) {
        // The game's own settings, so the sorting layers are in the game's order.
        std::string error;
        auto settings = engine::Settings::Load(golden::SourceDir() + "/content/settings.json", "", &error);
        EXPECT_TRUE(error.empty()) << error;
        engine::Platform::Current().Configure(dataDir_, settings, &error);
        std::vector<std::string> layers;
        for (const auto& n : settings.Values().at("sorting_layers")) layers.push_back(n.get<std::string>());
        engine::SortingLayers::Current().Configure(layers);
        engine::RegisterRenderComponents();
        engine::ui::RegisterUiComponents();
        engine::RegisterInputComponents();
        game::RegisterTutorialKinds(engine::resources::ComponentRegistry::Global(),
                                    engine::resources::DataAssetRegistry::Global());
        engine::resources::AssetLoader::Default().Open(golden::SourceDir() + "/content");
        game::SaveHandlerOptions save;
        save.rounds = 1000;
        game::SaveHandler::Initialize(save);
        analytics_ = std::make_shared<test_support::Recorded>();
        game::Tongji::SetServices(std::make_shared<test_support::RecordingUsage>(analytics_),
                                  std::make_shared<test_support::RecordingAnalytics>(analytics_),
                                  std::make_shared<test_support::RecordingAttribution>(analytics_));
        game::Tongji::initTongji();
        engine::EventSystem::Current().SetDragThreshold(10);
        MakeTexts();
        GameObject& ui = Root("UiRoot");
        auto& canvas = ui.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingLayerName("UI");
        ui_ = &ui;
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    ~TutorialWorld() {
        for (auto& h : handles_) engine::resources::AssetLoader::Default().Release(h);
    }

    const std::string& DataDir() const { return dataDir_; }
    GameObject& Ui() { return *ui_; }

    // The manager with these steps, under the scene's MaskRoot, made as its template
    // would make it: fields first, then it comes alive.
    TutorialManager& MakeTutorial(std::vector<StepDef> steps, int gestures = 1,
                                  std::optional<EventMessage> startAfter = std::nullopt) {
        GameObject& root = Root("MaskRoot");
        GameObject& object = root.AddChild("Tutorial");
        object.SetActive(false);
        GameObject& canvasObject = object.AddChild("TextCanvas");
        auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingLayerName("Mask");
        canvas.SetSortingOrder(10002);
        auto& m = object.AddComponent<TutorialManager>();
        m.canvasRoot = &canvasObject;
        m.backgroundSprite = Sprite("art/ui/tutorial_dark.svg", {});
        m.backgroundColor = {1.f, 1.f, 1.f, 0.8f};
        engine::SpriteOptions hole;
        hole.hasWorldSize = true;
        hole.worldSize = {1.f, 1.f};
        m.circleSprite = Sprite("art/tutorial/tutorial_hole.png", hole);
        m.UiTextPrefab.Bind("TutorialTextBox", Template("TutorialTextBox"));
        for (int i = 0; i < gestures; ++i) {
            m.gesturePrefabs.emplace_back();
            m.gesturePrefabs.back().Bind("TutorialHand", Template("TutorialHand"));
        }
        m.tutorialData = std::move(steps);
        m.startAfterMessage = std::move(startAfter);
        object.SetActive(true);
        return m;
    }

    // An interface button (image and button) at a position of the canvas, anchored at
    // `anchor` of the screen, with a catcher.
    GameObject& UiButton(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size = {160, 100},
                         GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : *ui_).AddChild(name);
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        o.AddComponent<engine::ui::Image>().SetColor({0.9f, 0.8f, 0.3f, 1.f});
        o.AddComponent<Catcher>();
        engine::ui::Canvas::ForceUpdateCanvases();
        return o;
    }
    // A light full-screen picture behind everything on the canvas (it takes no taps), so
    // the darkening shows in the pixels.
    void Backdrop() {
        GameObject& o = ui_->AddChild("Backdrop");
        o.SetAsFirstSibling();
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        auto& image = o.AddComponent<engine::ui::Image>();
        image.SetColor({0.85f, 0.85f, 0.85f, 1.f});
        image.SetRaycastTarget(false);
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    // A world object with a round hit area, drawn as a sprite of its own.
    GameObject& WorldObject(const std::string& name, Vec2 at, float radius = 0.5f) {
        GameObject& o = Root(name);
        o.SetLocalPosition({at.x, at.y, 0.f});
        o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        o.AddComponent<engine::SpriteRenderer>();
        o.AddComponent<Catcher>();
        return o;
    }

    static void Publish(const EventMessage& m) { engine::rx::MessageBroker::Default().Publish(m); }

    // Screen pixel (rows from the top) of a world point.
    Vec2 PixelOf(Vec2 world) {
        const Vec3 s = Camera().WorldToScreenPoint({world.x, world.y, 0.f});
        return {s.x, engine::ScreenSize().y - s.y};
    }
    static Vec2 CentreOf(GameObject& o) {
        engine::ui::Canvas::ForceUpdateCanvases();
        if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) return rt->WorldCenter();
        if (auto* c = o.GetComponent<engine::Collider2D>()) return c->WorldCenter();
        return o.WorldPosition().XY();
    }

    void TapPixel(Vec2 px) {
        Mouse(SDL_MOUSEMOTION, px);
        Mouse(SDL_MOUSEBUTTONDOWN, px);
        Step();
        Mouse(SDL_MOUSEBUTTONUP, px);
        Step();
    }
    void Tap(GameObject& o) { TapPixel(PixelOf(CentreOf(o))); }
    void DragPixels(Vec2 from, Vec2 to, int steps = 6) {
        Mouse(SDL_MOUSEMOTION, from);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Mouse(SDL_MOUSEMOTION, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Step();
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Step();
    }

    // Frames until the manager accepts taps for its current step (false: it did not
    // within `maxFrames`).
    bool UntilShown(TutorialManager& m, int maxFrames = 240) {
        for (int i = 0; i < maxFrames; ++i) {
            if (m.currentTutorial && m.startReceiveMouseEvent) return true;
            Step();
        }
        return m.currentTutorial && m.startReceiveMouseEvent;
    }

    // Brightness (0–255, the largest channel) of the pixel at a screen point.
    int Brightness(Vec2 px) {
        const std::uint32_t p = PixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
        return std::max({golden::Channel(p, 16), golden::Channel(p, 8), golden::Channel(p, 0)});
    }

    int Analytics(const std::string& line) const { return analytics_->Count(line); }
    std::vector<std::string> AnalyticsLines() const { return analytics_->lines; }

  private:
    static void Mouse(Uint32 type, Vec2 px) {
        SDL_Event e{};
        e.type = type;
        const Vec2 w = engine::Input::PixelsToWindow({px.x, engine::ScreenSize().y - px.y});
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(std::lround(w.x));
            e.motion.y = static_cast<Sint32>(std::lround(w.y));
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = static_cast<Sint32>(std::lround(w.x));
            e.button.y = static_cast<Sint32>(std::lround(w.y));
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        engine::Input::Current().HandleEvent(e);
    }

    engine::SpritePtr Sprite(const std::string& file, engine::SpriteOptions options) {
        std::string error;
        auto sprite = engine::Sprite::Load(golden::SourceDir() + "/content/" + file, options, &error);
        EXPECT_TRUE(sprite) << error;
        return sprite;
    }
    std::shared_ptr<engine::resources::TemplateAsset> Template(const std::string& address) {
        auto& loader = engine::resources::AssetLoader::Default();
        handles_.push_back(loader.Load(address));
        EXPECT_TRUE(loader.Wait(handles_.back())) << address << ": " << handles_.back().Error();
        return handles_.back().As<engine::resources::TemplateAsset>();
    }
    void MakeTexts() {
        auto table = std::make_shared<game::NewLanguageTable>();
        table->languagePairs = {
            {kTextTwoParts, game::MultiLanguageString("简", "en", "點擊這裡就能繼續。*點擊按鈕")},
            {kTextNoStar, game::MultiLanguageString("简", "en", "沒有分隔的整段說明")},
        };
        auto hub = std::make_shared<game::NewLanguageTableHub>();
        hub->hubType = game::GameEnum::LanguageHubType::TutorialText;
        hub->languageTables.emplace_back();
        hub->languageTables.back().Bind("TestTutorialText", table);
        hubs_ = std::make_shared<game::NewLanguageHubManager>();
        hubs_->languageHubs.emplace_back();
        hubs_->languageHubs.back().Bind("TestHub", hub);
        hubs_->Init();
    }

    std::string dataDir_;
    GameObject* ui_ = nullptr;
    std::shared_ptr<test_support::Recorded> analytics_;
    std::shared_ptr<game::NewLanguageHubManager> hubs_;
    std::vector<engine::resources::AssetHandle> handles_;
};

// The two text fields of the step's box: {hint, instruction}.
inline std::pair<std::string, std::string> BoxTexts(TutorialManager& m) {
    GameObject* box = m.textGo.Get();
    if (!box) return {"<no box>", "<no box>"};
    auto texts = box->GetComponentsInChildren<engine::ui::Text>(true);
    if (texts.size() < 2) return {"<fields missing>", ""};
    return {texts[0]->GetText(), texts[1]->GetText()};
}

}  // namespace tutorial_test
