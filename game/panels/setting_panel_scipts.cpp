/*
 * Wires the settings panel: its buttons, its switches for music, effects and vibration, and the
 * swap between its window and the second page. Start connects everything once; when a switch has
 * finished moving, its action stores the new value and then changes the sound. ShowMorePage and
 * ShowSettingsWindow keep one of the two views visible, and preparePanel goes back to the window.
 */
#include "game/panels/setting_panel_scipts.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_player.h"
#include "game/panels/transfer_panel_script.h"
#include "game/persistence/stats_manager.h"
#include "game/startup/message_faces.h"

namespace game {

namespace {

void Save(SaveObject<bool>& setting, bool on) {
    setting.SetValue(on, true);
}

}  // namespace

void SettingPanelScipts::Start() {
    if (auto* close = Closebtn.Get()) close->onClick.AddListener([this] { ClosePanel(); });
    if (auto* share = shareButton.Get())
        share->onClick.AddListener(
            [] { engine::rx::MessageBroker::Default().Publish(PanelRequest::Open(PanelType::SharePanel)); });
    if (auto* more = moreButton.Get()) more->onClick.AddListener([this] { ShowMorePage(); });
    if (auto* page = morePage.Get()) page->onBack = [this] { ShowSettingsWindow(); };
    if (auto* transfer = transferButton.Get())
        transfer->onClick.AddListener([] { TransferPanelScript::Open(); });
    // The buttons above need no saved settings and work either way; the switches below are left
    // without a tap handler when the settings are missing.
    if (!StatsManager::IsInitialized()) {
        engine::Log::Error("SettingPanelScipts: the settings are not loaded; the switches stay as they are");
        return;
    }
    if (auto* s = vibrateButton.Get()) {
        auto& setting = StatsManager::openVibrate();
        // Capturing the local reference captures the setting behind it, so the actions still work
        // after Start has returned, as long as the setting itself lives.
        s->Init(
            setting, [&setting] { Save(setting, true); }, [&setting] { Save(setting, false); });
    }
    if (auto* s = backgroundMusic.Get()) {
        auto& setting = StatsManager::openBackground();
        s->Init(
            setting,
            [&setting] {
                // The choice is stored first, so it is kept even when there is no sound manager to
                // act on it.
                Save(setting, true);
                if (auto* sound = SoundManager::Instance()) sound->PlayDefaultBackgroundMusic();
            },
            [&setting] {
                Save(setting, false);
                if (auto* player = SoundManager::Player()) player->StopBackgroundMusic();
            });
    }
    if (auto* s = soundEffect.Get()) {
        auto& setting = StatsManager::openSoundEffect();
        s->Init(
            setting,
            [&setting] {
                Save(setting, true);
                if (auto* sound = SoundManager::Instance()) sound->SetEffectSoundVolume(1.f);
            },
            [&setting] {
                Save(setting, false);
                // Effects are silenced through their volume, so switching them on again only has
                // to set it back to 1.
                if (auto* sound = SoundManager::Instance()) sound->SetEffectSoundVolume(0.f);
            });
    }
}

void SettingPanelScipts::preparePanel(const PanelRequest& request) {
    CommonPanelScript::preparePanel(request);
    ShowSettingsWindow();
}

void SettingPanelScipts::ShowMorePage() {
    auto* page = morePage.Get();
    // Leaves before the window is hidden; otherwise a panel without a second page would end up
    // empty.
    if (!page) return;
    if (auto* window = settingsWindow.Get()) window->SetActive(false);
    page->Show();
}

void SettingPanelScipts::ShowSettingsWindow() {
    if (auto* page = morePage.Get()) page->Hide();
    if (auto* window = settingsWindow.Get()) window->SetActive(true);
}

}  // namespace game
