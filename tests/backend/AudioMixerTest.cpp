// Mixing clips into the device buffer, and playing with no device at all.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "sdl/AudioMixer.h"
#include "sdl/SdlAudioOutput.h"

namespace engine {
namespace {

// Checks the mixer by calling Play and then Mix on a plain float buffer, and checks the SDL output
// both without a device and with SDL's dummy one. Constant makes clips whose samples all have the
// same value, so the expected sums can be worked out by hand. Mix advances the voices it plays, so
// the order and the size of the calls decide which samples come out.
std::shared_ptr<const AudioClip> Constant(const char* name, float value, std::size_t length) {
    return std::make_shared<AudioClip>(name, std::vector<float>(length, value));
}

TEST(AudioMixerTest, PlayingClipsAddUpOnEveryChannelAndFinish) {
    AudioMixer mixer;
    mixer.Play(Constant("a", 0.25f, 3), 1.0f);
    mixer.Play(Constant("b", 0.5f, 2), 0.5f);
    // Four frames of two channels. The odd starting value shows that Mix overwrites the buffer,
    // including the silent tail, instead of adding to what was there.
    std::vector<float> out(4 * 2, -9.0f);
    mixer.Mix(out.data(), 4, 2);
    // Frames 0 and 1 hold 0.25 * 1 + 0.5 * 0.5 = 0.5, frame 2 holds the longer clip alone at 0.25,
    // and frame 3 is silence. The values come in pairs because one sample goes to both channels.
    const std::vector<float> expected = {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.0f, 0.0f};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(mixer.playingVoices(), 0u);
}

TEST(AudioMixerTest, ClipLongerThanOneBufferContinuesInTheNext) {
    AudioMixer mixer;
    std::vector<float> ramp = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    mixer.Play(std::make_shared<AudioClip>("ramp", ramp), 1.0f);
    std::vector<float> first(3);
    std::vector<float> second(3);
    mixer.Mix(first.data(), 3, 1);
    // Three of the five samples are used, so the voice stays and remembers its position for the
    // next buffer.
    EXPECT_EQ(mixer.playingVoices(), 1u);
    mixer.Mix(second.data(), 3, 1);
    EXPECT_EQ(first, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    // The last two samples come first, and the place after the end of the clip is filled with
    // silence.
    EXPECT_EQ(second, (std::vector<float>{0.4f, 0.5f, 0.0f}));
}

TEST(AudioMixerTest, MasterVolumeScalesAndLoudSumsAreClamped) {
    AudioMixer mixer;
    mixer.SetMasterVolume(0.5f);
    mixer.Play(Constant("a", 0.4f, 1), 1.0f);
    float out = 0.0f;
    mixer.Mix(&out, 1, 1);
    // The sample, the clip volume and the master volume multiply: 0.4 * 1 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(out, 0.2f);

    mixer.SetMasterVolume(7.0f);  // out of range: full volume
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 1.0f);
    // The first clip had one sample and is over, so four voices of 0.9 add up to 3.6, which must
    // be cut to 1.
    for (int i = 0; i < 4; ++i) mixer.Play(Constant("loud", 0.9f, 1), 1.0f);
    mixer.Mix(&out, 1, 1);
    EXPECT_FLOAT_EQ(out, 1.0f);
}

TEST(AudioMixerTest, TooManyVoicesDropTheOldestAndEmptyClipsAreIgnored) {
    AudioMixer mixer;
    // Five more clips than there are voices, each far from its end, so a voice can only become
    // free by being dropped.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 5; ++i) {
        mixer.Play(Constant("shot", 0.01f, 100), 1.0f);
    }
    EXPECT_EQ(mixer.playingVoices(), AudioMixer::kMaxVoices);
    mixer.Play(std::make_shared<AudioClip>("empty", std::vector<float>{}), 1.0f);
    mixer.Play(nullptr, 1.0f);
    EXPECT_EQ(mixer.playingVoices(), AudioMixer::kMaxVoices);
}

TEST(SdlAudioOutputTest, WithoutADeviceItStillCountsPlays) {
    SdlAudioOutput output(false);
    EXPECT_FALSE(output.hasDevice());
    output.Play(ClipSynth::Click(), 1.0f);
    output.Play(ClipSynth::Click(), 0.5f);
    output.Play(ClipSynth::Win(), 1.0f);
    output.Play(nullptr, 1.0f);
    // Three plays, not four: the null clip is accepted without being counted. The count by name
    // uses the name held by the clip.
    EXPECT_EQ(output.playCount(), 3);
    EXPECT_EQ(output.playCount("click"), 2);
}

TEST(SdlAudioOutputTest, DeviceCallbackPlaysClipsToTheirEnd) {
    // SDL's dummy driver consumes sound in real time without any hardware.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SdlAudioOutput output(true);
    // The hint is needed while the constructor opens the device; resetting it keeps the dummy
    // driver from being forced on later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!output.hasDevice()) GTEST_SKIP() << "no dummy audio device: " << output.status();
    output.SetMasterVolume(0.25f);
    output.Play(Constant("beep", 0.5f, AudioClip::kSampleRate / 20), 1.0f);  // 50 ms
    EXPECT_EQ(output.playCount("beep"), 1);
    // The device takes the sound in its own time, so the test has to poll. It stops as soon as no
    // voice is left, and the limit of three seconds keeps a device that takes nothing from hanging
    // the run. A steady clock is unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (output.playingVoices() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(output.playingVoices(), 0u) << "the device never pulled the clip";
}

}  // namespace
}  // namespace engine
