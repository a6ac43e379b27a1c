/*
 * Lets the player type a folder, a file path and a code, and runs the export, import and restore
 * of saved progress with them. Start ties each button to a handler or to a field's focus, and
 * Update feeds typed text to the focused TypedLine, after which ShowFields refreshes the labels.
 * The handlers pass those lines to SaveTransfer and show a refusal as status text. A successful
 * import or restore goes through ReturnHome, which closes the panel and enters the home scene.
 */
#include "game/panels/transfer_panel_script.h"

#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/file_share.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/save_transfer.h"
#include "game/startup/message_faces.h"

namespace game {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, and the mask keeps just those
// top two bits. In 轉 (E8 BD 89), BD and 89 match and E8 does not.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Pops the trailing continuation bytes and then the byte that leads them, so one erase takes 轉
// away whole, all three bytes. A symbol built from several code points needs several erases.
void EraseLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

constexpr const char* kCaret = "|";

}  // namespace

void TypedLine::Type(std::string_view text, int erases) {
    for (char c : text) {
        if (kind == Kind::Path) {
            // Control bytes below 0x20 are dropped. The cast matters where char is signed: the
            // bytes of non-ASCII characters would be negative and fail the test.
            if (static_cast<unsigned char>(c) >= 0x20 && value.size() < kMaxPathBytes) value.push_back(c);
            continue;
        }
        // Upper-casing comes before the alphabet lookup, so a lower-case letter is looked up as
        // its capital. Characters outside the alphabet are skipped and take up none of the length.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (TransferCode::kAlphabet.find(c) != std::string_view::npos && value.size() < TransferCode::kLength)
            value.push_back(c);
    }
    // A path cut off at the byte limit must not end inside a character.
    if (kind == Kind::Path && !value.empty()) {
        // Walks back to just after the last lead byte. If E8 BD fill bytes 1022 and 1023, start
        // stops at 1023, the lead E8 needs 3 bytes and only 2 are there, so the value shrinks to
        // 1022 bytes.
        size_t start = value.size();
        while (start > 0 && IsContinuationByte(value[start - 1])) --start;
        if (start > 0) {
            const auto lead = static_cast<unsigned char>(value[start - 1]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (value.size() - (start - 1) < need) value.resize(start - 1);
        }
    }
    // Erasing comes after all of the frame's text, so it can remove characters typed in the same
    // frame.
    for (int i = 0; i < erases; ++i) EraseLastCharacter(value);
}

std::string TypedLine::Shown() const {
    // The hyphen exists only in the shown text, not in value. With a length of 8, ABCD shows
    // unchanged and ABCDE shows as ABCD-E.
    if (kind == Kind::Path || value.size() <= TransferCode::kLength / 2) return value;
    return value.substr(0, TransferCode::kLength / 2) + "-" + value.substr(TransferCode::kLength / 2);
}

namespace {
// The panel of the scene on screen (one at a time: it is made with the scene's panels),
// held per runtime.
struct ShownTransferPanel {
    TransferPanelScript* panel = nullptr;
};
// Returns a reference to the stored pointer, so Awake and OnDestroy can assign through it.
TransferPanelScript*& Shown() {
    return engine::Runtime::Current().Service<ShownTransferPanel>().panel;
}
}  // namespace

bool TransferPanelScript::Open() {
    TransferPanelScript* panel = Shown();
    if (!panel) {
        engine::Log::Error("TransferPanelScript: this screen has no transfer panel");
        return false;
    }
    panel->preparePanel(PanelRequest{});
    panel->ShowPanel();
    return true;
}

void TransferPanelScript::Awake() {
    Shown() = this;
}

void TransferPanelScript::OnDestroy() {
    // A panel that registered after this one keeps its place.
    if (Shown() == this) Shown() = nullptr;
}

void TransferPanelScript::Start() {
    auto on = [](engine::ui::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(Closebtn.Get(), [this] {
        Focus(Field::None);
        ClosePanel();
    });
    on(exportButton.Get(), [this] { ExportNow(); });
    on(importButton.Get(), [this] { ImportNow(); });
    on(restoreButton.Get(), [this] { AskRestore(); });
    on(confirmYes.Get(), [this] { RestoreNow(); });
    on(confirmNo.Get(), [this] { ShowConfirm(false); });
    on(folderField.Get(), [this] { Focus(Field::Folder); });
    on(fileField.Get(), [this] { Focus(Field::File); });
    on(codeField.Get(), [this] { Focus(Field::Code); });
}

void TransferPanelScript::preparePanel(const PanelRequest&) {
    folder_.value = SaveTransfer::DefaultExportFolder();
    // Import starts out pointing at the name an export writes in the default folder. Editing the
    // folder later does not change this path; a successful export does.
    file_.value = folder_.value + "/" + SaveTransfer::kExportFileName;
    code_.value.clear();
    if (auto* t = codeShown.Get()) t->SetText("");
    ShowStatus("");
    ShowConfirm(false);
    Focus(Field::None);
}

TypedLine* TransferPanelScript::Line(Field field) {
    switch (field) {
        case Field::Folder:
            return &folder_;
        case Field::File:
            return &file_;
        case Field::Code:
            return &code_;
        case Field::None:
            break;
    }
    return nullptr;
}

engine::ui::Text* TransferPanelScript::TextOf(engine::ui::Button* field) const {
    return field ? field->gameObject().GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

void TransferPanelScript::Focus(Field field) {
    focused_ = field;
    // The system's text input (and a phone's keyboard) is on only while a field is focused.
    if (field == Field::None) {
        // Text input belongs to SDL's video subsystem; without it, a focus change only updates the
        // fields.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_StartTextInput();
    }
    ShowFields();
}

void TransferPanelScript::ShowFields() {
    auto show = [this](engine::ui::Button* b, const TypedLine& line, Field field) {
        if (auto* t = TextOf(b)) t->SetText(line.Shown() + (focused_ == field ? kCaret : ""));
    };
    show(folderField.Get(), folder_, Field::Folder);
    show(fileField.Get(), file_, Field::File);
    show(codeField.Get(), code_, Field::Code);
    // Refreshed with the fields, so the button follows whether a backup exists each time they are
    // redrawn.
    if (auto* b = restoreButton.Get()) b->SetInteractable(SaveTransfer::HasBackup());
}

void TransferPanelScript::ShowStatus(const std::string& text) {
    if (auto* t = statusText.Get()) t->SetText(text);
}

void TransferPanelScript::ShowConfirm(bool shown) {
    if (auto* w = confirmWindow.Get()) w->gameObject().SetActive(shown);
}

void TransferPanelScript::Update() {
    TypedLine* line = Line(focused_);
    if (!line) return;
    auto& input = engine::Input::Current();
    // Idle frames stop here and leave the labels alone.
    if (input.TypedText().empty() && input.ErasesThisFrame() == 0 && !input.EnterPressedThisFrame()) return;
    line->Type(input.TypedText(), input.ErasesThisFrame());
    if (input.EnterPressedThisFrame()) focused_ = Field::None;
    ShowFields();
}

void TransferPanelScript::ExportNow() {
    Focus(Field::None);
    const TransferResult r = SaveTransfer::Export(folder_.value);
    if (!r.ok()) {
        // Removes the code of an earlier export, which would otherwise stand beside the refusal.
        if (auto* t = codeShown.Get()) t->SetText("");
        ShowStatus(RefusalMessage(r.refusal));
        return;
    }
    if (auto* t = codeShown.Get()) t->SetText(r.code);
    file_.value = r.path;
    ShowStatus(std::string(kExported));
    // A phone hands the file on to the share sheet; the code stays on this screen only.
    std::string why;
    // Share is called inside the condition, and only where sharing is available. Its failure is
    // just logged, because the file is already written and its code is on screen.
    if (engine::FileShare::Available() &&
        !engine::FileShare::Share(r.path, "application/octet-stream", "轉移進度", &why))
        engine::Log::Warning("TransferPanelScript: the exported file was not shared: " + why);
    ShowFields();
}

void TransferPanelScript::ImportNow() {
    Focus(Field::None);
    const TransferResult r = SaveTransfer::Import(file_.value, code_.value);
    if (!r.ok()) {
        // The path and code stay as typed, so the player can correct them and try again.
        ShowStatus(RefusalMessage(r.refusal));
        return;
    }
    ReturnHome(kImported);
}

void TransferPanelScript::AskRestore() {
    Focus(Field::None);
    // Checked here as well as in ShowFields, because AskRestore is public and can be called
    // without the button.
    if (!SaveTransfer::HasBackup()) {
        ShowStatus(RefusalMessage(TransferRefusal::NoBackup));
        return;
    }
    ShowConfirm(true);
}

void TransferPanelScript::RestoreNow() {
    ShowConfirm(false);
    const TransferResult r = SaveTransfer::RestoreBackup();
    if (!r.ok()) {
        ShowStatus(RefusalMessage(r.refusal));
        return;
    }
    ReturnHome(kRestored);
}

void TransferPanelScript::ReturnHome(const char* message) {
    code_.value.clear();
    ShowStatus(message);
    ClosePanel();
    // The settings panel it was opened from closes too: the home screen is shown afresh.
    engine::rx::MessageBroker::Default().Publish(PanelRequest::Close(PanelType::SettingPanel));
    // The message box is optional: without one, the return home goes on. A busy box queues the
    // message.
    if (auto* tip = TextTipPlaneScript::Instance()) {
        TextTipPlaneScript::CellInfo info;
        info.message = message;
        info.tittle = "轉移進度";
        tip->show(std::move(info));
    }
    if (!SceneManagementSystem::EnterHomeScene())
        engine::Log::Error("TransferPanelScript: there is no home screen to return to");
}

}  // namespace game
