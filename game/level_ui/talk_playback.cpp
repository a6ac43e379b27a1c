/*
 * UpdataTalkList cuts the lines into pages and must run before ShowTalk, which brings in the
 * dialog and shows the first page. ShowPage types the page at currentlist_ (the line) and
 * currentindex_ (the page in it), and Next moves that position on. Both Skip and a Next past the
 * last page end in Finish, which closes the dialog and runs the callback. Delayed callbacks
 * compare the generation_ they captured with the present one, so those of an earlier talk do
 * nothing.
 */
#include "game/level_ui/talk_playback.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/scheduler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/level_ui/completion_wait.h"
#include "game/localization/text_tool.h"

namespace game {

using engine::tween::Ease;
using engine::tween::TweenDef;

namespace {

engine::ui::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

engine::ui::Text* SkipLabel(const engine::ui::Button* skip) {
    return skip ? skip->Owner()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

}  // namespace

TalkPlayback::~TalkPlayback() {
    skipShow_.Dispose();
    bubbleWait_.Dispose();
}

// The pages, names and character ids are filled in step, so one line index serves all three. A
// line without pages keeps its place, which also keeps the later line numbers right for the
// bubbles.
void TalkPlayback::UpdataTalkList(const std::vector<TalkLine>& lines) {
    talklist_.clear();
    characterlist_.clear();
    characterIds_.clear();
    currentindex_ = 0;
    currentlist_ = 0;
    for (const TalkLine& line : lines) {
        auto* box = dialog_.talkContent.Get();
        if (box) {
            talklist_.push_back(TextTool::Instance().CutText(line.talkContent, *box));
        } else {
            // Without a text box there is nothing to measure against, so the whole line becomes
            // one page.
            talklist_.push_back(line.talkContent.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{line.talkContent});
        }
        characterlist_.push_back(line.characterName);
        characterIds_.push_back(line.character);
    }
}

bool TalkPlayback::IsTyping() const {
    return typing_.IsActive() && !typing_.IsComplete();
}

bool TalkPlayback::SeekFirstPage() {
    currentlist_ = 0;
    currentindex_ = 0;
    while (currentlist_ < static_cast<int>(talklist_.size()) && talklist_[currentlist_].empty())
        ++currentlist_;
    return currentlist_ < static_cast<int>(talklist_.size());
}

// With page counts 2, 0, 1 the positions run (0,0), (0,1), (2,0); the next call returns false with
// currentlist_ at 3, past the end. After false the position must not be used to read a page.
bool TalkPlayback::AdvancePage() {
    ++currentindex_;
    if (currentlist_ < static_cast<int>(talklist_.size()) &&
        currentindex_ < static_cast<int>(talklist_[currentlist_].size()))
        return true;
    // The next line that has something to show (a line without pages is passed over).
    currentindex_ = 0;
    ++currentlist_;
    while (currentlist_ < static_cast<int>(talklist_.size()) && talklist_[currentlist_].empty())
        ++currentlist_;
    return currentlist_ < static_cast<int>(talklist_.size());
}

void TalkPlayback::ShowTalk(std::function<void()> callback) {
    ShowTalk(std::move(callback), Bubbles{});
}

void TalkPlayback::ShowTalk(std::function<void()> callback, Bubbles bubbles) {
    // A new number makes the pending callbacks of an earlier talk stale. If that talk is still
    // running it is simply replaced, and its own callback is not called.
    ++generation_;
    skipShow_.Dispose();
    bubbleWait_.Dispose();
    typing_.Kill();
    callback_ = std::move(callback);
    bubbles_ = std::move(bubbles);
    // Set before the check for an empty talk, because Finish returns at once when nothing is
    // running and the callback would then be lost.
    running_ = true;
    canclick_ = false;
    if (!SeekFirstPage()) {
        // No bubble has popped yet, so Finish is told to return none.
        engine::Log::Warning("TalkPlayback: the talk has no line to show; it ends at once");
        Finish(false);
        return;
    }
    engine::GameObject* root = dialog_.dialogRoot.Get();
    if (root) {
        // A closing talk may still be fading and moving the same root; its tweens would pull
        // against the arrival.
        engine::tween::KillTweensOf(*root);
        if (auto* start = dialog_.talkDialogStartPosition.Get())
            root->SetLocalPosition(start->LocalPosition());
        root->SetLocalScale({1.05f, 1.05f, 1.05f});
        root->SetActive(true);
        SetAlpha(0.f);
        engine::tween::TweenFloat(
            *root, [this] { return Alpha(); }, [this](const float& a) { SetAlpha(a); }, 1.f,
            {.duration = kArriveSeconds, .ease = Ease::OutQuad});
        // Without an end position the target is where the root stands now, so it only fades and
        // scales in.
        const engine::Vec3 end = dialog_.talkDialogEndPosition
                                     ? dialog_.talkDialogEndPosition->LocalPosition()
                                     : root->LocalPosition();
        const std::uint64_t gen = generation_;
        engine::tween::TweenLocalMove(*root, end, {.duration = kArriveSeconds, .ease = Ease::OutBack})
            .OnComplete([this, gen] {
                // The next button waits for the arrival, and the skip button for kSkipDelaySeconds
                // more. Both steps check again that this talk is still the one running.
                if (gen != generation_ || !running_) return;
                if (auto* next = dialog_.nextButton.Get()) next->gameObject().SetActive(true);
                skipShow_ =
                    engine::rx::MainThreadScheduler::Current().AfterSeconds(kSkipDelaySeconds, [this, gen] {
                        if (gen != generation_ || !running_) return;
                        auto* skip = dialog_.skipButton.Get();
                        if (!skip) return;
                        engine::ui::Text* label = SkipLabel(skip);
                        // The label is made transparent before its button is activated, so it
                        // fades in from nothing.
                        if (label) label->SetColor(label->GetColor().WithAlpha(0.f));
                        skip->gameObject().SetActive(true);
                        if (label)
                            engine::tween::TweenFloat(
                                label->gameObject(), [label] { return label->GetColor().a; },
                                [label](const float& a) { label->SetColor(label->GetColor().WithAlpha(a)); },
                                1.f, {.duration = kSkipFadeSeconds, .ease = Ease::Linear});
                    });
            });
        engine::tween::TweenScale(*root, 1.f, {.duration = 0.3f, .ease = Ease::OutQuad, .delay = 0.3f});
    }
    ShowPage();
    PopBubble(currentlist_);
    WireButtons();
}

// Expects currentlist_ and currentindex_ to name an existing page, as SeekFirstPage and
// AdvancePage leave them after returning true; the page is read without a bounds check.
void TalkPlayback::ShowPage() {
    if (currentlist_ < static_cast<int>(characterlist_.size()))
        if (auto* name = dialog_.characterName.Get()) {
            name->SetText(characterlist_[currentlist_]);
            // The name's parent is laid out again at once, to fit the new name.
            if (auto* parent = name->gameObject().Parent())
                if (auto* rt = parent->GetComponent<engine::ui::RectTransform>())
                    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        }
    if (onSpeaker_ && currentlist_ < static_cast<int>(characterIds_.size()))
        onSpeaker_(characterIds_[currentlist_]);
    const auto& pages = talklist_[currentlist_];
    typingPage_ = pages[currentindex_];
    canclick_ = false;
    auto* box = dialog_.talkContent.Get();
    if (!box) {
        // With no box nothing is typed and no tween would ever allow the click, so the page can be
        // turned at once.
        canclick_ = true;
        return;
    }
    box->SetText("");
    box->SetLayoutText(typingPage_);
    const std::uint64_t gen = generation_;
    typing_ = engine::tween::TweenText(box->gameObject(), [box](const std::string& s) { box->SetText(s); },
                                       typingPage_, {.duration = kPageSeconds, .ease = Ease::Linear});
    // Only a page typed to its end opens the click, and only if its talk is still running.
    typing_.OnComplete([this, gen] {
        if (gen == generation_ && running_) canclick_ = true;
    });
    engine::Runtime::Current().RequestRedraw();
}

void TalkPlayback::Next() {
    // A press while the page is still being typed does nothing: the page is read as it
    // is typed, and the next press turns it once it is whole.
    if (!running_ || IsTyping() || !canclick_) return;
    // Closed until ShowPage opens it again, so one press turns one page.
    canclick_ = false;
    if (!AdvancePage()) {
        Finish(true);
        return;
    }
    if (bubbles_.enabled) {
        // The line is captured because currentlist_ may have moved on when the bubbles are back.
        // This runs for each turned page, so a second page of the same line returns its bubble and
        // pops it again.
        const int line = currentlist_;
        const std::uint64_t gen = generation_;
        ReturnBubbles([this, line, gen] {
            if (gen == generation_ && running_) PopBubble(line);
        });
    }
    ShowPage();
}

void TalkPlayback::Skip() {
    if (!running_) return;
    Finish(true);
}

void TalkPlayback::PopBubble(int line) {
    if (!bubbles_.enabled || !bubbles_.pop) return;
    if (line < 0 || line >= bubbles_.anchorCount) return;
    if (bubbles_.wanted && !bubbles_.wanted(line)) return;
    bubbles_.pop(line);
}

void TalkPlayback::ReturnBubbles(std::function<void()> then) {
    // A quick second turn drops the earlier wait, so the bubble of the page already left does not
    // pop.
    bubbleWait_.Dispose();
    if (!bubbles_.repool) {
        if (then) then();
        return;
    }
    bubbleWait_ = WhenDone(bubbles_.repool(), std::move(then));
}

void TalkPlayback::Finish(bool returnBubbles) {
    if (!running_) return;
    // Cleared first, so that a second Finish, for instance from a press on skip inside a callback,
    // returns at the top.
    running_ = false;
    canclick_ = false;
    ++generation_;
    skipShow_.Dispose();
    bubbleWait_.Dispose();
    typing_.Kill();
    UnwireButtons();
    if (returnBubbles && bubbles_.enabled && bubbles_.repool) WhenDone(bubbles_.repool(), nullptr);
    // The callback is moved out and the dialog closed before it runs, so it may start another
    // talk: ShowTalk can then store a new callback and stop the closing tweens without either
    // being undone here.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    CloseTalkDialog();
    if (callback) callback();
}

void TalkPlayback::CloseTalkDialog() {
    if (auto* skip = dialog_.skipButton.Get()) skip->gameObject().SetActive(false);
    if (engine::GameObject* root = dialog_.dialogRoot.Get()) {
        // Ends an arrival still under way, so its completion cannot bring the next button back.
        // The root itself stays active and is only faded to 0.
        engine::tween::KillTweensOf(*root);
        engine::tween::TweenScale(*root, 0.95f, {.duration = 0.3f, .ease = Ease::OutQuad});
        engine::tween::TweenFloat(
            *root, [this] { return Alpha(); }, [this](const float& a) { SetAlpha(a); }, 0.f,
            {.duration = kLeaveSeconds, .ease = Ease::OutQuad});
        if (auto* start = dialog_.talkDialogStartPosition.Get())
            engine::tween::TweenLocalMove(*root, start->LocalPosition(),
                                          {.duration = kLeaveSeconds, .ease = Ease::InBack});
    }
    if (onClosed_) onClosed_();
    if (auto* next = dialog_.nextButton.Get()) next->gameObject().SetActive(false);
    engine::Runtime::Current().RequestRedraw();
}

void TalkPlayback::WireButtons() {
    UnwireButtons();
    if (auto* next = dialog_.nextButton.Get()) {
        // Listeners set by others go too, so the talk started last has the buttons to itself.
        next->onClick.RemoveAllListeners();
        nextListener_ = next->onClick.AddListener([this] { Next(); });
    }
    if (auto* skip = dialog_.skipButton.Get()) {
        skip->onClick.RemoveAllListeners();
        skipListener_ = skip->onClick.AddListener([this] { Skip(); });
    }
}

void TalkPlayback::UnwireButtons() {
    if (auto* next = dialog_.nextButton.Get(); next && nextListener_)
        next->onClick.RemoveListener(nextListener_);
    if (auto* skip = dialog_.skipButton.Get(); skip && skipListener_)
        skip->onClick.RemoveListener(skipListener_);
    // Zero means that no listener is held, which makes a second call harmless.
    nextListener_ = skipListener_ = 0;
}

void TalkPlayback::SetAlpha(float alpha) {
    if (auto* group = GroupOf(dialog_.dialogRoot)) group->SetAlpha(alpha);
}

float TalkPlayback::Alpha() const {
    auto* group = GroupOf(dialog_.dialogRoot);
    // Without a CanvasGroup the dialog reads as opaque, and SetAlpha changes nothing.
    return group ? group->Alpha() : 1.f;
}

}  // namespace game
