/*
 * Converts the loading panel's looks to text and back through one shared table.
 */
#include "game/startup/loading_panel_type.h"

#include "game/startup/enum_names.h"

namespace game {
namespace {
// A new look needs a row here too, or the name sent on scene entry cannot be matched.
constexpr std::pair<LoadingPanelType, std::string_view> kLooks[] = {
    {LoadingPanelType::Normal, "Normal"},
    {LoadingPanelType::KestTarn, "KestTarn"},
    {LoadingPanelType::KestEk, "KestEk"},
    {LoadingPanelType::KestUb, "KestUb"},
};
}  // namespace

std::string Name(LoadingPanelType v) {
    return enum_names::NameOf(v, kLooks);
}
std::optional<LoadingPanelType> ParseLoadingPanelType(std::string_view name) {
    return enum_names::Parse(name, kLooks);
}

}  // namespace game
