/*
 * Keeps a text label in step with the current language through at most one change handler in the
 * language manager. Start, ChangeKey, SetReplacedText and ActionChange each build a handler and
 * pass it to Bind, which drops the previous one, registers the new one and runs it once. A handler
 * looks up the manager again when it runs and reaches the label through Label(), which finds and
 * caches the object's text control on first use. Unbind, called from Bind, OnDestroy and the
 * destructor, takes the handler out again.
 */
#include "core/LocalizationTextSetting.h"

#include <utility>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace qs {

// The engine text control on the component's own object, as a LocalizedLabel.
class LocalizationTextSetting::TextAdapter : public LocalizedLabel {
public:
    TextAdapter(engine::Text& textIn) : label(textIn) {}
    void SetLabelText(std::string_view value) override { label.SetText(value); }
    void SetLabelFont(const LanguageFont& font) override { label.font.script = font.script; }
    std::string LabelObjectName() const override { return label.gameObject().name(); }

private:
    engine::Text& label;
};

namespace {
class NullLabel : public LocalizedLabel {
public:
    void SetLabelText(std::string_view) override {}
    void SetLabelFont(const LanguageFont&) override {}
    std::string LabelObjectName() const override { return "(no text label)"; }
};
// Label() hands this out when the object has no text control, so its callers can use the result
// without a null check. It holds no state, so one object can serve every component.
NullLabel nullLabel;
}  // namespace

LocalizationTextSetting::LocalizationTextSetting(std::string keyIn) : key(std::move(keyIn)) {}

LocalizationTextSetting::LocalizationTextSetting(LocalizedLabel& textIn, std::string keyIn)
    : text(&textIn), key(std::move(keyIn)) {}

// The label, adapter and handle are left at their defaults because they belong to the source: its
// adapter points at its own text control and its handler captures its own this.
LocalizationTextSetting::LocalizationTextSetting(const LocalizationTextSetting& other)
    : Behaviour(other), key(other.key) {}

LocalizationTextSetting::~LocalizationTextSetting() { Unbind(); }

void LocalizationTextSetting::Awake() { Label(); }

LocalizedLabel* LocalizationTextSetting::Label() {
    if (text != nullptr) return text;
    // Component form: the label is the text control on this object.
    engine::Text* found = gameObject().GetComponent<engine::Text>();
    if (found == nullptr) {
        engine::LogError("LocalizationTextSetting: no text label on ", gameObject().name());
        // Not stored in text, so the next call searches again and finds a control that was added
        // in the meantime.
        return &nullLabel;
    }
    ownText = std::make_unique<TextAdapter>(*found);
    text = ownText.get();
    return text;
}

void LocalizationTextSetting::Start() {
    // A binding made before Start has already set bound; registering the default handler then
    // would replace it.
    if (!bound) Bind([this] { OnChange(); });
}

void LocalizationTextSetting::OnDestroy() { Unbind(); }

void LocalizationTextSetting::ChangeKey(std::string newKey) {
    key = std::move(newKey);
    Bind([this] {
        LocalizationParsingManager* m = LocalizationParsingManager::Instance();
        if (m == nullptr) return;
        Label()->SetLabelText(m->LocalizationText(key).value_or(std::string()));
        Label()->SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::SetReplacedText(std::string oldText, std::string newText) {
    // The handler owns both strings, so each language switch can redo the replacement on the new
    // language's text. The key is read from the member at each run.
    Bind([this, oldText = std::move(oldText), newText = std::move(newText)] {
        LocalizationParsingManager* m = LocalizationParsingManager::Instance();
        if (m == nullptr) return;
        Label()->SetLabelText(m->GetReplaceText(key, oldText, newText).value_or(key));
        Label()->SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::ActionChange(std::function<void()> onAction) {
    Bind([this, onAction = std::move(onAction)] {
        if (onAction) onAction();
        if (LocalizationParsingManager* m = LocalizationParsingManager::Instance())
            Label()->SetLabelFont(m->GetCurrentFont());
    });
}

void LocalizationTextSetting::OnChange() {
    LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    if (m == nullptr) return;
    if (key.empty()) {  // a label whose text is written by code: only the font follows
        Label()->SetLabelFont(m->GetCurrentFont());
        return;
    }
    if (std::optional<std::string> value = m->LocalizationText(key)) {
        Label()->SetLabelText(*value);
        Label()->SetLabelFont(m->GetCurrentFont());
    } else {
        engine::LogWarning("GameObject : ", Label()->LabelObjectName(), " || Key : ", key);
    }
}

void LocalizationTextSetting::Bind(std::function<void()> handler) {
    Unbind();
    bound = true;
    manager = LocalizationParsingManager::Instance();
    if (manager == nullptr) {
        engine::LogError("LocalizationTextSetting: no language manager for label ", Label()->LabelObjectName());
        return;
    }
    handle = manager->AddOnChange(handler);
    handler();
}

void LocalizationTextSetting::Unbind() {
    // The stored pointer is compared with the current manager before it is used, so a manager that
    // is gone or replaced is left alone. Clearing both fields makes a second call do nothing, as
    // when the destructor follows OnDestroy.
    if (manager != nullptr && manager == LocalizationParsingManager::Instance()) manager->DeleteOnChange(handle);
    manager = nullptr;
    handle = 0;
}

}  // namespace qs
