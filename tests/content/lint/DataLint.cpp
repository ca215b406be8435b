/*
 * Lints a game data folder with the engine's own file readers and reports each problem as a "file:
 * what" string. Run resets all collected state and seeds the referenced set from the fixed list
 * and the sound list. It then lists and sorts every regular file and checks each one by extension
 * while an Engine holds the log and file manager singletons. The XML checks keep resource lists,
 * templates, backgrounds and text keys for LoadAndCheckNames, which runs a headless load and the
 * template and background lints. CheckReferences finally reports files that nothing named.
 */
#include "tests/content/lint/DataLint.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "content/XmlSource.h"
#include "engine/kernel/Error.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/gui/FontFileReader.h"
#include "engine/render/Image.h"
#include "engine/render/ModelFileReader.h"
#include "engine/render/ParticleFileReader.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderFileReader.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"
#include "platform/WinPaths.h"
#include "tests/content/lint/BackgroundLint.h"
#include "tests/content/lint/HeadlessLoad.h"
#include "tests/content/lint/LayoutLint.h"
#include "tests/content/lint/LintSupport.h"
#include "tests/content/lint/SoundLint.h"
#include "tests/content/lint/TemplateLint.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace contentlint {

namespace {

// CheckSound reports every sound whose sample rate differs from this.
constexpr std::uint32_t kSoundRate = 22050;
// IsPowerOfTwo rejects any picture side above this.
constexpr std::uint32_t kMaxSide = 1024;
constexpr float kScreenWidth = 800.0f, kScreenHeight = 600.0f;
// 1024 / 800 = 1.28 window pixels for each screen unit.
constexpr float kWindowPixelsPerUnit = 1024.0f / kScreenWidth;
// Models over more of the screen than this are checked for being drawn smaller than
// their pictures; within this many texels a pixel no 8-bit colour shows the next mip level.
constexpr float kLargeModelShare = 0.1f;
// 1 + 1/1024 is about 1.00098, so a model drawn at exactly one texel a pixel, or a float rounding
// just above it, is not reported.
constexpr float kOneTexelAPixel = 1.0f + 1.0f / 1024.0f;
// Compared against the lowercased path in CheckXml, and used as the file name for text keys the
// code needs but the table lacks.
constexpr const char* kTextTable = "texts\\texts.xml";
constexpr const char* kTemplateFolder = "ui\\windows\\";
// The root element name that marks an XML file as a resource list.
constexpr const char* kResourceList = "resources";

// If there is no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole path is used.
// For example "docs\\LICENSE.txt" becomes "license.txt", which matches.
bool IsLicenceNotice(const std::string& file) {
    const std::string name = Lower(file.substr(file.rfind('\\') + 1));
    return name.rfind("licence", 0) == 0 || name.rfind("license", 0) == 0;
}

// A side of zero fails the first test. 512 & 511 is 0, so 512 passes. 768 & 767 is 512, so 768
// fails, and 2048 fails for being above kMaxSide.
bool IsPowerOfTwo(std::uint32_t side) { return side && side <= kMaxSide && (side & (side - 1)) == 0; }

// The game reads every XML file of the template folder, but not of its sub-folders.
bool IsTemplate(const std::string& file) {
    // "ui\\windows\\shop.xml" passes. "ui\\windows\\old\\shop.xml" fails because a backslash
    // follows the folder prefix.
    const std::string lower = Lower(file), folder = kTemplateFolder;
    return lower.rfind(folder, 0) == 0 && lower.find('\\', folder.size()) == std::string::npos &&
           Extension(lower) == "xml";
}

}  // namespace

// Installs a message manager and then a file manager as the engine singletons, so the readers the
// checks call resolve data paths through FileManager::Instance(). The file manager is rooted at
// the data folder's parent and given the folder's name.
DataLint::Engine::Engine(const std::filesystem::path& dataFolder)
    : log_(std::make_unique<Vantor::MessageManager>(L"data lint", false, false, L"", L"")) {
    Vantor::MessageManager::Instance(log_.get());
    files_ = std::make_unique<Vantor::FileManager>(platform::ToWindowsPath(dataFolder.parent_path().string()), false,
                                                   Wide(dataFolder.filename().string()));
    Vantor::FileManager::Instance(files_.get());
}

DataLint::Engine::~Engine() = default;

// Files the game opens by fixed name are seeded into referenced_ so CheckReferences does not
// report them. Entries are lowercase, and some lack an extension because CheckReferences also
// matches the path without one. The set is built once.
const std::set<std::string>& DataLint::FixedReferences() {
    static const std::set<std::string> references{
        "common\\empty",
        "console\\console",
        "ui\\cursors\\cursor",
        "ui\\cursors\\cursor_alpha.jpg",
        "splash1.jpg",
        "splash2.jpg",
        "texts\\texts.xml",
        "levels\\levels.xml",
        "fonts\\common\\font.fnt",
        "fonts\\common_0\\font.fnt",
        "fonts\\common_1\\font.fnt",
        "fonts\\common_2\\font.fnt",
        "fonts\\console\\font.fnt",
        "fonts\\main_menu_0\\font.fnt",
        "fonts\\main_menu_1\\font.fnt",
        "fonts\\main_menu_2\\font.fnt",
        "fonts\\tip\\font.fnt",
        "ui\\resources_basic.xml",
        "ui\\resources_additional.xml",
        "ui\\background\\background.xml",
        "ui\\background\\resources_basic.xml",
        "ui\\background\\resources_additional.xml",
        // The café day and the house.
        "game_objects\\provisions.xml",
        "game_objects\\room.xml",
        "game_objects\\customers.xml",
        "game_objects\\character.xml",
        "game_objects\\provisions_resources.xml",
        "game_objects\\room_resources.xml",
        "game_objects\\customers_resources.xml",
        "background\\background.xml",
        "background\\resources.xml",
        "house\\upgrades.xml",
        "house\\background.xml",
        "house\\resources.xml",
        "house\\house_upgrades.hsu",
        "house\\textures\\texture_pack.tpf",
        "house\\textures\\texture_pack_0",
        // The story.
        "final\\background.xml",
        "final\\resources.xml",
        "ui\\resources_introduction_comics.xml",
    };
    return references;
}

// maxBytes_ limits the total size of all regular files under the folder.
DataLint::DataLint(std::filesystem::path dataFolder, std::uint64_t maxBytes)
    : dataFolder_(std::move(dataFolder)), maxBytes_(maxBytes) {}

DataLint::~DataLint() = default;

// All state is cleared first, so Run may be called more than once on the same object.
std::vector<std::string> DataLint::Run() {
    problems_.clear();
    files_.clear();
    resourceLists_.clear();
    templates_.clear();
    backgrounds_.clear();
    textKeys_.clear();
    referenced_ = FixedReferences();
    // Sound names are lowercased to match the lowercase lookups in CheckReferences.
    for (const SoundLint::Sound& sound : SoundLint::Sounds()) referenced_.insert(Lower(sound.file));
    std::uint64_t bytes = 0;
    // Paths are made relative to the data folder, and forward slashes become backslashes, the
    // separator every check and the reference set use.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder_)) {
        if (!entry.is_regular_file()) continue;
        std::string file = std::filesystem::relative(entry.path(), dataFolder_).string();
        std::replace(file.begin(), file.end(), '/', '\\');
        files_.push_back(file);
        bytes += entry.file_size();
    }
    // Sorting is required because CheckModel, CheckParticles and CheckFont look up neighbouring
    // files with binary_search.
    std::sort(files_.begin(), files_.end());
    {
        // The Engine lives only for the per-file checks and is destroyed before LoadAndCheckNames
        // builds its own HeadlessLoad.
        Engine engine(dataFolder_);
        for (const std::string& file : files_) CheckFile(file);
    }
    LoadAndCheckNames();
    CheckReferences();
    // The size check runs after every other check, so its problem is listed last.
    if (bytes > maxBytes_)
        Problem("data folder", std::to_string(bytes) + " bytes, more than " + std::to_string(maxBytes_));
    return problems_;
}

// The names the templates give resolve against what the headless load found.
void DataLint::LoadAndCheckNames() {
    // The headless load contributes its own problems, and every file it named is added to
    // referenced_ before CheckReferences runs.
    HeadlessLoad load(dataFolder_, files_, resourceLists_);
    for (std::string& problem : load.Run()) problems_.push_back(std::move(problem));
    referenced_.insert(load.GetNamedFiles().begin(), load.GetNamedFiles().end());

    // The fourth member, the text keys, starts empty and is filled from textKeys_ on the next
    // line.
    TemplateLint::KnownNames names{load.GetModelKeys(), load.GetShaderKeys(), load.GetFonts(), {}};
    for (const auto& [key, source] : textKeys_) names.textKeys.insert(key);
    // Text keys the code uses but the table lacks are reported under the text table's path.
    for (const std::string& key : LayoutLint::CodeTextKeys())
        if (!names.textKeys.count(key)) Problem(kTextTable, "text key \"" + key + "\" that the code names is missing");
    TemplateLint::Templates templates;
    // The templates hold raw pointers into templates_, which keeps ownership and must outlive the
    // TemplateLint run.
    for (const auto& [file, document] : templates_) templates.emplace_back(file, document.get());
    for (std::string& problem : TemplateLint(templates, names).Run()) problems_.push_back(std::move(problem));
    BackgroundLint::Backgrounds backgrounds;
    for (const auto& [file, document] : backgrounds_) backgrounds.emplace_back(file, document.get());
    const BackgroundLint::KnownNames layers{load.GetModelKeys(), load.GetParticleSystemKeys(), load.GetShaderKeys()};
    for (std::string& problem : BackgroundLint(backgrounds, layers).Run()) problems_.push_back(std::move(problem));
}

// Each file goes to one check by extension. A file with no matching kind is reported unless its
// name marks it as a licence notice.
void DataLint::CheckFile(const std::string& file) {
    const std::string extension = Extension(file);
    if (extension == "png" || extension == "jpg" || extension == "tga" || extension == "bmp") return CheckPicture(file);
    if (extension == "srf") return CheckMaterial(file);
    if (extension == "mdl") return CheckModel(file);
    if (extension == "psf") return CheckParticles(file);
    if (extension == "ogg" || extension == "wav") return CheckSound(file);
    if (extension == "fnt") return CheckFont(file);
    if (extension == "xml") return CheckXml(file);
    if (extension == "tpf") return;  // read as a texture pack by the headless load
    if (extension == "hsu") return;  // the house's placements, read by the game data lint
    if (!IsLicenceNotice(file)) Problem(file, "no reader for files of this kind");
}

// A picture that fails to load is simply skipped here, and anything thrown or logged during the
// load is reported by Read.
void DataLint::CheckPicture(const std::string& file) {
    Read(file, [&] {
        Vantor::Image image;
        if (!image.Load(Vantor::FileManager::Instance()->GetDataPath(Wide(file)), true)) return;
        if (!IsPowerOfTwo(image.GetWidth()) || !IsPowerOfTwo(image.GetHeight()))
            Problem(file, "picture of " + std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) +
                              ": sides must be powers of two up to 1024");
    });
}

void DataLint::CheckMaterial(const std::string& file) {
    Read(file, [&] {
        Vantor::ShaderDescriptor descriptor;
        Vantor::ShaderFileReader::Read(Wide(file), descriptor);
        // A texture file is recorded as referenced even when it is missing, so it is reported only
        // once, as not found.
        for (const StageTexture& texture : StageTextures(descriptor)) {
            if (!texture.found)
                Problem(file, "stage " + std::to_string(texture.stage) + " texture \"" + texture.file + "\" not found");
            referenced_.insert(texture.file);
        }
    });
}

// contents is declared outside Read, so CheckDrawnSmaller still runs after a failed read and
// returns early when the vertex list is empty. The material lookup in files_ is case-sensitive,
// but referenced_ receives the lowercased name.
void DataLint::CheckModel(const std::string& file) {
    Vantor::ModelFileContents contents;
    Read(file, [&] { Vantor::ModelFileReader::Read(Wide(file), 0, contents); });
    const std::string material = WithoutExtension(file) + ".srf";
    if (!std::binary_search(files_.begin(), files_.end(), material)) Problem(file, "no material " + material);
    else CheckDrawnSmaller(file, contents, material);
    referenced_.insert(Lower(material));
}

// A model is drawn at 1.28 pixels a unit in the usual 1024 x 768 window: a large one whose
// picture has more texels than that across or up is drawn smaller than it is, and a
// software renderer then blends two mip levels for every pixel it covers. A model that
// moves is judged where it comes to rest, on its last frame.
void DataLint::CheckDrawnSmaller(const std::string& file, const Vantor::ModelFileContents& model,
                                  const std::string& material) {
    // Only static and key-frame layouts are judged, and every other layout is skipped.
    const bool moves = model.layout == Vantor::ModelVertexLayout::kKeyFrames;
    if ((model.layout != Vantor::ModelVertexLayout::kStatic && !moves) || model.vertices.empty()) return;
    // Key frames are stored one after another, vertexCount vertices each. With 4 frames of 6
    // vertices, the last frame starts at index 18 and covers 18 to 23. The next line skips a model
    // whose vertex list is shorter than that.
    const std::size_t first = moves ? std::size_t(model.frameCount - 1) * model.vertexCount : 0;
    if (first >= model.vertices.size()) return;
    // Columns 0 to 3 track x, y, u and v; the ±1e9 starting values are replaced by the first
    // vertex.
    float low[4] = {1e9f, 1e9f, 1e9f, 1e9f}, high[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    for (std::size_t i = first; i < model.vertices.size() && i < first + model.vertexCount; ++i) {
        const Vantor::Vertex& vertex = model.vertices[i];
        const float values[4] = {vertex.position[0], vertex.position[1], vertex.u, vertex.v};
        for (int k = 0; k < 4; ++k) low[k] = std::min(low[k], values[k]), high[k] = std::max(high[k], values[k]);
    }
    const float width = high[0] - low[0], height = high[1] - low[1];
    // The threshold is 0.1 × 800 × 600 = 48000 square units. A 200 x 200 model (40000) is skipped,
    // while a 400 x 300 model (120000) is checked.
    if (width * height <= kLargeModelShare * kScreenWidth * kScreenHeight) return;
    // The material is read through Read, so its errors are reported under the material's own path.
    Read(material, [&] {
        Vantor::ShaderDescriptor descriptor;
        Vantor::ShaderFileReader::Read(Wide(material), descriptor);
        for (const StageTexture& texture : StageTextures(descriptor)) {
            Vantor::Image image;
            // Only the stage-0 texture is judged, and only when it was found and loads.
            if (texture.stage != 0 || !texture.found ||
                !image.Load(Vantor::FileManager::Instance()->GetDataPath(Wide(texture.file)), false))
                continue;
            // Texels for each model unit equal the picture width times the u span, divided by the
            // model width. A 1024-wide picture with a u span of 1 over 400 units gives 2.56 texels
            // a unit, which divided by 1.28 is 2.00 texels a pixel and is reported.
            const float across = float(image.GetWidth()) * (high[2] - low[2]) / width;
            const float up = float(image.GetHeight()) * (high[3] - low[3]) / height;
            // The larger of the two directions decides.
            const float texelsAPixel = std::max(across, up) / kWindowPixelsPerUnit;
            if (texelsAPixel <= kOneTexelAPixel) continue;
            char scale[16];
            std::snprintf(scale, sizeof(scale), "%.2f", texelsAPixel);
            Problem(file, "draws the " + std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) +
                              " picture " + texture.file + " over " + std::to_string(int(width)) + "x" +
                              std::to_string(int(height)) + " units at " + scale +
                              " texels a pixel of a 1024 x 768 window, smaller than it is");
        }
    });
}

// The material check runs even when reading the particle file failed, because only the read is
// inside Read.
void DataLint::CheckParticles(const std::string& file) {
    Read(file, [&] {
        Vantor::ParticleFileReader::Contents contents;
        Vantor::ParticleFileReader::Read(Wide(file), contents);
    });
    const std::string material = WithoutExtension(file) + ".srf";
    if (!std::binary_search(files_.begin(), files_.end(), material)) Problem(file, "no material " + material);
    referenced_.insert(Lower(material));
}

void DataLint::CheckSound(const std::string& file) {
    Read(file, [&] {
        std::unique_ptr<Vantor::SoundFileReader> reader;
        // CheckFile sends only ogg and wav files here, so every other extension means WAV.
        if (Extension(file) == "ogg") reader = std::make_unique<Vantor::SoundFileReaderOGG>(Wide(file));
        else reader = std::make_unique<Vantor::SoundFileReaderWAV>(Wide(file));
        reader->Open();
        if (reader->GetSampleRate() != kSoundRate)
            Problem(file, "sound at " + std::to_string(reader->GetSampleRate()) + " Hz, not 22050 Hz");
        // Close is skipped when Open or the rate query throws.
        reader->Close();
    });
}

// Read by the game's parser; the text table's keys each defined once. Resource lists
// and window templates are kept for the checks of the names they give.
void DataLint::CheckXml(const std::string& file) {
    Read(file, [&] {
        GameTools::XMLNode* root = nullptr;
        // ParseFile hands over the root through the pointer. The unique_ptr frees it whenever no
        // kept kind takes ownership, and a null root leaves nothing to keep.
        GameTools::XMLParser().ParseFile(root, Vantor::FileManager::Instance()->GetDataPath(Wide(file)));
        std::unique_ptr<GameTools::XMLNode> document(root);
        if (!document) return;
        // Only the file name is kept for a resource list, so the same document can still move into
        // a template or background below.
        if (document->name == kResourceList) resourceLists_.push_back(file);
        // The template test comes first, and the background and text-table tests apply only to
        // non-templates. The text table is matched case-insensitively.
        if (IsTemplate(file)) templates_.emplace_back(file, std::move(document));
        else if (BackgroundLint::IsBackground(file)) backgrounds_.emplace_back(file, std::move(document));
        else if (Lower(file) == kTextTable) CollectTextKeys(file, *document);
    });
}

// The first file.size() + 2 characters of the error text are dropped so the message does not show
// the file name twice once Problem adds it as a prefix.
void DataLint::CollectTextKeys(const std::string& file, const GameTools::XMLNode& table) {
    try {
        Content::XmlSource::CollectTextKeys(table, file, textKeys_);
    } catch (const Vantor::Error& error) {
        Problem(file, error.GetText().substr(file.size() + 2));
    }
}

// A glyph file with at least one glyph; its description and glyph picture beside it.
void DataLint::CheckFont(const std::string& file) {
    Read(file, [&] {
        Vantor::GlyphTable glyphs;
        Vantor::FontFileReader::Read(Vantor::FileManager::Instance()->GetDataPath(Wide(file)), glyphs);
        if (glyphs.IsEmpty())
            Problem(file, "a font without glyphs");
    });
    // The folder keeps its trailing backslash. A file at the top level gives npos + 1 = 0, so the
    // folder is empty.
    const std::string folder = file.substr(0, file.rfind('\\') + 1);
    const std::string description = folder + "font.xml", picture = folder + "font";
    if (!std::binary_search(files_.begin(), files_.end(), description)) Problem(file, "no " + description + " beside it");
    std::vector<std::wstring> found;
    // The descriptor resolves the extension-less picture name to the stage-0 texture files it
    // would load, and the first of these must exist.
    Vantor::ShaderDescriptor(false, false, picture, true).GetStageTextureFiles(0, found);
    if (!Vantor::FileManager::Instance()->Exists(found.at(0))) Problem(file, "no " + picture + " picture beside it");
    // Both names are recorded lowercase; the picture has no extension, which matches the
    // WithoutExtension test in CheckReferences.
    referenced_.insert(Lower(description));
    referenced_.insert(Lower(picture));
}

// A file passes if its lowercase path, or that path without its extension, was referenced, or if
// it is a licence notice or a template, since the game reads every template by folder.
void DataLint::CheckReferences() {
    for (const std::string& file : files_) {
        const std::string lower = Lower(file);
        if (referenced_.count(lower) || referenced_.count(WithoutExtension(lower)) || IsLicenceNotice(file) ||
            IsTemplate(file))
            continue;
        Problem(file, "nothing refers to this file");
    }
}

// Messages logged during the read are drained even after an exception, so every message logged
// while a check runs is reported against the file it was given.
void DataLint::Read(const std::string& file, const std::function<void()>& read) {
    try {
        read();
    } catch (const Vantor::Error& error) {
        Problem(file, error.GetText());
    }
    for (const std::string& logged : TakeLoggedProblems()) Problem(file, logged);
}

// Problems keep the order in which they were found.
void DataLint::Problem(const std::string& file, const std::string& what) { problems_.push_back(file + ": " + what); }

}  // namespace contentlint
