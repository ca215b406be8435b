/*
 * Reads a glyph file through the versioned reader base. Read opens the file and checks the header
 * against the magic, passing kVersion as both version arguments. ReadRecords then pulls the count
 * and each record into the caller's table and tracks the largest advance width.
 */
#include "engine/gui/FontFileReader.h"

#include <algorithm>
#include <memory>

#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"

namespace Vantor {

namespace {

constexpr char kMagic[5] = {'V', 'T', 'F', 'N', 'T'};

}  // namespace

float FontFileReader::Read(const std::wstring& path, GlyphTable& glyphs) {
    // The unique_ptr deletes the file object on any exit, including a throw from the reads below.
    const std::unique_ptr<FileBinary> file(FileManager::Instance()->OpenFile(path, false, kCacheLimit, 0));
    FontFileReader reader(*file, path, glyphs);
    reader.ReadHead(kMagic, kVersion, kVersion);
    return reader.ReadRecords();
}

FontFileReader::FontFileReader(FileBinary& file, const std::wstring& path, GlyphTable& glyphs)
    : VersionedFileReader(file, path), glyphs_(glyphs) {}

float FontFileReader::ReadRecords() {
    float widest = 0.0f;
    // A count beyond the records the file holds ends in a short read.
    const std::uint32_t count = ReadValue<std::uint32_t>();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t code = ReadValue<std::uint16_t>();
        Glyph glyph;
        glyph.x = ReadValue<float>();
        glyph.y = ReadValue<float>();
        glyph.w = ReadValue<float>();
        glyph.h = ReadValue<float>();
        glyph.width = ReadValue<float>();
        // Add reports a code that is already present. The duplicate is skipped, so it counts
        // neither in the table nor toward the widest width.
        if (!glyphs_.Add(code, glyph)) {
            MessageManager::Instance()->PrintError("(GUIFont::GUIFont): Dublicated character");
            continue;
        }
        widest = std::max(widest, glyph.width);
    }
    return widest;
}

}  // namespace Vantor
