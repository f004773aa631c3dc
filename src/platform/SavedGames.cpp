/*
 * Gives status values printable names and ranks two versions of a saved game by their metadata.
 */
#include "platform/SavedGames.h"

namespace platform {

const char* SavedGameStatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

bool KeepsOver(const SavedGameMetadata& a, const SavedGameMetadata& b) {
    if (a.totalTimePlayedMs != b.totalTimePlayedMs) return a.totalTimePlayedMs > b.totalTimePlayedMs;
    // With both times equal, `a` is kept, so the argument order decides; being true both ways
    // round, this is no ordering for std::sort.
    return a.lastModifiedUnixMs >= b.lastModifiedUnixMs;
}

}  // namespace platform
