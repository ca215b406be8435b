/*
 * Keeps shaders, models, particle systems and texture packs under string keys; a missing shader,
 * model or particle system key is looked up with a default resource that the constructor builds as
 * the fallback. LoadResourceList turns an XML list into keys and requests. Each request either
 * creates its resource at once and stores it, or becomes an entry that a per-kind list owns and
 * pending_ queues. Update creates the queue over several calls, each under a time budget: step 0
 * shuffles the queue and puts texture entries from each resource's material ahead of it, the
 * resource steps then create a growing share of the queue, and extra steps come last. LoadAll
 * creates the whole queue in one call instead, and the loadedCount_ cursor is shared by
 * preparation and creation and reset between them.
 */
#include "tools/DataKeeper.h"

#include "engine/kernel/Error.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Timer.h"
#include "engine/kernel/TimerManager.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ModelManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderFileReader.h"
#include "engine/render/ShaderManager.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/SpriteGroup.h"
#include "engine/render/SpriteGroupManager.h"
#include "tools/TexturePack.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace GameTools {

namespace {

// Room reserved up front, so that filling the lists of a big data set does not move them.
constexpr std::size_t kPendingReserve = 4000;
constexpr std::size_t kShaderEntryReserve = 2000;
constexpr std::size_t kModelEntryReserve = 2000;
constexpr std::size_t kParticleEntryReserve = 1000;
constexpr std::size_t kTexturePackEntryReserve = 100;
constexpr std::size_t kKeptShaderReserve = 2000;
constexpr std::size_t kKeptModelReserve = 2000;
constexpr std::size_t kKeptParticleReserve = 1000;
constexpr std::size_t kKeptTexturePackReserve = 50;
// Room in the staging list per queued entry: the entry and the entries of its textures.
constexpr std::size_t kStagedPerEntry = 10;

constexpr const wchar_t* kUnknownFileName = L"unknown_file_name";
// Keys of staged texture entries are this prefix, then queue index, stage and frame: the third
// frame of stage 0 for the entry at index 3 gets "temp_loading_3_0_2".
constexpr const char* kTemporaryEntryPrefix = "temp_loading_";

// Shader users go back to the shader manager instead of being deleted; this serves both the store
// and the default shader user.
void ReleaseShaderUser(Vantor::ShaderUser* user) { Vantor::ShaderManager::Instance()->ReleaseShader(user); }

// Release function for the stores whose resources are deleted outright.
template <class T>
void Delete(T* object) {
    delete object;
}

// Resource-list attributes are optional and read silently.
const XMLValue* Attribute(const XMLNode& node, const char* name) {
    return node.GetAttribute(name, XMLNode::kReportSilent);
}

bool BoolAttribute(const XMLNode& node, const char* name, bool fallback) {
    const XMLValue* value = Attribute(node, name);
    // The fallback applies only when the attribute is absent; a present value is parsed by
    // GetBool.
    return value ? value->GetBool() : fallback;
}

// A file attribute joined to the list's folder: relative to the data folder.
std::wstring FileAttribute(const XMLNode& node, const char* name, const std::wstring& folder) {
    const XMLValue* value = Attribute(node, name);
    // The tests show ".." being resolved: "..\fx\p.psf" in folder "ui" gives "fx\p.psf".
    return Vantor::FileManager::CombinePath(folder, value ? value->GetWideString() : kUnknownFileName);
}

// The frame count of a shader element. Every numbered file is a texture to look up and
// load, so a list may name no more of them than a shader file may.
int FrameCount(const XMLNode& node, int kind, const std::string& key) {
    const XMLValue* frames = Attribute(node, "frame_count");
    // A missing frame_count counts as one frame.
    const int count = frames ? frames->GetInt() : 1;
    constexpr int kMostFiles = Vantor::ShaderFileReader::kMaxNumberedFrames;
    // Only numbered-file stages are capped; grid sheets and single textures keep any count. A list
    // asking for 2000000000 numbered files logs one error and gets kMostFiles.
    if (kind != Vantor::ShaderStage::kNumberedFiles || count <= kMostFiles) return count;
    Vantor::MessageManager::Instance()->PrintError("(DataKeeper::ReadResourceNode): Shader \"" + key + "\" has " +
                                                   std::to_string(count) + " numbered files, at most " +
                                                   std::to_string(kMostFiles));
    return kMostFiles;
}

// The material the shader element describes.
Vantor::ShaderDescriptor ShaderOf(const XMLNode& node, const std::wstring& folder, const std::string& key) {
    int kind = Vantor::ShaderStage::kSingleTexture;
    // Only the exact lower-case strings are recognised; "grid" or "LIST" leave a single texture.
    if (const XMLValue* type = Attribute(node, "animation_type")) {
        if (type->GetString() == "net") kind = Vantor::ShaderStage::kGridSheet;
        if (type->GetString() == "list") kind = Vantor::ShaderStage::kNumberedFiles;
    }
    int grid[2] = {1, 1};
    // Up to two integers are read, columns then rows: "4 2" gives 4 columns and 2 rows, and an
    // absent net_size keeps 1 by 1.
    if (const XMLValue* size = Attribute(node, "net_size")) size->GetInts(grid, 2);
    const XMLValue* speed = Attribute(node, "animation_speed");
    std::string texture;
    // Without texture_name the texture string stays empty.
    if (const XMLValue* name = Attribute(node, "texture_name"))
        texture = Vantor::ToNarrow(Vantor::FileManager::CombinePath(folder, name->GetWideString()));
    // Without attributes this gives an unblended, mip-mapped, clamped stage; FrameCount may log
    // while the arguments are built.
    return Vantor::ShaderDescriptor(BoolAttribute(node, "alpha_blend", false), BoolAttribute(node, "mip_map", true),
                                    kind, grid[0], grid[1], FrameCount(node, kind, key),
                                    speed ? speed->GetFloat() : 0.0f, texture, BoolAttribute(node, "clamp", true));
}

// The list's folder below the data folder: its folder without everything up to and
// including the first "data\". A list right in the data folder has the empty folder; a
// path without "data\" keeps its folder.
std::wstring ListFolder(const std::wstring& path) {
    static const std::wstring kDataFolder = L"data\\";
    const std::wstring folder = Vantor::FileManager::GetFolder(path);
    // The appended slash lets a folder that is itself "data" match: "data\x.xml" gives "data\",
    // which leaves the empty folder.
    const std::wstring withSlash = folder + L"\\";
    const std::size_t data = withSlash.find(kDataFolder);
    // "extra\x.xml" has no data folder and keeps "extra".
    if (data == std::wstring::npos) return folder;
    std::wstring below = withSlash.substr(data + kDataFolder.size());
    // Drops the slash appended above, so "ui\" becomes "ui".
    if (!below.empty()) below.pop_back();
    return below;
}

// The texture name of a colour file: below the data folder, narrow, without extension.
std::string TextureName(const std::wstring& colourFile) {
    const std::string name = Vantor::ToNarrow(Vantor::FileManager::Instance()->StripDataFolder(colourFile));
    // The name is cut at its last dot; a name without a dot is kept whole, since rfind then gives
    // npos.
    return name.substr(0, name.rfind('.'));
}

}  // namespace

// Builds the fallback resources. Each store gets two names, a release function and a reserve; its
// second name is the one messages use, as in "Shader User \"s\" is duplicated".
DataKeeper::DataKeeper()
    : timer_(Vantor::TimerManager::Instance()->CreateTimer(0.0f, false)),
      defaultShaderUser_(Vantor::ShaderManager::Instance()->GetShader(Vantor::ShaderDescriptor(), false)),
      defaultModel_(Vantor::ModelManager::Instance()->CreateBoxModel({-1, -1, -1}, {1, 1, 1}, nullptr, nullptr, 0)),
      defaultSpriteGroup_(Vantor::SpriteGroupManager::Instance()->CreateSpriteGroup(
          1, defaultShaderUser_, Vantor::CameraManager::Instance()->GetDefaultCamera(), false)),
      defaultParticleSystem_(Vantor::ParticleSystemManager::Instance()->CreateParticleSystem(
          Vantor::CameraManager::Instance()->GetDefaultCamera())),
      defaultTexturePack_(new TexturePack(*defaultShaderUser_)),
      shaderUsers_("ShaderUser", "Shader User", ReleaseShaderUser, kKeptShaderReserve),
      models_("Model", "Model", Delete<Vantor::Model>, kKeptModelReserve),
      particleSystems_("ParticleSystem", "Particle System", Delete<Vantor::ParticleSystem>, kKeptParticleReserve),
      texturePacks_("TexturePack", "Texture Pack", Delete<TexturePack>, kKeptTexturePackReserve) {
    pending_.reserve(kPendingReserve);
    shaderEntries_.reserve(kShaderEntryReserve);
    modelEntries_.reserve(kModelEntryReserve);
    particleEntries_.reserve(kParticleEntryReserve);
    texturePackEntries_.reserve(kTexturePackEntryReserve);
    // The fallback sprite group and particle system are hidden so they are not drawn.
    defaultSpriteGroup_->SetVisible(false);
    defaultParticleSystem_->SetVisible(false);
}

// The timer goes first; the entry lists are then cleared, and the stores release their resources
// through the functions given in the constructor before the defaults are freed.
DataKeeper::~DataKeeper() {
    Vantor::TimerManager::Instance()->DestroyTimer(timer_);
    pending_.clear();
    staging_.clear();
    shaderEntries_.clear();
    modelEntries_.clear();
    particleEntries_.clear();
    texturePackEntries_.clear();
    shaderUsers_.ReleaseAll();
    models_.ReleaseAll();
    particleSystems_.ReleaseAll();
    texturePacks_.ReleaseAll();
    ReleaseShaderUser(defaultShaderUser_);
    delete defaultModel_;
    delete defaultSpriteGroup_;
    delete defaultParticleSystem_;
    delete defaultTexturePack_;
}

// No extra steps here: returning false means Update never advances step_ through this call.
bool DataKeeper::LoadExtraStep(int) { return false; }

Vantor::ShaderUser* DataKeeper::GetShaderUser(const std::string& key) const {
    // The default shader user is passed as the fallback for a missing key.
    return shaderUsers_.Get(key, defaultShaderUser_);
}

Vantor::Model* DataKeeper::GetModel(const std::string& key) const { return models_.Get(key, defaultModel_); }

Vantor::ParticleSystem* DataKeeper::GetParticleSystem(const std::string& key) const {
    return particleSystems_.Get(key, defaultParticleSystem_);
}

bool DataKeeper::HasModel(const std::string& key) const { return models_.Has(key); }

void DataKeeper::AddShaderUser(const std::string& key, Vantor::ShaderUser* user) { shaderUsers_.Add(key, user); }
void DataKeeper::AddModel(const std::string& key, Vantor::Model* model) { models_.Add(key, model); }
void DataKeeper::AddParticleSystem(const std::string& key, Vantor::ParticleSystem* system) {
    particleSystems_.Add(key, system);
}
void DataKeeper::AddTexturePack(const std::string& key, TexturePack* pack) { texturePacks_.Add(key, pack); }

void DataKeeper::KeepShaderUser(Vantor::ShaderUser* user) { shaderUsers_.Keep(user); }
void DataKeeper::KeepModel(Vantor::Model* model) { models_.Keep(model); }
void DataKeeper::KeepParticleSystem(Vantor::ParticleSystem* system) { particleSystems_.Keep(system); }
void DataKeeper::KeepTexturePack(TexturePack* pack) { texturePacks_.Keep(pack); }

// In the tests, a missing or malformed list ends here with a FatalError carrying this text, so
// nothing of it is read.
void DataKeeper::LoadResourceList(const std::wstring& path, bool now) {
    XMLNode holder;
    try {
        XMLParser().Load(&holder, path);
    } catch (const Vantor::FileError& error) {
        Vantor::MessageManager::Instance()->PrintFatalError(error.TextNaming(path));
    }
    // Reading starts at the parsed root with the list's folder and an empty key prefix.
    ReadResourceNode(now, holder, ListFolder(path), "");
}

void DataKeeper::ReadResourceNode(bool now, const XMLNode& node, const std::wstring& folder,
                                  const std::string& prefix) {
    const XMLValue* name = Attribute(node, "name");
    // An element without a name, or with an empty one, is a group: its children are read with its
    // element name added to the prefix, so <ui><model name="a"/></ui> gives "ui/a". The unnamed
    // root and "resources" add nothing.
    if (!name || name->GetString().empty()) {
        const bool addsToPrefix = !node.name.empty() && node.name != "resources";
        const std::string childPrefix = addsToPrefix ? prefix + node.name + "/" : prefix;
        for (const XMLNode* child : node.children) ReadResourceNode(now, *child, folder, childPrefix);
        return;
    }
    // A named element ends the walk: its children are never read, and a named element of any other
    // type, such as "sound", is skipped whole. All four calls below pass keyless as false.
    const std::string key = prefix + name->GetString();
    const bool temporaryTextures = BoolAttribute(node, "temporary_textures", false);
    if (node.name == "model") {
        const XMLValue* speed = Attribute(node, "animation_speed");
        // The attribute is read as spelled, color_verticies; hasSpeed tells an absent speed apart
        // from a speed of 0.
        RequestModel(key, FileAttribute(node, "file_name", folder), BoolAttribute(node, "color_verticies", true),
                     speed != nullptr, speed ? speed->GetFloat() : 0.0f, temporaryTextures, now, false);
    } else if (node.name == "shader") {
        RequestShader(key, ShaderOf(node, folder, key), temporaryTextures, now, false);
    } else if (node.name == "particles") {
        RequestParticleSystem(key, FileAttribute(node, "file_name", folder), temporaryTextures, now, false);
    } else if (node.name == "texture_pack") {
        RequestTexturePack(key, FileAttribute(node, "file_name", folder), temporaryTextures, now, false);
    }
}

// The per-kind list owns the entry through a unique_ptr, so the raw pointer returned here stays
// valid while that list lives, even if the vector grows.
ResourceLoadEntry* DataKeeper::NewEntry(EntryList& owner, ResourceLoadEntry::Kind kind, const std::string& key,
                                        bool temporaryTextures, bool keyless) {
    ResourceLoadEntry* entry = owner.emplace_back(std::make_unique<ResourceLoadEntry>()).get();
    entry->kind = kind;
    entry->key = key;
    entry->temporaryTextures = temporaryTextures;
    entry->keyless = keyless;
    return entry;
}

void DataKeeper::RequestShader(const std::string& key, const Vantor::ShaderDescriptor& descriptor,
                               bool temporaryTextures, bool now, bool keyless) {
    // With now set, the resource is created and stored at once; otherwise the descriptor is copied
    // into a queued entry.
    if (now) {
        shaderUsers_.Store(key, Vantor::ShaderManager::Instance()->GetShader(descriptor, temporaryTextures), keyless);
        return;
    }
    ResourceLoadEntry* entry = NewEntry(shaderEntries_, ResourceLoadEntry::kShader, key, temporaryTextures, keyless);
    entry->descriptor = std::make_unique<Vantor::ShaderDescriptor>(descriptor);
    pending_.push_back(entry);
}

void DataKeeper::RequestModel(const std::string& key, const std::wstring& path, bool colourVertices, bool hasSpeed,
                              float speed, bool temporaryTextures, bool now, bool keyless) {
    if (now) {
        Vantor::Model* model = Vantor::ModelManager::Instance()->LoadModel(
            path, nullptr, colourVertices ? Vantor::ModelFlags::kVertexColours : 0, temporaryTextures);
        // A speed is set only when the list gave one; otherwise the model keeps its own.
        if (hasSpeed) model->GetAnimationControl()->SetSpeed(speed);
        models_.Store(key, model, keyless);
        return;
    }
    ResourceLoadEntry* entry = NewEntry(modelEntries_, ResourceLoadEntry::kModel, key, temporaryTextures, keyless);
    entry->path = path;
    entry->colourVertices = colourVertices;
    entry->hasSpeed = hasSpeed;
    entry->speed = speed;
    pending_.push_back(entry);
}

void DataKeeper::RequestParticleSystem(const std::string& key, const std::wstring& path, bool temporaryTextures,
                                       bool now, bool keyless) {
    if (now) {
        particleSystems_.Store(
            key, Vantor::ParticleSystemManager::Instance()->LoadParticleSystem(path, nullptr, temporaryTextures),
            keyless);
        return;
    }
    ResourceLoadEntry* entry =
        NewEntry(particleEntries_, ResourceLoadEntry::kParticleSystem, key, temporaryTextures, keyless);
    entry->path = path;
    pending_.push_back(entry);
}

void DataKeeper::RequestTexturePack(const std::string& key, const std::wstring& path, bool temporaryTextures,
                                    bool now, bool keyless) {
    if (now) {
        // The store owns the new pack and deletes it with Delete<TexturePack>.
        texturePacks_.Store(key, new TexturePack(path, temporaryTextures), keyless);
        return;
    }
    ResourceLoadEntry* entry =
        NewEntry(texturePackEntries_, ResourceLoadEntry::kTexturePack, key, temporaryTextures, keyless);
    entry->path = path;
    pending_.push_back(entry);
}

// A queued entry is replayed through its Request method with now set, so queued and immediate
// loads store the same way and keep the entry's keyless flag.
void DataKeeper::Create(const ResourceLoadEntry& entry) {
    switch (entry.kind) {
        case ResourceLoadEntry::kShader:
            RequestShader(entry.key, *entry.descriptor, entry.temporaryTextures, true, entry.keyless);
            break;
        case ResourceLoadEntry::kModel:
            RequestModel(entry.key, entry.path, entry.colourVertices, entry.hasSpeed, entry.speed,
                         entry.temporaryTextures, true, entry.keyless);
            break;
        case ResourceLoadEntry::kParticleSystem:
            RequestParticleSystem(entry.key, entry.path, entry.temporaryTextures, true, entry.keyless);
            break;
        case ResourceLoadEntry::kTexturePack:
            RequestTexturePack(entry.key, entry.path, entry.temporaryTextures, true, entry.keyless);
            break;
    }
}

void DataKeeper::Update() {
    // At step 0 only PrepareShaders does work, because LoadStep rejects 0. Steps 1 to
    // kResourceSteps go to LoadStep and later steps to LoadExtraStep. step_ advances only when the
    // current call finishes its work.
    if (PrepareShaders() || LoadStep(static_cast<unsigned>(step_)) || LoadExtraStep(step_)) ++step_;
    // The extra 1 counts the preparation step; with no extra steps, finishing every resource step
    // leaves step_ at kResourceSteps + 1 and progress at 1.
    progress_ = static_cast<float>(step_) / static_cast<float>(extraStepCount_ + kResourceSteps + 1);
}

// PrepareShaders is skipped, so the queue is created in reading order, with no shuffle and no
// staged texture entries.
void DataKeeper::LoadAll() {
    LoadStep(kAllAtOnce);
    LoadExtraStep(kAllExtraSteps);
    step_ = extraStepCount_ + kResourceSteps;
    progress_ = 1.0f;
}

bool DataKeeper::LoadStep(unsigned percent) {
    const bool all = percent == kAllAtOnce;
    // A step outside 1 to kResourceSteps returns false, which lets Update pass it on to
    // LoadExtraStep.
    if (!all && (percent < 1 || percent > static_cast<unsigned>(kResourceSteps))) return false;
    // Each budgeted call restarts the timer that OverBudget reads.
    if (!all) timer_->SetTime(0.0f);
    std::size_t end = pending_.size();
    // A step's share of the queue is truncated: with 250 entries, step 3 of 10 ends at 75. The
    // last step always ends at the full size, so no entry is left out.
    if (!all && percent < static_cast<unsigned>(kResourceSteps))
        end = static_cast<std::size_t>(static_cast<double>(pending_.size()) / kResourceSteps * percent);
    // A step resumes where the budget stopped it last time; the all-at-once mode starts from 0.
    for (std::size_t i = all ? 0 : loadedCount_; i < end; ++i) {
        Create(*pending_[i]);
        ++loadedCount_;
        // The budget is checked after each creation, so every call creates at least one entry.
        if (!all && OverBudget()) break;
    }
    // While the share is not yet reached this returns false, and Update runs the same step again.
    return loadedCount_ == end;
}

bool DataKeeper::PrepareShaders() {
    if (step_ != 0) return false;
    timer_->SetTime(0.0f);
    // Only the first slice shuffles the queue and reserves the staging room; later slices resume
    // at the cursor.
    if (loadedCount_ == 0) {
        Vantor::RandomShuffle(pending_);
        staging_.reserve(kStagedPerEntry * pending_.size());
    }
    for (std::size_t i = loadedCount_; i < pending_.size(); ++i) {
        // Texture entries from the resource's material are staged just ahead of it, so they are
        // created before it.
        if (const auto description = FindDescription(*pending_[i]))
            StageTextureEntries(*description, i, pending_[i]->temporaryTextures);
        staging_.push_back(pending_[i]);
        ++loadedCount_;
        if (OverBudget()) break;
    }
    // Once every entry is staged, the staged order becomes the queue and the cursor returns to 0
    // for LoadStep. The entries stay owned by the per-kind lists; only the pointer vectors swap.
    if (loadedCount_ < pending_.size()) return false;
    loadedCount_ = 0;
    pending_.swap(staging_);
    staging_.clear();
    return true;
}

std::unique_ptr<Vantor::ShaderDescriptor> DataKeeper::FindDescription(const ResourceLoadEntry& entry) const {
    // A shader entry carries its own descriptor, and a copy is returned.
    if (entry.kind == ResourceLoadEntry::kShader) return std::make_unique<Vantor::ShaderDescriptor>(*entry.descriptor);
    std::wstring shaderFile = entry.path;
    // Other resources look for a material beside their file: "ui\m.mdl" is checked as "ui\m.srf",
    // and a missing file stages no textures.
    Vantor::FileManager::ChangeExtension(shaderFile, L"srf");
    const Vantor::FileManager& files = *Vantor::FileManager::Instance();
    if (!files.Exists(files.GetDataPath(shaderFile))) return nullptr;
    try {
        return std::make_unique<Vantor::ShaderDescriptor>(shaderFile);
    } catch (const Vantor::Error&) {
        // A broken material only loses its early texture loads: the resource itself
        // falls back to the default material when it is created, and logs why then.
        return nullptr;
    }
}

void DataKeeper::StageTextureEntries(const Vantor::ShaderDescriptor& description, std::size_t index,
                                     bool temporaryTextures) {
    // The mip-map setting of stage 0 applies to every staged texture.
    const bool mipMaps = (description.GetStage(0).flags & Vantor::ShaderStage::kMipMaps) != 0;
    std::vector<std::wstring> files;
    for (unsigned stage = 0; stage < description.GetStageCount(); ++stage) {
        files.clear();
        // The files come as colour then opacity for each frame; only the even positions are read,
        // and with an odd count the last colour file still counts.
        description.GetStageTextureFiles(stage, files);
        // Colour file, then opacity file, per frame.
        for (std::size_t frame = 0; 2 * frame < files.size(); ++frame) {
            const std::string texture = TextureName(files[2 * frame]);
            // A frame with an empty name is skipped, but the frame index still advances, so the
            // keys keep their frame numbers.
            if (texture.empty()) continue;
            const std::string key = kTemporaryEntryPrefix + std::to_string(index) + "_" + std::to_string(stage) +
                                    "_" + std::to_string(frame);
            ResourceLoadEntry* entry =
                NewEntry(shaderEntries_, ResourceLoadEntry::kShader, key, temporaryTextures, true);
            entry->descriptor = std::make_unique<Vantor::ShaderDescriptor>(false, mipMaps, texture, true);
            staging_.push_back(entry);
        }
    }
}

// Compares the time since the timer was last reset with the step budget.
bool DataKeeper::OverBudget() const { return timer_->GetTime() > kStepBudget; }

}  // namespace GameTools
