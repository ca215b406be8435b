/*
 * Product sets each entry, over a zeroed matrix, to a's row dotted with b's column, so for a row
 * vector a's transform applies before b's.
 */
#include "platform/MatrixMath.h"

namespace platform::ddraw {

D3DMATRIX MatrixMath::Identity() {
    D3DMATRIX matrix{};
    matrix._11 = matrix._22 = matrix._33 = matrix._44 = 1;
    return matrix;
}

D3DMATRIX MatrixMath::Product(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k) product.m[row][column] += a.m[row][k] * b.m[k][column];
    return product;
}

}  // namespace platform::ddraw
