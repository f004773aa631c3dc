/*
 * Controls music and effects through two separate paths. Music tracks are registered sources with
 * their own volume and mute, and they ignore the listener volume; effects are muted by setting
 * that listener volume to zero. Both mute choices live in the stored settings, and Start applies
 * them. The video pair silences everything for an ad and brings it back.
 */
#include "shell/AudioManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

AudioManager* AudioManager::instance = nullptr;

AudioManager::AudioManager(StoredSettings& settingsIn) : settings(settingsIn) {
    popupSfx.clip = engine::AudioClip::Load("audio/popup");
    buttonSfx.clip = engine::AudioClip::Load("audio/button_click");
}

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Awake() {
    if (instance != nullptr && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    // A duplicate that Awake marked for destruction must not apply settings.
    if (instance != this) return;
    // Passing the stored value back through the setter applies it to the tracks registered so far;
    // later ones pick it up in AddBgmAudioSource.
    SetMute(IsBgmMute());
    SetSfxMute(IsSfxMute());
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AudioManager::IsBgmMute() const { return settings.GetInt(kBgmMuteSetting, 0) != 0; }
bool AudioManager::IsSfxMute() const { return settings.GetInt(kSfxMuteSetting, 0) != 0; }

void AudioManager::SetMute(bool isMute) {
    settings.SetInt(kBgmMuteSetting, isMute ? 1 : 0);
    settings.Flush();
    for (engine::AudioSource* bgm : bgmList) bgm->SetMute(isMute);
}

void AudioManager::SetSfxMute(bool isMute) {
    settings.SetInt(kSfxMuteSetting, isMute ? 1 : 0);
    settings.Flush();
    engine::Audio::SetListenerVolume(isMute ? 0.0f : 1.0f);
}

void AudioManager::SetBgmVolume(float volume) {
    bgmVolume = volume;
    for (engine::AudioSource* bgm : bgmList) bgm->SetVolume(volume);
}

void AudioManager::AddBgmAudioSource(engine::AudioSource* bgm) {
    if (bgm == nullptr) return;
    // Without this, muting the effects would silence the music too.
    bgm->ignoreListenerVolume = true;
    bgm->SetVolume(bgmVolume);
    bgm->SetMute(IsBgmMute());
    bgmList.push_back(bgm);
}

void AudioManager::RemoveBgmAudioSource(engine::AudioSource* bgm) {
    bgmList.erase(std::remove(bgmList.begin(), bgmList.end(), bgm), bgmList.end());
}

void AudioManager::PlayBgm(int index) {
    // Runs before the index check, so an index out of range leaves the music stopped.
    for (engine::AudioSource* bgm : bgmList) bgm->Stop();
    if (index < 0 || index >= static_cast<int>(bgmList.size())) {
        engine::LogWarning("AudioManager: no music track ", index);
        return;
    }
    bgmList[static_cast<std::size_t>(index)]->Play();
}

void AudioManager::PlayPopupSfx() { popupSfx.PlayOneShot(popupSfx.clip); }
void AudioManager::PlayButtonSfx() { buttonSfx.PlayOneShot(buttonSfx.clip); }

void AudioManager::SilenceForVideo() {
    // The zero is also kept in bgmVolume, so a track registered during the video starts silent.
    SetBgmVolume(0.0f);
    // Remembers whether this call paused the audio, so the restore lifts only its own pause.
    pausedForVideo = !IsSfxMute();
    if (pausedForVideo) engine::Audio::SetPaused(true);
}

void AudioManager::RestoreAfterVideo() {
    SetBgmVolume(1.0f);
    if (pausedForVideo) engine::Audio::SetPaused(false);
    pausedForVideo = false;
}

}  // namespace qs
