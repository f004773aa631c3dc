/*
 * Picks the next research press by checking the talent information panel, then the research panel,
 * then the lobby. It keeps no state, so each call reads the panels afresh and returns at most one
 * control. `waiting` is set only while the research panel is visible but drawing or not taking
 * input.
 */
#include "app/autoplay/ResearchPolicy.h"

#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/MainUIController.h"
#include "lobby/TalentInfoUIController.h"
#include "lobby/TechnologyUpgradeUIController.h"

namespace qs::app {
namespace {

using Kind = TechnologyUpgradeUIController::DrawKind;

// A visible panel that does not take input yet counts as not open.
bool Open(const PanelController* p) { return p && p->IsVisible() && p->AcceptsInput(); }
bool Usable(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }

bool AnyDraw() {
    const UserConfig* config = UserConfig::Instance();
    const UserData& data = UserData::Instance();
    return config && (TechnologyUpgradeUIController::CanDraw(data, *config, Kind::Gear) ||
                      TechnologyUpgradeUIController::CanDraw(data, *config, Kind::Gem));
}

}  // namespace

const engine::Button* ResearchPolicy::Next(bool& waiting) {
    waiting = false;
    if (TalentInfoUIController* info = TalentInfoUIController::Instance; Open(info)) return info->okButton;
    TechnologyUpgradeUIController* research = TechnologyUpgradeUIController::Instance;
    if (research && research->IsVisible()) {
        if (research->IsDrawing() || !research->AcceptsInput()) {
            waiting = true;
            return nullptr;
        }
        // Array order sets the priority, and close is reached only when no draw button is active.
        for (const auto& d : research->draws)
            if (Usable(d.drawButton)) return d.drawButton;
        return research->closeButton;
    }
    MainUIController* lobby = MainUIController::Instance;
    // AnyDraw keeps the panel from being opened with nothing to draw.
    if (Open(lobby) && AnyDraw() && Usable(lobby->technologyButton)) return lobby->technologyButton;
    return nullptr;
}

}  // namespace qs::app
