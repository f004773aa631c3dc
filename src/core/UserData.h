#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "core/Utility.h"
#include "core/nrbf/SaveImage.h"

namespace qs {

struct UserDataDecodeResult;
struct UserDataPeek;

// The player's whole progress: one shared record, stored whole after every change as the
// Base64 text of its binary serialization under the stored setting "GameData". Also the
// getter/setter pairs of the small stored settings that live beside the record.
//
// Only the main thread touches it. Loading treats the stored bytes as hostile: a stored record
// whose values are out of range is repaired (each repair logged); one that does not decode, or
// cannot be repaired, is refused as a whole and the stored text is kept aside, never
// overwritten. Records from outside (imports, the cloud) are refused whole for any bad value.
class UserData {
public:
    // ---- the stored members, in stored order (names and order are the stored format) ----
    std::int32_t gold = 0;  // gold of records from before big-number gold; 0 once converted
    UnlimitInt unlimitGold;
    std::int32_t gem = 0;
    std::int32_t gear = 0;
    std::int32_t currentStage = 0;  // 1-based stage of the next battle
    std::vector<std::int32_t> upgradeLevel;  // by UpgradeType
    std::vector<bool> isTankUnlocked;        // by TankType
    std::int32_t selectedTankIndex = 0;
    std::int32_t firstSubTankIndex = 0;   // -1 = empty slot
    std::int32_t secondSubTankIndex = 0;  // -1 = empty slot
    bool isFirstSlotUnlock = false;
    bool isSecondSlotUnlock = false;
    float remainDoubleTime = 0.0f;  // seconds
    float remainTripleTime = 0.0f;  // seconds
    std::int32_t adViewCount = 0;
    std::int32_t adCycleIndex = 0;
    std::int32_t specialModeClearCount = 0;
    std::int32_t stageRewardCycleIndex = 0;
    std::int32_t specialModeRewardCycleIndex = 0;
    std::vector<bool> isAdViewRewardGet;
    std::vector<bool> isStageRewardGet;
    std::vector<bool> isSpecialModeRewardGet;
    std::vector<bool> isBPAdViewRewardGet;
    std::vector<bool> isBPStageRewardGet;
    std::vector<bool> isBPSpecialModeRewardGet;
    std::int32_t firstGameOverStageIndex = 0;  // 0 = no game over yet
    std::vector<std::int32_t> talentLevelList;  // by TalentType
    std::int32_t rouletteCount = 0;
    std::int32_t rouletteCountWithGem = 0;
    std::int32_t techUpgradedGearLevel = 0;
    std::int32_t techUpgradedGemLevel = 0;

    // Not stored: the developer boss buttons' choice; -1 = none.
    static inline int cheatBossIndex = -1;

    // ---- the shared instance ------------------------------------------------------------
    // Created empty (all zero, empty lists) on first use so early readers always find one.
    static UserData& Instance();
    // Drops the shared instance (a fresh game in tests, the end of a run).
    static void ResetInstance();

    // What a loaded record is checked against: values the game uses as indices or amounts.
    struct Limits {
        // Maximum level per TalentType; empty = only "not negative" is checked.
        std::vector<int> talentMaxLevel;
    };
    // Set once the balance configuration is loaded; loads after that check talent maxima.
    static void SetLimits(Limits limits);
    static const Limits& GetLimits();

    // ---- record operations --------------------------------------------------------------
    // Fills this record with the values of a brand-new player.
    void InitializeData();

    struct LoadReport {
        bool newRecord = false;  // nothing was stored: a new record was started
        bool recovered = false;  // the stored record was unreadable: kept aside, new record started
        std::string error;       // why the stored record was refused (recovered only)
        std::string backupKey;   // the stored setting now holding the refused text (recovered only)
        std::vector<std::string> repairs;  // values of the stored record brought into range (also logged)
    };
    // Start-up load of the shared instance from "GameData": decode, repair, check, save.
    // An unreadable record never stops the game and is never lost: see LoadReport.
    static LoadReport LoadData();

    // Serializes the shared instance into "GameData" and returns once it is on disk
    // (false, with a log line, when storage failed or saving is held back after a failed
    // backup of an unreadable record).
    static bool SaveData();
    // SaveData calls since the program started (held back or failed ones included): what the
    // built-in player reports per battle, to see how often a battle writes the record.
    static std::int64_t SaveCount();

    // The serialized bytes of a record (no Base64); also the cloud payload.
    static std::vector<std::uint8_t> ObjectToByteArray(const UserData& record);

    using DecodeResult = UserDataDecodeResult;
    // The inverse of ObjectToByteArray. Bytes from outside (cloud, an imported file) are taken
    // strictly: a record holding a value the game cannot use is refused whole. With
    // `ownStore` (the player's own stored record) such values are repaired instead (MendValues)
    // and only a record that does not decode, or cannot be repaired, is refused.
    static DecodeResult ByteArrayToObject(const std::vector<std::uint8_t>& bytes, bool ownStore = false);

    // Replaces the shared instance with a record received as raw bytes, repaired, and saves
    // it. A record that fails to decode or check is refused with its error and the instance
    // and the stored record stay as they were. Returns the error, empty on success.
    static std::string OverwriteData(const std::vector<std::uint8_t>& bytes);

    // The repair steps that bring a record of an older shape up to date, in their order
    // (without the final save). Exposed on the stored image because they depend on which
    // members the stored record lacked.
    static void Repair(nrbf::SaveImage& image);
    // Tank choices the lobby and the battle can show: a main tank that is no tank or is locked
    // becomes Destroyer; a sub tank that is no tank, is locked, is the main tank or is the other
    // slot's tank leaves its slot empty. Returns one line per repair (and logs it).
    static std::vector<std::string> RepairTankChoices(nrbf::SaveImage& image);
    // Empty when the repaired image holds values the game can use; otherwise the reason.
    static std::string Validate(const nrbf::SaveImage& image, const Limits& limits);
    // Brings every value Validate would refuse into range, where that can be done without
    // guessing: a value above its maximum or below its minimum is clamped, a short or missing
    // array is padded with a new record's values, an index that names nothing takes a new
    // record's value. Returns one line per repair (and logs it). A gold amount that is not a
    // number is left for Validate to refuse.
    static std::vector<std::string> MendValues(nrbf::SaveImage& image, const Limits& limits);

    nrbf::SaveImage ToImage() const;
    static UserData FromImage(const nrbf::SaveImage& image);

    // The stored record as the game would load it, without touching the instance or storage.
    static UserDataPeek PeekStoredRecord();
    // The stored text under "GameData" as it is (empty when none).
    static std::string StoredRecordText();
    // Copies that text, unchanged, to a new key "GameData.corrupt.<UTC time>" and makes it
    // durable. Returns the key, or empty (logged) when there was nothing or it failed.
    static std::string SetAsideStoredRecord();

    // The stored setting holding the record.
    static constexpr const char* kGameDataKey = "GameData";
    // Localized keys of the one-time lobby notice after an unreadable record was set aside.
    static constexpr const char* kUnreadableSaveTitleKey = "Popup_SaveUnreadable_Title";
    static constexpr const char* kUnreadableSaveNoticeKey = "Popup_SaveUnreadable_Text";
    // The backup key of an unreadable record refused by this run's load, once; the lobby
    // shows its notice and takes it so it is shown only once.
    static std::optional<std::string> TakeUnreadableSaveNotice();

    // ---- the record's own rules ----------------------------------------------------------
    // Level of one talent; 0 for a type outside the list (Count).
    int GetTalentLevel(UserConfig::TalentType type) const;
    // Level of an upgrade row; 0 when the record has no entry for it.
    int GetUpgradeLevel(UserConfig::UpgradeType type) const;
    void AddTalentLevel(UserConfig::TalentType type);
    int GetCurrentCycleAdViewCount() const;

    // ---- stored settings beside the record (read and written on demand, never cached) -----
    static bool GetIsPolicyAgree();
    static void SetIsPolicyAgree(bool value);
    static bool GetIsAgreeGDPR();
    static void SetIsAgreeGDPR(bool value);
    static bool GetIsFirstLaunch();
    static void SetIsFirstLaunch(bool value);
    static DateTime GetOfflineTime();
    static void SetOfflineTime(DateTime value);
    static bool GetIsOfflineSaved();
    static void SetIsOfflineSaved(bool value);
    static DateTime GetFreeGemAdTime();
    static void SetFreeGemAdTime(DateTime value);
    static DateTime GetFreeUpgradeTime();
    static void SetFreeUpgradeTime(DateTime value);
    static bool GetIsPushOnOff();
    static void SetIsPushOnOff(bool value);
    static bool GetIsAutoSocialAuthenticate();
    static void SetIsAutoSocialAuthenticate(bool value);
    static bool GetIsReview();
    static void SetIsReview(bool value);
    // levelName: "Easy", "Normal" or "Hard".
    static bool GetIsSpecialModeClear(const std::string& levelName);
    static void SetIsSpecialModeClear(const std::string& levelName, bool value);
    static int GetAbilitySetIndex();
    static void SetAbilitySetIndex(int value);
    // Never stored reads as an empty text, i.e. 10 days ago.
    static DateTime GetSpecialModeRefreshDate();
    static void SetSpecialModeRefreshDate(DateTime value);
    static int GetSpecialModeAbility(int index);
    static void SetSpecialModeAbility(int index, int abilityType);
    static bool GetFirstGoldMode();
    static void SetFirstGoldMode(bool value);

    // ---- played time ------------------------------------------------------------------------
    // Game time played on this record, in whole milliseconds: it only grows, is kept in memory,
    // and is written under "PlayedTime" with every SaveData (read back by LoadData). A cloud copy
    // carries it as its played time, and of two conflicting copies the longer-played one wins.
    static constexpr const char* kPlayedTimeKey = "PlayedTime";
    // A century of play: anything above is a damaged value.
    static constexpr std::int64_t kMaxPlayedTimeMs = 100LL * 366 * 24 * 3600 * 1000;
    static std::int64_t GetPlayedTime();
    // Adds a span of play; a negative, non-finite or absurd span adds nothing.
    static void AddPlayedTime(double seconds);
    // At least `ms` from now on (a copy that was played longer elsewhere); never lowers it.
    static void RaisePlayedTime(std::int64_t ms);
    struct PlayedTimeText {
        std::int64_t ms = 0;
        std::string repair;  // empty when the text was a usable value
    };
    // The stored text as the counter: a whole number of milliseconds in 0 .. kMaxPlayedTimeMs.
    // Anything else is repaired (clamped, or 0 for a text that is no number) and says why.
    static PlayedTimeText ParsePlayedTime(std::string_view text);
};

struct UserDataDecodeResult {
    std::optional<UserData> record;
    std::string error;  // empty on success
    std::vector<std::string> repairs;  // values brought into range (the player's own store only)
};

// The stored record as the game would load it (see UserData::PeekStoredRecord).
struct UserDataPeek {
    bool empty = false;  // no stored record
    UserDataDecodeResult decoded;
};

}  // namespace qs
