/*
 * Builds the text of a resource list by appending one line per entry to entries_, in call order,
 * and Text wraps those lines in an XML header and a resources element. Model, Particles and the
 * two Shader overloads only build the attribute string for their element. Add turns the key's
 * slash-separated prefix into nested group elements around that entry.
 */
#include "content/ResourceListText.h"

#include <vector>

#include "content/SvgTemplate.h"

namespace Content {

void ResourceListText::Model(const std::string& key, const std::string& file) {
    Add(key, "model", "file_name=\"" + file + "\"");
}

void ResourceListText::Particles(const std::string& key, const std::string& file) {
    Add(key, "particles", "file_name=\"" + file + "\"");
}

void ResourceListText::Shader(const std::string& key, const std::string& texture) {
    Add(key, "shader",
        "texture_name=\"" + texture + "\" alpha_blend=\"1\"");
}

void ResourceListText::Shader(const std::string& key, const std::string& texture, const Sheet& sheet) {
    // net_size gives columns before rows, and SvgTemplate::Format writes the sheet's speed.
    Add(key, "shader",
        "texture_name=\"" + texture + "\" alpha_blend=\"1\" animation_type=\"net\" net_size=\"" +
            std::to_string(sheet.columns) + " " + std::to_string(sheet.rows) + "\" frame_count=\"" +
            std::to_string(sheet.frames) + "\" animation_speed=\"" + SvgTemplate::Format(sheet.speed) + "\"");
}

std::string ResourceListText::Text() const {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + entries_ + "</resources>\n";
}

void ResourceListText::Add(const std::string& key, const std::string& element, const std::string& attributes) {
    std::vector<std::string> groups;
    std::size_t start = 0;
    // For "room/clock/lamp" this collects "room" and "clock" and leaves start at "lamp". A key
    // without a slash gets no groups, and its whole text becomes the name.
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', start)) {
        groups.push_back(key.substr(start, slash - start));
        start = slash + 1;
    }
    std::string line = "  ";
    for (const std::string& group : groups) line += "<" + group + ">";
    // With temporary textures, every entry carries the flag, not only shaders.
    line += "<" + element + " name=\"" + key.substr(start) + "\" " + attributes +
            (temporaryTextures_ ? " temporary_textures=\"1\"" : "") + "/>";
    // Groups close in reverse order, so "<room><clock>…" ends "</clock></room>" and the nesting
    // stays valid.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) line += "</" + *group + ">";
    entries_ += line + "\n";
}

}  // namespace Content
