/*
 * Plays the game's music and effects through the engine's sound manager. It owns every track and
 * every effect instance, and slots_ only points into tracks_. PlayEffect picks the instance of a
 * name that was started longest ago. The two volumes are configuration variables bound to the
 * fields' own addresses, so a console change writes musicVolume_ or soundVolume_ directly. Update
 * then applies them each frame after advancing the fades.
 */
#include "framework/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/Config.h"
#include "engine/kernel/ConfigRange.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Timer.h"
#include "engine/kernel/TimerManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "framework/MusicTrack.h"
#include "framework/SoundEffect.h"

namespace GameFramework {

namespace {

constexpr const char* kMusicVolumeName = "g_music_volume";
constexpr const char* kSoundVolumeName = "g_sound_volume";
constexpr Vantor::ConfigRange kVolumeRange{0.0, 1.0};
// Within this many seconds a second start of one effect is taken for the same start.
constexpr float kEffectRestartGuard = 0.02f;
// How far the per-frame re-send moves the volumes, so every sound is touched each frame.
constexpr float kVolumeJitter = 0.0005f;
// The old track of a slot fades out over one second when another key is played there.
constexpr float kTrackChangeRate = 1.0f;

// Within 0..1; a value that is no number is silence.
float Clamped(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

AudioManager::AudioManager(float musicDefault, float soundDefault, Vantor::SoundManager* engineSounds)
    : sounds_(engineSounds) {
    Vantor::Config* config = Vantor::Config::Instance();
    // The variable points at the field, so the configuration writes into it; the calls that follow
    // clamp the loaded values and apply them.
    config->RegisterVariable(kMusicVolumeName, Vantor::ConfigVariableType::Float, false, true, &musicVolume_,
                             Vantor::ToString(musicDefault, 6), false, kVolumeRange);
    config->RegisterVariable(kSoundVolumeName, Vantor::ConfigVariableType::Float, false, true, &soundVolume_,
                             Vantor::ToString(soundDefault, 6), false, kVolumeRange);
    SetMusicVolume(musicVolume_);
    SetSoundVolume(soundVolume_);
}

// The effects' sounds go back to the sound manager; the variables are unregistered because they
// hold the addresses of this object's fields.
AudioManager::~AudioManager() {
    for (SoundEffect* effect : effects_) {
        if (sounds_) sounds_->DestroySound(effect->sound);
        delete effect;
    }
    for (MusicTrack* track : tracks_) delete track;
    Vantor::Config::Instance()->UnregisterVariable(kMusicVolumeName);
    Vantor::Config::Instance()->UnregisterVariable(kSoundVolumeName);
}

void AudioManager::AddMusic(const std::string& key, const std::wstring& file, bool loop) {
    if (!sounds_) return;
    MusicTrack* track = new MusicTrack(sounds_, file, loop, key);
    tracks_.push_back(track);
    // Applied at once, so a track added after a volume change already has the current volume.
    track->SetGroupVolume(musicVolume_);
}

void AudioManager::AddEffect(const std::string& key, const std::wstring& file, bool loop, unsigned instances,
                             bool resident) {
    if (!sounds_) return;
    // Each instance has its own sound so that an effect can overlap itself; zero instances
    // register nothing, and PlayEffect then finds nothing for the key.
    for (unsigned instance = 0; instance < instances; ++instance) {
        Vantor::Sound* sound = sounds_->CreateSound(file, resident, "");
        sound->SetLooping(loop);
        sound->SetVolume(soundVolume_);
        effects_.push_back(new SoundEffect(key, file, sound, loop));
    }
}

// The result is relative to the data folder. For example, "theme.ogg" gives "audio\theme.ogg" if
// it exists, else "audio\theme.wav" if that exists, else "audio\theme.ogg" anyway.
std::wstring AudioManager::ResolveAudioPath(const std::wstring& name) {
    const Vantor::FileManager* files = Vantor::FileManager::Instance();
    const std::wstring path = L"audio\\" + name;
    if (files->Exists(files->GetDataFolder() + path)) return path;
    std::wstring wave = path;
    Vantor::FileManager::ChangeExtension(wave, L"wav");
    if (files->Exists(files->GetDataFolder() + wave)) return wave;
    return path;
}

void AudioManager::PlayMusic(int slot, const std::string& key, bool fade, float rate) {
    if (!sounds_) return;
    MusicTrack* track = FindTrack(key);
    if (!track) {
        // The slot keeps whatever it holds rather than a track that cannot be started.
        Vantor::MessageManager::Instance()->PrintWarning("No music is registered under the key \"" + key + "\"");
        return;
    }
    // operator[] makes the slot on first use; the reference lets the assignment below store into
    // the map.
    MusicTrack*& held = slots_[slot];
    // Another key fades out over one second while the new one starts; the same key, paused or
    // stopped, falls through and starts again.
    if (held && held->GetKey() != key) {
        held->SetFade(MusicTrack::kFadeOutAndStop, kTrackChangeRate);
    } else if (held && held->GetState() == Vantor::Sound::kPlaying) {
        // A track still fading out (after StopAllMusic, say) is taken back where it is,
        // rather than left to go silent.
        if (held->IsFadingOut()) TakeBack(*held, fade, rate);
        return;
    }
    held = track;
    if (fade) {
        // Starting from silence, a rate of 0.5 reaches full volume after 2 s.
        track->SetVolume(0.0f);
        track->Play();
        track->SetFade(MusicTrack::kFadeIn, rate);
    } else {
        track->SetVolume(1.0f);
        track->Play();
    }
}

void AudioManager::TakeBack(MusicTrack& track, bool fade, float rate) {
    if (fade) {
        track.SetFade(MusicTrack::kFadeIn, rate);
    } else {
        track.SetFade(MusicTrack::kNoFade, 0.0f);
        track.SetVolume(1.0f);
    }
}

void AudioManager::StopAllMusic(bool fade, float rate) {
    // The slots keep their tracks, so GetSlotTrackName still names a stopped track.
    for (const auto& [slot, track] : slots_) StopSlot(slot, fade, rate);
}

void AudioManager::PauseAllMusic(bool pause, bool fade, float rate) {
    for (const auto& [slot, track] : slots_) PauseSlot(slot, pause, fade, rate);
}

void AudioManager::StopSlot(int slot, bool fade, float rate) {
    MusicTrack* track = FindSlotTrack(slot);
    if (!sounds_ || !track) return;
    const int state = track->GetState();
    if (state == Vantor::Sound::kPlaying && fade) {
        track->SetFade(MusicTrack::kFadeOutAndStop, rate);
    } else if (state != Vantor::Sound::kStopped) {
        track->Stop();
    }
}

void AudioManager::PauseSlot(int slot, bool pause, bool fade, float rate) {
    MusicTrack* track = FindSlotTrack(slot);
    if (!sounds_ || !track) return;
    const int state = track->GetState();
    if (pause) {
        if (state != Vantor::Sound::kPlaying) return;
        const bool fadingToStop = track->GetFadeKind() == MusicTrack::kFadeOutAndStop;
        if (fade) {
            // A track already fading out to a stop keeps that fade instead of becoming a pause.
            if (!fadingToStop) track->SetFade(MusicTrack::kFadeOutAndPause, rate);
        } else if (fadingToStop) {
            // Without a fade, a track that was going to stop stops rather than pauses.
            track->Stop();
        } else {
            track->Pause();
        }
        return;
    }
    // A stopped track stays stopped: only a paused one resumes.
    if (state != Vantor::Sound::kPaused) return;
    // A resume with a fade starts from silence and fades in at the given rate; without one it
    // plays at full volume.
    track->SetVolume(fade ? 0.0f : 1.0f);
    track->Play();
    if (fade) track->SetFade(MusicTrack::kFadeIn, rate);
}

int AudioManager::GetSlotState(int slot) const {
    const MusicTrack* track = FindSlotTrack(slot);
    // Without a sound manager every slot answers stopped.
    return sounds_ && track ? track->GetState() : Vantor::Sound::kStopped;
}

std::string AudioManager::GetSlotTrackName(int slot) const {
    const MusicTrack* track = FindSlotTrack(slot);
    return track ? track->GetKey() : std::string();
}

MusicTrack* AudioManager::FindSlotTrack(int slot) const {
    const auto found = slots_.find(slot);
    return found == slots_.end() ? nullptr : found->second;
}

MusicTrack* AudioManager::FindTrack(const std::string& key) const {
    const auto found = std::find_if(tracks_.begin(), tracks_.end(),
                                    [&key](const MusicTrack* track) { return track->GetKey() == key; });
    return found == tracks_.end() ? nullptr : *found;
}

void AudioManager::PlayEffect(const std::string& name) {
    if (!sounds_) return;
    // For example, instances of a name started at 1.0, 2.5 and 3.0: at 3.01 nothing plays, because
    // 3.01 - 3.0 is within the guard; at 4.0 the instance started at 1.0 plays. Among equal start
    // times the first registered wins.
    const float now = Vantor::TimerManager::Instance()->GetFrameTimer()->GetTime();
    SoundEffect* oldest = nullptr;
    // From infinity, so that an instance is found however long the clock has run.
    float oldestStart = std::numeric_limits<float>::infinity();
    for (SoundEffect* effect : effects_) {
        if (effect->key != name) continue;
        // Any instance started within the guard stops the whole call, not just that instance.
        if (std::fabs(now - effect->lastStart) < kEffectRestartGuard) return;
        if (effect->lastStart < oldestStart) {
            oldest = effect;
            oldestStart = effect->lastStart;
        }
    }
    if (!oldest) return;
    // A looping instance that plays goes on as it is.
    if (!oldest->loop || oldest->sound->GetState() != Vantor::Sound::kPlaying) sounds_->Play(oldest->sound, false);
    // Set even when a playing looping instance is left alone, so the next call picks another
    // instance.
    oldest->lastStart = now;
}

void AudioManager::StopEffect(const std::string& name) {
    if (!sounds_) return;
    for (SoundEffect* effect : effects_)
        if (effect->key == name) sounds_->Stop(effect->sound, false);
}

int AudioManager::GetEffectState(const std::string& name) const {
    if (!sounds_) return Vantor::Sound::kStopped;
    for (const SoundEffect* effect : effects_)
        if (effect->key == name) return effect->sound->GetState();
    return Vantor::Sound::kStopped;
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = Clamped(volume);
    // The group volume goes to each track.
    for (MusicTrack* track : tracks_) track->SetGroupVolume(musicVolume_);
}

void AudioManager::SetSoundVolume(float volume) {
    soundVolume_ = Clamped(volume);
    if (!sounds_) return;
    // The count is read on each pass, and IsMusic scans every track for each sound.
    for (std::size_t index = 0; index < sounds_->GetSoundCount(); ++index) {
        Vantor::Sound* sound = sounds_->GetSound(index);
        if (!IsMusic(sound)) sound->SetVolume(soundVolume_);
    }
}

void AudioManager::ReapplySoundVolume() { SetSoundVolume(soundVolume_); }

float AudioManager::GetConfiguredMusicVolume() const {
    // The registered default, not the current value, which GetMusicVolume gives.
    return Vantor::ToFloat(Vantor::Config::Instance()->GetDefaultText(kMusicVolumeName));
}

float AudioManager::GetConfiguredSoundVolume() const {
    return Vantor::ToFloat(Vantor::Config::Instance()->GetDefaultText(kSoundVolumeName));
}

void AudioManager::Update() {
    if (!sounds_) return;
    const float frameTime = Vantor::TimerManager::Instance()->GetFrameTime();
    // Fades advance before the volumes are sent.
    for (MusicTrack* track : tracks_) track->UpdateFade(frameTime);
    // The stored volumes are read here, so a console change made since the last frame is applied.
    // The jittered values pass through the setters and the stored values are then put back, so the
    // offsets never add up and the getters return the values as stored. A volume of 0 stays 0,
    // because a negative offset is clamped.
    const float musicVolume = musicVolume_;
    const float soundVolume = soundVolume_;
    SetSoundVolume(soundVolume + Vantor::RandomSigned() * kVolumeJitter);
    SetMusicVolume(musicVolume + Vantor::RandomSigned() * kVolumeJitter);
    musicVolume_ = musicVolume;
    soundVolume_ = soundVolume;
}

// A sound counts as music when a registered track holds it.
bool AudioManager::IsMusic(const Vantor::Sound* sound) const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [sound](const MusicTrack* track) { return track->GetSound() == sound; });
}

}  // namespace GameFramework
