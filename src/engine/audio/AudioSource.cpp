/*
 * Gives each emitter a serial number and plays its sounds through Audio under that number. One
 * channel is remembered for Play and a small ring for one-shots, so that volume and mute changes
 * reach sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Counts from 1, because owner 0 marks a free channel.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

AudioSource::AudioSource() : serial_(NextSerial()) {}

AudioSource::~AudioSource() { Audio::StopOwner(serial_); }

// Volume 0.5 with scale 3 gives 1, not 1.5.
float AudioSource::Effective(float scale) const { return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f); }

void AudioSource::Play() {
    ++playRequests_;
    // Stopping first frees the channel for the new sound; with no clip set, Play therefore just
    // stops the old one.
    Audio::StopChannel(channel_, serial_);
    channel_ = -1;
    if (!clip) return;
    channel_ = Audio::StartChannel(clip->chunk(), loop, serial_, Effective(1.0f), ignoreListenerVolume);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    ++playRequests_;
    if (!oneShot) return;
    const int channel = Audio::StartChannel(oneShot->chunk(), false, serial_, Effective(volumeScale), ignoreListenerVolume);
    if (channel < 0) return;
    // The ninth one-shot overwrites the first slot. The older sound plays on and Stop still ends
    // it, but volume changes no longer reach it.
    shots_[nextShot_] = channel;
    shotScale_[nextShot_] = volumeScale;
    nextShot_ = (nextShot_ + 1) % kShots;
}

void AudioSource::Stop() {
    Audio::StopOwner(serial_);
    channel_ = -1;
    std::fill(std::begin(shots_), std::end(shots_), -1);
}

bool AudioSource::isPlaying() const { return Audio::ChannelPlaying(channel_, serial_); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    // A channel whose sound ended and was taken by another source no longer names us as
    // owner, so these calls leave it alone.
    Audio::SetChannelVolume(channel_, serial_, Effective(1.0f));
    // A finished one-shot's channel may since have gone to this source's own Play sound. The owner
    // check would pass there, so comparing with channel_ keeps the old one-shot scale off it.
    for (int i = 0; i < kShots; ++i)
        if (shots_[i] >= 0 && shots_[i] != channel_) Audio::SetChannelVolume(shots_[i], serial_, Effective(shotScale_[i]));
}

}  // namespace engine
