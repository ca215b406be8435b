#pragma once
// Inside the platform layer: the Direct3D matrix arithmetic the devices share, for row
// vectors as Direct3D takes them.

#include "platform/Direct3D.h"

namespace platform::ddraw {

class MatrixMath {
public:
    static D3DMATRIX Identity();
    // The product a * b: a applies first.
    static D3DMATRIX Product(const D3DMATRIX& a, const D3DMATRIX& b);
};

}  // namespace platform::ddraw
