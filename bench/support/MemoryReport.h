#pragma once
// Where a screen's memory goes, to find what no device reset or next screen needs: the
// process's resident set now and at its peak, split into mapped files (the program's and
// the libraries' code) and anonymous memory (heaps, and the renderer's); the textures holding a device surface,
// by size class, with their uploaded bytes and how many of those the mip levels take;
// the textures that have given their surface back; the decoded pictures textures still
// hold in system memory; the sound data in device buffers (a static sound whole, a
// stream its ring); the mapped files that hold the most; and the C library's heaps,
// what they hand out and what they hold free.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace benchsupport {

class MemoryReport {
public:
    static MemoryReport OfNow();

    void Print(std::ostream& out, const std::string& title) const;

private:
    struct SizeClass {
        std::uint32_t count = 0;
        std::uint64_t bytes = 0;
        std::uint64_t mipBytes = 0;
    };
    double residentMegabytes_ = 0;
    double peakMegabytes_ = 0;
    double fileMegabytes_ = 0;
    double anonymousMegabytes_ = 0;
    std::map<std::string, SizeClass> surfaces_;  // by "width x height"
    std::map<std::string, SizeClass> folders_;   // by the data folder the picture comes from
    std::uint32_t withoutSurface_ = 0;
    std::uint64_t heldPictureBytes_ = 0;
    std::uint32_t soundBuffers_ = 0;
    std::uint32_t streams_ = 0;
    std::uint64_t soundBytes_ = 0;
    std::map<std::string, double> fileMappings_;  // resident megabytes by file
    double heapMegabytes_ = 0;
    double heapInUseMegabytes_ = 0;
};

}  // namespace benchsupport
