// The content readers under fuzzing: data assets and templates through the game's
// real registries of kinds.
#include "fuzz/fuzz_entries.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/game_kinds.h"
#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/read_context.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/ui_content.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {
namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_DIR) + "/content";

void RegisterEveryKind() {
    static const bool registered = [] {
        engine::RegisterRenderComponents();
        engine::ui::RegisterUiComponents();
        engine::RegisterInputComponents();
        app::RegisterGameKinds(engine::resources::ComponentRegistry::Global(),
                               engine::resources::DataAssetRegistry::Global());
        return true;
    }();
    (void)registered;
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

}  // namespace

int FeedDataAsset(const std::uint8_t* data, std::size_t size) {
    EnsureRuntime();
    RegisterEveryKind();
    const auto json = ParseJson(AsText(data, size));
    if (!json) return 0;
    using namespace engine::resources;
    // As the loader reads a data asset: its kind from "type", then the kind's fields.
    const JsonPath at("assets/Fuzz.json");
    ReadContext ctx(kContent);
    FieldReader reader(*json, at, ctx);
    std::string type;
    reader.Required("type", type);
    if (!ctx.Ok()) return 0;
    const DataAssetRegistry::Entry* kind = DataAssetRegistry::Global().Find(type);
    if (!kind) return 0;
    auto asset = kind->make();
    asset->SetName("Fuzz");
    kind->read(*asset, reader);
    reader.Finish();
    return 0;
}

int FeedTemplate(const std::uint8_t* data, std::size_t size) {
    EnsureRuntime();
    RegisterEveryKind();
    const auto json = ParseJson(AsText(data, size));
    if (!json) return 0;
    using namespace engine::resources;
    ReadContext ctx(kContent);
    BuildOptions options;
    // A copy of another template names one the fuzzer may as well have made: itself.
    options.templates = [&](std::string_view address) -> TemplateSource {
        if (address == "Fuzz") return {&*json, "templates/Fuzz.json"};
        return {};
    };
    auto tree = BuildTemplate(*json, JsonPath("templates/Fuzz.json"), ctx, options);
    return 0;
}

}  // namespace fuzz
