/*
 * Polls the simulated network and mirrors its state onto the scene objects, once in Awake and then
 * on each LateUpdate. The component keeps no copy of the advertisement's state; it remembers only
 * whether the banner has made its first entrance. Taps go the other way, from the close button to
 * the network, and their effect is seen at a later refresh.
 */
#include "game/services/simulated_ad_screen.h"

#include <cmath>

#include "engine/platform/ad_service.h"
#include "engine/ui/rect_transform.h"
#include "game/services/advertisment_manager.h"
#include "game/services/simulated_ad_network.h"

namespace game {
namespace {

// Refresh calls this repeatedly, so the text is set only when it differs; an unassigned reference
// is ignored.
void ShowText(engine::ui::Text* text, const std::string& value) {
    if (text && text->GetText() != value) text->SetText(value);
}

void ShowObject(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

std::string SimulatedAdScreen::StatusText(bool video, double elapsed, double duration, bool closable,
                                          bool earned) {
    // Rounds up, so 4.8 s left reads 5. The small subtraction keeps a remainder of 3.0000000001
    // from reading 4.
    const auto left = static_cast<long long>(std::ceil(std::max(0.0, duration - elapsed) - 1e-9));
    if (video) {
        if (earned) return kRewardEarned;
        return "還有 " + std::to_string(left) + " 秒 · 現在關閉就沒有獎勵";
    }
    if (closable) return kCloseNow;
    return std::to_string(left) + " 秒後可關閉";
}

std::string SimulatedAdScreen::VideoHeadline(const std::string& offer) {
    return offer.empty() ? kVideoHeadline : offer;
}

SimulatedAdNetwork* SimulatedAdScreen::Network() const {
    // Null when the current service is not the simulation; Refresh then hides the banner and the
    // full-screen part.
    return dynamic_cast<SimulatedAdNetwork*>(engine::ads::AdServiceSlot::Current().Get());
}

void SimulatedAdScreen::Awake() {
    if (auto* close = closeButton.Get())
        close->onClick.AddListener([this] {
            // Looked up at each click, so the listener holds no pointer to a network that may have
            // been replaced.
            if (auto* network = Network()) network->TapClose();
        });
    Refresh();
}

void SimulatedAdScreen::LateUpdate() {
    Refresh();
}

void SimulatedAdScreen::ShowBanner(bool shown) {
    engine::GameObject* strip = banner.Get();
    if (!strip || strip->ActiveSelf() == shown) return;
    strip->SetActive(shown);
    // The first banner arrives while a screen is already up: it slides in from the
    // bottom edge rather than popping in over it. Later it comes back together with the
    // screen (after a full-screen advertisement or a pause), in place at once.
    auto* rt = strip->GetComponent<engine::ui::RectTransform>();
    if (!shown || !rt || bannerArrived_) return;
    bannerArrived_ = true;
    const engine::Vec2 rest{rt->AnchoredPosition().x, 0.f};
    // Starts one strip height below the resting position: a strip 100 high goes from -100 to 0.
    rt->SetAnchoredPosition({rest.x, -rt->SizeDelta().y});
    bannerSlide_.Kill();
    bannerSlide_ = engine::tween::TweenFloat(
        *strip, [rt] { return rt->AnchoredPosition().y; },
        [rt](const float& y) {
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
        },
        rest.y, {.duration = kBannerSlideSeconds, .ease = engine::tween::Ease::OutCubic});
}

void SimulatedAdScreen::Refresh() {
    auto* network = Network();
    // Comes before the early return below, because the banner shows without a full-screen
    // advertisement too.
    ShowBanner(network && network->BannerVisible());
    const SimulatedAdNetwork::FullScreen* shown = network ? network->OnScreen() : nullptr;
    ShowObject(fullScreen.Get(), shown != nullptr);
    if (!shown) return;
    const bool video = shown->format == SimulatedAdNetwork::Format::Rewarded;
    ShowText(headline.Get(),
             video ? VideoHeadline(AdvertismentManager::OfferedReward()) : kInterstitialHeadline);
    ShowText(status.Get(),
             StatusText(video, shown->elapsed, shown->duration, shown->closable, shown->rewardEarned));
    ShowObject(progress.Get(), video);
    if (auto* fill = progressFill.Get(); fill && video && fill->FillAmount() != shown->Progress())
        fill->SetFillAmount(shown->Progress());
    if (auto* close = closeButton.Get()) ShowObject(&close->gameObject(), shown->closable);
}

}  // namespace game
