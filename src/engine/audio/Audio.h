#pragma once

#include <cstdint>

namespace engine {

class AudioSource;

// The sound device and the global listener. Open() once at start; when no device opens
// (no sound card, CI) everything carries on silently: sources report not playing and
// calls do nothing. Main thread only.
class Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the device (44.1 kHz stereo). Returns false and logs a warning when there is
    // none; the game keeps running silently. Calling it again while open does nothing.
    static bool Open();
    // Stops everything, frees loaded clips and closes the device.
    static void Close();
    static bool IsAvailable();

    // Global volume 0..1 applied on top of every source (except those that ignore it).
    static void SetListenerVolume(float volume);
    static float ListenerVolume();
    // Pauses every playing source; sounds started while paused start paused.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // Channel bookkeeping for AudioSource: which source last started a channel, so a
    // source can tell whether its sound is still the one playing there.
    struct ChannelUse {
        std::uint64_t owner = 0;  // AudioSource serial, 0 when free
        float volume = 1.0f;      // the source's volume for this sound, before the listener's
        bool ignoreListenerVolume = false;
    };
    // Returns the channel, or -1 when there is no device or every channel is busy.
    static int StartChannel(void* chunk, bool loop, std::uint64_t owner, float volume, bool ignoreListenerVolume);
    static bool ChannelPlaying(int channel, std::uint64_t owner);
    static void SetChannelVolume(int channel, std::uint64_t owner, float volume);
    static void StopChannel(int channel, std::uint64_t owner);
    static void StopOwner(std::uint64_t owner);
};

}  // namespace engine
