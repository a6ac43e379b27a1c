/*
 * Ties the page's controls to the saved accessibility settings. Start wires the listeners once; a
 * tap on a size button only stores the choice, and the subscription to the stored size then
 * repaints the buttons, so the picture follows the saved value. The switches get their setting and
 * two saving actions from Bind, which runs in Start and again on each later Show.
 */
#include "game/panels/more_settings_page.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/persistence/access_settings.h"

namespace game {
namespace {

const engine::Color kChosenTint{1.f, 1.f, 1.f, 1.f};
const engine::Color kOtherTint{0.72f, 0.74f, 0.78f, 1.f};

// The actions hold a reference to the setting, so it must outlive the switch. A null switch is
// skipped because the content may leave it out.
void Bind(SwitchButton* s, SaveObject<bool>& setting) {
    if (!s) return;
    s->Init(
        setting, [&setting] { setting.SetValue(true, true); }, [&setting] { setting.SetValue(false, true); });
}

}  // namespace

void MoreSettingsPage::Start() {
    if (auto* back = Backbtn.Get())
        back->onClick.AddListener([this] {
            Hide();
            if (onBack) onBack();
        });
    // The back button is wired before this check, so the page can still be left when the settings
    // are missing.
    if (!AccessSettings::IsInitialized()) {
        engine::Log::Error("MoreSettingsPage: the settings are not loaded; the page shows the defaults");
        return;
    }
    // The index is the stored choice, so the order of the buttons in the content decides what each
    // one saves.
    for (size_t i = 0; i < sizeButtons.size(); ++i)
        if (auto* b = sizeButtons[i].Get())
            b->onClick.AddListener(
                [i] { AccessSettings::ChooseTextSize(static_cast<TextSizeChoice>(static_cast<int>(i))); });
    sizeShown_ = AccessSettings::textSize().OnValueChange().Subscribe(
        [this](const std::int32_t&) { ShowChosenSize(static_cast<int>(AccessSettings::TextSize())); });
    sizeShown_.AddTo(gameObject());
    BindSwitches();
}

void MoreSettingsPage::OnDestroy() {
    sizeShown_.Dispose();
}

void MoreSettingsPage::BindSwitches() {
    Bind(clearMarksSwitch.Get(), AccessSettings::clearMarks());
    Bind(lessMotionSwitch.Get(), AccessSettings::lessMotion());
    Bind(leftHandSwitch.Get(), AccessSettings::leftHand());
    // Show may run before Start has got this far; until then the flag keeps it away from the
    // settings.
    bound_ = true;
}

void MoreSettingsPage::ShowChosenSize(int chosen) {
    for (size_t i = 0; i < sizeButtons.size(); ++i) {
        auto* b = sizeButtons[i].Get();
        if (!b) continue;
        // A value that matches no index leaves every button dim and unchecked.
        const bool on = static_cast<int>(i) == chosen;
        if (auto* image = b->GetComponent<engine::ui::Image>())
            image->SetColor(on ? kChosenTint : kOtherTint);
        if (auto* check = b->gameObject().Find("Check")) check->SetActive(on);
    }
    engine::Runtime::Current().RequestRedraw();
}

void MoreSettingsPage::Show() {
    gameObject().SetActive(true);
    // A switch shows its saved state again (it may have changed elsewhere).
    if (bound_) BindSwitches();
}

void MoreSettingsPage::Hide() {
    gameObject().SetActive(false);
}

bool MoreSettingsPage::IsShown() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace game
