/*
 * Sells random talent levels for gears or gems and plays a roulette over the talent grid.
 * StartDraw rolls the numbers and passes them to SettleDraw, which checks the rules, takes the
 * price, raises the winner's level and saves before anything moves on screen. The Roulette
 * coroutine then only acts out that settled result, and RefreshUI brings the controls back at its
 * end. The drawing flag spans the whole sequence and keeps a second draw from starting. The static
 * rule functions take the player data and config as arguments, so the panel and SettleDraw judge a
 * draw by the same tests.
 */
#include "lobby/TechnologyUpgradeUIController.h"

#include <algorithm>
#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/TalentInfoUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/PlatformCloudSave.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"

namespace qs {

TechnologyUpgradeUIController* TechnologyUpgradeUIController::Instance = nullptr;

namespace {

using Talent = UserConfig::TalentType;
using Kind = TechnologyUpgradeUIController::DrawKind;

constexpr int kSortingOrder = 30;
constexpr glm::vec2 kBodySize{1760.0f, 980.0f};
constexpr int kColumns = 4;
constexpr glm::vec2 kTileSize{270.0f, 200.0f};
// Leaves gaps of 20 across and 25 down between tiles of 270 by 200.
constexpr glm::vec2 kTileSpacing{290.0f, 225.0f};
constexpr glm::vec2 kFirstTile{-720.0f, 220.0f};  // centre of the top-left tile
// The grid's right edge lies at -720 + 3 * 290 + 135 = 285, and the draw boxes, 520 wide around
// this centre, begin at 300. A wider tile or another column would run into them.
constexpr float kDrawColumnX = 560.0f;
constexpr glm::vec4 kTileColor{0.16f, 0.21f, 0.3f, 1.0f};
constexpr glm::vec4 kHighlightColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kBoxColor{0.1f, 0.13f, 0.2f, 0.9f};
constexpr glm::vec4 kCountColor{0.8f, 0.86f, 0.95f, 1.0f};
constexpr glm::vec4 kShortColor{1.0f, 0.45f, 0.4f, 1.0f};
// Build reads one entry for each element of slotSfx, so this list must not be shorter than that
// array.
constexpr const char* kSlotClips[] = {"audio/slot_tick0", "audio/slot_tick1", "audio/slot_tick2"};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// The reference form lets SettleDraw take the price in place; the const form serves CanDraw, which
// only reads.
int& Currency(UserData& data, Kind kind) { return kind == Kind::Gear ? data.gear : data.gem; }
int Currency(const UserData& data, Kind kind) { return kind == Kind::Gear ? data.gear : data.gem; }

std::string CounterText(int made, int stage) {
    return "( " + std::to_string(made) + " / " + std::to_string(stage) + " )";
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------

int TechnologyUpgradeUIController::GearPrice(const UserData& data) {
    // Each Recycle level takes one gear off, with no lower limit. If the table asks for 3 gears
    // and Recycle is at 5, the price is -2, which a player with no gears can also meet.
    return NConstants::GetTechnologyRequiredGearCount(data.rouletteCount) - data.GetTalentLevel(Talent::Recycle);
}

int TechnologyUpgradeUIController::GemPrice(const UserData& data) {
    return NConstants::GetTechnologyRequiredGemCount(data.rouletteCountWithGem);
}

int TechnologyUpgradeUIController::Price(const UserData& data, DrawKind kind) {
    return kind == DrawKind::Gear ? GearPrice(data) : GemPrice(data);
}

// Counts draws against the stage limit. These counters are separate from the roulette counts that
// set the price, though SettleDraw raises both together.
int TechnologyUpgradeUIController::DrawsMade(const UserData& data, DrawKind kind) {
    return kind == DrawKind::Gear ? data.techUpgradedGearLevel : data.techUpgradedGemLevel;
}

// Lists the talents still below their maximum, in enum order. A place in this list is not a talent
// number: if talent 0 is full, place 0 holds talent 1 or a later one.
std::vector<UserConfig::TalentType> TechnologyUpgradeUIController::Candidates(const UserData& data,
                                                                           const UserConfig& config) {
    std::vector<Talent> out;
    for (int t = 0; t < kTalentCount; ++t) {
        const auto talent = static_cast<Talent>(t);
        if (data.GetTalentLevel(talent) < config.technologyMaxLevel[static_cast<size_t>(t)]) out.push_back(talent);
    }
    return out;
}

// Three conditions must hold: a talent is left to raise, the currency covers the price, and fewer
// draws than the current stage were made with this currency. At stage 5, five gear draws use up
// the gear side while the gem side keeps its own count.
bool TechnologyUpgradeUIController::CanDraw(const UserData& data, const UserConfig& config, DrawKind kind) {
    return !Candidates(data, config).empty() && Currency(data, kind) >= Price(data, kind) &&
           DrawsMade(data, kind) < data.currentStage;
}

// Gives the pause before the next step, growing with the square of the progress p. The sum stays
// at the 0.05 s floor until p is about 0.68, then climbs towards 0.4 s. For 20 steps, the first
// wait is 0.05 s, the one with 5 left about 0.12 s, and the last, with 1 left, about 0.34 s.
float TechnologyUpgradeUIController::RouletteWait(int totalSteps, int stepsLeft) {
    // Keeps the division below away from zero.
    if (totalSteps <= 0) return 0.05f;
    const float p = static_cast<float>(totalSteps - stepsLeft) / static_cast<float>(totalSteps);
    return std::clamp(0.65f * p * p + 0.05f - 0.3f, 0.05f, 0.4f);
}

// Carries out a whole draw on the data, without touching the screen. On refusal it returns false
// and leaves both data and out unchanged. The random numbers come from the caller, so the same
// data, config and numbers give the same result.
bool TechnologyUpgradeUIController::SettleDraw(UserData& data, const UserConfig& config, DrawKind kind,
                                               int randomStart, int randomSteps, Draw& out) {
    if (!CanDraw(data, config, kind)) return false;
    Draw draw;
    draw.kind = kind;
    // Taken before the level goes up. A winner that reaches its maximum would be missing from a
    // list made afterwards, and the roulette could not land on it. CanDraw has already made sure
    // the list is not empty, so n is at least 1 in the modulo that follows.
    draw.candidates = Candidates(data, config);
    const int n = static_cast<int>(draw.candidates.size());
    // The start is a place in the candidate list, so the roulette only ever lands on candidates.
    draw.start = ((randomStart % n) + n) % n;
    draw.steps = std::clamp(randomSteps, kMinSteps, kMaxSteps);
    // Read before the counters move, since they feed the price of the next draw.
    draw.price = Price(data, kind);
    // Paid now, when the draw starts: a price taken at the end could overdraw a currency spent
    // elsewhere during the roulette. A negative gear price pays gears back.
    Currency(data, kind) -= draw.price;
    if (kind == DrawKind::Gear) {
        data.rouletteCount += 1;
        data.techUpgradedGearLevel += 1;
    } else {
        data.rouletteCountWithGem += 1;
        data.techUpgradedGemLevel += 1;
    }
    // The roulette advances one place per step from start, so it stops at (start + steps) % n, and
    // Winner has to name that same candidate. With 3 candidates, start 2 and 4 steps, it passes 0,
    // 1 and 2 and stops at 0.
    const Talent winner = draw.Winner();
    data.AddTalentLevel(winner);
    if (winner == Talent::EarthquakeTank) {
        const auto sonic = static_cast<size_t>(UserConfig::TankType::Sonic);
        // A record with a shorter list is extended first, with the added tanks locked, so the
        // write below stays inside the vector.
        if (data.isTankUnlocked.size() <= sonic) data.isTankUnlocked.resize(UserConfig::tankCount, false);
        data.isTankUnlocked[sonic] = true;
    }
    // Saved once, after the price, counters, level and tank are all in place, so the saved record
    // does not hold a payment without its reward.
    UserData::SaveData();
    engine::LogInfo("research draw (", kind == DrawKind::Gear ? "gears" : "gems", ", price ", draw.price, "): talent ",
                    static_cast<int>(winner), " to level ", data.GetTalentLevel(winner));
    // Moved out last, because the log line still reads the draw.
    out = std::move(draw);
    return true;
}

// ---- panel -------------------------------------------------------------------------------

TechnologyUpgradeUIController* TechnologyUpgradeUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "TechnologyUpgradeUI", kSortingOrder, kBodySize, "Tech_title", "TechAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    auto* panel = root->AddComponent<TechnologyUpgradeUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;

    // The highlight sits behind the tile it marks.
    engine::GameObject* highlight = UiTheme::Node(world, body, "Highlight", kFirstTile, kTileSize + glm::vec2(26.0f));
    UiTheme::SlicedImage(highlight, "rounded_panel", 24.0f, kHighlightColor)->color = kHighlightColor;
    highlight->GetComponent<engine::Image>()->raycastTarget = false;
    panel->highlight = highlight;
    for (int t = 0; t < kTalentCount; ++t) {
        // Fills the grid row by row, with y falling for each new row. Talent 5 is column 1, row 1,
        // and so sits at (-430, -5).
        const glm::vec2 at = kFirstTile + glm::vec2(kTileSpacing.x * static_cast<float>(t % kColumns),
                                                    -kTileSpacing.y * static_cast<float>(t / kColumns));
        engine::GameObject* tile = UiTheme::Node(world, body, "Talent" + std::to_string(t), at, kTileSize);
        UiTheme::SlicedImage(tile, "rounded_panel", 24.0f, kTileColor)->color = kTileColor;
        panel->talentButtons[static_cast<size_t>(t)] = tile->AddComponent<engine::Button>();
        engine::Text* title = UiTheme::Label(world, tile, "Title", "Tech_" + std::to_string(t) + "_title",
                                             {0.0f, 34.0f}, {kTileSize.x - 24.0f, 110.0f}, 34.0f,
                                             engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
        // One line that shrinks to fit: scripts without spaces (Thai) would otherwise break a
        // name inside a word.
        title->wrap = false;
        title->bestFit = true;
        title->minFontSize = 20.0f;
        panel->levelTexts[static_cast<size_t>(t)] =
            UiTheme::Label(world, tile, "Level", "", {0.0f, -60.0f}, {kTileSize.x - 24.0f, 60.0f}, 42.0f,
                           engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    }

    // The two draws, right: currency, counter, and the draw or not-enough control with the price.
    const UiTheme::Currency currencies[] = {UiTheme::Currency::Gear, UiTheme::Currency::Gem};
    // k is the number of the draw kind, as Start and RefreshUI cast it back: 0 is gears, 1 is
    // gems. The currencies array, the draws array and the two boxes all depend on that order.
    for (int k = 0; k < 2; ++k) {
        const float y = 150.0f - 390.0f * static_cast<float>(k);
        engine::GameObject* box = UiTheme::Node(world, body, k == 0 ? "GearDraw" : "GemDraw", {kDrawColumnX, y},
                                                {520.0f, 360.0f});
        UiTheme::SlicedImage(box, "rounded_panel", 24.0f, kBoxColor)->color = kBoxColor;
        UiTheme::CurrencyIcon(world, box, currencies[k], {-170.0f, 110.0f}, 90.0f);
        engine::Text* have = UiTheme::Label(world, box, "Have", "", {40.0f, 110.0f}, {300.0f, 80.0f}, 56.0f,
                                            engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
        (k == 0 ? panel->gearText : panel->gemText) = have;
        DrawControls& d = panel->draws[static_cast<size_t>(k)];
        d.counterText = UiTheme::Label(world, box, "Counter", "", {0.0f, 25.0f}, {480.0f, 60.0f}, 40.0f,
                                       engine::TextAnchor::MiddleCenter, kCountColor, true);
        auto draw = UiTheme::Button(world, box, "DrawButton", UiTheme::ButtonKind::Primary, "Button_draw",
                                    {0.0f, -95.0f}, {440.0f, 130.0f});
        // The label moves left to make room for the price. It spans -195 to 55, the icon is
        // centred at 90, and the price box ends at 220, the edge of the 440 wide button.
        draw.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-70.0f, 2.0f};
        draw.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {250.0f, 110.0f};
        UiTheme::CurrencyIcon(world, draw.object, currencies[k], {90.0f, 0.0f}, 60.0f);
        d.priceTexts[0] = UiTheme::Label(world, draw.object, "Price", "", {165.0f, 2.0f}, {110.0f, 100.0f}, 44.0f,
                                         engine::TextAnchor::MiddleCenter, UiTheme::kButtonText, true);
        d.drawButton = draw.button;
        // Lies exactly over the draw button. RefreshUI shows at most one of the two, and each has
        // its own price text, this one in the warning colour.
        auto shortOf = UiTheme::Button(world, box, "NotEnoughButton", UiTheme::ButtonKind::Secondary, "Button_draw",
                                       {0.0f, -95.0f}, {440.0f, 130.0f});
        shortOf.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-70.0f, 2.0f};
        shortOf.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {250.0f, 110.0f};
        UiTheme::CurrencyIcon(world, shortOf.object, currencies[k], {90.0f, 0.0f}, 60.0f);
        d.priceTexts[1] = UiTheme::Label(world, shortOf.object, "Price", "", {165.0f, 2.0f}, {110.0f, 100.0f}, 44.0f,
                                         engine::TextAnchor::MiddleCenter, kShortColor, true);
        d.notEnoughButton = shortOf.button;
    }
    UiTheme::Label(world, body, "Rule", "Tech_draw_rule", {kDrawColumnX, -430.0f}, {560.0f, 60.0f}, 28.0f,
                   engine::TextAnchor::MiddleCenter, kCountColor)
        ->wrap = true;

    for (size_t i = 0; i < panel->slotSfx.size(); ++i) panel->slotSfx[i].clip = engine::AudioClip::Load(kSlotClips[i]);
    panel->winSfx.clip = engine::AudioClip::Load("audio/research_win");
    root->SetActive(true);
    return panel;
}

TechnologyUpgradeUIController::~TechnologyUpgradeUIController() {
    if (Instance == this) Instance = nullptr;
}

void TechnologyUpgradeUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void TechnologyUpgradeUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TechnologyUpgradeUIController::Start() {
    for (int t = 0; t < kTalentCount; ++t) {
        if (!talentButtons[static_cast<size_t>(t)]) continue;
        // t is captured by value, since the loop variable is gone by the time a tile is pressed.
        talentButtons[static_cast<size_t>(t)]->onClick.AddListener([this, t] {
            if (!AcceptsInput()) return;
            PlayButtonSound();
            if (TalentInfoUIController* info = TalentInfoUIController::Instance) info->SetOnUI(static_cast<Talent>(t));
        });
    }
    for (int k = 0; k < 2; ++k) {
        const auto kind = static_cast<Kind>(k);
        DrawControls& d = draws[static_cast<size_t>(k)];
        // The sound is left to StartDraw, which plays it only once a draw has been accepted.
        BindButton(d.drawButton, [this, kind] { StartDraw(kind); });
        if (d.notEnoughButton) {
            d.notEnoughButton->onClick.AddListener([this, kind] {
                // These buttons are wired directly, so the listener makes its own check for input
                // and for a running roulette.
                if (!AcceptsInput() || drawing) return;
                PlayButtonSound();
                PressNotEnough(kind);
            });
        }
    }
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    if (!openedOnce) ClosePanelImmediate();
}

void TechnologyUpgradeUIController::BackButtonEvent() { CloseUI(); }

void TechnologyUpgradeUIController::SetOnUI() {
    SetOnPanel();
    RefreshUI();
    BindBackButton();
}

void TechnologyUpgradeUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
    // Levels and currency may have changed while the panel was open, so the lobby's notice is
    // worked out again on the way out.
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshTechnologyNotiUI();
}

void TechnologyUpgradeUIController::SetGemUI(int gem) {
    if (gemText) gemText->SetText(std::to_string(gem));
}

void TechnologyUpgradeUIController::SetGearUI(int gear) {
    if (gearText) gearText->SetText(std::to_string(gear));
}

// Rebuilds the whole panel from the saved data: amounts, levels, counters, prices and which
// control each currency shows. It also ends a roulette's display by hiding the highlight and
// bringing back the close button that ShowDrawControls hid.
void TechnologyUpgradeUIController::RefreshUI() {
    const UserData& data = UserData::Instance();
    const UserConfig* config = UserConfig::Instance();
    SetGemUI(data.gem);
    SetGearUI(data.gear);
    for (int t = 0; t < kTalentCount; ++t) {
        engine::Text* text = levelTexts[static_cast<size_t>(t)];
        if (!text) continue;
        const int level = data.GetTalentLevel(static_cast<Talent>(t));
        // Without a config the maximum counts as 0, so the tile takes the full-level colour, and
        // neither draw control is shown below.
        const int max = config ? config->technologyMaxLevel[static_cast<size_t>(t)] : 0;
        text->SetText(std::to_string(level) + "/" + std::to_string(max));
        // Entry 1 is the colour of a finished talent: level 3 of 5 takes entry 0, level 5 of 5
        // entry 1.
        text->color = levelTextColor[level >= max ? 1 : 0];
    }
    const bool anyCandidate = config && !Candidates(data, *config).empty();
    for (int k = 0; k < 2; ++k) {
        const auto kind = static_cast<Kind>(k);
        DrawControls& d = draws[static_cast<size_t>(k)];
        const int price = Price(data, kind);
        engine::LogInfo(kind == Kind::Gear ? "GEAR COUNT = " : "GEM COUNT = ", price);
        if (d.counterText) {
            d.counterText->gameObject().SetActive(true);
            d.counterText->SetText(CounterText(DrawsMade(data, kind), data.currentStage));
        }
        // The draw button appears when a draw is possible now, the other when talents remain but
        // the currency or the stage limit stands in the way.
        const bool can = config && CanDraw(data, *config, kind);
        // With every talent at its maximum there is nothing to draw: neither control is shown.
        if (d.drawButton) d.drawButton->gameObject().SetActive(can);
        if (d.notEnoughButton) d.notEnoughButton->gameObject().SetActive(anyCandidate && !can);
        for (engine::Text* priceText : d.priceTexts)
            if (priceText) priceText->SetText("x" + std::to_string(price));
    }
    if (highlight) highlight->SetActive(false);
    highlighted = -1;
    if (closeButton) closeButton->gameObject().SetActive(true);
}

// Used to clear the panel for the roulette. RefreshUI, not a call with true, brings the controls
// back, because true would show both overlapping buttons of each currency.
void TechnologyUpgradeUIController::ShowDrawControls(bool on) {
    for (DrawControls& d : draws) {
        if (d.drawButton) d.drawButton->gameObject().SetActive(on);
        if (d.notEnoughButton) d.notEnoughButton->gameObject().SetActive(on);
        if (d.counterText) d.counterText->gameObject().SetActive(on);
    }
    if (closeButton) closeButton->gameObject().SetActive(on);
}

// Returns true only if a draw was paid for and its roulette started. A refusal by SettleDraw
// leaves the panel as it was, with no sound and no flag set.
bool TechnologyUpgradeUIController::StartDraw(DrawKind kind) {
    const UserConfig* config = UserConfig::Instance();
    if (drawing || !config) return false;
    engine::Random& random = world().random();
    Draw draw;
    // One draw after the other: two draws among a call's arguments come in a different order
    // on arm64 than on x86-64 (this keeps the order x86-64 had).
    const int steps = random.Range(kMinSteps, kMaxSteps + 1);
    // Despite its name this is not the talent won: SettleDraw folds it into a place in the
    // candidate list. With 5 candidates, a roll of 7 starts at place 2.
    const int talent = random.Range(0, kTalentCount);
    if (!SettleDraw(UserData::Instance(), *config, kind, talent, steps, draw))
        return false;
    // Saved locally by the draw; the cloud copy follows without a word when signed in.
    PlatformCloudSave::Instance(world()).SaveSilently();
    PlayButtonSound();
    // Set before the routine starts, because Roulette itself clears it at the end. lastDraw is
    // copied first, since the move below empties the local draw.
    drawing = true;
    lastDraw = draw;
    StartRoutine(Roulette(std::move(draw)), "Roulette");
    return true;
}

void TechnologyUpgradeUIController::MoveHighlight(int talent) {
    highlighted = talent;
    // The trail records each stop, even one that cannot be shown because the highlight is missing
    // or the number is out of range.
    highlightTrail.push_back(talent);
    if (!highlight || talent < 0 || talent >= kTalentCount) return;
    highlight->SetActive(true);
    auto* from = talentButtons[static_cast<size_t>(talent)]
                     ? talentButtons[static_cast<size_t>(talent)]->gameObject().GetComponent<engine::RectTransform>()
                     : nullptr;
    auto* to = highlight->GetComponent<engine::RectTransform>();
    // The position can be copied as it stands, because tiles and highlight share the same parent
    // and so the same coordinates.
    if (from && to) to->anchoredPosition = from->anchoredPosition;
}

// Takes the draw by value: the coroutine runs on long after StartDraw has returned, and a
// reference to its local would dangle.
engine::Routine TechnologyUpgradeUIController::Roulette(Draw draw) {
    ShowDrawControls(false);
    highlightTrail.clear();
    const int n = static_cast<int>(draw.candidates.size());
    int position = draw.start;
    MoveHighlight(static_cast<int>(draw.candidates[static_cast<size_t>(position)]));
    slotSfxIndex = 0;
    for (int steps = draw.steps; steps > 0; --steps) {
        // Waits first and moves after, so the starting tile is also seen for a moment. The step
        // count falls from draw.steps to 1, which makes each wait at least as long as the one
        // before.
        co_await engine::WaitSeconds(RouletteWait(draw.steps, steps));
        slotSfx[static_cast<size_t>(slotSfxIndex)].Play();
        slotSfxIndex = (slotSfxIndex + 1) % static_cast<int>(slotSfx.size());
        // Wraps to the first candidate after the last. With a single candidate the highlight stays
        // on its tile for all the steps.
        position = position + 1 >= n ? 0 : position + 1;
        MoveHighlight(static_cast<int>(draw.candidates[static_cast<size_t>(position)]));
    }
    winSfx.Play();
    co_await engine::WaitSeconds(kBlinkInterval);
    for (int i = 0; i < kBlinkToggles; ++i) {
        if (highlight) highlight->SetActive(!highlight->activeSelf());
        co_await engine::WaitSeconds(kBlinkInterval);
    }
    // Forces the highlight on, so the winner stays lit whether the number of toggles was odd or
    // even.
    if (highlight) highlight->SetActive(true);
    // What the record already holds, now shown.
    const UserData& data = UserData::Instance();
    if (draw.kind == Kind::Gear) {
        SetGearUI(data.gear);
        if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->SetGearUI(data.gear);
    } else {
        SetGemUI(data.gem);
        // The price left the data when the draw began, so it is added back to get the figure the
        // animation starts from. With 30 gems left after a price of 20, the bar runs from 50 to
        // 30.
        if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance)
            bar->PlayGemAction(data.gem + draw.price, data.gem);
    }
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshTechnologyNotiUI();
    // The tank has been unlocked since SettleDraw; its popup waits until here so that it does not
    // give away the result.
    if (draw.Winner() == Talent::EarthquakeTank) {
        if (TankUnlockUIController* unlock = TankUnlockUIController::Instance) unlock->SetOnUI(UserConfig::TankType::Sonic);
    }
    co_await engine::WaitSeconds(kRefreshDelay);
    // Cleared only after the delay, so no new draw can begin while the winner is still on display.
    // RefreshUI then hides the highlight and offers whichever control now fits.
    drawing = false;
    RefreshUI();
}

// Explains why the draw is refused. The stage limit comes first, so a player who lacks both draws
// and currency hears about the limit, which more gems or gears would not lift. After that the
// missing currency decides between the gem popup and the gear hint.
void TechnologyUpgradeUIController::PressNotEnough(DrawKind kind) {
    const UserData& data = UserData::Instance();
    PopupUIController* popup = PopupUIController::Instance();
    if (DrawsMade(data, kind) >= data.currentStage) {
        if (popup) popup->SetOnUI("Tech_title", "Tech_limit_txt", "Button_Ok", nullptr);
    } else if (kind == Kind::Gem) {
        GoldShopUIController::ShowNoGemsPopup();
    } else if (popup) {
        popup->SetOnUI("Tech_title", "Lobby_gear_info", "Button_Ok", nullptr);
    }
}

}  // namespace qs
