/*
 * Puts together the invitation, copies it to the clipboard and reports the outcome in the message
 * box. The share button runs Share, which takes its words from ShareContent.
 */
#include "game/panels/shara_panale_script.h"

#include "engine/core/log.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/platform.h"
#include "game/panels/text_tip_plane_script.h"

namespace game {

void SharaPanaleScript::Start() {
    if (auto* close = Closebtn.Get()) close->onClick.AddListener([this] { ClosePanel(); });
    if (auto* share = shareButton.Get()) share->onClick.AddListener([this] { Share(); });
}

std::string SharaPanaleScript::ShareContent() const {
    const std::string product = engine::Platform::Current().Device().productName;
    const std::string invite = shareText ? shareText->GetText() : std::string();
    // The space is added only between two non-empty parts: "Play" and "Game" give "Play Game",
    // while either one alone stands without a stray space.
    if (invite.empty()) return product;
    return product.empty() ? invite : invite + " " + product;
}

bool SharaPanaleScript::Share() {
    std::string why;
    const bool copied = engine::Clipboard::SetText(ShareContent(), &why);
    if (!copied) engine::Log::Warning("SharaPanaleScript: the invitation could not be copied: " + why);
    if (auto* box = TextTipPlaneScript::Instance()) {
        TextTipPlaneScript::CellInfo info;
        info.tittle = kSharedTitle;
        info.message = copied ? kSharedMessage : kShareFailedMessage;
        box->show(info);
    }
    // The result is that of the copy alone; a missing message box does not change it.
    return copied;
}

}  // namespace game
