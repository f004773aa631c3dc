#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
const char* SavedGameStatusName(SavedGameStatus status);

// What the service knows of one saved game. `exists` is false for a name that was opened but
// never written (the service opens it as a new, empty saved game).
struct SavedGameMetadata {
    std::string filename;
    bool isOpen = false;
    bool exists = false;
    std::int64_t totalTimePlayedMs = 0;
    std::string description;
    std::int64_t lastModifiedUnixMs = 0;  // universal time
    std::uint64_t version = 0;            // the version this handle was opened at
};

struct SavedGameUpdate {
    std::int64_t playedTimeMs = 0;
    std::string description;
};

// The games service's saved games: asynchronous, every call answers exactly once through its
// callback, on the main thread, from Poll. Conflicting versions (two devices writing from the
// same version) are resolved when the saved game is next opened: the longer-played one is kept.
class SavedGames {
public:
    using OpenCallback = std::function<void(SavedGameStatus, SavedGameMetadata)>;
    using ReadCallback = std::function<void(SavedGameStatus, std::vector<std::uint8_t>)>;

    virtual ~SavedGames() = default;
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                              std::vector<std::uint8_t> bytes, OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& opened, ReadCallback callback) = 0;
    // Hands out the answers that are due; called once a frame.
    virtual void Poll() = 0;
};

// The conflict rule: the version played longer wins; on equal played time the later write.
// True when `a` is kept over `b`.
bool KeepsOver(const SavedGameMetadata& a, const SavedGameMetadata& b);

}  // namespace platform
