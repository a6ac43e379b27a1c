#pragma once
// Every gain is a moment: when the player receives energy, tips or puzzle pieces, icons
// fly from where the gain came from (the button tapped, the day's cell) to the counter
// that shows that count; when the first one lands the counter counts up to the new value
// and a 「+N」 rises beside it.
//
// Only the presentation moves. The player data changes at once, inside `Grant`. While a
// gain is on its way the counters of its kind keep the value they showed and then count
// up; a counter never shows more than the data holds (a spend during the flight shows at
// once) and always ends on the data's value. A counter under an open panel is not flown
// to: a small counter of its own shows at the top of the screen instead. A screen change
// ends every flight at once: the icons go and the counters show the data.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

enum class GainKind : std::int32_t { Energe = 0, Tip = 1, Puzzle = 2 };

// A text that shows one of the player's counts, owned by the screen that shows it. Feed
// it the data's value on every change (`Show`); the gains choose what it displays.
class GainCounter {
  public:
    // `icon` (may be null) is the picture beside the count: the flying icons look like it.
    // `prefix` goes before the number ("x" in the shop).
    GainCounter(GainKind kind, engine::ui::Text* text, engine::ui::Image* icon, std::string prefix = {});
    ~GainCounter();
    GainCounter(const GainCounter&) = delete;
    GainCounter& operator=(const GainCounter&) = delete;

    void Show(std::int32_t value);

    GainKind Kind() const { return kind_; }
    std::int32_t Shown() const { return shown_; }
    // A gain is on its way to this counter or it is counting up.
    bool Holding() const { return holds_ > 0; }
    engine::ui::Text* TextField() const { return text_.Get(); }
    engine::ui::Image* Icon() const { return icon_.Get(); }

    // What the gains do with it: hold what is shown while icons fly, count up to the
    // data's value, let go of a hold, show a value.
    void Hold();
    void CountUp(float seconds);
    void Release();
    void Display(std::int32_t value);
    void SetData(std::int32_t value) { data_ = value; }
    void LandHold() {
        if (holds_ > 0) --holds_;
    }
    void MarkShown() { shownOnce_ = true; }

  private:
    GainKind kind_;
    engine::Ref<engine::ui::Text> text_;
    engine::Ref<engine::ui::Image> icon_;
    std::string prefix_;
    std::int32_t shown_ = 0;
    std::int32_t data_ = 0;
    int holds_ = 0;
    bool shownOnce_ = false;
    engine::tween::TweenHandle counting_;
};

class GainMoments {
  public:
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kStaggerSeconds = 0.08f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kLabelSeconds = 1.1f;
    static constexpr int kMaxIcons = 6;

    // Runs `grant`, which changes the player data, and shows what it gave: the gain is
    // the kind's count after it minus before it. `source` is where the icons start (null:
    // the middle of the screen). Returns the gain (0 or less shows nothing).
    static std::int32_t Grant(GainKind kind, engine::GameObject* source, const std::function<void()>& grant);

    // Only the 「+N」 rising at `at` (a gain whose own flight the screen already shows, such
    // as a puzzle piece flown to its slot in a level).
    static void Celebrate(engine::GameObject* at, std::int32_t gain);

    // The player's count of a kind (0 without player data).
    static std::int32_t Count(GainKind kind);

    // Ends every flight at once (the screen changes): icons and labels go, counters show
    // the data. Also runs on every loading message.
    static void EndAll();

    // What is on its way now: flights in the air, and what their labels say.
    static int FlightsInAir();
    static std::string LastLabel();

  private:
    friend class GainCounter;
    static void Register(GainCounter* counter);
    static void Unregister(GainCounter* counter);
};

}  // namespace game
