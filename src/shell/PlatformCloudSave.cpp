#include "shell/PlatformCloudSave.h"

#include <fstream>
#include <system_error>

#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/World.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PersistentService.h"

namespace qs {

namespace {

std::optional<std::vector<std::uint8_t>> ReadPayload(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > PlatformCloudSave::kMaxPayloadBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

// Written beside the copy, then renamed over it: a crash mid-write leaves the old copy whole.
bool WritePayload(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return false;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

DateTime FileTime(const std::filesystem::path& file) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return Utility::Now();
    // The file's age on its own clock, taken from the game's calendar clock.
    const auto age = std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() - written);
    return Utility::Now() - age;
}

}  // namespace

PlatformCloudSave& PlatformCloudSave::Instance(engine::World& world) {
    return PersistentService(world, instance, "PlatformCloudSave");
}

void PlatformCloudSave::Awake() { instance = this; }

void PlatformCloudSave::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::filesystem::path PlatformCloudSave::CloudFolder() {
    engine::Settings* settings = engine::Settings::Current();
    if (!settings) return {};
    return settings->file().parent_path() / "cloud";
}

void PlatformCloudSave::Later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

void PlatformCloudSave::Update() {
    if (pending_.empty()) return;
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& answer : due) answer();
}

bool PlatformCloudSave::SignInGate(bool autoLogin) {
    MobileSocialPlatformManager* social = MobileSocialPlatformManager::Existing();
    const bool signedIn = social && social->IsAuthenticated();
    if (signedIn) return true;
    if (!autoLogin) return false;
    // Signing in first: the stand-in games service answers at once.
    if (social) social->SignInNow();
    return social && social->IsAuthenticated();
}

void PlatformCloudSave::GetIsGameData(const std::string& fileName, std::function<void()> loadSuccess,
                                      std::function<void()> loadFailed) {
    const std::filesystem::path file = CloudFolder() / fileName;
    Later([this, file, loadSuccess = std::move(loadSuccess), loadFailed = std::move(loadFailed)] {
        std::error_code ec;
        const bool exists = !file.empty() && std::filesystem::is_regular_file(file, ec);
        engine::LogInfo("GetIsGameData Status : ", exists ? "Success" : "NotFound");
        isExistSaveData = exists;
        if (exists) {
            lastSaveTime = FileTime(file);
            if (loadSuccess) loadSuccess();
        } else if (loadFailed) {
            loadFailed();
        }
    });
}

void PlatformCloudSave::SaveToCloud(const std::string& fileName, std::vector<std::uint8_t> bytes, bool autoLogin,
                                    std::function<void()> onSaveSuccess, std::function<void()> onSaveFailed) {
    if (!SignInGate(autoLogin) || CloudFolder().empty()) {
        Later([onSaveFailed = std::move(onSaveFailed)] {
            if (onSaveFailed) onSaveFailed();
        });
        return;
    }
    const std::filesystem::path file = CloudFolder() / fileName;
    Later([this, file, bytes = std::move(bytes), onSaveSuccess = std::move(onSaveSuccess),
           onSaveFailed = std::move(onSaveFailed)] {
        if (!WritePayload(file, bytes)) {
            engine::LogWarning("Failed Data Saved: ", file.string());
            if (onSaveFailed) onSaveFailed();
            return;
        }
        engine::LogInfo("Success Data Saved (", bytes.size(), " bytes)");
        isExistSaveData = true;
        lastSaveTime = FileTime(file);
        if (onSaveSuccess) onSaveSuccess();
    });
}

void PlatformCloudSave::LoadFromCloud(const std::string& fileName, bool autoLogin,
                                      std::function<void(std::vector<std::uint8_t>)> onLoadSuccess,
                                      std::function<void()> onLoadFailed) {
    if (!SignInGate(autoLogin) || CloudFolder().empty()) {
        Later([onLoadFailed = std::move(onLoadFailed)] {
            if (onLoadFailed) onLoadFailed();
        });
        return;
    }
    const std::filesystem::path file = CloudFolder() / fileName;
    Later([file, onLoadSuccess = std::move(onLoadSuccess), onLoadFailed = std::move(onLoadFailed)] {
        std::optional<std::vector<std::uint8_t>> bytes = ReadPayload(file);
        engine::LogInfo("LoadGameData: ", bytes ? "Success" : "no data");
        // An empty cloud counts as a failed load.
        if (!bytes) {
            if (onLoadFailed) onLoadFailed();
            return;
        }
        if (onLoadSuccess) onLoadSuccess(std::move(*bytes));
    });
}

std::string PlatformCloudSave::ApplyLoadedData(const std::vector<std::uint8_t>& bytes) {
    const std::string error = UserData::OverwriteData(bytes);
    if (!error.empty()) engine::LogWarning("cloud copy refused, the local record is kept: ", error);
    return error;
}

}  // namespace qs
