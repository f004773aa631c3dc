#pragma once

#include <array>

#include "core/LocalizationParsingManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

namespace qs {

// The language list: one button per language, each naming its language in that language and
// its own font. A press switches the whole game at once; the list stays open.
class LanguageSelectUIController : public PanelController {
public:
    using LanguageType = LocalizationParsingManager::LanguageType;
    static constexpr int kCount = LocalizationParsingManager::kLanguageCount;
    static LanguageSelectUIController* Instance;

    static LanguageSelectUIController* Build(engine::World& world);
    // A language's own name ("Deutsch", "日本語").
    static const char* NativeName(LanguageType language);

    ~LanguageSelectUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    void SelectLanguage(int index);

    engine::Text* languageText = nullptr;
    engine::Button* closeButton = nullptr;
    std::array<engine::Button*, kCount> languageButton{};
    std::array<engine::Image*, kCount> chosenMark{};
    std::array<engine::Text*, kCount> languageLabels{};

private:
    void MarkChosen(int index);
    void ApplyOwnFonts();
};

}  // namespace qs
