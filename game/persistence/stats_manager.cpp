/*
 * Keeps the saved flags, switches and tip counter of one runtime, and turns the tip counter into
 * on-screen text. The keys must first be read from content, then Initialize builds one saved
 * object per key in a per-runtime service. The static accessors fetch that service again on each
 * call and hand out references into it, so they need a current runtime and a finished Initialize.
 * StatsText sits on the reading side: it subscribes to the tip counter and pushes formatted text
 * to its callback until it is destroyed.
 */
#include "game/persistence/stats_manager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "game/persistence/internal/save_keys.h"

namespace game {
namespace {

// The saved values of this runtime.
struct StatsValues {
    std::unique_ptr<SaveObject<std::int32_t>> tipCount;
    std::unique_ptr<SaveObject<bool>> firstEnterGame;
    std::unique_ptr<SaveObject<bool>> unlockGamePanel;
    std::unique_ptr<SaveObject<bool>> finishTutorial_1;
    std::unique_ptr<SaveObject<bool>> finishTutorial_2;
    std::unique_ptr<SaveObject<bool>> openBackground;
    std::unique_ptr<SaveObject<bool>> openSoundEffect;
    std::unique_ptr<SaveObject<bool>> openVibrate;
};

// Held as a runtime service rather than as a static, so a new runtime starts with empty pointers
// and needs its own Initialize.
StatsValues& Values() {
    return engine::Runtime::Current().Service<StatsValues>();
}

// Turns access before Initialize into a logic_error instead of a null dereference. The reference
// it returns stays owned by StatsValues.
template <class T>
SaveObject<T>& Require(const std::unique_ptr<SaveObject<T>>& value) {
    if (!value) throw std::logic_error("StatsManager.Initialize has not run");
    return *value;
}

}  // namespace

// Assigning a new object destroys the one from an earlier run, so references taken from the
// accessors before a second call are left dangling. Field and member names differ in places:
// unlockMoreGameKey backs unlockGamePanel, and openVibration holds the key of openVibrate.
void StatsManager::Initialize() {
    auto& v = Values();
    v.tipCount = std::make_unique<SaveObject<std::int32_t>>(tipCountKey, defaultTipCount, true, 0);
    v.firstEnterGame = std::make_unique<SaveObject<bool>>(firstEnterGameKey, true, true, 0);
    v.unlockGamePanel = std::make_unique<SaveObject<bool>>(unlockMoreGameKey, false, true, 0);
    v.finishTutorial_1 = std::make_unique<SaveObject<bool>>(finishTutorialKey, false, true, 0);
    v.openBackground = std::make_unique<SaveObject<bool>>(openBackgroundKey, true, true, 0);
    v.openSoundEffect = std::make_unique<SaveObject<bool>>(openSoundEffectKey, true, true, 0);
    v.finishTutorial_2 = std::make_unique<SaveObject<bool>>(finishTutorialKey2, false, true, 0);
    v.openVibrate = std::make_unique<SaveObject<bool>>(openVibration, true, true, 0);
}

// Tests tipCount on behalf of all eight values, and unlike the accessors it can be called before
// Initialize without throwing.
bool StatsManager::IsInitialized() {
    return Values().tipCount != nullptr;
}

SaveObject<std::int32_t>& StatsManager::tipCount() {
    return Require(Values().tipCount);
}
SaveObject<bool>& StatsManager::firstEnterGame() {
    return Require(Values().firstEnterGame);
}
SaveObject<bool>& StatsManager::unlockGamePanel() {
    return Require(Values().unlockGamePanel);
}
SaveObject<bool>& StatsManager::finishTutorial_1() {
    return Require(Values().finishTutorial_1);
}
SaveObject<bool>& StatsManager::finishTutorial_2() {
    return Require(Values().finishTutorial_2);
}
SaveObject<bool>& StatsManager::openBackground() {
    return Require(Values().openBackground);
}
SaveObject<bool>& StatsManager::openSoundEffect() {
    return Require(Values().openSoundEffect);
}
SaveObject<bool>& StatsManager::openVibrate() {
    return Require(Values().openVibrate);
}

void ReadStatsManager(StatsManager& asset, engine::resources::FieldReader& reader) {
    reader.Required("tipCountKey", asset.tipCountKey)
        .Required("defaultTipCount", asset.defaultTipCount)
        .Required("firstEnterGameKey", asset.firstEnterGameKey)
        .Required("unlockMoreGameKey", asset.unlockMoreGameKey)
        .Required("finishTutorialKey", asset.finishTutorialKey)
        .Required("finishTutorialKey2", asset.finishTutorialKey2)
        .Required("openBackgroundKey", asset.openBackgroundKey)
        .Required("openSoundEffectKey", asset.openSoundEffectKey)
        .Required("openVibration", asset.openVibration);
    // Two switches on one key would silently follow each other.
    const NamedSaveKey keys[] = {{"tipCountKey", &asset.tipCountKey},
                                 {"firstEnterGameKey", &asset.firstEnterGameKey},
                                 {"unlockMoreGameKey", &asset.unlockMoreGameKey},
                                 {"finishTutorialKey", &asset.finishTutorialKey},
                                 {"finishTutorialKey2", &asset.finishTutorialKey2},
                                 {"openBackgroundKey", &asset.openBackgroundKey},
                                 {"openSoundEffectKey", &asset.openSoundEffectKey},
                                 {"openVibration", &asset.openVibration}};
    // Must come after the reads above, because the table points at the asset's own strings.
    // defaultTipCount is absent from it since it is a value and not a key.
    RequireDistinctSaveKeys(reader, keys);
}

// Scans left to right and never rescans inserted digits. With "x{0}" and 12, the x is copied, the
// marker at index 1 is replaced, i jumps to 4 and the loop ends with "x12".
std::string StatsText::FormatCount(const std::string& format, std::int32_t n) {
    const std::string number = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        // Near the end of the text compare looks at fewer than three characters, which simply
        // fails to match, so a cut-off "{0" is copied as it stands.
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

// A text of another type stays unsubscribed. For TipCount the manager must already be initialized,
// or the accessor throws here.
void StatsText::Awake() {
    if (type != StatsType::TipCount) return;
    subscription_ = StatsManager::OnTipCountChange().Subscribe([this](std::int32_t n) {
        // The format is chosen at each notification, so a changed language text shows with the
        // next count. Without getMls the component falls back to its own format.
        const std::string shown = formatWithMls && getMls ? getMls(mlsId) : format;
        if (setText) setText(FormatCount(shown, n));
    });
}

// The subscription's callback holds a raw this, so it has to end before the component does.
void StatsText::OnDestroy() {
    subscription_.Dispose();
}

}  // namespace game
