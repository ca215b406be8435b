/*
 * Takes a snapshot of the process's memory and prints it. OfNow reads resident, peak, file-backed
 * and anonymous megabytes from /proc/self/status, per-file resident sizes from /proc/self/smaps,
 * and heap totals from glibc's mallinfo2. It then walks the texture manager's textures, grouping
 * those with a video surface by size and by the data folder of their picture and totalling decoded
 * pictures still held. Sound buffers are counted once each, and a streamed buffer counts only its
 * ring. Print writes all of it.
 */
#include "bench/support/MemoryReport.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <ostream>
#include <set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ShaderManager.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundManager.h"

namespace benchsupport {

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// A "VmRSS:"-style line of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& field) {
    // Each line reads "Name: value kB". For example, "VmRSS: 204800 kB" gives 204800 / 1024 = 200
    // MB.
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field) {
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        // A line that does not match has the rest of it skipped, so only its first word is
        // compared.
        status.ignore(4096, '\n');
    }
    // A field that is absent gives 0.
    return 0;
}

// The resident megabytes of each mapped file (its pieces added up), from /proc/self/smaps.
std::map<std::string, double> FileMappings() {
    std::map<std::string, double> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string file;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double kilobytes = 0;
            fields >> kilobytes;
            // Rss lines belong to the mapping header read last; anonymous mappings leave file
            // empty and are skipped.
            if (!file.empty()) mappings[file] += kilobytes / 1024.0;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's first line: range, permissions, offset, device, inode, path.
            std::string skip;
            // The permissions, offset, device and inode are skipped, and getline keeps a path
            // containing spaces whole.
            fields >> skip >> skip >> skip >> skip;
            std::getline(fields >> std::ws, file);
            // Names that are not absolute paths, such as bracketed pseudo-mappings, are dropped.
            if (file.empty() || file.front() != '/') file.clear();
        }
    }
    return mappings;
}

// The data folder a texture's picture comes from, two levels deep ("game_objects\\room"),
// read from its cache key ("diffuse_" and the picture's path).
std::string DataFolder(const std::string& key) {
    // For "diffuse_data\\game_objects\\room\\wall.tga", start lands after "data\\" and end moves
    // to the backslash after "room", giving "game_objects\\room". With one folder,
    // "data\\a\\b.tga", the result is "a"; with none, it is "(data)".
    std::size_t start = key.find("data\\");
    if (start == std::string::npos) return "(made in memory)";
    start += 5;
    std::size_t end = key.find('\\', start);
    if (end != std::string::npos && key.find('\\', end + 1) != std::string::npos) end = key.find('\\', end + 1);
    return end == std::string::npos ? "(data)" : key.substr(start, end - start);
}

std::uint64_t PictureBytes(const Vantor::Image* image) { return image ? image->GetSize() : 0; }

}  // namespace

MemoryReport MemoryReport::OfNow() {
    MemoryReport report;
    report.residentMegabytes_ = StatusMegabytes("VmRSS:");
    report.peakMegabytes_ = StatusMegabytes("VmHWM:");
    report.fileMegabytes_ = StatusMegabytes("RssFile:");
    report.anonymousMegabytes_ = StatusMegabytes("RssAnon:");
    report.fileMappings_ = FileMappings();
    // arena is the heap memory got without mmap, hblkhd is the mmapped blocks, and uordblks is the
    // allocated part of the arena.
    const struct mallinfo2 heaps = mallinfo2();
    report.heapMegabytes_ = double(heaps.arena + heaps.hblkhd) / kMegabyte;
    report.heapInUseMegabytes_ = double(heaps.uordblks + heaps.hblkhd) / kMegabyte;
    std::vector<Vantor::Texture2D*> textures;
    Vantor::ShaderManager::Instance()->GetTextureManager()->GetTextures(textures);
    for (const Vantor::Texture2D* texture : textures) {
        const Vantor::TextureImage& image = texture->GetImage();
        // Decoded pictures are counted for every texture, including those without a surface.
        report.heldPictureBytes_ += PictureBytes(image.GetColourImage()) + PictureBytes(image.GetOpacityImage());
        for (const Vantor::Image* level : image.GetMipImages()) report.heldPictureBytes_ += PictureBytes(level);
        // A texture with no positive video size is only counted here and left out of the size and
        // folder classes.
        if (texture->videoBytes <= 0) {
            ++report.withoutSurface_;
            continue;
        }
        // For example, 256 × 256 at 32 bits is 262144 bytes. Video bytes beyond that are counted
        // as mip levels.
        const std::uint64_t firstLevel = std::uint64_t(texture->width) * texture->height * (image.GetBits() / 8);
        for (SizeClass* sizeClass :
             {&report.surfaces_[std::to_string(texture->width) + "x" + std::to_string(texture->height)],
              &report.folders_[DataFolder(texture->key)]}) {
            // Each texture is counted twice, once in its size class and once in its folder class,
            // so each grouping sums to the same total.
            ++sizeClass->count;
            sizeClass->bytes += std::uint64_t(texture->videoBytes);
            if (std::uint64_t(texture->videoBytes) > firstLevel) sizeClass->mipBytes += texture->videoBytes - firstLevel;
        }
    }
    // With no sound manager, the sound figures stay zero.
    if (const Vantor::SoundManager* sounds = Vantor::SoundManager::Instance()) {
        // Several sounds can share a buffer, and the set counts each buffer once.
        std::set<const Vantor::SoundBuffer*> buffers;
        for (std::size_t i = 0; i < sounds->GetSoundCount(); ++i)
            if (const Vantor::SoundBuffer* buffer = sounds->GetSound(i)->GetBuffer()) buffers.insert(buffer);
        for (const Vantor::SoundBuffer* buffer : buffers) {
            // A buffer larger than the ring is streamed, so only the ring's bytes are held for it.
            const bool stream = buffer->GetTotalBytes() > Vantor::SoundBuffer::kRingSize;
            report.streams_ += stream ? 1 : 0;
            report.soundBytes_ += stream ? Vantor::SoundBuffer::kRingSize : buffer->GetTotalBytes();
        }
        report.soundBuffers_ = std::uint32_t(buffers.size());
    }
    return report;
}

void MemoryReport::Print(std::ostream& out, const std::string& title) const {
    out << std::fixed << std::setprecision(1) << title << ": resident " << residentMegabytes_ << " MB, peak "
        << peakMegabytes_ << " MB (now " << fileMegabytes_ << " MB of mapped files, " << anonymousMegabytes_
        << " MB anonymous)\n textures with a surface, by size:\n";
    const auto printClass = [&out](const std::string& name, const SizeClass& sizeClass) {
        out << "  " << std::setw(20) << name << std::setw(5) << sizeClass.count << std::setw(8)
            << double(sizeClass.bytes) / kMegabyte << " MB (mip levels " << double(sizeClass.mipBytes) / kMegabyte
            << ")\n";
    };
    // Sums the size classes for the "all" line; the folder classes would give the same totals.
    SizeClass all;
    for (const auto& [size, sizeClass] : surfaces_) {
        printClass(size, sizeClass);
        all.count += sizeClass.count;
        all.bytes += sizeClass.bytes;
        all.mipBytes += sizeClass.mipBytes;
    }
    printClass("all", all);
    out << " the same by the data folder of their pictures:\n";
    for (const auto& [folder, sizeClass] : folders_) printClass(folder, sizeClass);
    out
        << " textures without a surface: " << withoutSurface_ << "\n"
        << " decoded pictures held: " << double(heldPictureBytes_) / kMegabyte << " MB\n"
        << " sound buffers: " << soundBuffers_ << " (" << streams_ << " streamed), "
        << double(soundBytes_) / kMegabyte << " MB\n"
        << " C library heaps: " << heapMegabytes_ << " MB, " << heapInUseMegabytes_ << " MB of it in use\n"
        << " mapped files holding the most:\n";
    std::vector<std::pair<double, std::string>> files;
    for (const auto& [file, megabytes] : fileMappings_) files.emplace_back(megabytes, file);
    // Sorting in reverse puts the largest megabytes first, with ties ordered by path.
    std::sort(files.rbegin(), files.rend());
    constexpr std::size_t kFilesShown = 6;
    for (std::size_t i = 0; i < files.size() && i < kFilesShown; ++i)
        out << "  " << std::setw(6) << files[i].first << " MB " << files[i].second << "\n";
}

}  // namespace benchsupport
