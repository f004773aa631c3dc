#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Utility.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// The cloud copy of the player's record. The copy is exactly the bytes UserData::ObjectToByteArray
// makes; this build keeps it as the saved game "save_data" in the data folder's cloud/ folder
// (cloud/save_data), which is what the desktop and the simulated phone use in place of the
// platform's saved games. Answers arrive on a later frame, as a platform's do. A loaded copy is
// checked like an imported file before anything is reported: only a record that decodes and
// holds usable values replaces the local one.
class PlatformCloudSave : public engine::Behaviour {
public:
    static constexpr const char* kSaveDataName = "save_data";
    static constexpr std::size_t kMaxPayloadBytes = 1 << 20;  // far above any real record

    static PlatformCloudSave& Instance(engine::World& world);
    static PlatformCloudSave* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool isExistSaveData = false;
    std::optional<DateTime> lastSaveTime;

    // Whether a copy exists and when it was written.
    void GetIsGameData(const std::string& fileName, std::function<void()> loadSuccess, std::function<void()> loadFailed);
    // Writes the payload. `autoLogin`: sign in first when signed out; otherwise a signed-out
    // player's save fails silently.
    void SaveToCloud(const std::string& fileName, std::vector<std::uint8_t> bytes, bool autoLogin,
                     std::function<void()> onSaveSuccess, std::function<void()> onSaveFailed);
    // Reads the payload and hands over its bytes (not yet applied).
    void LoadFromCloud(const std::string& fileName, bool autoLogin,
                       std::function<void(std::vector<std::uint8_t>)> onLoadSuccess, std::function<void()> onLoadFailed);

    // Applies loaded bytes: the record replaces the local one only when it passes the checks of
    // an import. Returns the error (empty on success); on error nothing local changed.
    static std::string ApplyLoadedData(const std::vector<std::uint8_t>& bytes);

    // Where the copy lives (tests); empty before the settings are open.
    static std::filesystem::path CloudFolder();

private:
    static inline PlatformCloudSave* instance = nullptr;
    bool SignInGate(bool autoLogin);
    // Runs on the next frame, as a platform answer would.
    void Later(std::function<void()> answer);
    std::vector<std::function<void()>> pending_;
};

}  // namespace qs
