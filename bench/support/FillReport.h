#pragma once
// Where a frame's fill goes, to find what nobody sees: every model the model manager's
// last draw pass drew, in drawing order, with the area of the GUI camera's 800 x 600
// units (everything the game draws lies there) its triangles cover less the pixels of a
// later cover its draw was clipped round, within the rectangles the device repainted the
// frame in (the pixels the device fills; the frame drawn whole beside it), the same of its
// box (as earlier reports counted), whether it blends, its highest vertex alpha and
// whether its picture has a pixel that is not opaque. The areas are summed by layer (the
// GUI's depth layers) and by material, and so is the waste: areas drawn at alpha 0, areas
// under a later opaque model whose box covers theirs, and blending of opaque pictures at
// full alpha (which changes nothing).
// Areas are in screens: 1 is the whole 800 x 600 (at 1024 x 768, 786432 pixels).

#include <benchmark/benchmark.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace benchsupport {

struct FillSums {
    double drawn = 0;          // where the device repainted the frame
    double whole = 0;          // had it drawn the frame whole
    double boxes = 0;          // drawn, as the models' boxes cover the screen
    double invisible = 0;      // drawn at alpha 0
    double hidden = 0;         // under a later opaque model
    double needlessBlend = 0;  // blended, yet opaque at full alpha
};

class FillReport {
public:
    // Of the last draw pass. Reads each texture's picture once to learn its opacity.
    static FillReport OfLastPass();

    const FillSums& Sums() const { return sums_; }
    // The sums as benchmark counters.
    void Count(benchmark::State& state) const;
    // The sums, then by layer and by material, largest first.
    void Print(std::ostream& out, const std::string& title) const;

private:
    struct Area {
        float left = 0, bottom = 0, right = 0, top = 0;
        double Size() const;
        bool Contains(const Area& other) const;
        Area Overlap(const Area& other) const;
    };
    struct Drawn {
        std::string material;
        std::string layer;
        Area area;  // its box
        Area left;  // left out by the clip (empty when none)
        double filled = 0;  // its triangles where the frame was repainted less what is left out, in screens
        double whole = 0;   // the same, had the frame been drawn whole
        double boxed = 0;   // the same of its box
        bool blends = false;
        bool opaque = false;  // what lies below does not show through
        float alpha = 1;
        bool opaquePicture = false;
    };

    void Sum();

    std::vector<Drawn> drawn_;
    FillSums sums_;
};

}  // namespace benchsupport
