/*
 * Keeps named configuration variables, looked up by lower-case name, each writing to storage its
 * owner registers. Lines of the form "name value" set them, from the settings file in Load or from
 * callers through ExecuteLine. A file line for a name not yet registered waits in pendingLines_
 * and runs when that name registers. Commands are variables without storage: ExecuteLine marks one
 * requested by clearing its idle flag, and SetCommandState marks it idle again. BeginFrame runs
 * reset_config and marks tracked changes, and EndFrame clears those marks. Unregistering keeps the
 * record and its text, so registering the name again restores the value.
 */
#include "engine/kernel/Config.h"

#include <charconv>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/FileReplacer.h"
#include "engine/kernel/FileTextual.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "platform/Crt.h"

namespace Vantor {

namespace {

// Used for v_mode when the caller passes no mode text.
constexpr const char* kDefaultMode = "800x600x32";

bool IsBlank(char c) { return crt::isspace(static_cast<unsigned char>(c)) != 0; }

// A whole number above 0 written in digits alone, within 32 bits.
bool IsPositiveNumberText(std::string_view text) {
    uint32_t number = 0;
    // Unsigned from_chars takes no sign or leading blank and reports overflow: "800" passes, while
    // "0", "80a", "-3" and "" fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number > 0;
}

}  // namespace

Config::Config(const std::wstring& configFolder, const std::wstring& configName, bool forceDefaultMode,
               const std::string& modeText, bool forceDefaultFullscreen, bool fullscreenDefault)
    : forceDefaultMode_(forceDefaultMode), forceDefaultFullscreen_(forceDefaultFullscreen) {
    // An empty name gives "Vantor.ini".
    const std::wstring fileName = (configName.empty() ? std::wstring(L"Vantor") : configName) + L".ini";
    filePath_ = configFolder.empty() ? fileName : configFolder + L"\\" + fileName;

    std::string modeDefault = modeText;
    if (modeDefault.empty()) {
        // With no mode text given, forcing the default is dropped, so the file's mode stands.
        modeDefault = kDefaultMode;
        forceDefaultMode_ = false;
    }

    using Type = ConfigVariableType;
    // A Command has no storage and an empty default.
    RegisterVariable("reset_config", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("v_mode", Type::String, false, true, &values.mode, modeDefault, false);
    RegisterVariable("v_fullscreen", Type::Bool, false, true, &values.fullscreen, fullscreenDefault ? "1" : "0", false);
    RegisterVariable("v_vsync", Type::Bool, false, true, &values.vsync, "1", false);
    // Factors and exponent of the display's colour ramp: none of them turns it over, and
    // past a few times its span every entry of the ramp is at an end.
    constexpr ConfigRange kRampFactor{.lowest = 0.0, .highest = 4.0};
    RegisterVariable("v_brightness", Type::Float, false, true, &values.brightness, "1.0", false, kRampFactor);
    RegisterVariable("v_contrast", Type::Float, false, true, &values.contrast, "1.0", false, kRampFactor);
    RegisterVariable("v_gamma", Type::Float, false, true, &values.gamma, "1.0", false,
                     ConfigRange{.lowest = 0.1, .highest = 4.0});
    RegisterVariable("v_window_change_mode", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("r_use_mip_mapping", Type::Bool, false, true, &values.useMipMapping, "1", false);
    RegisterVariable("r_show_octree_nodes", Type::Bool, false, true, &values.showOctreeNodes, "0", false);
    RegisterVariable("r_show_faces_edges", Type::Bool, false, true, &values.showFacesEdges, "0", false);
    RegisterVariable("r_show_faces_normals", Type::Bool, false, true, &values.showFacesNormals, "0", false);
    RegisterVariable("r_show_mip_maps", Type::Bool, false, true, &values.showMipMaps, "0", false);
    // The render system takes no fewer than one sample; its device sets the most.
    RegisterVariable("r_texture_anisotropy", Type::Int, false, true, &values.textureAnisotropy, "1", false,
                     ConfigRange{.lowest = 1.0});
    RegisterVariable("c_invert_mouse", Type::Bool, false, true, &values.invertMouse, "0", false);
    RegisterVariable("sc_take_screenshot", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("sc_take_screenshot_tga", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("sc_take_screenshot_jpg", Type::Command, false, false, nullptr, "", false);
    // One of the three formats the screenshot commands name: the plain one, TGA and JPEG.
    RegisterVariable("sc_take_screenshot_format", Type::Int, false, true, &values.screenshotFormat, "0", false,
                     ConfigRange{.lowest = 0.0, .highest = 2.0});
    RegisterVariable("sc_start_movie_record", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("sc_stop_movie_record", Type::Command, false, false, nullptr, "", false);
    RegisterVariable("exit", Type::Command, false, false, nullptr, "", false);
}

Config::~Config() {
    DeleteAllMapValues(variables_);
    pendingLines_.clear();
}

ConfigVariable* Config::Find(const std::string& name) const {
    // Any letter case finds the record, unregistered ones included.
    const auto found = variables_.find(ToLower(name));
    return found == variables_.end() ? nullptr : found->second;
}

ConfigVariable* Config::FindAttached(const std::string& name) const {
    ConfigVariable* variable = Find(name);
    // Same as Find, but an unregistered record counts as absent.
    return variable != nullptr && !variable->unregistered ? variable : nullptr;
}

void Config::Assign(const std::string& key, ConfigVariable& variable, const std::string& text) {
    const ConfigValueFit fit = variable.SetValueText(text);
    if (fit == ConfigValueFit::Taken) return;
    // The warning ends with the text the variable holds after the failed assignment.
    const std::string problem = fit == ConfigValueFit::NoNumber ? " is no number, the default "
                                                                : " lies outside the allowed range, ";
    MessageManager::Instance()->PrintWarning("\"" + key + "\" value \"" + text + "\"" + problem +
                                             variable.GetValueText() + " is used");
}

void Config::RegisterVariable(const std::string& name, ConfigVariableType type, bool readOnly, bool saved,
                              void* storage, const std::string& defaultText, bool trackChanges,
                              const ConfigRange& range) {
    const std::string key = ToLower(name);
    if (ConfigVariable* existing = Find(key)) {
        // A registration of a name already attached is ignored, so the first one's storage and
        // settings stand.
        if (!existing->unregistered) return;
        // The record keeps its first type: storage of another kind would be written
        // as the wrong type.
        if (existing->type != type) {
            MessageManager::Instance()->PrintError("Configuration variable \"" + key +
                                                   "\" registered again with another type");
            return;
        }
        // The record keeps its first read-only flag, saved flag, default, range and tracking, and
        // only the storage changes.
        existing->storage = type == ConfigVariableType::Command ? nullptr : storage;
        existing->unregistered = false;
        // A tracked variable counts as changed when it is attached again.
        existing->modified = existing->trackChanges;
        // Writes the text kept at unregistration into the new storage.
        Assign(key, *existing, existing->keptText);
        return;
    }

    auto* variable = new ConfigVariable;
    variable->type = type;
    variable->readOnly = readOnly;
    variable->saved = saved;
    variable->storage = type == ConfigVariableType::Command ? nullptr : storage;
    variable->defaultText = defaultText;
    variable->range = range;
    variable->trackChanges = trackChanges;
    // A tracked variable starts marked as changed for its first frame.
    variable->modified = trackChanges;
    variables_[key] = variable;
    // Writes the default into the storage at once.
    ResetVariable(key);

    const auto pending = pendingLines_.find(key);
    if (pending != pendingLines_.end()) {
        // The line is copied and its entry erased before it runs, so the entry is not found again.
        const std::string line = pending->second;
        pendingLines_.erase(pending);
        ExecuteLine(line);
    }
}

void Config::UnregisterVariable(const std::string& name) {
    ConfigVariable* variable = FindAttached(name);
    if (variable == nullptr) return;
    // The value text is kept before the storage is dropped, so no later write reaches storage its
    // owner may have freed.
    variable->keptText = variable->GetValueText();
    variable->unregistered = true;
    variable->storage = nullptr;
}

ConfigResult Config::ExecuteLine(const std::string& line, std::string* outName) {
    if (outName != nullptr) outName->clear();

    std::string text = line;
    Trim(text);
    TrimLeft(text, '\\');
    RemoveAll(text, "  ");

    // The name runs from the first character that is neither blank nor backslash
    // to the next one that is.
    std::string name;
    size_t end = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (IsBlank(c) || c == '\\') {
            if (!name.empty()) break;
        } else {
            name += c;
        }
    }
    // A blank line, or one with only backslashes, has no name.
    if (name.empty()) return ConfigResult::Empty;
    MakeLower(name);
    if (outName != nullptr) *outName = name;

    ConfigVariable* variable = FindAttached(name);
    // Unregistered names also answer Unknown.
    if (variable == nullptr) return ConfigResult::Unknown;
    if (variable->type == ConfigVariableType::Command) {
        // The rest of the line is ignored for a command.
        variable->commandIdle = false;
        return ConfigResult::Done;
    }

    // Two backslashes start a note that is not part of the value.
    std::string value = text.substr(end);
    const size_t note = value.find("\\\\");
    if (note != std::string::npos) value.erase(note);
    Trim(value);

    // A name with no value leaves the variable untouched; this answer comes before the read-only
    // check.
    if (value.empty()) return ConfigResult::NoValue;
    if (variable->readOnly) return ConfigResult::ReadOnly;
    Assign(name, *variable, value);
    return ConfigResult::Done;
}

std::string Config::GetValueText(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    // Empty for an unknown name.
    return variable == nullptr ? std::string() : variable->GetValueText();
}

std::string Config::GetDefaultText(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    return variable == nullptr ? std::string() : variable->defaultText;
}

void Config::SetValueText(const std::string& name, const std::string& text) {
    // Unknown and unregistered names are ignored.
    if (ConfigVariable* variable = FindAttached(name)) Assign(ToLower(name), *variable, text);
}

void Config::ResetVariable(const std::string& name) {
    ConfigVariable* variable = FindAttached(name);
    if (variable == nullptr) return;
    Assign(ToLower(name), *variable, variable->defaultText);
    // A reset command is idle, that is, not requested; other types get false here.
    variable->commandIdle = variable->type == ConfigVariableType::Command;
}

void Config::UseDefaultMode(const std::string& problem) {
    // The warning shows the rejected mode before the reset replaces it.
    MessageManager::Instance()->PrintWarning("Display mode \"" + values.mode + "\" " + problem + ", the default mode \"" +
                                             GetDefaultText("v_mode") + "\" is used");
    ResetVariable("v_mode");
}

void Config::ResetAll() {
    // Read-only variables keep their values.
    for (const auto& [name, variable] : variables_)
        if (!variable->readOnly) ResetVariable(name);
}

void Config::SetCommandState(const std::string& name, int state) {
    // Taken exactly as passed: every caller already writes the lower-case name.
    const auto found = variables_.find(name);
    // Non-zero marks the command idle, zero marks it requested.
    if (found != variables_.end() && !found->second->unregistered) found->second->commandIdle = state != 0;
}

uint8_t Config::GetCommandState(const std::string& name) const {
    const ConfigVariable* variable = FindAttached(name);
    if (variable == nullptr || variable->type != ConfigVariableType::Command) return 0;
    // Zero means requested, but also an unknown, unregistered or non-command name.
    return variable->commandIdle ? 1 : 0;
}

bool Config::IsModified(const std::string& name) const {
    const ConfigVariable* variable = Find(name);
    return variable != nullptr && variable->modified;
}

void Config::BeginFrame() {
    // A request for reset_config is marked idle first, and then every writable variable returns to
    // its default.
    if (GetCommandState("reset_config") == 0) {
        SetCommandState("reset_config", 1);
        ResetAll();
    }
    for (const auto& [name, variable] : variables_)
        if (variable->trackChanges && variable->TakeChange()) variable->modified = true;
}

void Config::EndFrame() {
    for (const auto& [name, variable] : variables_) variable->modified = false;
}

void Config::GetVariableNames(std::vector<std::string>& names) const {
    names.clear();
    names.reserve(variables_.size());
    // Names come in map order, sorted by lower-case name.
    for (const auto& [name, variable] : variables_)
        if (!variable->unregistered) names.push_back(name);
}

void Config::Load() {
    // Defaults first, so names the file lacks keep them, and lines waiting from an earlier load
    // are dropped.
    ResetAll();
    pendingLines_.clear();

    try {
        const std::unique_ptr<FileTextual> file(
            FileManager::Instance()->OpenTextFile(filePath_, FileTextual::kRead, TextEncoding::EightBit, 0));
        std::string line;
        std::string name;
        while (file->ReadLine(line, true, false)) {
            // The first line for a name that is not registered yet waits for it.
            if (ExecuteLine(line, &name) == ConfigResult::Unknown) pendingLines_.emplace(name, line);
        }
    } catch (const FileError&) {
        // No readable file: the defaults stand.
    }

    // Forced defaults override whatever the file set.
    if (forceDefaultMode_) ResetVariable("v_mode");
    if (forceDefaultFullscreen_) ResetVariable("v_fullscreen");
}

void Config::Save() {
    // The player's own choice: a file made read-only is left as it is.
    const std::wstring path = FileManager::GetAbsolutePath(filePath_);
    if (FileManager::IsReadOnlyOnDisk(path)) {
        MessageManager::Instance()->PrintWarning("Settings file " + QuotedPath(path) +
                                                 " is read-only, it is left as it is");
        return;
    }
    try {
        // The variables are written to the temporary path the replacer passes in.
        FileReplacer(filePath_).Replace([this](const std::wstring& temporary) { WriteVariables(temporary); });
    } catch (const FileError& error) {
        MessageManager::Instance()->PrintError(error.TextNaming(filePath_));
    }
}

void Config::WriteVariables(const std::wstring& path) const {
    const std::unique_ptr<FileTextual> file(
        FileManager::Instance()->OpenTextFile(path, FileTextual::kWrite, TextEncoding::EightBit, 1));
    for (const auto& [name, variable] : variables_) {
        // Only saved, writable, non-command variables are written.
        if (!variable->saved || variable->readOnly || variable->type == ConfigVariableType::Command) continue;
        // Each line has the same "name value" form that ExecuteLine reads back.
        file->WriteText(name + " " + variable->GetValueText());
        file->WriteNewLine();
    }
    file->FlushToDisk();
    file->Close();
}

void ParseDisplayMode(const std::string& text, uint32_t* width, uint32_t* height, uint32_t* bits) {
    // Text without two separators, such as "desktop", gives 640, 480 and 16; "1024x768x32" gives
    // 1024, 768 and 32.
    uint32_t w = 640, h = 480, b = 16;
    const size_t first = text.find_first_of("xX");
    const size_t second = first == std::string::npos ? std::string::npos : text.find_first_of("xX", first + 1);
    if (second != std::string::npos) {
        w = ToUnsigned(text.substr(0, first), 10);
        h = ToUnsigned(text.substr(first + 1, second - first - 1), 10);
        b = ToUnsigned(text.substr(second + 1), 10);
    }
    // Null outputs are skipped.
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    if (bits != nullptr) *bits = b;
}

bool IsDisplayModeText(const std::string& text) {
    // "desktop" counts in any letter case.
    if (ToLower(text) == "desktop") return true;
    std::string_view rest = text;
    // Width and height each need a positive number before a separator: "800x600x32" passes,
    // "800x600" fails at the second separator, and "800x0x32" fails on the zero.
    for (int part = 0; part < 2; ++part) {
        const size_t separator = rest.find_first_of("xX");
        if (separator == std::string_view::npos || !IsPositiveNumberText(rest.substr(0, separator))) return false;
        rest.remove_prefix(separator + 1);
    }
    return IsPositiveNumberText(rest);
}

}  // namespace Vantor
