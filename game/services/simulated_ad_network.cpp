/*
 * Plays the part of an advertisement service inside the process, with loading, showing and closing
 * driven by time. Install hooks Tick into the update phase; Tick settles loads that are due and
 * advances the single full-screen advertisement. The advertisement objects call the network
 * through weak pointers, and it answers through their virtual callbacks, whose events leave by way
 * of Notify, either directly or on a notifier thread. A queue of steered results overrides chance
 * and the configured viewer for full-screen formats. The network holds its advertisements weakly,
 * so whoever created one must keep it alive.
 */
#include "game/services/simulated_ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_status.h"

namespace game {

using namespace engine::ads;

namespace {

const char* FormatName(SimulatedAdNetwork::Format f) {
    switch (f) {
        case SimulatedAdNetwork::Format::Banner:
            return "banner";
        case SimulatedAdNetwork::Format::Interstitial:
            return "interstitial";
        case SimulatedAdNetwork::Format::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* ResultName(SimulatedAdNetwork::NextResult r) {
    switch (r) {
        case SimulatedAdNetwork::NextResult::Filled:
            return "filled";
        case SimulatedAdNetwork::NextResult::Failed:
            return "failed";
        case SimulatedAdNetwork::NextResult::Skipped:
            return "skipped";
    }
    return "?";
}

// The finite test comes first because std::clamp would pass a NaN through; infinities become 0 as
// well.
double Clamp01(double v) {
    return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
}
double NonNegative(double v, double fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}

void Redraw() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RequestRedraw();
}

}  // namespace

// ---- the advertisement objects ----

class SimulatedAdNetwork::Ad {
  public:
    // The usual path is Idle, Loading, Loaded, Showing, Finished. A failed load returns to Idle,
    // and StartLoad also accepts Loaded and Finished objects, so an object can be loaded again.
    enum class State { Idle, Loading, Loaded, Showing, Finished, Destroyed };
    Ad(Format format, std::weak_ptr<SimulatedAdNetwork> network)
        : format(format), network(std::move(network)) {}
    virtual ~Ad() = default;

    virtual void Loaded() = 0;
    virtual void FailedToLoad(const std::string& message) = 0;
    virtual void Opening() {}
    virtual void Closed() {}
    virtual void FailedToShow(const std::string&) {}
    virtual void Earned() {}

    Format format;
    // Weak, so an advertisement neither keeps the network alive nor calls one that is gone; its
    // load and show requests then do nothing.
    std::weak_ptr<SimulatedAdNetwork> network;
    State state = State::Idle;
    // The time, in engine seconds, from which Tick may settle the load.
    double loadDue = 0;
};

// A banner bypasses the full-screen path: its own `visible` flag, together with its state, is what
// BannerVisible looks at. Loading again brings a hidden banner back, since Loaded sets the flag.
class SimulatedAdNetwork::Banner : public BannerView, public Ad {
  public:
    using Ad::Ad;
    void SetEvents(BannerEvents e) override { events = std::move(e); }
    void LoadAd(const AdRequest&) override {
        if (auto n = network.lock()) n->StartLoad(*this);
    }
    void Show() override {
        visible = true;
        Redraw();
    }
    void Hide() override {
        visible = false;
        Redraw();
    }
    void Destroy() override {
        state = State::Destroyed;
        visible = false;
        Redraw();
    }
    void Loaded() override {
        // A banner shows itself as soon as it has loaded.
        visible = true;
        Redraw();
        Send(events.loaded);
    }
    void FailedToLoad(const std::string& m) override { Send(events.failedToLoad, m); }

    // The handler and its arguments are copied into the notification, so it stays valid on the
    // notifier thread even if the advertisement is released or its events are replaced meanwhile.
    // Unset handlers are skipped.
    template <class F, class... A>
    void Send(const F& fn, A... args) {
        if (auto n = network.lock(); n && fn) n->Notify([fn, args...] { fn(args...); });
    }

    BannerEvents events;
    bool visible = false;
};

// Show goes through the network, which knows whether the screen is free and whether a steered
// result applies.
class SimulatedAdNetwork::Interstitial : public InterstitialAd, public Ad {
  public:
    using Ad::Ad;
    void SetEvents(InterstitialEvents e) override { events = std::move(e); }
    void LoadAd(const AdRequest&) override {
        if (auto n = network.lock()) n->StartLoad(*this);
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        if (auto n = network.lock()) n->Show(*this);
    }
    // Only marks the object. If it is on screen, the next Tick clears the screen without sending a
    // closed event.
    void Destroy() override { state = State::Destroyed; }
    void Loaded() override { Send(events.loaded); }
    void FailedToLoad(const std::string& m) override { Send(events.failedToLoad, m); }
    void Opening() override { Send(events.opening); }
    void Closed() override { Send(events.closed); }
    void FailedToShow(const std::string& m) override { Send(events.failedToShow, m); }

    template <class F, class... A>
    void Send(const F& fn, A... args) {
        if (auto n = network.lock(); n && fn) n->Notify([fn, args...] { fn(args...); });
    }

    InterstitialEvents events;
};

// Works like the interstitial, with one more event for the reward, which is fixed at one coin.
class SimulatedAdNetwork::Rewarded : public RewardedAd, public Ad {
  public:
    using Ad::Ad;
    void SetEvents(RewardedEvents e) override { events = std::move(e); }
    void LoadAd(const AdRequest&) override {
        if (auto n = network.lock()) n->StartLoad(*this);
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        if (auto n = network.lock()) n->Show(*this);
    }
    void Destroy() override { state = State::Destroyed; }
    void Loaded() override { Send(events.loaded); }
    void FailedToLoad(const std::string& m) override { Send(events.failedToLoad, m); }
    void Opening() override { Send(events.opening); }
    void Closed() override { Send(events.closed); }
    void FailedToShow(const std::string& m) override { Send(events.failedToShow, m); }
    void Earned() override { Send(events.earnedReward, Reward{"coins", 1}); }

    template <class F, class... A>
    void Send(const F& fn, A... args) {
        if (auto n = network.lock(); n && fn) n->Notify([fn, args...] { fn(args...); });
    }

    RewardedEvents events;
};

// ---- the network ----

SimulatedAdNetwork::Options SimulatedAdNetwork::OptionsFromSettings(const engine::Settings& settings,
                                                                    bool headless) {
    Options o;
    o.fillRate = Clamp01(settings.GetNumber("ads.simulation.fill_rate", o.fillRate));
    // Falls back to the fill rate just read, so setting that one alone governs banners too; the
    // two lines must keep this order.
    o.bannerFillRate = Clamp01(settings.GetNumber("ads.simulation.banner_fill_rate", o.fillRate));
    o.loadSeconds =
        NonNegative(settings.GetNumber("ads.simulation.load_seconds", o.loadSeconds), o.loadSeconds);
    o.interstitialSeconds =
        NonNegative(settings.GetNumber("ads.simulation.interstitial_seconds", o.interstitialSeconds),
                    o.interstitialSeconds);
    o.videoSeconds =
        NonNegative(settings.GetNumber("ads.simulation.video_seconds", o.videoSeconds), o.videoSeconds);
    o.noFillMessage = settings.GetString("ads.simulation.no_fill_message", o.noFillMessage);
    o.offlineMessage = settings.GetString("ads.simulation.offline_message", o.offlineMessage);
    o.showFailureMessage = settings.GetString("ads.simulation.show_failure_message", o.showFailureMessage);
    // A negative seed becomes 0, because converting a negative double to an unsigned type is
    // undefined.
    o.seed = static_cast<std::uint32_t>(std::max(0.0, settings.GetNumber("ads.simulation.seed", o.seed)));
    const std::string viewer =
        settings.GetString("ads.simulation.viewer", headless ? "watches" : "taps_close");
    o.viewer = viewer == "watches" ? Viewer::WatchesToEnd : Viewer::TapsClose;
    o.notifyFromThread = settings.GetBool("ads.simulation.notify_from_thread", false);
    return o;
}

SimulatedAdNetwork::SimulatedAdNetwork(Options options)
    : options_(std::move(options)), random_(options_.seed) {
    // The thread exists in this mode alone; the joinable() tests elsewhere depend on that.
    if (options_.notifyFromThread) notifier_ = std::thread([this] { NotifierLoop(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (hook_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
    if (notifier_.joinable()) {
        {
            std::lock_guard lock(notifyMutex_);
            stopNotifier_ = true;
        }
        notifyWake_.notify_one();
        notifier_.join();
    }
}

// The hook captures a weak pointer so that it does not keep the network alive; ownership lies with
// the service slot and the caller.
std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Install(Options options) {
    auto network = std::make_shared<SimulatedAdNetwork>(std::move(options));
    std::weak_ptr<SimulatedAdNetwork> weak = network;
    network->hook_ = engine::Runtime::Current().AddHook(engine::Phase::Update, 450, [weak] {
        if (auto n = weak.lock()) n->Tick(engine::Time::Seconds());
    });
    engine::ads::AdServiceSlot::Current().Set(network);
    return network;
}

// Without the thread the handler runs inside this call, so it may load, show or destroy
// advertisements before the caller goes on. Callers therefore bring their state up to date first.
// With the thread, notifications are delivered in the order they were queued.
void SimulatedAdNetwork::Notify(std::function<void()> notification) {
    if (!options_.notifyFromThread) {
        notification();
        return;
    }
    {
        std::lock_guard lock(notifyMutex_);
        notifications_.push_back(std::move(notification));
    }
    notifyWake_.notify_one();
}

void SimulatedAdNetwork::NotifierLoop() {
    std::unique_lock lock(notifyMutex_);
    while (true) {
        notifyWake_.wait(lock, [&] { return stopNotifier_ || !notifications_.empty(); });
        // Leaves only with an empty queue, so notifications queued before the stop are still
        // delivered.
        if (notifications_.empty() && stopNotifier_) return;
        auto next = std::move(notifications_.front());
        notifications_.pop_front();
        // Covers the time when a notification has left the queue but is still running; without it
        // FlushNotifications could return too early. The lock is released meanwhile so that the
        // handler may queue more.
        notifierBusy_ = true;
        lock.unlock();
        next();
        lock.lock();
        notifierBusy_ = false;
        notifyIdle_.notify_all();
    }
}

// Must not be called from a handler on the notifier thread: it would wait for that very handler to
// finish.
void SimulatedAdNetwork::FlushNotifications() {
    if (!notifier_.joinable()) return;
    std::unique_lock lock(notifyMutex_);
    notifyIdle_.wait(lock, [&] { return notifications_.empty() && !notifierBusy_; });
}

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
}

void SimulatedAdNetwork::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    initDone_ = std::move(done);
    initPending_ = true;  // reported on the next tick, as a service that starts asynchronously
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string&, BannerSize,
                                                                 BannerPosition) {
    // weak_from_this() needs a network owned by a shared_ptr, as Install makes it; otherwise the
    // pointer is empty and the banner's load requests go nowhere.
    auto banner = std::make_shared<Banner>(Format::Banner, weak_from_this());
    Track(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string&) {
    auto ad = std::make_shared<Interstitial>(Format::Interstitial, weak_from_this());
    Track(ad);
    return ad;
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string&) {
    auto ad = std::make_shared<Rewarded>(Format::Rewarded, weak_from_this());
    Track(ad);
    return ad;
}

void SimulatedAdNetwork::Track(const std::shared_ptr<Ad>& ad) {
    // Pruning at each creation keeps the list from growing with released advertisements.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
    ads_.push_back(ad);
}

int SimulatedAdNetwork::LoadsStarted(Format format) const {
    // The enumerators serve as indexes, and StateJson reads 0, 1 and 2 as banner, interstitial and
    // rewarded; their order must agree with that.
    return loads_[static_cast<int>(format)];
}

// Results are used in order, one for each Show that finds its advertisement loaded and the screen
// free. While one waits, online loads of full-screen formats succeed, so that the result can reach
// a Show.
void SimulatedAdNetwork::SteerNext(NextResult result) {
    steered_.push_back(result);
}

const SimulatedAdNetwork::FullScreen* SimulatedAdNetwork::OnScreen() const {
    // The owner releasing the advertisement also takes it off the screen. The pointer leads to a
    // member that later ticks change.
    return onScreen_.expired() ? nullptr : &screen_;
}

bool SimulatedAdNetwork::BannerVisible() const {
    // The format test must come before the downcast; CreateBannerView is where objects with the
    // banner format are made.
    for (const auto& w : ads_)
        if (auto ad = w.lock(); ad && ad->format == Format::Banner && ad->state != Ad::State::Destroyed &&
                                static_cast<Banner*>(ad.get())->visible)
            return true;
    return false;
}

bool SimulatedAdNetwork::DrawFill(Format format) {
    // The steered result is only looked at here and stays queued for Show.
    if (format != Format::Banner && !steered_.empty()) return true;
    const double rate = format == Format::Banner ? options_.bannerFillRate : options_.fillRate;
    // Rates of 0 and 1 are settled without drawing, so they leave the random sequence untouched.
    // At 0.5, a draw of 0.3 fills and one of 0.7 does not.
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

void SimulatedAdNetwork::StartLoad(Ad& ad) {
    // A second request during a load does not restart its delay. A loaded advertisement may be
    // requested again and is then not showable until the new load succeeds.
    if (ad.state == Ad::State::Loading || ad.state == Ad::State::Showing || ad.state == Ad::State::Destroyed)
        return;
    ad.state = Ad::State::Loading;
    // The last tick's time serves when there is no runtime; otherwise the current engine time
    // replaces it. A load started at 10 s with a 2 s delay is due at 12 s.
    ad.loadDue = now_ + options_.loadSeconds;
    if (engine::Runtime::HasCurrent()) ad.loadDue = engine::Time::Seconds() + options_.loadSeconds;
    ++loads_[static_cast<int>(ad.format)];
}

void SimulatedAdNetwork::Show(Ad& ad) {
    // This refusal and the next leave the advertisement's state and the steered queue as they are.
    if (ad.state != Ad::State::Loaded) {
        ad.FailedToShow("the advertisement is not loaded");
        return;
    }
    if (!onScreen_.expired()) {
        ad.FailedToShow("another advertisement is on screen");
        return;
    }
    screenResult_.reset();
    if (!steered_.empty()) {
        screenResult_ = steered_.front();
        steered_.pop_front();
    }
    if (screenResult_ == NextResult::Failed) {
        // A steered failure uses the advertisement up: it has to be loaded again before another
        // Show.
        ad.state = Ad::State::Finished;
        ad.FailedToShow(options_.showFailureMessage);
        return;
    }
    // The screen is tracked by a weak pointer but only a reference came in, so the owning pointer
    // is looked up in the list.
    std::shared_ptr<Ad> held;
    for (const auto& w : ads_)
        if (auto a = w.lock(); a.get() == &ad) held = a;
    ad.state = Ad::State::Showing;
    onScreen_ = held;
    openedAt_ = engine::Runtime::HasCurrent() ? engine::Time::Seconds() : now_;
    screen_ = {};
    screen_.format = ad.format;
    screen_.duration = ad.format == Format::Rewarded ? options_.videoSeconds : options_.interstitialSeconds;
    // A video may be closed from the start, at the cost of the reward if it has not been paid; an
    // interstitial becomes closable at its end, in Tick.
    screen_.closable = ad.format == Format::Rewarded;
    Redraw();
    // Sent last, so a handler that asks what is on screen finds the new advertisement.
    ad.Opening();
}

// State and screen are cleared before the closed event, so a handler may show another
// advertisement at once. No reward is paid here: a video closed early earns nothing.
void SimulatedAdNetwork::Close(Ad& ad) {
    ad.state = Ad::State::Finished;
    onScreen_.reset();
    screenResult_.reset();
    Redraw();
    ad.Closed();
}

void SimulatedAdNetwork::TapClose() {
    auto ad = onScreen_.lock();
    if (!ad || !screen_.closable) return;
    Close(*ad);
}

void SimulatedAdNetwork::Tick(double now) {
    now_ = now;
    if (initPending_) {
        initPending_ = false;
        // Moved out before the notification, so that a handler calling Initialize again does not
        // have its new callback wiped.
        auto done = std::move(initDone_);
        initDone_ = nullptr;
        const std::vector<AdapterStatus> adapters{
            {"SimulatedAdNetwork", true, "house advertisements of the game"}};
        if (done) Notify([done, adapters] { done(adapters); });
    }
    // Iterates over a copy because a load handler may create an advertisement, and Track would
    // then change the list during the loop.
    const auto snapshot = ads_;
    for (const auto& w : snapshot) {
        auto ad = w.lock();
        if (!ad || ad->state != Ad::State::Loading || now < ad->loadDue) continue;
        // Connectivity counts at the moment the load falls due, not when it was requested.
        const bool offline = !engine::NetworkStatus::Current().HasNetwork();
        if (!offline && DrawFill(ad->format)) {
            // Set before the callback, so a handler can call Show straight away; likewise Idle
            // below lets a failure handler request a new load.
            ad->state = Ad::State::Loaded;
            ad->Loaded();
        } else {
            ad->state = Ad::State::Idle;
            ad->FailedToLoad(offline ? options_.offlineMessage : options_.noFillMessage);
        }
    }
    // Looked up after the loads, since a handler may just have shown or released an advertisement.
    auto shown = onScreen_.lock();
    if (!shown) return;
    if (shown->state != Ad::State::Showing) {  // destroyed while on screen
        onScreen_.reset();
        Redraw();
        return;
    }
    screen_.elapsed = std::max(0.0, now - openedAt_);
    Redraw();  // the countdown and the progress bar move
    // The small tolerance absorbs rounding: 4.9999999999 s counts as the end of a 5 s
    // advertisement.
    const bool atEnd = screen_.elapsed + 1e-9 >= screen_.duration;
    const bool skips = screenResult_ == NextResult::Skipped;
    // A skipping viewer leaves a video halfway, before it has paid anything.
    if (skips && shown->format == Format::Rewarded && screen_.elapsed + 1e-9 >= screen_.duration / 2) {
        Close(*shown);
        return;
    }
    if (shown->format == Format::Interstitial) {
        screen_.closable = atEnd;
    } else if (atEnd && !screen_.rewardEarned) {
        // Set before the event so that the reward is paid once, although a video left open passes
        // here on each further tick.
        screen_.rewardEarned = true;
        shown->Earned();
    }
    // A steered result outranks the configured viewer. With neither watching nor skipping, the
    // advertisement stays until TapClose.
    const bool watches =
        screenResult_ == NextResult::Filled || (!screenResult_ && options_.viewer == Viewer::WatchesToEnd);
    // Comes after the reward step, so the earned event precedes the closed one. A skipped
    // interstitial also closes here, at its end.
    if ((skips || watches) && atEnd) Close(*shown);
}

nlohmann::json SimulatedAdNetwork::StateJson() const {
    // Stays null in the report while nothing is on screen.
    nlohmann::json screen = nullptr;
    if (const auto* s = OnScreen())
        screen = {{"format", FormatName(s->format)},
                  {"elapsed", s->elapsed},
                  {"duration", s->duration},
                  {"closable", s->closable},
                  {"reward_earned", s->rewardEarned}};
    nlohmann::json steered = nlohmann::json::array();
    for (auto r : steered_) steered.push_back(ResultName(r));
    return {{"on_screen", screen},
            {"banner_visible", BannerVisible()},
            {"loads", {{"banner", loads_[0]}, {"interstitial", loads_[1]}, {"rewarded", loads_[2]}}},
            {"steered", steered}};
}

}  // namespace game
