#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// A sound emitter: one current clip played with Play (restarting it), plus any number of
// overlapping one-shots. Volume and mute apply to both; mute keeps sounds running
// silently. Music is a looping source whose clip is a music track; music usually sets
// ignoreListenerVolume so that the effects' volume switch leaves it alone. Destroying a
// source stops its sounds.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClip* clip = nullptr;
    bool loop = false;
    // Takes effect on the next Play or PlayOneShot.
    bool ignoreListenerVolume = false;

    // Starts clip from the beginning, stopping this source's previous Play sound.
    void Play();
    // Plays another copy of a clip over whatever is playing; volumeScale multiplies volume.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Stops the Play sound and every one-shot of this source.
    void Stop();
    // True while the Play sound is playing (a paused listener still counts as playing).
    bool isPlaying() const;
    // Play and PlayOneShot calls so far, counted whether or not a device and a clip made them
    // heard: what tests of "which sound, when" read in runs without audio.
    int playRequests() const { return playRequests_; }

    void SetVolume(float volume);  // 0..1
    float volume() const { return volume_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }

private:
    float Effective(float scale) const;
    void ApplyVolume();

    std::uint64_t serial_;
    int channel_ = -1;  // channel of the Play sound
    int playRequests_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
    // Recent one-shot channels, for volume and mute changes while they ring.
    static constexpr int kShots = 8;
    int shots_[kShots] = {-1, -1, -1, -1, -1, -1, -1, -1};
    float shotScale_[kShots] = {};
    int nextShot_ = 0;
};

}  // namespace engine
