/*
 * Opens the rename window for a stored profile name and renames that profile through the profile
 * manager.
 */
#include "framework/windows/GUIRenameProfileWindowBase.h"

#include "framework/ProfileManagerBase.h"

namespace GameFramework {

void GUIRenameProfileWindowBase::OpenWith(WindowId source, bool set, const std::wstring& name) {
    Open(source);
    if (set) profileName_ = name;
}

bool GUIRenameProfileWindowBase::RenameProfile(const std::wstring& newName) {
    // This is checked first because the manager refuses any name it finds, including the profile's
    // own name.
    if (ProfileManagerBase::IsSameName(newName, profileName_)) return true;
    if (profileManager_->FindProfile(newName)) return false;
    profileManager_->RenameProfile(profileName_, newName);
    return true;
}

}  // namespace GameFramework
