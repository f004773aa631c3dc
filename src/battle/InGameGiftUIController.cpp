/*
 * Runs the gift roulette: a row of prize tiles, a highlight that steps along them and a payout.
 * Build lays out the tiles in reward order; SetOnUI draws the two abilities on offer, shuffles the
 * row and clears the state of the last opening. The reward button plays a rewarded video, whose
 * showReward callback starts ProcessRandomSelect. That picks the prize first, steps the highlight
 * so that it ends there, calls PayPrize and closes. While spinning is set, the buttons and the
 * back key do not close the panel. The hasAbility and addAbility callbacks tell which abilities
 * are owned and hand over a won one.
 */
#include "battle/InGameGiftUIController.h"

#include <algorithm>
#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

InGameGiftUIController* InGameGiftUIController::Instance = nullptr;

namespace {
using AbilityType = UserConfig::AbilityType;
using RewardType = InGameGiftUIController::RewardType;

constexpr glm::vec2 kBodySize{1380.0f, 700.0f};
constexpr glm::vec2 kTileSize{138.0f, 250.0f};
constexpr float kRowY = 40.0f;
constexpr glm::vec4 kTileColor{0.12f, 0.16f, 0.25f, 1.0f};
constexpr glm::vec4 kHighlight{1.0f, 0.84f, 0.2f, 1.0f};
constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// The 3.5 centres eight tiles on x 0: tiles 0 and 7 lie 3.5 spacings to either side, tiles 3 and 4
// half a spacing.
float TileX(int k) { return InGameGiftUIController::kTileSpacing * (static_cast<float>(k) - 3.5f); }

const char* TileIcon(RewardType type) {
    switch (type) {
        case RewardType::GemX3:
        case RewardType::GemX5:
        case RewardType::GemX10: return "icon_gem";
        case RewardType::Gold5Min:
        case RewardType::Gold10Min:
        case RewardType::Gold30Min: return "icon_gold";
        default: return "";
    }
}

std::string SkillTitleKey(AbilityType a) { return "skill_" + std::to_string(static_cast<int>(a)) + "_title"; }

}  // namespace

// Walks the running sum of the weights and returns the first reward whose sum exceeds roll, so
// each reward owns as many roll values as its weight. A roll at or beyond the full sum falls
// through to RandomSkill.
InGameGiftUIController::RewardType InGameGiftUIController::RewardForRoll(int roll) {
    int sum = 0;
    for (int i = 0; i < kRewardCount; ++i) {
        sum += kWeights[static_cast<size_t>(i)];
        if (roll < sum) return static_cast<RewardType>(i);
    }
    return RewardType::RandomSkill;
}

// Seconds to wait before a step. The curve grows with the square of the progress, but the lower
// clamp hides it at first: of 40 steps, 0 to 27 take 0.05 s, step 30 takes about 0.116 s and step
// 39 about 0.368 s. A total of 0 counts as no progress and avoids the division.
float InGameGiftUIController::StepWait(int step, int total) {
    const float t = total > 0 ? static_cast<float>(step) / static_cast<float>(total) : 0.0f;
    return std::clamp(0.05f + 0.65f * t * t - 0.3f, 0.05f, 0.4f);
}

// Starts from every ability the player lacks, then strikes out those still locked and Heal.
// Without a hasAbility function none counts as owned. The result can be empty, which the caller
// has to handle.
std::vector<AbilityType> InGameGiftUIController::Candidates(int stageIndex,
                                                            const std::function<bool(AbilityType)>& hasAbility) {
    std::vector<AbilityType> list;
    for (int a = 0; a < static_cast<int>(AbilityType::Count); ++a) {
        const auto type = static_cast<AbilityType>(a);
        if (!hasAbility || !hasAbility(type)) list.push_back(type);
    }
    for (size_t row = 0; row < NConstants::abilityUnlockStage.size(); ++row) {
        // A row opens only after its stage is passed: one marked 5 is still locked at stage 5 and
        // open at stage 6.
        if (NConstants::abilityUnlockStage[row] < stageIndex) continue;
        for (AbilityType locked : NConstants::stageUnlockAbility[row])
            list.erase(std::remove(list.begin(), list.end(), locked), list.end());
    }
    // Heal is dealt by SetOnUI through includeHeal, so a random draw must not bring it up as well.
    list.erase(std::remove(list.begin(), list.end(), AbilityType::Heal), list.end());
    return list;
}

int InGameGiftUIController::PrizeMinutes(RewardType type) {
    switch (type) {
        case RewardType::Gold5Min: return 5;
        // Its caption says 10 minutes, so it pays 10 (the constant table holds 15 for it).
        case RewardType::Gold10Min: return 10;
        case RewardType::Gold30Min: return NConstants::inGameGiftReward[static_cast<size_t>(RewardType::Gold30Min)];
        default: return 0;
    }
}

// Zero marks a reward that is not gems; Build and PayPrize rely on that to tell the kinds apart,
// as they do with PrizeMinutes.
int InGameGiftUIController::PrizeGems(RewardType type) {
    switch (type) {
        case RewardType::GemX3:
        case RewardType::GemX5:
        case RewardType::GemX10: return NConstants::inGameGiftReward[static_cast<size_t>(type)];
        default: return 0;
    }
}

InGameGiftUIController* InGameGiftUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "InGameGiftUI", kBodySize, "Gift_title");
    engine::GameObject* body = layout.body;
    auto* gift = layout.root->AddComponent<InGameGiftUIController>();
    gift->popupAnchor = &layout.anchor->transform();
    UiTheme::Label(world, body, "Info", "Gift_text", {0.0f, 200.0f}, {1280.0f, 60.0f}, 34.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    // The highlight frame sits behind the tiles' faces, a little larger than a tile.
    engine::GameObject* frame = UiTheme::Node(world, body, "SelectedImage", {0.0f, kRowY}, kTileSize + glm::vec2(16.0f));
    gift->selectedImage = UiTheme::SlicedImage(frame, "rounded_panel", 24.0f, kHighlight);
    gift->selectedImage->color = kHighlight;
    for (int i = 0; i < kRewardCount; ++i) {
        const auto type = static_cast<RewardType>(i);
        engine::GameObject* tile = UiTheme::Node(world, body, "Gift" + std::to_string(i), {TileX(i), kRowY}, kTileSize);
        UiTheme::SlicedImage(tile, "rounded_panel", 20.0f, kTileColor)->color = kTileColor;
        engine::GameObject* icon = UiTheme::Node(world, tile, "Icon", {0.0f, 40.0f}, {100.0f, 100.0f});
        engine::Image* image = UiTheme::IconImage(icon, TileIcon(type));
        if (type == RewardType::Heal) gift->healIconImage = image;
        if (type == RewardType::RandomSkill) gift->skillIconImage = image;
        const bool gem = PrizeGems(type) > 0;
        const bool gold = PrizeMinutes(type) > 0;
        engine::Text* caption = UiTheme::Label(world, tile, "Caption", gem ? "Shop_gem_amount" : (gold ? "Gift_gold" : ""),
                                               {0.0f, -70.0f}, {130.0f, 100.0f}, 26.0f,
                                               engine::TextAnchor::MiddleCenter, gem || gold ? kGoldText : UiTheme::kBodyText,
                                               true);
        // Both arrays are indexed by reward, not by place in the row, so they stay valid after
        // each shuffle.
        gift->rewardText[static_cast<size_t>(i)] = caption->gameObject().GetComponent<LocalizationTextSetting>();
        gift->giftRectTransform[static_cast<size_t>(i)] = tile->GetComponent<engine::RectTransform>();
    }
    using Kind = UiTheme::ButtonKind;
    gift->closeButton = UiTheme::Button(world, body, "CloseButton", Kind::Secondary, "Button_leave", {-230.0f, -240.0f},
                                        {360.0f, 110.0f})
                            .button;
    gift->rewardButton =
        UiTheme::Button(world, body, "RewardButton", Kind::Video, "Button_spin", {230.0f, -240.0f}, {360.0f, 110.0f})
            .button;
    for (size_t i = 0; i < gift->slotSfx.size(); ++i) gift->slotSfx[i].clip = engine::AudioClip::Load("audio/coin_tick");
    gift->getSfx.clip = engine::AudioClip::Load("audio/gem_tick");
    layout.root->SetActive(true);
    return gift;
}

// Repeats the guard of OnDestroy, so Instance cannot point at a destroyed panel even if that call
// never came.
InGameGiftUIController::~InGameGiftUIController() {
    if (Instance == this) Instance = nullptr;
}

void InGameGiftUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void InGameGiftUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameGiftUIController::Start() {
    if (closeButton) {
        closeButton->onClick.AddListener([this] {
            if (!AcceptsInput() || spinning) return;
            platform::Analytics::LogEvent("giftbox", "is_show", std::string("false"));
            PlayButtonSound();
            CloseUI();
        });
    }
    if (rewardButton) {
        rewardButton->onClick.AddListener([this] {
            if (!AcceptsInput() || spinning) return;
            PlayButtonSound();
            WatchVideo();
        });
    }
    for (RewardType t : {RewardType::GemX3, RewardType::GemX5, RewardType::GemX10, RewardType::Gold5Min,
                         RewardType::Gold10Min, RewardType::Gold30Min}) {
        LocalizationTextSetting* caption = rewardText[static_cast<size_t>(t)];
        if (!caption) continue;
        caption->SetReplacedText("*", std::to_string(PrizeGems(t) > 0 ? PrizeGems(t) : PrizeMinutes(t)));
    }
    // Start may come after the first SetOnUI; closing then would hide a panel that has just been
    // opened.
    if (!openedOnce) ClosePanelImmediate();
}

void InGameGiftUIController::SetOnUI(int stageIndex, bool includeHeal, std::function<void()> closeCallback) {
    ++openCount;
    // A spin or video of an earlier opening must end before the state below is reset, or it could
    // move the highlight or start a spin in this one.
    StopAllRoutines();
    videoCall.Cancel();
    spinning = false;
    prizePaid = false;
    SetOnPanel();
    SetOnCloseCallback(std::move(closeCallback));
    rewardTypeList.clear();
    engine::Random& random = world().random();
    std::vector<AbilityType> candidates = Candidates(stageIndex, hasAbility);
    // Draws without putting back, so the two abilities differ unless the list has run out. Range
    // leaves out its upper bound, which keeps pick a valid index.
    auto take = [&]() {
        if (candidates.empty()) return AbilityType::AttackUp;  // every ability taken: a stat raise still helps
        const int pick = random.Range(0, static_cast<int>(candidates.size()));
        const AbilityType chosen = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        return chosen;
    };
    ability = take();
    healAbility = includeHeal ? AbilityType::Heal : take();
    for (auto [type, chosen, image] : {std::tuple{RewardType::RandomSkill, ability, skillIconImage},
                                       std::tuple{RewardType::Heal, healAbility, healIconImage}}) {
        if (LocalizationTextSetting* caption = rewardText[static_cast<size_t>(type)]) caption->ChangeKey(SkillTitleKey(chosen));
        if (image) image->sprite = UiTheme::Sprite(UiTheme::AbilitySprite(static_cast<int>(chosen)));
    }
    for (int i = 0; i < kRewardCount; ++i) {
        // Inserting item i at one of i + 1 places shuffles the row: with two items present, the
        // third can go to 0, 1 or 2, the end included.
        const int at = random.Range(0, static_cast<int>(rewardTypeList.size()) + 1);
        rewardTypeList.insert(rewardTypeList.begin() + at, static_cast<RewardType>(i));
    }
    for (int k = 0; k < kRewardCount; ++k) {
        engine::RectTransform* tile = giftRectTransform[static_cast<size_t>(rewardTypeList[static_cast<size_t>(k)])];
        if (tile) tile->anchoredPosition = {TileX(k), kRowY};
    }
    if (selectedImage) selectedImage->gameObject().SetActive(false);
    selectedIndex = -1;
    ShowButtons(true);
    BindBackButton();
}

void InGameGiftUIController::ShowButtons(bool on) {
    if (closeButton) closeButton->gameObject().SetActive(on);
    if (rewardButton) rewardButton->gameObject().SetActive(on);
}

void InGameGiftUIController::PlaceHighlight(int index) {
    selectedIndex = index;
    if (!selectedImage) return;
    selectedImage->gameObject().SetActive(true);
    selectedImage->rectTransform().anchoredPosition = {TileX(index), kRowY};
}

void InGameGiftUIController::CloseUI() {
    if (!IsVisible()) return;
    videoCall.Cancel();
    // ProcessRandomSelect calls this as its last step, so stopping every routine cuts off nothing
    // it still has to do.
    StopAllRoutines();
    spinning = false;
    ReleaseBackButton();
    ClosePanel();  // runs the close callback once
}

void InGameGiftUIController::BackButtonEvent() {
    // Mid-spin the prize is on its way: the key waits for it.
    if (spinning) {
        // Bound again so that a later press still reaches this panel.
        BindBackButton();
        return;
    }
    CloseUI();
}

void InGameGiftUIController::WatchVideo() {
    if (spinning || videoCall.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "gift roulette";
    offer.reward = [] { platform::Analytics::LogEvent("giftbox", "is_show", std::string("true")); };
    // The flag is set before the routine starts, so the buttons and the back key are held off from
    // the first moment.
    offer.showReward = [this] {
        spinning = true;
        StartRoutine(ProcessRandomSelect(), "ProcessRandomSelect");
    };
    // The prize is saved when it is paid, at the end of the spin.
    offer.saveOnReward = false;
    offer.stampOfflineTimeOnClose = false;
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

engine::Routine InGameGiftUIController::ProcessRandomSelect() {
    ShowButtons(false);
    engine::Random& random = world().random();
    rewardType = RewardForRoll(random.Range(0, 100));
    const int n = static_cast<int>(rewardTypeList.size());
    const int p = static_cast<int>(std::find(rewardTypeList.begin(), rewardTypeList.end(), rewardType) - rewardTypeList.begin());
    const int total = random.Range(kMinSteps, kMaxSteps + 1);
    // Counts back from the prize's place so that total steps end on it. With 8 tiles, p 2 and
    // total 30, 2 - 30 is -28, whose remainder in C++ is -4; adding 8 gives start 4, and 30 steps
    // on is 34, which is place 2 again.
    PlaceHighlight(((p - total) % n + n) % n);
    slotSfxIndex = 0;
    for (int step = 0; step < total; ++step) {
        co_await engine::WaitSeconds(StepWait(step, total));
        slotSfx[static_cast<size_t>(slotSfxIndex)].Play();
        slotSfxIndex = (slotSfxIndex + 1) % static_cast<int>(slotSfx.size());
        PlaceHighlight((selectedIndex + 1) % n);
    }
    getSfx.Play();
    // Ten toggles with nine waits between them blink for 0.9 s; the count is even, so the frame
    // ends lit as it began.
    for (int blink = 0; blink < 10; ++blink) {
        if (selectedImage) selectedImage->gameObject().SetActive(!selectedImage->gameObject().activeSelf());
        if (blink < 9) co_await engine::WaitSeconds(0.1f);
    }
    if (selectedImage) selectedImage->gameObject().SetActive(true);
    PayPrize();
    co_await engine::WaitSeconds(0.3f);
    spinning = false;
    CloseUI();
}

void InGameGiftUIController::PayPrize() {
    // One payout per opening; SetOnUI clears the flag.
    if (prizePaid) return;
    prizePaid = true;
    UserData& data = UserData::Instance();
    if (const int gems = PrizeGems(rewardType); gems > 0) {
        data.gem += gems;
        UserData::SaveData();
        return;
    }
    if (const int minutes = PrizeMinutes(rewardType); minutes > 0) {
        if (const UserConfig* config = UserConfig::Instance()) {
            const UnlimitInt hour = config->GetHourGold(1, data.GetUpgradeLevel(UserConfig::UpgradeType::Gold));
            // The prize is a share of an hour's gold: 30 minutes pay half of it, 10 minutes a
            // sixth.
            data.unlimitGold = data.unlimitGold + hour * (static_cast<float>(minutes) / 60.0f);
        }
        UserData::SaveData();
        return;
    }
    // The view counted by the video is kept with the record now.
    UserData::SaveData();
    // The Heal tile pays whatever SetOnUI put on it, which is a second drawn ability when
    // includeHeal was false.
    const AbilityType given = rewardType == RewardType::Heal ? healAbility : ability;
    if (addAbility) addAbility(given);
}

}  // namespace qs
