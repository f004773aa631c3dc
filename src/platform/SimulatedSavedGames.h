#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/SavedGames.h"

namespace platform {

// Saved games kept as files in one folder, for the simulated phone. The saved game NAME is the
// file NAME holding exactly the committed bytes, its metadata NAME.meta beside it. A commit made
// from a version that is no longer the newest (another device wrote in between) is kept as the
// conflicting version NAME.conflict (+ .meta) until the next open resolves the two. Answers come
// on the next Poll. Everything read from the folder is treated as untrusted.
class SimulatedSavedGames final : public SavedGames {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // `nowUnixMs` stamps each write (the game's calendar clock).
    SimulatedSavedGames(std::filesystem::path folder, std::function<std::int64_t()> nowUnixMs)
        : folder_(std::move(folder)), nowUnixMs_(std::move(nowUnixMs)) {}

    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update, std::vector<std::uint8_t> bytes,
                      OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& opened, ReadCallback callback) override;
    void Poll() override;

    // A saved game's name: letters, digits and '_' (it is a file name), at most 64.
    static bool IsValidName(const std::string& name);
    // Metadata text (key=value lines) both ways; nothing for a text that does not read.
    static std::string WriteMetadata(const SavedGameMetadata& metadata);
    static std::optional<SavedGameMetadata> ReadMetadata(const std::string& text);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::optional<SavedGameMetadata> Stored(const std::string& name, const char* suffix) const;
    // The two versions of a conflict become one: the kept version stays or moves into place.
    void ResolveConflict(const std::string& name);
    bool WriteVersion(const std::string& name, const char* suffix, const SavedGameMetadata& metadata,
                      const std::vector<std::uint8_t>& bytes);

    std::filesystem::path folder_;
    std::function<std::int64_t()> nowUnixMs_;
    std::deque<std::function<void()>> answers_;
};

}  // namespace platform
