#pragma once
// The texture coordinates a model's vertices span: the part of its picture it shows, for
// the tests that check what a window draws.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/kernel/Vector2.h"
#include "engine/render/Model.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexBuffer.h"

namespace rendertest {

struct TextureSpan {
    Vantor::Vector2 lowest, highest;
};

template <class Layout>
TextureSpan TextureSpanOf(const Layout* vertices, std::uint32_t count) {
    TextureSpan span{{vertices[0].u, vertices[0].v}, {vertices[0].u, vertices[0].v}};
    for (std::uint32_t i = 1; i < count; ++i) {
        span.lowest = {std::min(span.lowest.x, vertices[i].u), std::min(span.lowest.y, vertices[i].v)};
        span.highest = {std::max(span.highest.x, vertices[i].u), std::max(span.highest.y, vertices[i].v)};
    }
    return span;
}

// Over every vertex of the model's buffer; nothing for a model without vertices.
inline std::optional<TextureSpan> TextureSpanOf(const Vantor::Model& model) {
    const Vantor::VertexBuffer* buffer = model.GetVertexBuffer();
    if (!buffer || buffer->GetVertexCount() == 0) return std::nullopt;
    if (buffer->HasColours())
        return TextureSpanOf(reinterpret_cast<const Vantor::ColouredVertex*>(buffer->GetData()),
                             buffer->GetVertexCount());
    return TextureSpanOf(reinterpret_cast<const Vantor::Vertex*>(buffer->GetData()), buffer->GetVertexCount());
}

}  // namespace rendertest
