#pragma once

#include <string_view>
#include <vector>

#include "core/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace qs {

// Owner of the two sound switches and of the interface sounds. Music tracks (0 lobby,
// 1 battle, 2 boss) ignore the listener volume, so muting effects (listener volume 0) never
// silences music; muting music mutes the tracks themselves.
//
// One per run: the first becomes Instance() and survives scene changes, a later one destroys
// its own object in Awake. `settings` must outlive it.
class AudioManager : public engine::Behaviour {
public:
    static constexpr std::string_view kBgmMuteSetting = "IsBgmMute";
    static constexpr std::string_view kSfxMuteSetting = "IsSfxMute";
    enum Music { Lobby = 0, Battle = 1, Boss = 2 };

    explicit AudioManager(StoredSettings& settings);
    ~AudioManager() override;

    static AudioManager* Instance() { return instance; }

    void Awake() override;
    // First run: applies both stored switches.
    void Start() override;
    void OnDestroy() override;

    bool IsBgmMute() const;
    bool IsSfxMute() const;
    // Stores the music switch and mutes or unmutes every registered track.
    void SetMute(bool isMute);
    // Stores the effects switch; the listener volume becomes 0 when muted, 1 otherwise.
    void SetSfxMute(bool isMute);
    // Volume of every music track (also of tracks registered later).
    void SetBgmVolume(float volume);
    float BgmVolume() const { return bgmVolume; }

    // Registers a music track (its index is its registration order). It is set to ignore
    // the listener volume, takes the current music volume and the stored music switch, so
    // the switch reaches every track whether it registers before or after Start.
    void AddBgmAudioSource(engine::AudioSource* bgm);
    // A track going away before the manager unregisters itself.
    void RemoveBgmAudioSource(engine::AudioSource* bgm);
    const std::vector<engine::AudioSource*>& BgmList() const { return bgmList; }
    // Stops every track, then plays track `index` (an unknown index leaves all stopped).
    void PlayBgm(int index);

    // One-shots over whatever plays (overlaps allowed).
    void PlayPopupSfx();
    void PlayButtonSfx();

    // Around a rewarded video: music volume 0 and, unless effects are muted, the listener
    // paused; RestoreAfterVideo undoes both (the caller waits its 0.1 s first).
    void SilenceForVideo();
    void RestoreAfterVideo();

    // Inspector values: the sources (and their clips) of the two interface sounds.
    engine::AudioSource popupSfx;
    engine::AudioSource buttonSfx;

private:
    static AudioManager* instance;

    StoredSettings& settings;
    std::vector<engine::AudioSource*> bgmList;
    float bgmVolume = 1.0f;
    bool pausedForVideo = false;
};

}  // namespace qs
