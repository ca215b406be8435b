// The music and effects manager over the engine's sound manager on the headless mixer
// and the virtual clock: effects with several instances and the restart guard, music
// slots with their fades, the two volume variables, and a game without sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUISoundManager.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/Timer.h"
#include "engine/kernel/TimerManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "framework/AudioManager.h"
#include "framework/MusicTrack.h"
#include "framework/SoundEffect.h"
#include "platform/DirectSound.h"
#include "platform/FailureInjection.h"
#include "tests/framework/FrameworkEngineTestSupport.h"

namespace {

using GameFramework::AudioManager;
using GameFramework::MusicTrack;
using GameFramework::SoundEffect;
using Vantor::Sound;

// How far the per-frame re-send moves a volume.
constexpr float kJitter = 0.0005f;

// Puts an AudioManager over the engine's sound manager and runs frames of the virtual clock, with
// the manager's Update called in each one.
class AudioManagerTest : public frameworktest::FrameworkEngineTest {
protected:
    // The manager was built with the engine's sound manager, so it is destroyed first, before the
    // base fixture tears down.
    void TearDown() override {
        audio_.reset();
        FrameworkEngineTest::TearDown();
    }

    // The engine, a few frames so that the clock is past the restart guard, and the
    // manager updated in every frame.
    void MakeAudio(float musicDefault = 1.0f, float soundDefault = 1.0f) {
        MakeEngine();
        // The two defaults become the configured music and sound volumes, which the .ini or the
        // console can override.
        audio_ = std::make_unique<AudioManager>(musicDefault, soundDefault, engine_->GetSoundManager());
        // Update runs in every frame; queued effect stops, fades and console volume changes take
        // effect only there.
        gameUpdate = [this] { audio_->Update(); };
        // Five frames carry the clock past 0.02 s, so an instance whose lastStart is still 0 can
        // be played at once.
        RunFrames(5);
    }

    // Returns every instance added under a key, in the manager's order; the tests index them as
    // first, second and so on.
    std::vector<SoundEffect*> Instances(const std::string& name) const {
        std::vector<SoundEffect*> instances;
        for (SoundEffect* effect : audio_->GetEffects())
            if (effect->key == name) instances.push_back(effect);
        return instances;
    }

    // Frame time on the virtual clock, in seconds; lastStart values are compared against it.
    static float Now() { return Vantor::TimerManager::Instance()->GetFrameTimer()->GetTime(); }

    // The samples mixed since the last look, up to the end of the frames.
    std::vector<std::int16_t> HeardDuring(float seconds) {
        std::vector<std::int16_t> heard;
        // The frame count is the seconds divided by the frame length, rounded to the nearest whole
        // frame by adding 0.5 before truncation.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds + 0.5f); ++frame) {
            RunFrame();
            // Taking the samples drains them, so each take returns only what was mixed after the
            // previous one.
            const std::vector<std::int16_t> mixed = platform::seam::TakeMixedSamples();
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
        return heard;
    }

    // Reset in TearDown and in tests that check what happens after the manager is gone.
    std::unique_ptr<AudioManager> audio_;
};

// --- Effects ---

TEST_F(AudioManagerTest, SecondPlayWithinTwoHundredthsOfASecondChangesNothing) {
    WriteSound("click.wav", 1.0f);
    MakeAudio();
    // Two instances under key 07, neither looping.
    audio_->AddEffect("07", L"audio\\click.wav", false, 2, false);
    const std::vector<SoundEffect*> clicks = Instances("07");

    // The first play takes the first instance and stamps it with the current frame time.
    audio_->PlayEffect("07");
    const float started = clicks[0]->lastStart;
    EXPECT_FLOAT_EQ(started, Now());
    // 15000 µs = 0.015 s, inside the 0.02 s guard; nothing is mixed meanwhile.
    platform::seam::AdvanceVirtualTimeUnmixed(15000);
    audio_->PlayEffect("07");
    RunFrame();

    // The second instance was free and oldest, yet it was not started either: the whole call was
    // ignored.
    EXPECT_EQ(clicks[0]->lastStart, started);
    EXPECT_EQ(clicks[1]->lastStart, 0.0f);
    EXPECT_EQ(clicks[0]->sound->GetState(), Sound::kPlaying);
    EXPECT_EQ(clicks[1]->sound->GetState(), Sound::kStopped);
}

TEST_F(AudioManagerTest, ThreeInstancesPlayedFourTimesRestartTheOldestOnTheFourth) {
    WriteSound("ring.wav", 1.0f);
    MakeAudio();
    // Three instances of a one-second sound.
    audio_->AddEffect("12", L"audio\\ring.wav", false, 3, false);
    const std::vector<SoundEffect*> rings = Instances("12");
    ASSERT_EQ(rings.size(), 3u);

    std::vector<float> calls;
    for (int call = 0; call < 4; ++call) {
        calls.push_back(Now());
        audio_->PlayEffect("12");
        // 0.1 s between calls puts each one past the guard.
        RunFor(0.1f);
    }
    // The fourth call took the instance started longest ago: the first.
    EXPECT_FLOAT_EQ(rings[0]->lastStart, calls[3]);
    EXPECT_FLOAT_EQ(rings[1]->lastStart, calls[1]);
    EXPECT_FLOAT_EQ(rings[2]->lastStart, calls[2]);
    for (const SoundEffect* ring : rings) EXPECT_EQ(ring->sound->GetState(), Sound::kPlaying);
    // All three overlap; the first was started again and is the last to end.
    RunFor(0.85f);
    EXPECT_EQ(rings[0]->sound->GetState(), Sound::kPlaying);
    EXPECT_EQ(rings[2]->sound->GetState(), Sound::kStopped);
}

TEST_F(AudioManagerTest, PlayingLoopIsLeftAloneButItsStartTimeMoves) {
    const std::vector<std::int16_t> data = WriteSound("hum.wav", 2.0f);
    MakeAudio();
    // One looping instance of a two-second sound.
    audio_->AddEffect("20", L"audio\\hum.wav", true, 1, false);
    SoundEffect* hum = Instances("20")[0];

    // Discards what was mixed during setup, so heard starts with this play.
    platform::seam::TakeMixedSamples();
    audio_->PlayEffect("20");
    std::vector<std::int16_t> heard = HeardDuring(0.2f);
    const float again = Now();
    // 0.2 s after the start the loop is still playing; it is not restarted, and only its lastStart
    // moves to now.
    audio_->PlayEffect("20");
    EXPECT_FLOAT_EQ(hum->lastStart, again);
    // Within the guard of the moved start time: ignored.
    platform::seam::AdvanceVirtualTime(10000);
    audio_->PlayEffect("20");
    EXPECT_FLOAT_EQ(hum->lastStart, again);
    // AdvanceVirtualTime mixes, so the skipped 0.01 s is part of what this take returns.
    const std::vector<std::int16_t> later = HeardDuring(0.2f);
    heard.insert(heard.end(), later.begin(), later.end());

    // One unbroken run of the data from its start, after the silence before it began.
    const auto start = std::find_if(heard.begin(), heard.end(), [](std::int16_t sample) { return sample != 0; });
    const std::vector<std::int16_t> played(start, heard.end());
    // About 0.41 s of stereo output is roughly 18000 samples, more than 11025 and well under the 2
    // s of data. A single unbroken match that long rules out a restart.
    ASSERT_GT(played.size(), 22050u / 2);
    ASSERT_LT(played.size(), data.size());
    EXPECT_TRUE(std::equal(played.begin(), played.end(), data.begin()));
}

// The search for the oldest instance starts from infinity: with a fixed starting best
// time, every instance would be "newer" once the clock passed it and stay silent.
TEST_F(AudioManagerTest, EffectsStillPlayAfterTheClockPassedOneHundredThousandSeconds) {
    WriteSound("pop.wav", 0.1f);
    MakeAudio();
    audio_->AddEffect("24", L"audio\\pop.wav", false, 1, false);
    SoundEffect* pop = Instances("24")[0];
    // 100001 seconds in microseconds, skipped without mixing.
    platform::seam::AdvanceVirtualTimeUnmixed(100001ull * 1000000ull);
    RunFrame();
    ASSERT_GT(Now(), 100000.0f);

    for (int play = 0; play < 3; ++play) {
        const float now = Now();
        // Each of the three plays must start the one instance again, at the current time.
        audio_->PlayEffect("24");
        EXPECT_FLOAT_EQ(pop->lastStart, now);
        RunFrame();
        EXPECT_EQ(pop->sound->GetState(), Sound::kPlaying) << "play " << play;
        // 0.2 s outlasts the 0.1 s sound, so it has stopped before the next play.
        RunFor(0.2f);
        EXPECT_EQ(pop->sound->GetState(), Sound::kStopped);
    }
}

TEST_F(AudioManagerTest, EffectStateIsTheFirstInstancesAndStopGoesThroughTheQueue) {
    WriteSound("step.wav", 1.0f);
    MakeAudio();
    audio_->AddEffect("30", L"audio\\step.wav", false, 2, false);
    const std::vector<SoundEffect*> steps = Instances("30");
    // Makes the second instance the oldest, so PlayEffect starts it rather than the first.
    steps[1]->lastStart = -1.0f;  // the second instance is the older one

    audio_->PlayEffect("30");
    RunFrame();
    EXPECT_EQ(steps[1]->sound->GetState(), Sound::kPlaying);
    // The reported state is the first instance's, which never played; an unknown key also reads as
    // stopped.
    EXPECT_EQ(audio_->GetEffectState("30"), Sound::kStopped);
    EXPECT_EQ(audio_->GetEffectState("nothing"), Sound::kStopped);

    // StopEffect is queued, and the sound keeps playing until the next frame's Update applies it.
    audio_->StopEffect("30");
    EXPECT_EQ(steps[1]->sound->GetState(), Sound::kPlaying);
    RunFrame();
    EXPECT_EQ(steps[1]->sound->GetState(), Sound::kStopped);
}

// --- Music ---

TEST_F(AudioManagerTest, APlayingKeyPlaysOnAndIsTakenBackWhileItFadesOutAfterStopAllMusic) {
    WriteSound("theme.wav", 2.0f);
    MakeAudio();
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    // Slot 0 with no fade; the last argument is the fade rate per second.
    audio_->PlayMusic(0, "00", false, 1.0f);
    MusicTrack* theme = audio_->FindSlotTrack(0);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(audio_->GetSlotTrackName(0), "00");
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    RunFor(0.1f);

    // Asking the slot for the key it already plays leaves the track as is: no fade starts and the
    // volume stays at 1.
    audio_->PlayMusic(0, "00", true, 0.5f);
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_FLOAT_EQ(theme->GetVolume(), 1.0f);

    // A window left right after its music took over: the menu's track, still fading
    // out, fades back in from where it is and never stops.
    audio_->StopAllMusic(true, 2.0f);
    // Fading out at 2 per second for 0.2 s gives 1 − 0.4 = 0.6.
    RunFor(0.2f);
    const float fading = theme->GetVolume();
    EXPECT_NEAR(fading, 0.6f, 0.01f);
    // Fading in at 0.5 per second from 0.6 gives 0.95 after 0.7 s. The next 0.2 s passes 1, where
    // the volume stops at exactly 1 and the fade ends.
    audio_->PlayMusic(0, "00", true, 0.5f);
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kFadeIn);
    EXPECT_EQ(theme->GetVolume(), fading);
    RunFor(0.7f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    EXPECT_NEAR(theme->GetVolume(), 0.95f, 0.02f);
    RunFor(0.2f);
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_EQ(theme->GetVolume(), 1.0f);

    // Without a fade it is back at full volume at once.
    audio_->StopAllMusic(true, 2.0f);
    RunFor(0.2f);
    // The fade-out is dropped as well: a second later, long after 2 per second would have reached
    // zero, the track still plays.
    audio_->PlayMusic(0, "00", false, 0.5f);
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_EQ(theme->GetVolume(), 1.0f);
    RunFor(1.0f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    EXPECT_EQ(audio_->GetSlotTrackName(0), "00");
}

TEST_F(AudioManagerTest, AnotherKeyFadesTheOldTrackOutInOneSecondAndTheNewOneInAtItsRate) {
    WriteSound("day.wav", 3.0f, 1);
    WriteSound("night.wav", 3.0f, 2);
    // Music volume 0.5, with the sound volume left at 1.
    MakeAudio(0.5f);
    audio_->AddMusic("01", L"audio\\day.wav", true);
    audio_->AddMusic("02", L"audio\\night.wav", true);
    MusicTrack* day = audio_->FindTrack("01");
    MusicTrack* night = audio_->FindTrack("02");
    audio_->PlayMusic(1, "01", false, 1.0f);
    RunFor(0.1f);

    // The slot switches to night at once. Day fades out at 1 per second even though 0.5 was asked,
    // and night fades in from 0 at 0.5 per second.
    audio_->PlayMusic(1, "02", true, 0.5f);
    EXPECT_EQ(audio_->FindSlotTrack(1), night);
    EXPECT_EQ(day->GetFadeKind(), MusicTrack::kFadeOutAndStop);
    EXPECT_FLOAT_EQ(day->GetFadeRate(), 1.0f);
    EXPECT_EQ(night->GetFadeKind(), MusicTrack::kFadeIn);
    EXPECT_EQ(night->GetVolume(), 0.0f);
    EXPECT_EQ(night->GetState(), Sound::kPlaying);

    // After 0.9 s, day is at 1 − 0.9 = 0.1 and still playing, and night is at 0.5 × 0.9 = 0.45.
    RunFor(0.9f);
    EXPECT_EQ(day->GetState(), Sound::kPlaying);
    EXPECT_NEAR(night->GetVolume(), 0.45f, 0.01f);
    // The engine hears the track's volume times the music volume.
    EXPECT_NEAR(night->GetSound()->GetVolume(), night->GetVolume() * 0.5f, kJitter);
    // At 1.04 s, day has passed zero and stopped.
    RunFor(0.14f);
    EXPECT_EQ(day->GetState(), Sound::kStopped);
    // At 1.94 s night is at 0.97; 0.1 s more passes 1, where the fade ends at exactly 1.
    RunFor(0.9f);
    EXPECT_EQ(night->GetFadeKind(), MusicTrack::kFadeIn);
    RunFor(0.1f);
    EXPECT_EQ(night->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_EQ(night->GetVolume(), 1.0f);

    // Without a fade the new track starts at full volume.
    audio_->PlayMusic(1, "01", false, 0.5f);
    EXPECT_EQ(day->GetVolume(), 1.0f);
    EXPECT_EQ(day->GetState(), Sound::kPlaying);
    // The track it replaces fades out and stops, as before.
    EXPECT_EQ(night->GetFadeKind(), MusicTrack::kFadeOutAndStop);
}

TEST_F(AudioManagerTest, FadeOutThatReachesExactlyZeroEndsOneFrameLater) {
    WriteSound("theme.wav", 2.0f);
    MakeAudio();
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    audio_->PlayMusic(0, "00", false, 1.0f);
    MusicTrack* theme = audio_->FindSlotTrack(0);

    // Driven by hand: at rate 1, two half-second steps reach exactly 0.
    theme->SetFade(MusicTrack::kFadeOutAndStop, 1.0f);
    theme->UpdateFade(0.5f);
    theme->UpdateFade(0.5f);
    EXPECT_EQ(theme->GetVolume(), 0.0f);
    // Reaching zero does not stop the track yet; the fade kind and the playing state hold for one
    // more update.
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kFadeOutAndStop);
    EXPECT_EQ(theme->GetState(), Sound::kPlaying);
    // The next update finds the volume already at zero, stops the track and clears the fade.
    theme->UpdateFade(0.5f);
    EXPECT_EQ(theme->GetVolume(), 0.0f);
    EXPECT_EQ(theme->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_EQ(theme->GetState(), Sound::kStopped);
}

TEST_F(AudioManagerTest, ResumingAllMusicLeavesAStoppedTrackStopped) {
    WriteSound("a.wav", 2.0f, 1);
    WriteSound("b.wav", 2.0f, 2);
    MakeAudio();
    audio_->AddMusic("03", L"audio\\a.wav", true);
    audio_->AddMusic("04", L"audio\\b.wav", true);
    audio_->PlayMusic(0, "03", false, 1.0f);
    audio_->PlayMusic(2, "04", false, 1.0f);
    // Slot 2 is stopped before the pauses, so pause and resume have nothing to act on there.
    audio_->StopSlot(2, false, 1.0f);

    // Pause without a fade: slot 0 pauses at once.
    audio_->PauseAllMusic(true, false, 1.0f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPaused);
    EXPECT_EQ(audio_->GetSlotState(2), Sound::kStopped);
    // Resume with a fade-in at 0.5 per second: slot 0 plays again and fades in, while slot 2 stays
    // stopped.
    audio_->PauseAllMusic(false, true, 0.5f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    EXPECT_EQ(audio_->FindSlotTrack(0)->GetFadeKind(), MusicTrack::kFadeIn);
    EXPECT_EQ(audio_->GetSlotState(2), Sound::kStopped);

    // A faded pause pauses once the volume is gone.
    RunFor(2.1f);
    // After RunFor(2.1) the fade-in is done. Going from full volume at 2 per second takes 0.5 s,
    // so the track still plays at 0.48 s and has paused by 0.54 s.
    audio_->PauseAllMusic(true, true, 2.0f);
    RunFor(0.48f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    RunFor(0.06f);
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPaused);
}

TEST_F(AudioManagerTest, UnknownKeyKeepsTheSlotsTrackAndIsWarned) {
    WriteSound("theme.wav", 2.0f);
    MakeAudio();
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    audio_->PlayMusic(0, "00", false, 1.0f);
    // Clears the log, so the check below sees only the warning from these calls.
    Vantor::MessageManager::Instance()->ClearMessages();

    // An unknown key on a slot that plays something and on an empty slot: the warning is logged
    // and neither slot changes.
    audio_->PlayMusic(0, "99", true, 1.0f);
    audio_->PlayMusic(3, "99", true, 1.0f);
    EXPECT_TRUE(enginetest::Logged("\nWarning: No music is registered under the key \"99\"!\n\n"));
    EXPECT_EQ(audio_->GetSlotTrackName(0), "00");
    EXPECT_EQ(audio_->GetSlotState(0), Sound::kPlaying);
    EXPECT_EQ(audio_->FindSlotTrack(0)->GetFadeKind(), MusicTrack::kNoFade);
    EXPECT_EQ(audio_->FindSlotTrack(3), nullptr);
    EXPECT_EQ(audio_->GetSlotState(3), Sound::kStopped);
}

// --- Volumes ---

TEST_F(AudioManagerTest, VolumesAreClampedToZeroToOne) {
    MakeAudio();
    struct Case {
        float asked;
        float stored;
    };
    // Values above 1, below 0 and inside the range, each stored clamped to 0..1.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
        audio_->SetMusicVolume(c.asked);
        audio_->SetSoundVolume(c.asked);
        EXPECT_EQ(audio_->GetMusicVolume(), c.stored) << c.asked;
        EXPECT_EQ(audio_->GetSoundVolume(), c.stored) << c.asked;
    }
}

// A volume the .ini file or the console wrote outside 0..1 would be saved as it is and
// turned into a slider position by an undefined conversion; one that is no number
// would be silence. Each is stored within, with one warning naming it.
TEST_F(AudioManagerTest, VolumesOutsideZeroToOneOrNoNumberFromTheIniOrTheConsoleAreLoggedAndKeptWithin) {
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound ? "with sound" : "without sound");
        // Each pass starts from a fresh fixture, so the .ini and the engine are made anew.
        TearDown();
        SetUp();
        home_.WriteIni("g_music_volume -5\ng_sound_volume 1e50\n");
        // Without sound the device fails to open and the engine has no sound manager, yet the
        // variables must behave the same.
        if (!withSound) platform::seam::FailNextCalls("DirectSoundCreate", 1);
        MakeEngine();
        Vantor::MessageManager& log = *Vantor::MessageManager::Instance();
        log.ClearMessages();
        // Built after clearing the log because the .ini values are checked from here, and their
        // warnings are what is tested.
        audio_ = std::make_unique<AudioManager>(0.8f, 0.6f, engine_->GetSoundManager());
        gameUpdate = [this] { audio_->Update(); };
        // −5 is clamped to 0 and 1e50 to 1, each with a warning.
        EXPECT_EQ(audio_->GetMusicVolume(), 0.0f);
        EXPECT_EQ(audio_->GetSoundVolume(), 1.0f);
        EXPECT_EQ(enginetest::TakeWarnings(log),
                  (std::vector<std::string>{
                      "\"g_music_volume\" value \"-5\" lies outside the allowed range, 0.000000 is used",
                      "\"g_sound_volume\" value \"1e50\" lies outside the allowed range, 1.000000 is used"}));

        Vantor::Config& config = *Vantor::Config::Instance();
        // Text that is no number falls back to the manager's default of 0.8, and 3 is clamped to
        // 1.
        ASSERT_EQ(config.ExecuteLine("g_music_volume abc"), Vantor::ConfigResult::Done);
        ASSERT_EQ(config.ExecuteLine("g_sound_volume 3"), Vantor::ConfigResult::Done);
        EXPECT_EQ(enginetest::TakeWarnings(log),
                  (std::vector<std::string>{
                      "\"g_music_volume\" value \"abc\" is no number, the default 0.800000 is used",
                      "\"g_sound_volume\" value \"3\" lies outside the allowed range, 1.000000 is used"}));
        // The console values reach the manager at the next Update.
        RunFrame();
        EXPECT_EQ(audio_->GetMusicVolume(), 0.8f);
        EXPECT_EQ(audio_->GetSoundVolume(), 1.0f);
        // The clamped values are saved, not the text given, with six decimals and CRLF line
        // endings.
        config.Save();
        const std::string ini = home_.ReadIni();
        EXPECT_NE(ini.find("g_music_volume 0.800000\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("g_sound_volume 1.000000\r\n"), std::string::npos) << ini;
    }
}

TEST_F(AudioManagerTest, EffectsVolumeReachesGuiSoundsButNotMusic) {
    WriteSound("theme.wav", 2.0f, 1);
    WriteSound("button.wav", 0.2f, 2);
    MakeAudio();
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    // Added directly through the GUI sound manager; it is the first sound in that manager's list.
    Vantor::GUIManager::Instance()->GetSoundManager()->AddSound("gui_default_button_click", L"audio\\button.wav",
                                                                true);
    const Sound* button = Vantor::GUIManager::Instance()->GetSoundManager()->GetSounds()[0]->sound;

    // The effects volume is applied to GUI sounds at once, while the music track stays at 1.
    audio_->SetSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(button->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio_->FindTrack("00")->GetSound()->GetVolume(), 1.0f);
}

TEST_F(AudioManagerTest, VolumeSetInTheConsoleIsHeardAtTheNextUpdate) {
    WriteSound("theme.wav", 2.0f, 1);
    WriteSound("bell.wav", 0.2f, 2);
    MakeAudio();
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    audio_->AddEffect("08", L"audio\\bell.wav", false, 1, true);
    const Sound* theme = audio_->FindTrack("00")->GetSound();
    const Sound* bell = Instances("08")[0]->sound;

    // The console changes only the variables; the sounds keep their volumes until the manager next
    // updates.
    ASSERT_EQ(Vantor::Config::Instance()->ExecuteLine("g_sound_volume 0.25"), Vantor::ConfigResult::Done);
    ASSERT_EQ(Vantor::Config::Instance()->ExecuteLine("g_music_volume 0.5"), Vantor::ConfigResult::Done);
    EXPECT_FLOAT_EQ(bell->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(theme->GetVolume(), 1.0f);

    RunFrame();
    // Within kJitter, because the per-frame re-send moves the volume slightly.
    EXPECT_NEAR(bell->GetVolume(), 0.25f, kJitter);
    EXPECT_NEAR(theme->GetVolume(), 0.5f, kJitter);
    // The re-send does not move the stored values.
    EXPECT_EQ(audio_->GetSoundVolume(), 0.25f);
    EXPECT_EQ(audio_->GetMusicVolume(), 0.5f);
}

TEST_F(AudioManagerTest, VolumeVariablesAreSavedWithTheirDefaultsAndLeftAtTheEnd) {
    // The .ini holds only a music volume, so the sound volume falls back to its default.
    home_.WriteIni("g_music_volume 0.3\n");
    MakeAudio(0.8f, 0.65f);
    Vantor::Config& config = *Vantor::Config::Instance();
    // The defaults are the constructor arguments, written as six-decimal text.
    EXPECT_EQ(config.GetDefaultText("g_music_volume"), "0.800000");
    EXPECT_EQ(config.GetDefaultText("g_sound_volume"), "0.650000");
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio_->GetSoundVolume(), 0.65f);
    // The configured getters return the constructor defaults, not the values in effect.
    EXPECT_FLOAT_EQ(audio_->GetConfiguredMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio_->GetConfiguredSoundVolume(), 0.65f);

    // Destroying the manager removes both variables, so the console no longer knows them.
    audio_.reset();
    EXPECT_EQ(config.ExecuteLine("g_music_volume 0.5"), Vantor::ConfigResult::Unknown);
    EXPECT_EQ(config.ExecuteLine("g_sound_volume 0.5"), Vantor::ConfigResult::Unknown);
}

TEST_F(AudioManagerTest, ResolvesToTheWaveFileWhenOnlyThatExists) {
    WriteSound("both.ogg", 0.1f);
    WriteSound("both.wav", 0.1f);
    WriteSound("wave.wav", 0.1f);
    MakeAudio();
    // An existing .ogg is used, and with only the .wav present the .wav is used instead. With
    // neither, the .ogg path is returned; each path comes back under audio\\.
    EXPECT_EQ(AudioManager::ResolveAudioPath(L"both.ogg"), L"audio\\both.ogg");
    EXPECT_EQ(AudioManager::ResolveAudioPath(L"wave.ogg"), L"audio\\wave.wav");
    EXPECT_EQ(AudioManager::ResolveAudioPath(L"none.ogg"), L"audio\\none.ogg");
}

// --- Without sound ---

TEST_F(AudioManagerTest, WithoutSoundEverythingIsSilentAndStopped) {
    WriteSound("theme.wav", 2.0f, 1);
    WriteSound("bell.wav", 0.2f, 2);
    // DirectSoundCreate fails once, so the engine starts without a sound manager.
    platform::seam::FailNextCalls("DirectSoundCreate", 1);
    MakeAudio(0.8f, 0.6f);
    ASSERT_EQ(engine_->GetSoundManager(), nullptr);

    // With no sound manager, adding music and effects registers nothing, and the later play, pause
    // and volume calls must leave every slot and effect stopped.
    audio_->AddMusic("00", L"audio\\theme.wav", true);
    audio_->AddEffect("08", L"audio\\bell.wav", true, 2, false);
    EXPECT_TRUE(audio_->GetTracks().empty());
    EXPECT_TRUE(audio_->GetEffects().empty());
    audio_->PlayMusic(0, "00", true, 1.0f);
    audio_->PlayEffect("08");
    audio_->PauseAllMusic(false, true, 0.5f);
    audio_->SetMusicVolume(0.1f);
    // 1.5 is clamped to 1 even without sound.
    audio_->SetSoundVolume(1.5f);
    RunFrames(3);

    EXPECT_EQ(audio_->GetSlotState(0), Sound::kStopped);
    EXPECT_EQ(audio_->GetSlotTrackName(0), "");
    EXPECT_EQ(audio_->GetEffectState("08"), Sound::kStopped);
    // The options still change the volumes, which are saved for a start with sound.
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio_->GetSoundVolume(), 1.0f);
    Vantor::Config::Instance()->Save();
    EXPECT_NE(home_.ReadIni().find("g_music_volume 0.100000\r\n"), std::string::npos);
}

}  // namespace
