#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Utility.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}
namespace platform {
class SavedGames;
}

namespace qs {

// The cloud copy of the player's record: exactly the bytes UserData::ObjectToByteArray makes.
// On Android it is the saved game "save_data" (its metadata carries the record's played time,
// so a conflict keeps the longer-played copy); on iOS the key "save_data" holds their Base64
// text and "save_data_saveTime" the time written. On other platforms there is no cloud copy:
// every call answers that it failed. Each call answers exactly once, on a later frame, through
// its callbacks; a platform that stays silent for kAnswerTimeoutSeconds (real time) gets the
// failure answer and its late answer is dropped. Nothing here waits.
class PlatformCloudSave : public engine::Behaviour {
public:
    static constexpr const char* kSaveDataName = "save_data";
    static constexpr const char* kSaveTimeSuffix = "_saveTime";
    static constexpr std::size_t kMaxPayloadBytes = 1 << 20;  // far above any real record
    static constexpr double kAnswerTimeoutSeconds = 15.0;

    static PlatformCloudSave& Instance(engine::World& world);
    static PlatformCloudSave* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool isExistSaveData = false;
    // When the copy was written, local time; unknown for an iOS copy whose time does not read.
    std::optional<DateTime> lastSaveTime;

    // Whether a copy exists and when it was written. Callbacks may be empty.
    void GetIsGameData(const std::string& fileName, std::function<void()> loadSuccess, std::function<void()> loadFailed);
    // Writes the payload. `autoLogin`: sign in first when signed out; otherwise a signed-out
    // player's save fails silently. One save at a time: another one asked meanwhile fails.
    void SaveToCloud(const std::string& fileName, std::vector<std::uint8_t> bytes, bool autoLogin,
                     std::function<void()> onSaveSuccess, std::function<void()> onSaveFailed);
    // Reads the payload and hands over its bytes (not yet applied). One load at a time.
    void LoadFromCloud(const std::string& fileName, bool autoLogin,
                       std::function<void(std::vector<std::uint8_t>)> onLoadSuccess, std::function<void()> onLoadFailed);
    // The silent copy after a change worth keeping (a research draw): written only when the
    // player is already signed in, never a message.
    void SaveSilently();

    // Applies loaded bytes: the record replaces the local one only when it passes the checks of
    // an import. Returns the error (empty on success); on error nothing local changed. The
    // played time becomes at least the copy's.
    static std::string ApplyLoadedData(const std::vector<std::uint8_t>& bytes);

    // The cloud stand-ins' folder, "cloud" in the data folder; empty before the settings are open.
    static std::filesystem::path CloudFolder();

    // Tests: the saved-games service the Android path talks to (by default files in CloudFolder).
    void SetSavedGames(std::unique_ptr<platform::SavedGames> savedGames);
    ~PlatformCloudSave() override;

private:
    static inline PlatformCloudSave* instance = nullptr;

    struct Call {
        std::uint64_t id = 0;
        double deadline = 0.0;
        std::string what;
        std::function<void()> onTimeout;
    };
    // Starts waiting on the platform; `onTimeout` runs if it has not answered in time.
    std::uint64_t Begin(std::string what, std::function<void()> onTimeout);
    // True once per call when its answer is still awaited; a late or repeated answer gets false.
    bool Finish(std::uint64_t id);
    bool Waiting(std::uint64_t id) const;

    void SignInGate(bool autoLogin, std::function<void()> proceed, std::function<void()> fail);
    platform::SavedGames& savedGames();
    // Runs on the next frame, as a platform answer would.
    void Later(std::function<void()> answer);

    void SaveAndroid(std::vector<std::uint8_t> bytes, std::function<void()> ok, std::function<void()> failed);
    void SaveIOS(const std::string& fileName, const std::vector<std::uint8_t>& bytes, std::function<void()> ok,
                 std::function<void()> failed);
    void LoadAndroid(std::function<void(std::vector<std::uint8_t>)> ok, std::function<void()> failed);
    void LoadIOS(const std::string& fileName, std::function<void(std::vector<std::uint8_t>)> ok,
                 std::function<void()> failed);

    std::unique_ptr<platform::SavedGames> savedGames_;
    std::vector<std::function<void()>> later_;
    std::vector<Call> calls_;
    std::uint64_t nextCall_ = 1;
    std::uint64_t saveCall_ = 0;  // the save in flight (0: none)
    std::uint64_t loadCall_ = 0;  // the load in flight
    std::int64_t loadedPlayedTimeMs_ = 0;  // the played time of the copy last read
};

}  // namespace qs
