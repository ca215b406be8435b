#include "bench/support/MemoryReport.h"

#include <fstream>
#include <iomanip>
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
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field) {
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

std::uint64_t PictureBytes(const Vantor::Image* image) { return image ? image->GetSize() : 0; }

}  // namespace

MemoryReport MemoryReport::OfNow() {
    MemoryReport report;
    report.residentMegabytes_ = StatusMegabytes("VmRSS:");
    report.peakMegabytes_ = StatusMegabytes("VmHWM:");
    report.fileMegabytes_ = StatusMegabytes("RssFile:");
    report.anonymousMegabytes_ = StatusMegabytes("RssAnon:");
    std::vector<Vantor::Texture2D*> textures;
    Vantor::ShaderManager::Instance()->GetTextureManager()->GetTextures(textures);
    for (const Vantor::Texture2D* texture : textures) {
        const Vantor::TextureImage& image = texture->GetImage();
        report.heldPictureBytes_ += PictureBytes(image.GetColourImage()) + PictureBytes(image.GetOpacityImage());
        for (const Vantor::Image* level : image.GetMipImages()) report.heldPictureBytes_ += PictureBytes(level);
        if (texture->videoBytes <= 0) {
            ++report.withoutSurface_;
            continue;
        }
        SizeClass& sizeClass = report.surfaces_[std::to_string(texture->width) + "x" + std::to_string(texture->height)];
        ++sizeClass.count;
        sizeClass.bytes += std::uint64_t(texture->videoBytes);
        const std::uint64_t firstLevel = std::uint64_t(texture->width) * texture->height * (image.GetBits() / 8);
        if (std::uint64_t(texture->videoBytes) > firstLevel) sizeClass.mipBytes += texture->videoBytes - firstLevel;
    }
    if (const Vantor::SoundManager* sounds = Vantor::SoundManager::Instance()) {
        std::set<const Vantor::SoundBuffer*> buffers;
        for (std::size_t i = 0; i < sounds->GetSoundCount(); ++i)
            if (const Vantor::SoundBuffer* buffer = sounds->GetSound(i)->GetBuffer()) buffers.insert(buffer);
        for (const Vantor::SoundBuffer* buffer : buffers) {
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
    double bytes = 0, mipBytes = 0;
    for (const auto& [size, sizeClass] : surfaces_) {
        out << "  " << std::setw(10) << size << std::setw(5) << sizeClass.count << std::setw(8)
            << double(sizeClass.bytes) / kMegabyte << " MB (mip levels " << double(sizeClass.mipBytes) / kMegabyte
            << ")\n";
        bytes += double(sizeClass.bytes);
        mipBytes += double(sizeClass.mipBytes);
    }
    out << "  all" << std::setw(18) << bytes / kMegabyte << " MB (mip levels " << mipBytes / kMegabyte << ")\n"
        << " textures without a surface: " << withoutSurface_ << "\n"
        << " decoded pictures held: " << double(heldPictureBytes_) / kMegabyte << " MB\n"
        << " sound buffers: " << soundBuffers_ << " (" << streams_ << " streamed), "
        << double(soundBytes_) / kMegabyte << " MB\n";
}

}  // namespace benchsupport
