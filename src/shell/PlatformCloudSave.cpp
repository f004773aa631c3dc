/*
 * Checks for, writes and reads the cloud copy of the player's record through callbacks, with one
 * route for Android's saved games and one for the iOS key-value store. A save or load passes its
 * busy check, then SignInGate, then the platform's route, which registers a call with Begin and
 * ends it with Finish. Update drives all of it: it polls the service, runs the answers queued by
 * Later and expires calls past their deadline. Whichever of answer and time-out removes the entry
 * from calls_ first is the one that reports. Loading only hands over bytes; ApplyLoadedData is a
 * separate step that changes the local record.
 */
#include "shell/PlatformCloudSave.h"

#include <algorithm>
#include <chrono>

#include "core/Base64.h"
#include "core/CalendarClock.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/World.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedSavedGames.h"
#include "platform/iCloudKeyValueStoragePlugin.h"
#include "shell/HttpTimeSource.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PersistentService.h"

namespace qs {

namespace {

using platform::SavedGameMetadata;
using platform::SavedGameStatus;

std::int64_t NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(CalendarClock::UtcNow().time_since_epoch()).count();
}

// Whole seconds only: 1999 ms becomes second 1, the rest is dropped.
DateTime LocalTimeOf(std::int64_t unixMs) {
    return HttpTimeSource::ToLocal(std::chrono::sys_seconds(std::chrono::seconds(unixMs / 1000)));
}

// Lets callers pass empty callbacks, as SaveSilently does; calling an empty std::function would
// throw.
void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

PlatformCloudSave& PlatformCloudSave::Instance(engine::World& world) {
    return PersistentService(world, instance, "PlatformCloudSave");
}

// Defined here because the header only forward-declares platform::SavedGames, and destroying the
// unique_ptr needs the complete type.
PlatformCloudSave::~PlatformCloudSave() = default;

void PlatformCloudSave::Awake() { instance = this; }

void PlatformCloudSave::OnDestroy() {
    // Only the registered component clears the pointer, so destroying another one leaves the
    // accessor intact.
    if (instance == this) instance = nullptr;
}

std::filesystem::path PlatformCloudSave::CloudFolder() {
    engine::Settings* settings = engine::Settings::Current();
    if (!settings) return {};
    return settings->file().parent_path() / "cloud";
}

void PlatformCloudSave::SetSavedGames(std::unique_ptr<platform::SavedGames> savedGames) {
    savedGames_ = std::move(savedGames);
}

platform::SavedGames& PlatformCloudSave::savedGames() {
    // Made on first use, with the folder known at that moment; a service set earlier through
    // SetSavedGames is used instead.
    if (!savedGames_) savedGames_ = std::make_unique<platform::SimulatedSavedGames>(CloudFolder(), NowUnixMs);
    return *savedGames_;
}

void PlatformCloudSave::Later(std::function<void()> answer) { later_.push_back(std::move(answer)); }

// Adds an entry whose deadline is 15 s of real time ahead, so pausing the game does not stretch
// it: begun at 100.0, it expires at 115.0. Ids start at 1, which leaves 0 free to mean that no
// save or load was started.
std::uint64_t PlatformCloudSave::Begin(std::string what, std::function<void()> onTimeout) {
    const std::uint64_t id = nextCall_++;
    calls_.push_back({id, world().time().realtimeSinceStartup + kAnswerTimeoutSeconds, std::move(what),
                      std::move(onTimeout)});
    return id;
}

bool PlatformCloudSave::Waiting(std::uint64_t id) const {
    return std::any_of(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
}

// Removing the entry is what makes an answer count once: the first caller gets true, and a repeat
// or an answer after the time-out finds nothing and must stop there.
bool PlatformCloudSave::Finish(std::uint64_t id) {
    const auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) {
        engine::LogWarning("cloud save: a late answer was dropped");
        return false;
    }
    calls_.erase(it);
    return true;
}

// Answers are handled before deadlines are checked, so one delivered in the same frame as its
// deadline still wins over the time-out.
void PlatformCloudSave::Update() {
    if (savedGames_) savedGames_->Poll();
    if (!later_.empty()) {
        std::vector<std::function<void()>> due;
        // The queue is swapped out first, since an answer may call Later again. Such an addition
        // goes into the emptied later_ and runs next frame, without disturbing the loop.
        due.swap(later_);
        for (auto& answer : due) answer();
    }
    const double now = world().time().realtimeSinceStartup;
    // Indexed rather than iterated, because onTimeout may start a new call and make calls_ grow.
    // After an erase i stays put: with A, B, C and A expired, B moves to index 0 and is tested
    // next.
    for (std::size_t i = 0; i < calls_.size();) {
        if (calls_[i].deadline > now) {
            ++i;
            continue;
        }
        // Taken out before its callback runs, so the callback already sees the call as finished
        // and a retry from it is not refused as in progress.
        Call expired = std::move(calls_[i]);
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
        engine::LogWarning("cloud save: no answer to ", expired.what, " within ", kAnswerTimeoutSeconds, " s");
        Run(expired.onTimeout);
    }
}

// Runs exactly one of proceed and fail. A signed-in player always proceeds. With autoLogin, a
// platform other than the two phones also proceeds, and the caller's own platform branch then
// reports the failure. Without autoLogin, or with no social manager, a signed-out player fails
// without any sign-in attempt. Several of these paths answer within this call, which is why
// callers pass a fail that goes through Later.
void PlatformCloudSave::SignInGate(bool autoLogin, std::function<void()> proceed, std::function<void()> fail) {
    MobileSocialPlatformManager* social = MobileSocialPlatformManager::Existing();
    const bool signedIn = social && social->IsAuthenticated();
    const bool phone = platform::IsAndroid() || platform::IsIOS();
    if (signedIn || (autoLogin && !phone)) {
        proceed();
        return;
    }
    if (!autoLogin || !social) {
        fail();
        return;
    }
    // The phone's sign-in answers on a later frame, or within its time-out as a failure.
    social->SignIn([proceed = std::move(proceed), fail = std::move(fail)](bool signedIn) {
        if (signedIn) proceed();
        else fail();
    });
}

void PlatformCloudSave::GetIsGameData(const std::string& fileName, std::function<void()> loadSuccess,
                                      std::function<void()> loadFailed) {
    // Shared by the failure paths; it clears the flag before the callback, so loadFailed already
    // reads the new state. lastSaveTime is not touched, so it says something about a copy only
    // together with isExistSaveData.
    auto failed = [this, loadFailed](const char* why) {
        engine::LogInfo("GetIsGameData Status : ", why);
        isExistSaveData = false;
        Run(loadFailed);
    };
    // The simulated phone keeps its saved games in the data folder. Without one there are none:
    // the bare name joined to an empty folder would be looked up in the working folder.
    if (platform::IsAndroid() && !savedGames_ && CloudFolder().empty()) {
        Later([failed] { failed("no data folder"); });
        return;
    }
    if (platform::IsAndroid()) {
        const std::uint64_t id = Begin("GetIsGameData", [failed] { failed("TimeoutError"); });
        savedGames().OpenWithAutomaticConflictResolution(
            fileName, [this, id, loadSuccess, failed](SavedGameStatus status, SavedGameMetadata metadata) {
                if (!Finish(id)) return;
                // Opening can succeed with no saved game behind it, so success alone does not
                // prove a copy; metadata.exists decides.
                if (status != SavedGameStatus::Success || !metadata.exists) {
                    failed(status == SavedGameStatus::Success ? "Success (no saved game)"
                                                              : platform::SavedGameStatusName(status));
                    return;
                }
                engine::LogInfo("GetIsGameData Status : Success");
                isExistSaveData = true;
                lastSaveTime = LocalTimeOf(metadata.lastModifiedUnixMs);
                Run(loadSuccess);
            });
        return;
    }
    // The plugin answers directly, so the whole lookup is deferred to keep the callbacks off the
    // caller's stack. Other platforms take this route too and fail at its first test.
    Later([this, fileName, loadSuccess, loadFailed, failed] {
        if (!platform::IsIOS()) {
            failed("no cloud copy on this platform");
            return;
        }
        if (platform::iCloudKeyValueStoragePlugin::LoadData(fileName).empty()) {
            engine::LogInfo("Last Saved Time : No Data");
            isExistSaveData = false;
            Run(loadFailed);
            return;
        }
        // The time is stored under a key of its own and may not parse. The copy still counts as
        // existing then, and the old time is dropped rather than shown for it.
        DateTime written;
        if (Utility::TryParseDateTime(platform::iCloudKeyValueStoragePlugin::LoadData(fileName + kSaveTimeSuffix),
                                      written))
            lastSaveTime = written;
        else
            lastSaveTime.reset();
        isExistSaveData = true;
        Run(loadSuccess);
    });
}

void PlatformCloudSave::SaveToCloud(const std::string& fileName, std::vector<std::uint8_t> bytes, bool autoLogin,
                                    std::function<void()> onSaveSuccess, std::function<void()> onSaveFailed) {
    auto failLater = [this](std::function<void()> failed) { Later([failed] { Run(failed); }); };
    // saveCall_ is not reset when a save ends; Waiting turns false once its entry has left calls_,
    // which frees the way for the next save.
    if (saveCall_ != 0 && Waiting(saveCall_)) {
        engine::LogWarning("cloud save: a save is already in progress");
        failLater(onSaveFailed);
        return;
    }
    // The payload is moved into the closure because sign-in may answer on a later frame, after
    // this call has returned. The lambda is mutable so that the bytes can be moved on again.
    SignInGate(
        autoLogin,
        [this, fileName, bytes = std::move(bytes), onSaveSuccess, onSaveFailed, failLater]() mutable {
            if (platform::IsAndroid()) SaveAndroid(std::move(bytes), onSaveSuccess, onSaveFailed);
            else if (platform::IsIOS()) SaveIOS(fileName, bytes, onSaveSuccess, onSaveFailed);
            else {
                engine::LogInfo("cloud save: no cloud copy on this platform");
                failLater(onSaveFailed);
            }
        },
        [onSaveFailed, failLater] { failLater(onSaveFailed); });
}

void PlatformCloudSave::SaveAndroid(std::vector<std::uint8_t> bytes, std::function<void()> ok,
                                    std::function<void()> failed) {
    // Registered before the service is asked, so the callback finds its entry however soon it
    // comes. One id and one 15 s deadline cover both steps, open and commit.
    const std::uint64_t id = Begin("SaveToCloud", failed);
    saveCall_ = id;
    savedGames().OpenWithAutomaticConflictResolution(
        kSaveDataName, [this, id, bytes = std::move(bytes), ok, failed](SavedGameStatus status,
                                                                         SavedGameMetadata metadata) mutable {
            // Only Waiting here: the entry must live on until the commit answers. After a time-out
            // this stops the save before anything is committed.
            if (!Waiting(id)) return;
            if (status != SavedGameStatus::Success) {
                // Finished before failed runs, so the time-out cannot report the same save again
                // and failed may start a new one.
                Finish(id);
                engine::LogWarning("This file not opened");
                Run(failed);
                return;
            }
            platform::SavedGameUpdate update;
            // Played time goes into the metadata at commit, where LoadAndroid later reads it back
            // without opening the record itself.
            update.playedTimeMs = UserData::GetPlayedTime();
            update.description = "Saved game at" + Utility::DateTimeToString(Utility::Now());
            engine::LogInfo("Success File Opened");
            savedGames().CommitUpdate(metadata, update, std::move(bytes),
                                      [this, id, ok, failed](SavedGameStatus committed, SavedGameMetadata written) {
                                          if (!Finish(id)) return;
                                          if (committed != SavedGameStatus::Success) {
                                              engine::LogWarning("Failed Data Saved");
                                              Run(failed);
                                              return;
                                          }
                                          engine::LogInfo("Success Data Saved");
                                          lastSaveTime = LocalTimeOf(written.lastModifiedUnixMs);
                                          isExistSaveData = true;
                                          Run(ok);
                                      });
        });
}

void PlatformCloudSave::SaveIOS(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                std::function<void()> ok, std::function<void()> failed) {
    const std::uint64_t id = Begin("SaveToCloud", failed);
    saveCall_ = id;
    // The text is encoded while the closure is built, since bytes is only a reference and may be
    // gone by the next frame.
    Later([this, id, fileName, text = Base64::Encode(bytes), ok, failed] {
        if (!Finish(id)) return;
        const DateTime now = Utility::Now();
        // The record is written first and the time only if that succeeded, so a failed record
        // write leaves the stored time as it was. The same now goes to the store and to
        // lastSaveTime, so the two agree.
        if (!platform::iCloudKeyValueStoragePlugin::SaveData(fileName, text) ||
            !platform::iCloudKeyValueStoragePlugin::SaveData(fileName + kSaveTimeSuffix, Utility::DateTimeToString(now))) {
            engine::LogWarning("Failed Data Saved");
            Run(failed);
            return;
        }
        isExistSaveData = true;
        lastSaveTime = now;
        Run(ok);
    });
}

// Follows the same steps as SaveToCloud, but with loadCall_, so a load and a save do not block
// each other.
void PlatformCloudSave::LoadFromCloud(const std::string& fileName, bool autoLogin,
                                      std::function<void(std::vector<std::uint8_t>)> onLoadSuccess,
                                      std::function<void()> onLoadFailed) {
    auto failLater = [this](std::function<void()> failed) { Later([failed] { Run(failed); }); };
    if (loadCall_ != 0 && Waiting(loadCall_)) {
        engine::LogWarning("cloud save: a load is already in progress");
        failLater(onLoadFailed);
        return;
    }
    SignInGate(
        autoLogin,
        [this, fileName, onLoadSuccess, onLoadFailed, failLater] {
            if (platform::IsAndroid()) LoadAndroid(onLoadSuccess, onLoadFailed);
            else if (platform::IsIOS()) LoadIOS(fileName, onLoadSuccess, onLoadFailed);
            else {
                engine::LogInfo("cloud save: no cloud copy on this platform");
                failLater(onLoadFailed);
            }
        },
        [onLoadFailed, failLater] { failLater(onLoadFailed); });
}

void PlatformCloudSave::LoadAndroid(std::function<void(std::vector<std::uint8_t>)> ok, std::function<void()> failed) {
    const std::uint64_t id = Begin("LoadFromCloud", failed);
    loadCall_ = id;
    savedGames().OpenWithAutomaticConflictResolution(
        kSaveDataName, [this, id, ok, failed](SavedGameStatus status, SavedGameMetadata metadata) {
            if (!Waiting(id)) return;
            if (status != SavedGameStatus::Success) {
                Finish(id);
                Run(failed);
                return;
            }
            engine::LogInfo("Success File Open");
            engine::LogInfo("LoadGameData");
            // Kept aside from the metadata now, but stored in loadedPlayedTimeMs_ only after the
            // bytes were read and accepted, so a failed load leaves the earlier value.
            const std::int64_t played = metadata.totalTimePlayedMs;
            savedGames().ReadBinaryData(
                metadata, [this, id, ok, failed, played](SavedGameStatus read, std::vector<std::uint8_t> bytes) {
                    if (!Finish(id)) return;
                    engine::LogInfo("LoadGameData Status : ", platform::SavedGameStatusName(read));
                    // An empty cloud counts as a failed load.
                    if (read != SavedGameStatus::Success || bytes.empty() || bytes.size() > kMaxPayloadBytes) {
                        Run(failed);
                        return;
                    }
                    loadedPlayedTimeMs_ = played;
                    if (ok) ok(std::move(bytes));
                });
        });
}

void PlatformCloudSave::LoadIOS(const std::string& fileName, std::function<void(std::vector<std::uint8_t>)> ok,
                                std::function<void()> failed) {
    const std::uint64_t id = Begin("LoadFromCloud", failed);
    loadCall_ = id;
    Later([this, id, fileName, ok, failed] {
        if (!Finish(id)) return;
        const std::string text = platform::iCloudKeyValueStoragePlugin::LoadData(fileName);
        engine::LogInfo("Loaded Data Str : ", text.substr(0, 48), text.size() > 48 ? "..." : "");
        const auto decoded = Base64::Decode(text);
        // Missing text, text that does not decode, an empty record and an oversized one all end as
        // the same failure. The limit is inclusive: 1048576 decoded bytes pass, one more fails.
        if (text.empty() || !decoded.ok() || decoded.bytes.empty() || decoded.bytes.size() > kMaxPayloadBytes) {
            Run(failed);
            return;
        }
        loadedPlayedTimeMs_ = 0;  // the key-value copy carries no played time
        if (ok) ok(decoded.bytes);
    });
}

// Goes through the normal save, so it too is refused while another save is in flight; with empty
// callbacks, that refusal shows only in the log.
void PlatformCloudSave::SaveSilently() {
    SaveToCloud(kSaveDataName, UserData::ObjectToByteArray(UserData::Instance()), false, nullptr, nullptr);
}

std::string PlatformCloudSave::ApplyLoadedData(const std::vector<std::uint8_t>& bytes) {
    const std::string error = UserData::OverwriteData(bytes);
    if (!error.empty()) {
        engine::LogWarning("cloud copy refused, the local record is kept: ", error);
        return error;
    }
    // Uses the played time of the last successful load, so it should be called with the bytes that
    // load handed over. It only ever raises: with 5000 ms after the overwrite and 9000 from the
    // copy, 9000 is set and saved; a copy with 3000, or an iOS copy with 0, changes nothing.
    // Without a live service object the step is skipped.
    if (instance && instance->loadedPlayedTimeMs_ > UserData::GetPlayedTime()) {
        UserData::RaisePlayedTime(instance->loadedPlayedTimeMs_);
        UserData::SaveData();
    }
    return error;
}

}  // namespace qs
