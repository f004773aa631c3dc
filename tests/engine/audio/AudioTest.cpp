#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

const char* const kSounds[] = {"audio/button_click", "audio/popup",  "audio/hit",    "audio/explosion",
                               "audio/split",        "audio/summon", "audio/tank_hit", "audio/lobby",
                               "audio/battle",       "audio/boss"};

// Polls until `done` holds or about two seconds pass (the dummy driver plays in real time).
template <class F>
bool Eventually(F done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        SDL_Delay(10);
    }
    return done();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(Audio::Open());
        Audio::SetListenerVolume(1.0f);
        Audio::SetPaused(false);
    }
    void TearDown() override { Audio::Close(); }
};

TEST_F(AudioTest, EveryGameSoundIsThereAndAudible) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        const AudioClip* clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(clip->chunk(), nullptr);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 30.0f);
        // RMS of the decoded samples (signed 16-bit): well above silence.
        const auto* samples = reinterpret_cast<const Sint16*>(clip->chunk()->abuf);
        const size_t count = clip->chunk()->alen / sizeof(Sint16);
        double sum = 0;
        for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        const double rms = std::sqrt(sum / static_cast<double>(count)) / 32768.0;
        EXPECT_GT(rms, 0.03);
    }
    // Music tracks are loops of some length.
    EXPECT_GT(AudioClip::Load("audio/battle")->length(), 5.0f);
    EXPECT_EQ(AudioClip::Load("audio/no_such_sound"), nullptr);
}

TEST_F(AudioTest, PlayStopAndOneShots) {
    AudioSource source;
    source.clip = AudioClip::Load("audio/explosion");
    ASSERT_NE(source.clip, nullptr);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // One-shots overlap and do not count as the source's Play sound.
    AudioSource sfx;
    const AudioClip* click = AudioClip::Load("audio/button_click");
    for (int i = 0; i < 5; ++i) sfx.PlayOneShot(click);
    EXPECT_FALSE(sfx.isPlaying());
    int busy = 0;
    for (int c = 0; c < Audio::kChannels; ++c) busy += Mix_Playing(c);
    EXPECT_EQ(busy, 5);

    // A short clip ends by itself; a looping one does not.
    AudioSource once, looped;
    once.clip = looped.clip = click;
    looped.loop = true;
    once.Play();
    looped.Play();
    EXPECT_TRUE(Eventually([&] { return !once.isPlaying(); }));
    EXPECT_TRUE(looped.isPlaying());

    // Playing again restarts rather than stacking.
    looped.Play();
    busy = 0;
    for (int c = 0; c < Audio::kChannels; ++c) busy += Mix_Playing(c);
    EXPECT_LE(busy, 1 + 5);

    // A destroyed source takes its sounds with it.
    {
        AudioSource temporary;
        temporary.clip = source.clip;
        temporary.loop = true;
        temporary.Play();
        EXPECT_TRUE(temporary.isPlaying());
    }
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioTest, VolumeMuteListenerAndPause) {
    AudioSource music, sfx;
    music.clip = AudioClip::Load("audio/lobby");
    music.loop = true;
    music.ignoreListenerVolume = true;
    sfx.clip = AudioClip::Load("audio/explosion");
    sfx.loop = true;
    music.SetVolume(0.5f);
    music.Play();
    sfx.Play();

    auto channelVolumeOf = [](const AudioSource& s) {
        for (int c = 0; c < Audio::kChannels; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == s.clip->chunk())
                return Mix_Volume(c, -1);
        return -1;
    };
    EXPECT_EQ(channelVolumeOf(music), 64);
    EXPECT_EQ(channelVolumeOf(sfx), 128);

    // Listener volume 0 silences effects but not music that ignores it.
    Audio::SetListenerVolume(0.0f);
    EXPECT_EQ(channelVolumeOf(music), 64);
    EXPECT_EQ(channelVolumeOf(sfx), 0);
    Audio::SetListenerVolume(1.0f);
    EXPECT_EQ(channelVolumeOf(sfx), 128);

    // Mute keeps the sound running, silently.
    music.SetMute(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(channelVolumeOf(music), 0);
    music.SetMute(false);
    EXPECT_EQ(channelVolumeOf(music), 64);

    // Pause holds every channel; a sound started while paused waits too.
    Audio::SetPaused(true);
    AudioSource late;
    late.clip = AudioClip::Load("audio/button_click");
    late.Play();
    int paused = 0;
    for (int c = 0; c < Audio::kChannels; ++c) paused += Mix_Paused(c) && Mix_Playing(c);
    EXPECT_EQ(paused, 3);
    SDL_Delay(150);
    EXPECT_TRUE(late.isPlaying());  // a 45 ms click would have ended if it were running
    Audio::SetPaused(false);
    EXPECT_TRUE(Eventually([&] { return !late.isPlaying(); }));
}

TEST(AudioWithoutDeviceTest, EverythingCarriesOnSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::Open());
    EXPECT_FALSE(Audio::IsAvailable());
    const AudioClip* clip = AudioClip::Load("audio/popup");
    ASSERT_NE(clip, nullptr);  // game code gets its clip either way
    AudioSource source;
    source.clip = clip;
    source.Play();
    source.PlayOneShot(clip);
    source.SetVolume(0.3f);
    EXPECT_FALSE(source.isPlaying());
    Audio::SetPaused(true);
    Audio::SetListenerVolume(0.0f);
    Audio::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

TEST_F(AudioTest, ClosingFreesTheMusicAndTheNextOpenDecodesItAgain) {
    // The sanitiser builds see a leak or a use after free if a close keeps or frees a clip wrongly.
    for (const char* name : {"audio/lobby", "audio/battle", "audio/boss"}) ASSERT_NE(AudioClip::Load(name), nullptr);
    Audio::Close();
    ASSERT_TRUE(Audio::Open());
    const AudioClip* music = AudioClip::Load("audio/boss");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->chunk(), nullptr);
    EXPECT_GT(music->length(), 5.0f);
}
