#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizedLabel.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace qs {

// Binds one text label to a language key and keeps it current across language switches.
// The label has at most one handler in the manager at a time: each binding replaces the
// previous one and runs once at once.
//
// As a component it drives the engine Text on its own object (found in Awake); it can also
// drive any LocalizedLabel given at construction, which must outlive it.
class LocalizationTextSetting : public engine::Behaviour {
public:
    // `key` is the label's authored key.
    explicit LocalizationTextSetting(std::string key = {});
    LocalizationTextSetting(LocalizedLabel& text, std::string key);
    // A copy (a cloned template) keeps the key and finds its own label; it is not bound yet.
    LocalizationTextSetting(const LocalizationTextSetting& other);
    ~LocalizationTextSetting() override;
    LocalizationTextSetting& operator=(const LocalizationTextSetting&) = delete;

    void Awake() override;
    // First run: registers the default handler unless a binding already ran.
    void Start() override;
    void OnDestroy() override;

    // Binds to `newKey`; a missing key shows an empty text.
    void ChangeKey(std::string newKey);
    // Shows the key's text with `oldText` replaced by `newText` (kept across switches);
    // a missing key shows the key itself, so untranslated texts stand out.
    void SetReplacedText(std::string oldText, std::string newText);
    // The caller writes the text itself; the label still follows the language's font.
    void ActionChange(std::function<void()> onAction);

    // Default handler: the key's text and the language's font; a missing key leaves the
    // label as it is and logs it; an empty key (text written by code) only sets the font.
    void OnChange();

    const std::string& Key() const { return key; }
    bool IsBound() const { return bound; }

private:
    class TextAdapter;
    void Bind(std::function<void()> handler);
    void Unbind();
    // The label, looked up on first use when none was given (bindings may run before Awake).
    LocalizedLabel* Label();

    LocalizedLabel* text = nullptr;
    std::unique_ptr<TextAdapter> ownText;
    std::string key;
    bool bound = false;
    LocalizationParsingManager::OnChangeHandle handle = 0;
    // The manager the handle belongs to, so a handler never leaks into a later manager.
    LocalizationParsingManager* manager = nullptr;
};

}  // namespace qs
