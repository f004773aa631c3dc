#pragma once

#include <future>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A decoded sound (WAV or OGG) held in memory. Clips are owned by a process-wide cache
// keyed by name and live until Audio::Close(); callers keep plain pointers. An OGG file (the
// music, tens of milliseconds of decoding each) is decoded on a worker thread from Load on, so
// the scene building does not wait for it; the first chunk() or length() waits for the rest.
class AudioClip {
public:
    // name is relative to assets/ without extension ("audio/button_click"); .wav then
    // .ogg are tried. Returns nullptr (and logs once) when the file is missing or cannot
    // be decoded (an OGG file that fails on the worker gives a clip that plays nothing, logged
    // when it is first asked for). Without a sound device a clip is still returned (it plays
    // nothing), so game code behaves the same with and without sound.
    static const AudioClip* Load(std::string_view name);

    const std::string& name() const { return name_; }
    // Length in seconds; 0 when nothing was decoded (no device).
    float length() const {
        Resolve();
        return length_;
    }
    Mix_Chunk* chunk() const {
        Resolve();
        return chunk_;
    }

    AudioClip(std::string name, Mix_Chunk* chunk, float length)
        : name_(std::move(name)), chunk_(chunk), length_(length) {}
    // A clip whose file is still being decoded by `decoding`.
    AudioClip(std::string name, std::future<Mix_Chunk*> decoding)
        : name_(std::move(name)), decoding_(std::move(decoding)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Frees every cached clip (Audio::Close calls it).
    static void ClearCache();

private:
    // Takes the worker's result once it is there (main thread).
    void Resolve() const {
        if (decoding_.valid()) TakeDecoded();
    }
    void TakeDecoded() const;

    std::string name_;
    mutable std::future<Mix_Chunk*> decoding_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable float length_ = 0.0f;
};

}  // namespace engine
