#include "core/LocalizationTextSetting.h"

#include <utility>

#include "engine/io/Log.h"

namespace qs {

LocalizationTextSetting::LocalizationTextSetting(LocalizedLabel& textIn, std::string keyIn)
    : text(textIn), key(std::move(keyIn)) {}

LocalizationTextSetting::~LocalizationTextSetting() { Unbind(); }

void LocalizationTextSetting::Start() {
    if (!bound) Bind([this] { OnChange(); });
}

void LocalizationTextSetting::ChangeKey(std::string newKey) {
    key = std::move(newKey);
    Bind([this] {
        LocalizationParsingManager* m = LocalizationParsingManager::Instance();
        if (m == nullptr) return;
        text.SetLabelText(m->LocalizationText(key).value_or(std::string()));
        text.SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::SetReplacedText(std::string oldText, std::string newText) {
    Bind([this, oldText = std::move(oldText), newText = std::move(newText)] {
        LocalizationParsingManager* m = LocalizationParsingManager::Instance();
        if (m == nullptr) return;
        text.SetLabelText(m->GetReplaceText(key, oldText, newText).value_or(key));
        text.SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::ActionChange(std::function<void()> onAction) {
    Bind([this, onAction = std::move(onAction)] {
        if (onAction) onAction();
        if (LocalizationParsingManager* m = LocalizationParsingManager::Instance()) text.SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::OnChange() {
    LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    if (m == nullptr) return;
    if (std::optional<std::string> value = m->LocalizationText(key)) {
        text.SetLabelText(*value);
        text.SetLabelFont(m->GetCurrentFont());
    } else {
        engine::LogWarning("GameObject : ", text.LabelObjectName(), " || Key : ", key);
    }
}

void LocalizationTextSetting::Bind(std::function<void()> handler) {
    Unbind();
    bound = true;
    manager = LocalizationParsingManager::Instance();
    if (manager == nullptr) {
        engine::LogError("LocalizationTextSetting: no language manager for label ", text.LabelObjectName());
        return;
    }
    handle = manager->AddOnChange(handler);
    handler();
}

void LocalizationTextSetting::Unbind() {
    if (manager != nullptr && manager == LocalizationParsingManager::Instance()) manager->DeleteOnChange(handle);
    manager = nullptr;
    handle = 0;
}

}  // namespace qs
