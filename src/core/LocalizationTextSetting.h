#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizedLabel.h"

namespace qs {

// Binds one text label to a language key and keeps it current across language switches.
// The label has at most one handler in the manager at a time: each binding replaces the
// previous one and runs once at once. The label must outlive this component.
class LocalizationTextSetting {
public:
    // `key` is the label's authored key.
    LocalizationTextSetting(LocalizedLabel& text, std::string key);
    ~LocalizationTextSetting();
    LocalizationTextSetting(const LocalizationTextSetting&) = delete;
    LocalizationTextSetting& operator=(const LocalizationTextSetting&) = delete;

    // First run: registers the default handler unless a binding already ran.
    void Start();

    // Binds to `newKey`; a missing key shows an empty text.
    void ChangeKey(std::string newKey);
    // Shows the key's text with `oldText` replaced by `newText` (kept across switches);
    // a missing key shows the key itself, so untranslated texts stand out.
    void SetReplacedText(std::string oldText, std::string newText);
    // The caller writes the text itself; the label still follows the language's font.
    void ActionChange(std::function<void()> onAction);

    // Default handler: the key's text and the language's font; a missing key leaves the
    // label as it is and logs it.
    void OnChange();

    const std::string& Key() const { return key; }
    bool IsBound() const { return bound; }

private:
    void Bind(std::function<void()> handler);
    void Unbind();

    LocalizedLabel& text;
    std::string key;
    bool bound = false;
    LocalizationParsingManager::OnChangeHandle handle = 0;
    // The manager the handle belongs to, so a handler never leaks into a later manager.
    LocalizationParsingManager* manager = nullptr;
};

}  // namespace qs
