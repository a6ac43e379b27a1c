/*
 * Shows a collection text through a format and refreshes it when either changes. The setters store
 * the value in a plain field and then push it into a reactive property, whose handler formats and
 * shows the text.
 */
#include "game/localization/text_mls_provider.h"

#include "game/localization/composite_format.h"
#include "game/localization/internal/text_field.h"
#include "game/localization/mls_collection.h"

namespace game {

void TextMlsProvider::SetTextId(std::int64_t _id) {
    // The field is set before the property because the format handler reads id. Before Awake only
    // the field changes, and Awake starts the property from it.
    id = _id;
    if (IDRP) IDRP->SetValue(_id);
}

void TextMlsProvider::SetTextFormat(std::string _format) {
    format = std::move(_format);
    if (Format) Format->SetValue(format);
}

void TextMlsProvider::Awake() {
    IDRP = std::make_shared<engine::rx::ReactiveProperty<std::int64_t>>(id);
    Format = std::make_shared<engine::rx::ReactiveProperty<std::string>>(format);
    // Both deliver their value at once, so the field is filled from the start.
    idChanges_ = IDRP->AsObservable().Subscribe(
        [this](std::int64_t n) { Show(FormatText(format, MLSCollectionStaticMethod::GetMls(this, n))); });
    formatChanges_ = Format->AsObservable().Subscribe(
        [this](const std::string& f) { Show(FormatText(f, MLSCollectionStaticMethod::GetMls(this, id))); });
}

void TextMlsProvider::OnDestroy() {
    // The handlers capture this, and the shared properties they listen to can outlive the
    // component.
    idChanges_.Dispose();
    formatChanges_.Dispose();
}

void TextMlsProvider::Show(const std::string& text) {
    shown_ = text;
    ShowInTextField(*this, text);
}

}  // namespace game
