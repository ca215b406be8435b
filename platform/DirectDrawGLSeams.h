#pragma once
// Test seams of DirectDraw over OpenGL (sdl backend).

#include <vector>

#include "platform/WinTypes.h"

namespace platform::seam {

// From now on (and until called with false), keeps a copy of each picture that Flip or
// a Blt onto the primary surface puts in a window, as it goes to the screen. Off by
// default: the copy costs a read-back per frame.
void KeepPresentedPictures(bool keep);
// The last picture kept for the window: 0xAARRGGBB values, top row first, and their
// count across and down (the window's drawable size). Empty when none was kept.
std::vector<DWORD> PresentedPicture(HWND window, int& width, int& height);
// From now on (and until called with false), the devices over OpenGL leave out the
// rasterising of primitives: a draw still goes through every check and record of the
// device and its states are applied when drawing resumes, but it reaches no pixel.
// Clears still clear. A surveyed scene (the repaint of Direct3D.h) is not drawn at all:
// the render target keeps the picture last drawn, and the first repaint once drawing
// resumes covers every change since. For tests that run many frames whose pictures
// nobody reads.
void SkipDrawing(bool skip);
// Whether drawing is being left out.
bool IsDrawingSkipped();
// With false (until called with true), the devices over OpenGL draw single-texture
// draws through the fixed-function texture stages instead of their fragment programs,
// for tests that compare the two.
void UseTexturePrograms(bool use);

}  // namespace platform::seam
