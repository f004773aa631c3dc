#pragma once

#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A decoded sound (WAV or OGG) held in memory. Clips are owned by a process-wide cache
// keyed by name and live until Audio::Close(); callers keep plain pointers.
class AudioClip {
public:
    // name is relative to assets/ without extension ("audio/button_click"); .wav then
    // .ogg are tried. Returns nullptr (and logs once) when the file is missing or cannot
    // be decoded. Without a sound device a clip is still returned (it plays
    // nothing), so game code behaves the same with and without sound.
    static const AudioClip* Load(std::string_view name);

    const std::string& name() const { return name_; }
    // Length in seconds; 0 when nothing was decoded (no device).
    float length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

    AudioClip(std::string name, Mix_Chunk* chunk, float length)
        : name_(std::move(name)), chunk_(chunk), length_(length) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Frees every cached clip (Audio::Close calls it).
    static void ClearCache();

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0.0f;
};

}  // namespace engine
