/*
 * Lays out the pack's level and tutorial texts in the boxes that show them and reports the ones
 * that do not fit. A TextFitCheck first finds the Text component of each box and the language
 * hubs; the two functions after it then walk the levels and the tutorial steps, turn ids into
 * texts and hand each text over with the kind of its box. The box is measured anew for each window
 * shape, and the text is laid out there at two reading sizes. Long talk is first cut into pages,
 * which are then checked one by one. A text that fails is reported at the place in the content
 * that names its id.
 */
#include "tools/content_check/text_fit_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/resources/template_asset.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "game/levels/level_scene_info.h"
#include "game/localization/new_language_table_hub.h"
#include "game/localization/text_tool.h"
#include "game/persistence/access_settings.h"
#include "game/tutorial/tutorial_manager.h"
#include "tools/content_check/art_raster.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/ui_geometry.h"

namespace app {

using engine::GameObject;
using engine::Vec2;
using engine::resources::JsonPath;
using engine::resources::TemplateAsset;
using engine::tools::CheckContext;
using game::GameEnum;

namespace {

// The boxes that show shipped texts: the template (by its root's name), the Text's path
// below it, and what a player calls it.
enum class BoxKind { Question, Talk, Tip, LevelTitle, CardTitle, Card, TutorialInstruction, TutorialHint };
// A template belongs to a place when its root's name equals `root`; `path` is then followed from
// that root. `name` only appears in messages.
struct BoxPlace {
    BoxKind kind;
    const char* root;
    const char* path;
    const char* name;
    bool paged;  // the text is cut into pages that each fill the box
};
// A new BoxKind needs a row here: texts of a kind without a box are passed over by Check without a
// report.
constexpr BoxPlace kBoxes[] = {
    {BoxKind::Question, "LevelUI", "QuestionRoot/QuestionBar/Question", "the question bar", false},
    {BoxKind::Talk, "LevelUI", "Dialog/DialogRoot/TalkContent", "the talk box", true},
    {BoxKind::LevelTitle, "LevelUI", "Top/Title", "the level's title", false},
    {BoxKind::Tip, "KanTishiPanel", "Window/TipBox/TipText", "the tip text", false},
    {BoxKind::CardTitle, "LevelStartPanel", "Card/Body/标题", "the card's title", false},
    {BoxKind::Card, "LevelStartPanel", "Card/Body/旁白", "the level card", false},
    {BoxKind::TutorialInstruction, "TutorialTextBox", "Instruction", "the tutorial box", false},
    {BoxKind::TutorialHint, "TutorialTextBox", "Hint", "the tutorial box's hint line", false},
};

// Owns neither pointer: `place` points into kBoxes, and `text` into the template it was found in,
// which must stay loaded while the box is used.
struct Box {
    const BoxPlace* place = nullptr;
    const engine::ui::Text* text = nullptr;
    std::string file;
};

// Shows in a report where the lines break, joined by slashes: the lines "ab" and "c" give "ab/c".
// `last` is one past the line's final character. Whole code points are gathered before encoding,
// so a character of several bytes is not split.
std::string Lines(const engine::ui::TextLayoutResult& r) {
    std::string out;
    for (size_t k = 0; k < r.lines.size(); ++k) {
        std::u32string cps;
        for (int i = r.lines[k].first; i < r.lines[k].last; ++i)
            cps.push_back(r.chars[static_cast<size_t>(i)].cp);
        out += (k ? "/" : "") + engine::ui::EncodeUtf8(cps);
    }
    return out;
}

// Built once for a run of the check and shared by the level and tutorial texts. Check sets
// `scale_` before it calls CheckOne or CheckPages, and both read it, so neither may be called
// without that step.
class TextFitCheck {
  public:
    explicit TextFitCheck(CheckContext& c) : c_(c) {
        c.ForEach<TemplateAsset>([&](const std::string& address, const TemplateAsset& t) {
            for (const auto& place : kBoxes) {
                if (t.Root().Name() != place.root) continue;
                const GameObject* o = t.Root().Find(place.path);
                const auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
                if (!text) {
                    // A missing Text is reported here, once for the template. Without another
                    // template to supply the box, the kind stays out of `boxes_`, and Check then
                    // skips its texts instead of repeating the complaint for each.
                    c.Error(JsonPath(c.FileOf(address)),
                            std::string("no Text at '") + place.path + "' for " + place.name);
                    continue;
                }
                // Should two templates share a root name, the one visited later provides the box;
                // for hubs of the same type, `emplace` below keeps the first.
                boxes_[place.kind] = {&place, text, c.FileOf(address)};
            }
        });
        c.ForEach<game::NewLanguageTableHub>(
            [&](const std::string&, const game::NewLanguageTableHub& h) { hubs_.emplace(h.hubType, &h); });
    }

    // The text of an id, or nothing when it is missing (the language checks report that).
    std::optional<std::string> TextOf(GameEnum::LanguageHubType hub, std::int64_t id) const {
        auto it = hubs_.find(hub);
        // The id is looked up before GetString is called, so that whatever GetString gives for an
        // unknown id is never measured as if it were a shipped text.
        if (it == hubs_.end() || !it->second->TableOf(id)) return std::nullopt;
        return it->second->GetString(id);
    }

    // Runs up to six layouts of a text, two sizes on three shapes, and stops at the first failure.
    // An empty text passes at once, which CheckPages relies on.
    void Check(BoxKind kind, const std::string& text, const JsonPath& at) {
        auto it = boxes_.find(kind);
        if (it == boxes_.end() || text.empty()) return;
        const Box& box = it->second;
        // The player's reading sizes: the text's own, and the largest (which the talk
        // pages are cut for, and at which every page must show whole again).
        const float largest = game::AccessSettings::TextScaleOf(game::TextSizeChoice::Largest);
        // The text's own size goes first, so a report that mentions the largest size also tells
        // that the text passed at its own size on all shapes.
        for (const float scale : {1.f, largest}) {
            scale_ = scale;
            for (const auto& shape : kWindowShapes) {
                // The box is laid out for each shape because its size may follow the canvas: at a
                // height of 1280 units the canvas is 720 wide for 9:16, about 591 for 9:19.5 and
                // 960 for 3:4. The temporary PlacedRect owns the copied rectangles, so only the
                // size, taken by value, is kept.
                const Vec2 size =
                    PlacedRect(box.text->gameObject(), CanvasSize(shape)).Copy().GetRect().Size();
                std::string where = box.place->name + std::string(" on a ") + shape.name + " screen";
                if (scale != 1.f) where += " at the largest text size";
                if (box.place->paged ? !CheckPages(text, *box.text, size, where, at)
                                     : !CheckOne(text, *box.text, size, where, at))
                    return;  // one report a text is enough
            }
        }
    }

  private:
    bool CheckOne(const std::string& text, const engine::ui::Text& style, Vec2 size, const std::string& where,
                  const JsonPath& at) {
        const auto layout = engine::ui::LayoutTextScaled(text, style.Style(), size, scale_);
        if (!layout.fits) {
            c_.Error(at, "「" + text + "」 does not fit " + where + " (" +
                             std::to_string(layout.lines.size()) + " lines at size " +
                             std::to_string(layout.fontSize) + ": " + Lines(layout) + ")");
            return false;
        }
        // Looked at only once the text fits, so a text that is too long gets the report about its
        // size and not one about its line breaks.
        if (engine::ui::HasLoneCharacterLine(layout)) {
            c_.Error(at, "「" + text + "」 leaves a single character on a line in " + where + " (" +
                             Lines(layout) + ")");
            return false;
        }
        return true;
    }

    // Cuts the text into pages at the current scale and puts each page through CheckOne, so a page
    // must pass the same two tests as an unpaged text.
    bool CheckPages(const std::string& text, const engine::ui::Text& style, Vec2 size,
                    const std::string& where, const JsonPath& at) {
        // Pages are cut as the game cuts them: for the full reading size.
        const engine::ui::TextStyle own = style.Style();
        // The size is rounded to a whole number and never falls below the text's own: 30 at a
        // scale of 1.25 is 37.5 and becomes 38.
        const engine::ui::TextStyle s = engine::ui::StyleAtSize(
            own,
            std::max(own.fontSize, static_cast<int>(std::lround(static_cast<float>(own.fontSize) * scale_))));
        // Tells CutText how many characters of a part the box shows. The layout answers with a
        // position in the raw text, tags included, so the parsed characters before that position
        // are counted instead. In "<b>ab</b>" the a stands at 3 and the b at 4; a limit of 4
        // therefore counts one character.
        const auto visible = [&](std::string_view part) {
            const std::string raw(part);
            const int fit = engine::ui::LayoutText(raw, s, size).visibleRawCount;
            const auto chars = engine::ui::ParseRichText(raw, s.richText);
            return static_cast<size_t>(std::count_if(
                chars.begin(), chars.end(), [fit](const engine::ui::StyledChar& c) { return c.raw < fit; }));
        };
        const auto pages = game::TextTool::Instance().CutText(text, visible, s.richText);
        // Check has already turned away empty texts, so no pages here means that not even one
        // character could be placed.
        if (pages.empty()) {
            c_.Error(at, "「" + text + "」 does not fit " + where + " even one character a page");
            return false;
        }
        // Each page is passed with the original style and not with `s`: CheckOne applies `scale_`
        // itself, and the enlarged style would be scaled a second time.
        for (const auto& page : pages)
            if (!CheckOne(page, style, size, where, at)) return false;
        return true;
    }

    CheckContext& c_;
    // The reading size being checked, as a factor on the text's own size.
    float scale_ = 1.f;
    std::map<BoxKind, Box> boxes_;
    // Points to the hubs of the pack, which it does not own.
    std::map<GameEnum::LanguageHubType, const game::NewLanguageTableHub*> hubs_;
};

std::optional<GameEnum::LanguageHubType> ChapterHub(GameEnum::KestType kest) {
    switch (kest) {
        case GameEnum::KestType::KestT:
            return GameEnum::LanguageHubType::KestT;
        case GameEnum::KestType::KestU:
            return GameEnum::LanguageHubType::KestU;
        case GameEnum::KestType::KestE:
            return GameEnum::LanguageHubType::KestE;
    }
    // Reached for a value that is none of the chapters above; the caller then leaves that level's
    // texts out. A new chapter needs its own case, or its levels go unchecked here.
    return std::nullopt;
}

// Each id is looked up in the hub of the level's own chapter, so the same number may stand for
// different texts in two levels.
void CheckLevelTexts(CheckContext& c, TextFitCheck& fit) {
    c.ForEach<game::LevelSceneInfo>([&](const std::string& address, const game::LevelSceneInfo& level) {
        const auto hub = ChapterHub(level.kestType);
        if (!hub) return;
        const JsonPath at(c.FileOf(address));
        auto check = [&](BoxKind kind, std::int64_t id, const JsonPath& where) {
            if (auto text = fit.TextOf(*hub, id)) fit.Check(kind, *text, where);
        };
        // The name is measured twice because it is shown in two boxes, and fitting one says
        // nothing about the other.
        check(BoxKind::LevelTitle, level.LevelNameID, at / "LevelNameID");
        check(BoxKind::CardTitle, level.LevelNameID, at / "LevelNameID");
        check(BoxKind::Card, level.levelStartTexInfo, at / "levelStartTexInfo");
        for (size_t i = 0; i < level.MlsIdList_Question.size(); ++i)
            check(BoxKind::Question, level.MlsIdList_Question[i], at / "MlsIdList_Question" / i);
        for (size_t i = 0; i < level.gameStartTalks.size(); ++i)
            check(BoxKind::Talk, level.gameStartTalks[i].talk, at / "gameStartTalks" / i / "talk");
        for (size_t i = 0; i < level.gameFinishTalks.size(); ++i)
            check(BoxKind::Talk, level.gameFinishTalks[i].talk, at / "gameFinishTalks" / i / "talk");
        for (size_t s = 0; s < level.gameTips.size(); ++s)
            for (size_t i = 0; i < level.gameTips[s].TipId.size(); ++i)
                check(BoxKind::Tip, level.gameTips[s].TipId[i], at / "gameTips" / s / "TipId" / i);
    });
}

void CheckTutorialTexts(CheckContext& c, TextFitCheck& fit) {
    c.ForEach<TemplateAsset>([&](const std::string& address, const TemplateAsset& t) {
        for (auto* manager : t.Root().GetComponentsInChildren<game::TutorialManager>(true))
            for (size_t i = 0; i < manager->tutorialData.size(); ++i) {
                const auto& step = manager->tutorialData[i];
                // A step that shows no text may hold a leftover or unset id, so its id is not
                // looked up.
                if (!step.showText) continue;
                const auto text = fit.TextOf(GameEnum::LanguageHubType::TutorialText, step.textId);
                if (!text) continue;
                // One text holds both the instruction and the hint, each with a box of its own. If
                // a part is empty, Check lets it pass. Both parts are reported at the same textId.
                const auto parts = game::SplitTutorialText(*text);
                const JsonPath at =
                    JsonPath(c.FileOf(address), PathIn(*manager, t.Root())) / "tutorialData" / i / "textId";
                fit.Check(BoxKind::TutorialInstruction, parts.instruction, at);
                fit.Check(BoxKind::TutorialHint, parts.hint, at);
            }
    });
}

}  // namespace

void RegisterTextFitChecks(engine::tools::ContentChecker& checker) {
    // The TextFitCheck is made inside the check because it needs the context to find its boxes and
    // hubs. It keeps a reference to that context, so it must not outlive the run.
    checker.AddCheck("text fit", [](CheckContext& c) {
        TextFitCheck fit(c);
        CheckLevelTexts(c, fit);
        CheckTutorialTexts(c, fit);
    });
}

}  // namespace app
