#pragma once
// Fills the text field next to it (the Text on its object) with a string-collection
// text, put into a format ("{0}" by default, the text as argument 0), and keeps it up to
// date when the id or the format changes. Clue-tag cells set the id to their tag's name and the format to
// show how many are left ("{0}×3").
//
//     { "type": "TextMlsProvider", "id": 100001, "format": "{0}" }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"

namespace game {

class TextMlsProvider : public engine::Component {
  public:
    std::int64_t id = 0;
    std::string format = "{0}";

    // Made when the component comes alive, holding `id` and `format`; null before.
    std::shared_ptr<engine::rx::ReactiveProperty<std::int64_t>> IDRP;
    std::shared_ptr<engine::rx::ReactiveProperty<std::string>> Format;

    void SetTextId(std::int64_t _id);
    void SetTextFormat(std::string _format);
    // What the provider showed last.
    const std::string& Shown() const { return shown_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Show(const std::string& text);

    std::string shown_;
    engine::rx::Disposable idChanges_, formatChanges_;
};

}  // namespace game
