#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"
#include "engine/ui/AssetFile.h"

namespace engine {
namespace {

// Missing names are remembered as nullptr so a bad name is logged once, not per play.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

float ChunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0f;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSample * channels * frequency);
}

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

const AudioClip* AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();

    std::filesystem::path file;
    for (const char* ext : {".wav", ".ogg"}) {
        file = FindAssetFile(std::string(name) + ext);
        if (!file.empty()) break;
    }
    std::unique_ptr<AudioClip> clip;
    if (file.empty()) {
        LogWarning("audio: no sound file for \"", name, "\"");
    } else if (!Audio::IsAvailable()) {
        clip = std::make_unique<AudioClip>(std::string(name), nullptr, 0.0f);
    } else if (Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str())) {
        // Decoded here, on the main thread: SDL_mixer's loaders share its state with the calls the
        // game makes meanwhile, and a track decoded on a worker thread failed now and then.
        clip = std::make_unique<AudioClip>(std::string(name), chunk, ChunkSeconds(chunk));
    } else {
        LogWarning("audio: cannot decode ", file.string(), ": ", Mix_GetError());
    }
    const AudioClip* result = clip.get();
    cache.emplace(std::string(name), std::move(clip));
    return result;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
