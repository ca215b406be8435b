#pragma once
// The frame just drawn, drawn again without each shortcut the drawing takes and compared
// with the picture as drawn: without the pass that leaves out art hidden under opaque
// pictures it must come out the same pixel for pixel; drawn through the fixed-function
// texture stages in place of the single-texture fragment programs, within a few levels
// of each channel. The models stand as the frame left them: nothing is updated or
// animated between the drawings. The same way the frame is drawn without its texts, to
// see what lies behind them.

#include <memory>
#include <string>
#include <vector>

namespace Vantor {
class Image;
}

namespace e2e {

class ShortcutOracle {
public:
    // The most a channel may differ between the programs and the fixed-function stages.
    static constexpr int kProgramLevels = 4;

    // What differs between the frame drawn with its shortcuts and without each; empty
    // when they match. Leaves the frame drawn as it was.
    static std::vector<std::string> Check();

    // Drawing resumes after frames left undrawn (platform::seam::SkipDrawing), between
    // two frames. The last frame's lists are drawn and read back once first: a software
    // renderer makes the first scene of shading it has not drawn for a while a few levels
    // otherwise than every later one (play makes it again in the next frame), and the
    // frame checked is to show what play shows.
    static void ResumeDrawing();

    // The frame drawn again without the texts (the fonts' batches), captured; the frame
    // is left drawn as it was.
    static std::unique_ptr<Vantor::Image> DrawnWithoutTexts();

    // The pixels where some channel differs by more than `levels`, described with the
    // first of them; empty when none does.
    static std::string Difference(const Vantor::Image& expected, const Vantor::Image& actual, int levels);
};

}  // namespace e2e
