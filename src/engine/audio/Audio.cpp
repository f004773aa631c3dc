/*
 * Wraps SDL_mixer behind one shared state: the device flags, the global volume and a table saying
 * which owner last started each channel. Sources start sounds through StartChannel and later pass
 * back the channel with their owner number; a call whose number no longer matches the table is
 * ignored. This lets a source keep an old channel number after the mixer has given that channel to
 * someone else.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

struct AudioState {
    bool open = false;
    bool sdlAudioInitialised = false;
    bool paused = false;
    float listenerVolume = 1.0f;
    std::array<Audio::ChannelUse, Audio::kChannels> channels{};
};

AudioState& A() {
    static AudioState state;
    return state;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A source at 0.5 under a listener at 0.5 is heard at 0.25, or at 0.5 if it ignores the listener.
float Heard(const Audio::ChannelUse& use) {
    return use.ignoreListenerVolume ? use.volume : use.volume * A().listenerVolume;
}

// Also keeps -1 away from SDL_mixer, where it means every channel: an unguarded halt or volume
// call would hit all sounds.
bool ValidChannel(int channel) { return channel >= 0 && channel < Audio::kChannels; }

}  // namespace

bool Audio::Open() {
    AudioState& a = A();
    if (a.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio: no sound system (", SDL_GetError(), "); running silently");
        return false;
    }
    a.sdlAudioInitialised = true;
    // One channel: every sound is mono and none is panned, and each clip is decoded into the
    // mixer's format, so a stereo mix would hold every clip twice over for the same sound.
    // SDL spreads the mono mix over the device's own channels.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        LogWarning("audio: no sound device opened (", Mix_GetError(), "); running silently");
        // Undoes the successful init above, so a later Open starts afresh and Close does not quit
        // the subsystem a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.sdlAudioInitialised = false;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // The mixer's channel count must match the size of the channels table, which is indexed by the
    // mixer's numbers.
    Mix_AllocateChannels(kChannels);
    a.channels.fill(ChannelUse{});
    a.open = true;
    LogInfo("audio: device open (", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ")");
    return true;
}

void Audio::Close() {
    AudioState& a = A();
    if (a.open) {
        // Playback stops before the clips are freed, since the mixer reads their sample data while
        // playing.
        Mix_HaltChannel(-1);
    }
    // Runs even without a device because silent clips are cached too, and before the mixer closes
    // because freeing a chunk is a mixer call. Clip pointers held elsewhere are dead after this.
    AudioClip::ClearCache();
    if (a.open) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (a.sdlAudioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
    a.sdlAudioInitialised = false;
    a.paused = false;
    a.channels.fill(ChannelUse{});
}

bool Audio::IsAvailable() { return A().open; }

void Audio::SetListenerVolume(float volume) {
    AudioState& a = A();
    // Stored even without a device, and kept across Close, so a later Open uses it.
    a.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (a.open) {
        for (int c = 0; c < kChannels; ++c)
            if (a.channels[c].owner != 0) Mix_Volume(c, MixVolume(Heard(a.channels[c])));
    }
}

float Audio::ListenerVolume() { return A().listenerVolume; }

void Audio::SetPaused(bool paused) {
    AudioState& a = A();
    // Remembered before the device check, so sounds started after a later Open still begin paused.
    a.paused = paused;
    if (!a.open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool Audio::IsPaused() { return A().paused; }

int Audio::StartChannel(void* chunk, bool loop, std::uint64_t owner, float volume, bool ignoreListenerVolume) {
    AudioState& a = A();
    if (!a.open || !chunk) return -1;
    // Channel -1 asks for the first free one; a loop count of -1 repeats forever and 0 plays once.
    const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: this sound is dropped
    if (!ValidChannel(channel)) {
        Mix_HaltChannel(channel);
        return -1;
    }
    // Replaces the entry of a sound that ended by itself, which is how its former owner loses the
    // channel.
    a.channels[channel] = ChannelUse{owner, volume, ignoreListenerVolume};
    // A mixer channel keeps the volume of its last sound, so it is set on each start.
    Mix_Volume(channel, MixVolume(Heard(a.channels[channel])));
    if (a.paused) Mix_Pause(channel);
    return channel;
}

bool Audio::ChannelPlaying(int channel, std::uint64_t owner) {
    AudioState& a = A();
    return a.open && ValidChannel(channel) && a.channels[channel].owner == owner && Mix_Playing(channel) != 0;
}

void Audio::SetChannelVolume(int channel, std::uint64_t owner, float volume) {
    AudioState& a = A();
    if (!a.open || !ValidChannel(channel) || a.channels[channel].owner != owner) return;
    a.channels[channel].volume = volume;
    Mix_Volume(channel, MixVolume(Heard(a.channels[channel])));
}

void Audio::StopChannel(int channel, std::uint64_t owner) {
    AudioState& a = A();
    if (!a.open || !ValidChannel(channel) || a.channels[channel].owner != owner) return;
    Mix_HaltChannel(channel);
    a.channels[channel].owner = 0;
}

// Scans the table rather than a source's own notes, so it also finds one-shots the source no
// longer tracks.
void Audio::StopOwner(std::uint64_t owner) {
    AudioState& a = A();
    if (!a.open) return;
    for (int c = 0; c < kChannels; ++c) {
        if (a.channels[c].owner == owner) {
            Mix_HaltChannel(c);
            a.channels[c].owner = 0;
        }
    }
}

}  // namespace engine
