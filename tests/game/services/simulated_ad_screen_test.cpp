// The service overlay as the desktop program draws it (headless, software renderer): the
// banner strip, the message box and the simulated full-screen advertisements, checked
// by their pixels and worked through their own buttons. SLEUTH_SERVICES_SHOTS=DIR also
// saves each picture there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_content.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/services/advertisment_manager.h"
#include "game/services/desktop_services.h"
#include "game/services/get_award_by_reward_video.h"
#include "game/services/simulated_ad_network.h"
#include "game/services/simulated_ad_screen.h"
#include "tests/game/services/services_world.h"

using game::SimulatedAdNetwork;
using test_support::ScratchDir;
using test_support::ServicesWorld;

namespace {

// The channels are signed ints so that Near can subtract them and get a negative difference
// instead of a wrapped one.
struct Rgb {
    int r, g, b;
};

// The desktop game's services with the drawing and interface of the program, 540 x 960.
struct Screen {
    // Members are destroyed in reverse order, so the runtime in w goes before the scratch folder
    // it was configured with, and ads gives up its share before either.
    ScratchDir dir;
    std::unique_ptr<ServicesWorld> w;
    std::shared_ptr<SimulatedAdNetwork> ads;

    // The overrides enter the platform settings while the ServicesWorld is built, which has to
    // happen before InstallDesktopServices runs. The checks are EXPECT because a constructor
    // cannot use the ASSERT forms, so a failed step is recorded and the set-up carries on.
    explicit Screen(const nlohmann::json& overrides = nlohmann::json::object()) {
        w = std::make_unique<ServicesWorld>(dir.Path(), overrides);
        engine::RendererOptions ro;
        ro.headless = true;
        std::string error;
        EXPECT_TRUE(engine::Renderer::Current().Open(ro, &error)) << error;
        engine::RegisterRenderComponents();
        engine::ui::RegisterUiComponents();
        engine::RegisterInputComponents();
        game::DesktopServicesOptions o;
        o.headless = true;
        // A constant, so the services are handed the same value on every run.
        o.hostClock = 1767225600;
        o.contentDir = std::string(std::getenv("SLEUTH_SOURCE_DIR")) + "/content";
        EXPECT_TRUE(game::InstallDesktopServices(o, &error)) << error;
        ads = game::CurrentDesktopServices().ads;
        w->Seconds(1.5);  // every format loaded, the banner up
    }
    // Each call reads the whole picture back and returns one pixel, so a change shows up only
    // after a frame has drawn it. Without a shot name nothing is saved, even when the folder is
    // set.
    Rgb At(int x, int y, const char* shot = nullptr) {
        std::vector<std::uint32_t> px;
        int width = 0, height = 0;
        engine::Renderer::Current().ReadPixels(px, &width, &height);
        if (const char* folder = std::getenv("SLEUTH_SERVICES_SHOTS"); folder && shot) {
            // The surface borrows the memory of px and does not copy it, so px must stay alive and
            // unresized until SDL_FreeSurface. The pitch is in bytes, four to a pixel.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width, height, 32, width * 4,
                                                                SDL_PIXELFORMAT_ARGB8888);
            SDL_SaveBMP(s, (std::string(folder) + "/" + shot + ".bmp").c_str());
            SDL_FreeSurface(s);
        }
        // Pixels lie row by row: at width 540 the point (270, 910) is index 910 * 540 + 270 =
        // 491670. The alpha byte on top is dropped, and at() throws if the index is past the end.
        const std::uint32_t p = px.at(static_cast<size_t>(y) * width + x);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // Several checks call ActiveSelf on the result to see that an object is hidden, so the lookup
    // has to find inactive objects too.
    engine::GameObject* Find(const std::string& path) {
        return w->Runtime().GetScene().Find("Services/ServicesOverlay/" + path);
    }
    // Invokes the handler directly, with no pointer event, so the check on ActiveInHierarchy is
    // what keeps a test from pressing a hidden button. A failed ASSERT leaves only this function;
    // the calling test goes on.
    void Click(const std::string& path) {
        auto* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is not on screen";
        button->onClick.Invoke();
    }
};

// A viewer who closes by hand, and short advertisements (3 s videos, 2 s countdowns).
nlohmann::json TapsClose() {
    // Merged as a patch, so these three keys replace their counterparts and the other settings
    // under "ads" and "simulation" keep their values.
    return {
        {"ads",
         {{"simulation", {{"viewer", "taps_close"}, {"video_seconds", 3}, {"interstitial_seconds", 2}}}}}};
}

// The tolerance applies to each channel separately and includes its limit: against a red of 27
// (0x1B) the default of 12 accepts 15 to 39.
bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

const Rgb kBannerBlue{0x1B, 0x2A, 0x41};
const Rgb kBadgeYellow{0xFF, 0xD2, 0x3F};  // the "廣告" badge, top left of a full-screen advertisement

TEST(ServicesScreen, TheBannerStripComesAndGoesAtTheBottom) {
    Screen s;
    // Half way across and 50 pixels above the lower edge, the spot all the banner checks share.
    EXPECT_TRUE(Near(s.At(270, 910, "banner"), kBannerBlue)) << "the strip along the bottom";
    EXPECT_FALSE(Near(s.At(270, 400), kBannerBlue)) << "and nowhere else";
    game::AdvertismentManager::HideBanner();
    s.w->Frames(2);
    EXPECT_FALSE(Near(s.At(270, 910, "banner_hidden"), kBannerBlue));
    game::AdvertismentManager::ShowBanner();
    s.w->Frames(2);
    EXPECT_TRUE(Near(s.At(270, 910), kBannerBlue));
    // ShowBanner was the last request, so the pause hides a banner that is still wanted, and the
    // resume must restore it without another call.
    engine::Platform::Current().NotifyPause(true);
    s.w->Frames(2);
    EXPECT_FALSE(Near(s.At(270, 910), kBannerBlue)) << "a pause hides it";
    engine::Platform::Current().NotifyPause(false);
    s.w->Frames(2);
    EXPECT_TRUE(Near(s.At(270, 910), kBannerBlue)) << "and the resume shows it again";
}

TEST(ServicesScreen, TheMessageBoxShowsItsTextsAndItsButtonsWork) {
    Screen s;
    auto* box = game::TextTipPlaneScript::Instance();
    ASSERT_NE(box, nullptr);
    int confirmed = 0;
    game::TextTipPlaneScript::CellInfo info;
    info.tittle = "碎片不足";
    info.message = "拼圖碎片不夠，看一段影片可以獲得更多碎片。";
    info.ac = [&] { ++confirmed; };
    // Taken before the box opens, so the same pixel can prove both that the box covers it and that
    // closing uncovers it.
    const Rgb before = s.At(110, 540);
    box->show(info);
    s.w->Seconds(0.6);
    const Rgb open = s.At(110, 540, "message_box");
    EXPECT_FALSE(Near(open, before)) << "the box covers the middle";
    EXPECT_GT(open.r, 180) << "parchment";
    auto text = [&](const char* path) { return s.Find(path)->GetComponent<engine::ui::Text>()->GetText(); };
    EXPECT_EQ(text("TextTipPlane/Cell/Tittle"), "碎片不足");
    EXPECT_EQ(text("TextTipPlane/Cell/Showtext"), info.message);
    s.Click("TextTipPlane/Cell/InvokeBtn");
    s.w->Seconds(0.3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(s.Find("TextTipPlane")->ActiveSelf());
    EXPECT_TRUE(Near(s.At(110, 540), before)) << "gone again";
}

TEST(ServicesScreen, ARewardedVideoFillsItsBarAndItsCloseButtonForfeitsTheRewardBeforeTheEnd) {
    const struct {
        const char* name;
        // Against a 3 s video, 1 s gives a fill of 1/3 with 2 s left, while 3.2 s would give 1.07
        // and is capped at 1 in the check below.
        double closeAfter;  // seconds into the video
        int rewards;
    } cases[] = {
        {"closed a third of the way", 1, 0},
        {"closed after the end", 3.2, 1},
    };
    for (const auto& c : cases) {
        // A new Screen for each case, so that neither the banner nor the advertisement state
        // carries over.
        Screen s(TapsClose());
        int rewards = 0;
        ASSERT_TRUE(game::AdvertismentManager::ShowRV([&] { ++rewards; }, "选关界面", "获得3个碎片"))
            << c.name;
        s.w->Seconds(c.closeAfter);
        const std::string shot = std::string("video_") + (c.rewards ? "end" : "halfway");
        EXPECT_TRUE(Near(s.At(35, 40, shot.c_str()), kBadgeYellow)) << c.name << ": full screen";
        EXPECT_FALSE(Near(s.At(270, 910), kBannerBlue)) << c.name << ": no banner under a video";
        auto* fill = s.Find("SimulatedAds/FullScreen/Progress/Fill")->GetComponent<engine::ui::Image>();
        // The slack of 0.02 is 0.06 s of a 3 s video, between three and four frames.
        EXPECT_NEAR(fill->FillAmount(), std::min(1.0, c.closeAfter / 3.0), 0.02) << c.name;
        const auto status =
            s.Find("SimulatedAds/FullScreen/Status")->GetComponent<engine::ui::Text>()->GetText();
        if (c.rewards) {
            EXPECT_EQ(status, game::SimulatedAdScreen::kRewardEarned) << c.name;
        } else {
            EXPECT_EQ(status, "還有 2 秒 · 現在關閉就沒有獎勵") << c.name;
        }
        // Both cases press the same button; only the time already played decides whether the
        // reward callback runs.
        s.Click("SimulatedAds/FullScreen/CloseButton");
        s.w->Frames(3);
        EXPECT_EQ(rewards, c.rewards) << c.name;
        EXPECT_FALSE(s.Find("SimulatedAds/FullScreen")->ActiveSelf()) << c.name;
        EXPECT_FALSE(Near(s.At(35, 40), kBadgeYellow)) << c.name;
        EXPECT_TRUE(Near(s.At(270, 910), kBannerBlue)) << c.name << ": the banner is back";
    }
}

TEST(ServicesScreen, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    Screen s(TapsClose());
    int continued = 0;
    game::AdvertismentManager::ShowFV([&] { ++continued; });
    // With 2 s to wait and 0.5 s gone, 1.5 s remain, and the text expected below shows them
    // rounded up to 2.
    s.w->Seconds(0.5);
    EXPECT_TRUE(Near(s.At(35, 40, "interstitial_countdown"), kBadgeYellow));
    EXPECT_FALSE(s.Find("SimulatedAds/FullScreen/CloseButton")->ActiveSelf()) << "no close button yet";
    EXPECT_EQ(s.Find("SimulatedAds/FullScreen/Status")->GetComponent<engine::ui::Text>()->GetText(),
              "2 秒後可關閉");
    // Brings the total to 2.1 s, just past the countdown.
    s.w->Seconds(1.6);
    // Called only to save the picture; the pixel is not used.
    s.At(20, 480, "interstitial_closable");
    // Click fails on an inactive button, so this also checks that the close button has appeared.
    s.Click("SimulatedAds/FullScreen/CloseButton");
    s.w->Frames(3);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Near(s.At(35, 40), kBadgeYellow));
    EXPECT_TRUE(Near(s.At(270, 910), kBannerBlue)) << "the banner is back after an interstitial";
}

}  // namespace
