#pragma once
// The panel that moves the player's progress to another phone. Export writes the whole
// progress to a file in a folder the player chooses (the documents folder by default)
// and shows the transfer code it is locked with; import takes such a file and its code,
// keeps the current progress aside and returns to the home screen with the imported
// one; 「還原先前進度」 (after a confirmation) goes back to what an import replaced. On a
// phone the folder field gives way to the system's share sheet (docs/android.md).
//
// Opened from the settings panel or anywhere else by one call (false, with a logged error,
// when the screen has no such panel):
//     TransferPanelScript::Open();
//
// Content (on the panel's root, with the common panel fields):
//   { "type": "TransferPanelScript", "defaultActive": false, "anim": ".",
//     "Closebtn": "Window/Close", "exportButton": "Window/Export", "importButton": "Window/Import",
//     "restoreButton": "Window/Restore", "folderField": "Window/Folder", "fileField": "Window/File",
//     "codeField": "Window/Code", "codeShown": "Window/CodeShown", "statusText": "Window/Status",
//     "confirmWindow": "Confirm", "confirmYes": "Confirm/Yes", "confirmNo": "Confirm/No" }
// Each field is a Button with a Text below it that shows what is typed.

#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/common_panel_script.h"

namespace game {

// One line of typed text: what a field holds, how typing and erasing change it.
struct TypedLine {
    enum class Kind { Path, TransferCode };
    Kind kind = Kind::Path;
    std::string value;

    static constexpr size_t kMaxPathBytes = 1024;
    // Adds typed UTF-8 text (a code keeps only its characters, upper-cased, at most 8),
    // then removes `erases` characters from the end.
    void Type(std::string_view text, int erases);
    // What the field shows: a code grouped as 「XXXX-XXXX」 as it fills.
    std::string Shown() const;
};

class TransferPanelScript : public CommonPanelScript {
  public:
    static constexpr const char* kExported = "進度已匯出。請記下這組轉移碼，在新手機匯入時輸入：";
    static constexpr const char* kImported = "進度已匯入，歡迎回來！";
    static constexpr const char* kRestored = "已還原成匯入前的進度。";
    static constexpr const char* kWorking = "處理中，請稍候……";

    engine::Ref<engine::ui::Button> Closebtn;
    engine::Ref<engine::ui::Button> exportButton;
    engine::Ref<engine::ui::Button> importButton;
    engine::Ref<engine::ui::Button> restoreButton;
    engine::Ref<engine::ui::Button> folderField;
    engine::Ref<engine::ui::Button> fileField;
    engine::Ref<engine::ui::Button> codeField;
    engine::Ref<engine::ui::Text> codeShown;
    engine::Ref<engine::ui::Text> statusText;
    engine::Ref<engine::ui::Image> confirmWindow;
    engine::Ref<engine::ui::Button> confirmYes;
    engine::Ref<engine::ui::Button> confirmNo;

    // Opens the panel of the screen on show.
    static bool Open();

    void ExportNow();
    void ImportNow();
    void AskRestore();
    void RestoreNow();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void preparePanel(const PanelRequest& request) override;

  private:
    enum class Field { None, Folder, File, Code };
    void Focus(Field field);
    void ShowFields();
    void ShowStatus(const std::string& text);
    void ShowConfirm(bool shown);
    void ReturnHome(const char* message);
    TypedLine* Line(Field field);
    engine::ui::Text* TextOf(engine::ui::Button* field) const;

    TypedLine folder_{TypedLine::Kind::Path, {}};
    TypedLine file_{TypedLine::Kind::Path, {}};
    TypedLine code_{TypedLine::Kind::TransferCode, {}};
    Field focused_ = Field::None;
};

}  // namespace game
