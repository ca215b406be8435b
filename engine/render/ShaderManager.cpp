/*
 * Keeps the shader users in a vector sorted by descriptor checksum, and lets users with the same
 * descriptor share one shader. GetShader, which LoadShader and CopyShader both end in, searches
 * the users of the descriptor's checksum for the same descriptor before making a shader. It then
 * inserts the new user at the end of that checksum's run, so the vector stays sorted.
 */
#include "engine/render/ShaderManager.h"

#include <algorithm>

#include "engine/kernel/FatalError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/TextureManager.h"

namespace Vantor {

ShaderManager::ShaderManager() : textures_(new TextureManager()) {}

// The texture cache is deleted last, because the shaders were made over it.
ShaderManager::~ShaderManager() {
    for (auto& [checksum, user] : users_) delete user;
    users_.clear();
    shaderCount_ = 0;
    delete textures_;
}

ShaderUser* ShaderManager::GetShader(const ShaderDescriptor& descriptor, bool lazyTextures) {
    Shader* shader = nullptr;
    const auto [first, last] = UsersWith(descriptor.GetChecksum());
    // Equal checksums only narrow the search; IsSame decides, and the first match wins.
    for (auto entry = first; entry != last && !shader; ++entry) {
        if (entry->second->IsSame(descriptor)) shader = entry->second->GetShader();
    }
    if (!shader) {
        shader = new Shader(textures_, descriptor, lazyTextures);
        ++shaderCount_;
    }
    auto* user = new ShaderUser(shader, descriptor);
    // The user's own checksum, recomputed by its copy, is where ReleaseShader looks first.
    users_.emplace(UsersWith(user->GetChecksum()).second, user->GetChecksum(), user);
    return user;
}

ShaderUser* ShaderManager::LoadShader(const std::wstring& fileName, bool lazyTextures) {
    ShaderDescriptor descriptor;
    try {
        // If reading fails, the descriptor stays default-constructed.
        descriptor = ShaderDescriptor(fileName);
    } catch (const FatalError& error) {
        // The reader logs its own errors, but a third stage reaches us unlogged.
        MessageManager::Instance()->PrintError("Incorrect \"" + ToNarrow(fileName) + "\" file format: " +
                                               error.GetText());
    } catch (const Error&) {
        // Already logged by the reader; the default material draws untextured.
    }
    return GetShader(descriptor, lazyTextures);
}

ShaderUser* ShaderManager::CopyShader(const ShaderDescriptor& descriptor, bool lazyTextures) {
    return GetShader(descriptor, lazyTextures);
}

void ShaderManager::ReleaseShader(ShaderUser* user) {
    if (!user) return;
    const auto entry = FindUser(user);
    if (entry == users_.end()) MessageManager::Instance()->PrintFatalError("Shader Manager: Failed to remove shader");
    users_.erase(entry);
    // The use count still includes this user, so 1 means it is the last one. With two users
    // sharing a shader, the shader count stays the same.
    if (user->GetShader()->GetUseCount() == 1) --shaderCount_;
    delete user;
}

ShaderManager::Registry::iterator ShaderManager::FindUser(const ShaderUser* user) {
    const auto isUser = [user](const Registry::value_type& entry) { return entry.second == user; };
    const auto [first, last] = UsersWith(user->GetChecksum());
    if (const auto entry = std::find_if(first, last, isUser); entry != last) return entry;
    // Its owner may have renamed a stage since, moving its checksum away from its key.
    return std::find_if(users_.begin(), users_.end(), isUser);
}

std::pair<ShaderManager::Registry::iterator, ShaderManager::Registry::iterator> ShaderManager::UsersWith(
    std::int32_t checksum) {
    // equal_range needs both argument orders. Only the checksum is compared, so users of one
    // checksum keep their order.
    struct ByChecksum {
        bool operator()(const Registry::value_type& entry, std::int32_t key) const { return entry.first < key; }
        bool operator()(std::int32_t key, const Registry::value_type& entry) const { return key < entry.first; }
    };
    // For keys 3, 5, 5, 9 and checksum 5, the range spans both 5s. For checksum 4 it is empty at
    // the first 5, where an insert keeps the order.
    return std::equal_range(users_.begin(), users_.end(), checksum, ByChecksum{});
}

void ShaderManager::Update() {
    for (auto& [checksum, user] : users_) user->UpdateFrames();
    textures_->AgeTextures();
}

}  // namespace Vantor
