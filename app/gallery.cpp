/*
 * Reads the gallery's JSON template, builds it into an object tree, adds that tree to the current
 * scene and wires its button to a click counter. The three components here are registered by type
 * name, so registration has to come before the build for a template that names them. Once in the
 * scene they work on their own: the card answers its list's calls, while the orbiter and the touch
 * meter run in their per-frame updates. Failures come back as false with a reason in the error
 * string.
 */
#include "app/gallery.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/file_layer.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::ui::ListCell;

// A card of the strip: numbered, tinted by its number, larger the nearer it is to the
// centre (the place it is told on every scroll).
class GalleryCard : public ListCell {
  public:
    // Cells are reused, so both label and tint are set anew from the index. Index 4 reads 第5項 and
    // takes tint 4 % 3 = 1; the index must not be negative, since it picks the table entry.
    void UpdateContent(int index) override {
        if (auto* label = gameObject().GetComponentInChildren<engine::ui::Text>(true))
            label->SetText("第" + std::to_string(index + 1) + "項");
        static const engine::Color tints[] = {
            {0.55f, 0.75f, 1.f, 1}, {1.f, 0.8f, 0.55f, 1}, {0.7f, 1.f, 0.7f, 1}};
        if (auto* image = GetComponent<engine::ui::Image>()) image->SetColor(tints[index % 3]);
    }
    void UpdatePosition(float place) override {
        ListCell::UpdatePosition(place);
        // Nearness is 1 at place 0.5 and falls to 0 a quarter of the strip away. At place 0.4 it
        // is 1 - 0.1 * 4 = 0.6, which gives a scale of 0.8 + 0.25 * 0.6 = 0.95.
        const float nearness = std::max(0.f, 1.f - std::fabs(place - 0.5f) * 4.f);
        const float s = 0.8f + 0.25f * nearness;
        gameObject().SetLocalScale({s, s, 1});
    }
};

// Turns its object at a steady speed (the trail's emitter goes round with it).
class GalleryOrbiter : public engine::Component {
  public:
    float degreesPerSecond = 180.f;

  protected:
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 180 degrees
        // a second, a 0.02 s frame takes off 3.6 degrees.
        gameObject().SetLocalRotation(gameObject().LocalRotation() -
                                      degreesPerSecond * engine::Time::DeltaTime());
    }
};

// Shows how far apart two fingers have moved since they came down (pinch zoom).
class GalleryTouchMeter : public engine::Component {
  protected:
    void Update() override {
        engine::Input& in = engine::Input::Current();
        if (in.TouchCount() < 2) {
            // Zero marks that no pinch is under way, so the next pair of touches sets a new
            // starting distance. The label keeps its last text meanwhile.
            start_ = 0.f;
            return;
        }
        const float d = engine::Vec2::Distance(in.GetTouch(0).position, in.GetTouch(1).position);
        // The floor of 1 keeps the division below from dividing by zero when both touches begin at
        // one spot. Starting 200 apart and now 300 apart shows ×1.5.
        if (start_ <= 0.f) start_ = std::max(d, 1.f);
        char text[64];
        std::snprintf(text, sizeof text, "雙指縮放 ×%.1f", d / start_);
        if (auto* t = GetComponent<engine::ui::Text>()) t->SetText(text);
    }

  private:
    float start_ = 0.f;
};

// Parse exceptions are turned into a false return here, and `out` is assigned only on success.
// `error` must not be null, as each failure writes to it.
bool ReadJson(const std::string& path, nlohmann::json* out, std::string* error) {
    std::string text, why;
    if (engine::files::ReadWhole(path, engine::files::kContentLimit, text, &why) !=
        engine::files::ReadStatus::Ok) {
        *error = why.empty() ? path + ": cannot be read" : why;
        return false;
    }
    try {
        *out = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        *error = path + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

void RegisterGalleryComponents() {
    auto& reg = engine::resources::ComponentRegistry::Global();
    reg.Register<GalleryCard>("GalleryCard");
    reg.Register<GalleryTouchMeter>("GalleryTouchMeter");
    reg.Register<GalleryOrbiter>("GalleryOrbiter", [](GalleryOrbiter& o, engine::resources::FieldReader& r) {
        r.Optional("degreesPerSecond", o.degreesPerSecond);
    });
}

bool BuildGallery(const std::string& contentDir, std::string* error) {
    nlohmann::json root;
    const std::string file = contentDir + "/gallery/gallery.json";
    if (!ReadJson(file, &root, error)) return false;
    // Named templates the gallery copies ("gallery/star_burst"), read once each.
    auto templates = std::make_shared<std::map<std::string, nlohmann::json>>();
    engine::resources::BuildOptions options;
    options.templates = [contentDir,
                         templates](std::string_view address) -> engine::resources::TemplateSource {
        // The address is relative to the content directory and has no extension. An empty one, one
        // starting with a slash or one containing ".." gets an empty source.
        const std::string key(address);
        if (key.find("..") != std::string::npos || key.empty() || key.front() == '/') return {};
        auto it = templates->find(key);
        if (it == templates->end()) {
            nlohmann::json j;
            std::string why;
            // A failed read is not cached, so the same address is read again when next asked for,
            // and its reason is dropped here.
            if (!ReadJson(contentDir + "/" + key + ".json", &j, &why)) return {};
            it = templates->emplace(key, std::move(j)).first;
        }
        // The pointer into the map stays valid as more templates are added, because std::map does
        // not move its elements.
        return {&it->second, key + ".json"};
    };
    engine::resources::ReadContext ctx(contentDir);
    auto tree = engine::resources::BuildTemplate(root, engine::resources::JsonPath("gallery/gallery.json"),
                                                 ctx, options);
    // Both are checked because errors gathered in the context also reject a tree that was
    // returned.
    if (!tree || !ctx.Ok()) {
        *error = "the gallery cannot be built:\n" + ctx.AllErrors();
        return false;
    }
    engine::GameObject& gallery = engine::Runtime::Current().GetScene().AddRoot(tree);
    auto* button = gallery.Find("UiRoot/GalleryButton")
                       ? gallery.Find("UiRoot/GalleryButton")->GetComponent<engine::ui::Button>()
                       : nullptr;
    engine::GameObject* countObject = gallery.Find("UiRoot/ClickCount");
    if (!button || !countObject) {
        *error = file + ": the gallery needs UiRoot/GalleryButton with a Button and UiRoot/ClickCount";
        return false;
    }
    // The listener outlives this function, so it shares ownership of the counter. The text is
    // looked up through the reference on each click, and counting goes on when there is none.
    auto clicks = std::make_shared<int>(0);
    engine::Ref<engine::ui::Text> count(countObject->GetComponent<engine::ui::Text>());
    button->onClick.AddListener([clicks, count] {
        ++*clicks;
        if (auto* t = count.Get()) t->SetText("點擊次數：" + std::to_string(*clicks));
    });
    return true;
}

}  // namespace app
