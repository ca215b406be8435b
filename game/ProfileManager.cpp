/*
 * Builds the game's profile manager on the framework base with the index magic and version, and
 * loads every profile at once. Profiles are created here as Morvane::Profile, which the casts
 * below rely on.
 */
#include "game/ProfileManager.h"

#include "game/Profile.h"

namespace Morvane {

ProfileManager::ProfileManager(GameFramework::AudioManager* audioManager, const std::wstring& folder)
    : ProfileManagerBase(audioManager, folder, kIndexMagic, kIndexVersion) {
    LoadAll();
}

// The cast holds because CreateProfile is the only place profiles are made, and it always makes a
// Morvane::Profile.
Profile* ProfileManager::GetCurrent() const { return static_cast<Profile*>(GetCurrentProfile()); }

void ProfileManager::DropNamesMissingFrom(const GameData& data) {
    for (GameFramework::ProfileBase* profile : GetProfiles())
        static_cast<Profile*>(profile)->DropNamesMissingFrom(data);
}

GameFramework::ProfileBase* ProfileManager::CreateProfile(int mode, const std::wstring& text) {
    return new Profile(mode, text, GetFolder());
}

}  // namespace Morvane
