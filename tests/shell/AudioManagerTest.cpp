/*
 * Runs an AudioManager component through whole world frames on SDL's dummy audio driver and checks
 * what reaches three looping music tracks, the listener volume and the stored switches. The
 * fixture owns the tracks and settings, while the world owns the manager, which is given plain
 * pointers to the tracks. Tests make a manager, register tracks and, where stored switches matter,
 * run a frame so that Start can apply them. Audio must be open before the clips load and closes
 * only after the world and the tracks are gone.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "MapSettings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "shell/AudioManager.h"

namespace qs {
namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Audio::Open, because SDL picks its driver when the audio subsystem starts;
        // the dummy one needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(Audio::Open());
        // Listener volume and pause are static state, so they are reset here in case an earlier
        // test left them changed.
        Audio::SetListenerVolume(1.0f);
        Audio::SetPaused(false);
        const char* names[] = {"audio/lobby", "audio/battle", "audio/boss"};
        for (int i = 0; i < 3; ++i) {
            tracks[i] = std::make_unique<AudioSource>();
            tracks[i]->clip = AudioClip::Load(names[i]);
            tracks[i]->loop = true;
        }
    }
    void TearDown() override {
        // The world goes first because its manager was handed raw track pointers; the tracks then
        // go while audio is still open.
        world.reset();
        for (auto& t : tracks) t.reset();
        Audio::Close();
    }

    // GameObject is overwritten on each call, so a test that needs the earlier object must keep
    // its own pointer.
    AudioManager* MakeManager() {
        GameObject = world->CreateObject("AudioManager");
        return GameObject->AddComponent<AudioManager>(settings);
    }
    // One frame: Start runs before the first update.
    void Frame() {
        world->BeginFrame(1.0 / 60);
        world->UpdatePhase();
        world->SequencePhase();
        world->LateUpdatePhase();
        world->EndOfFramePhase();
    }
    int PlayingTracks() const {
        int n = 0;
        for (const auto& t : tracks) n += t->isPlaying() ? 1 : 0;
        return n;
    }

    test::MapSettings settings;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* GameObject = nullptr;
    std::unique_ptr<AudioSource> tracks[3];
};

TEST_F(AudioManagerTest, StoredSwitchesReachEveryTrackWhateverTheRegistrationOrder) {
    struct Case {
        int bgmMute, sfxMute;
        int registeredBeforeStart;  // how many of the three tracks register before the first run
    };
    // Case{1, 0, 2} registers two tracks before the first frame and the third after it; all three
    // must still end up muted.
    for (const Case c : {Case{1, 0, 0}, Case{1, 0, 2}, Case{1, 1, 3}, Case{0, 1, 1}, Case{0, 0, 3}}) {
        SCOPED_TRACE("bgm " + std::to_string(c.bgmMute) + " sfx " + std::to_string(c.sfxMute) + " before " +
                     std::to_string(c.registeredBeforeStart));
        // The assignment destroys the old world and its manager before MakeManager runs; a
        // surviving manager would make the new one remove itself as a duplicate.
        world = std::make_unique<engine::World>();
        for (auto& t : tracks) t->SetMute(false);
        // 0.5 is neither expected result (0 or 1), so the check below passes only if the manager
        // really sets the volume.
        Audio::SetListenerVolume(0.5f);
        settings.values = {{"IsBgmMute", c.bgmMute}, {"IsSfxMute", c.sfxMute}};
        AudioManager* manager = MakeManager();
        for (int i = 0; i < c.registeredBeforeStart; ++i) manager->AddBgmAudioSource(tracks[i].get());
        Frame();
        for (int i = c.registeredBeforeStart; i < 3; ++i) manager->AddBgmAudioSource(tracks[i].get());
        for (const auto& t : tracks) {
            EXPECT_EQ(t->mute(), c.bgmMute != 0);
            EXPECT_TRUE(t->ignoreListenerVolume);
        }
        EXPECT_FLOAT_EQ(Audio::ListenerVolume(), c.sfxMute ? 0.0f : 1.0f);
        ASSERT_EQ(manager->BgmList().size(), 3u);
    }
}

TEST_F(AudioManagerTest, SwitchesAreStoredAtOnceAndIndependent) {
    AudioManager* manager = MakeManager();
    for (auto& t : tracks) manager->AddBgmAudioSource(t.get());
    Frame();
    // Taken after the first frame, so that flushes during start-up are not counted.
    const int flushes = settings.flushes;

    manager->SetSfxMute(true);
    EXPECT_EQ(settings.values.at("IsSfxMute"), 1);
    EXPECT_TRUE(manager->IsSfxMute());
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.0f);
    manager->PlayBgm(AudioManager::Battle);
    EXPECT_TRUE(tracks[1]->isPlaying());  // music is outside the listener volume
    EXPECT_FALSE(tracks[1]->mute());

    manager->SetSfxMute(false);
    manager->SetMute(true);
    EXPECT_EQ(settings.values.at("IsBgmMute"), 1);
    for (const auto& t : tracks) EXPECT_TRUE(t->mute());
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 1.0f);  // effects stay audible
    // Three switch changes since the baseline, SetSfxMute twice and SetMute once, give one flush
    // each; PlayBgm adds none.
    EXPECT_EQ(settings.flushes, flushes + 3);

    manager->SetMute(false);
    for (const auto& t : tracks) EXPECT_FALSE(t->mute());
    EXPECT_EQ(settings.values.at("IsBgmMute"), 0);
}

TEST_F(AudioManagerTest, OnlyOneTrackPlaysAtATime) {
    AudioManager* manager = MakeManager();
    for (auto& t : tracks) manager->AddBgmAudioSource(t.get());
    Frame();
    // The repeated 2 restarts a track that is already playing, and the final 0 goes back to an
    // earlier one.
    for (int index : {0, 1, 2, 2, 0}) {
        manager->PlayBgm(index);
        EXPECT_EQ(PlayingTracks(), 1);
        EXPECT_TRUE(tracks[index]->isPlaying());
    }
    engine::Log::SetStderrEnabled(false);
    manager->PlayBgm(3);  // no such track: everything stops
    manager->PlayBgm(-1);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(PlayingTracks(), 0);

    manager->RemoveBgmAudioSource(tracks[0].get());
    manager->PlayBgm(0);  // the battle track is now first
    EXPECT_TRUE(tracks[1]->isPlaying());
}

TEST_F(AudioManagerTest, VolumeReachesTracksRegisteredLater) {
    AudioManager* manager = MakeManager();
    // No frame runs in this test: the volume must reach a track registered before the call and one
    // registered after it without waiting for Start.
    manager->AddBgmAudioSource(tracks[0].get());
    manager->SetBgmVolume(0.25f);
    manager->AddBgmAudioSource(tracks[1].get());
    EXPECT_FLOAT_EQ(tracks[0]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(tracks[1]->volume(), 0.25f);
}

TEST_F(AudioManagerTest, VideoSilencesMusicAndPausesTheListenerOnlyWhenEffectsAreOn) {
    for (const int sfxMute : {0, 1}) {
        SCOPED_TRACE(sfxMute);
        // A fresh world for each pass, so the new manager reads the switch stored just below.
        world = std::make_unique<engine::World>();
        settings.values = {{"IsSfxMute", sfxMute}};
        AudioManager* manager = MakeManager();
        for (auto& t : tracks) manager->AddBgmAudioSource(t.get());
        Frame();
        manager->SilenceForVideo();
        for (const auto& t : tracks) EXPECT_FLOAT_EQ(t->volume(), 0.0f);
        // With sfxMute 0 the listener must be paused, with 1 it must not; the music volume drops
        // to 0 in both passes.
        EXPECT_EQ(Audio::IsPaused(), sfxMute == 0);
        manager->RestoreAfterVideo();
        for (const auto& t : tracks) EXPECT_FLOAT_EQ(t->volume(), 1.0f);
        EXPECT_FALSE(Audio::IsPaused());
    }
}

TEST_F(AudioManagerTest, InterfaceSoundsPlayWhileMusicIsMuted) {
    settings.values = {{"IsBgmMute", 1}};
    AudioManager* manager = MakeManager();
    Frame();
    ASSERT_NE(manager->buttonSfx.clip, nullptr);
    ASSERT_NE(manager->popupSfx.clip, nullptr);
    EXPECT_FALSE(manager->buttonSfx.mute());
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 1.0f);
    // Overlapping one-shots take channels of their own.
    manager->PlayButtonSfx();
    manager->PlayButtonSfx();
    manager->PlayPopupSfx();
    // Channel -1 asks SDL_mixer for the number of playing channels: two button sounds and one
    // popup sound make 3, as no music track was registered.
    EXPECT_EQ(Mix_Playing(-1), 3);
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        if (Mix_Playing(ch)) {
            // A volume of -1 only queries the channel; a result of 0 would mean a sound that plays
            // but cannot be heard.
            EXPECT_GT(Mix_Volume(ch, -1), 0) << "channel " << ch;
        }
    }
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    AudioManager* first = MakeManager();
    engine::GameObject* firstObject = GameObject;
    AudioManager* second = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), first);
    // GameObject now points to the second object. No frame has run, so the duplicate must be
    // marked destroyed while its component is being added.
    EXPECT_TRUE(GameObject->IsDestroyed());
    EXPECT_FALSE(firstObject->IsDestroyed());
    (void)second;
    // Destroying the world must also clear the static instance, or the next test's manager would
    // count as a second one.
    world.reset();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

}  // namespace
}  // namespace qs
