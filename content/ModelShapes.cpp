/*
 * Builds flat model records for ModelFileWriter. Each shape sets the flags, the shared six indices
 * and a vertex count of 4. It then adds one frame per call to AddQuadFrame, and each frame holds
 * four vertices and one bounding box. Quad makes a single frame. Path and ProgressBar add a frame
 * for every step, so the vertex list grows by four and the box list by one for each unit of
 * frameCount. TurnedOver changes only the index order.
 */
#include "content/ModelShapes.h"

#include <utility>

#include "engine/kernel/Error.h"
#include "engine/render/ModelFlags.h"

namespace Content {

namespace {

using Vantor::ModelFlags;

// Flat art is blended: drawn far to near in the second list, as triangle lists, shown
// from the start.
constexpr std::uint32_t kFlat = ModelFlags::kTriangleList | ModelFlags::kSecondDrawList | ModelFlags::kVisible;
// Single-frame models add the static flag to the flat flags. Multi-frame models add the key-frame
// flag instead.
constexpr std::uint32_t kStatic = ModelFlags::kStatic | kFlat;
constexpr std::uint32_t kKeyFrames = ModelFlags::kKeyFrames | kFlat;
// The full texture in u, v: from (0, 0) to (1, 1).
constexpr ModelShapes::Rect kWholePicture{0, 0, 1, 1};
// The two triangles of a quad's left bottom, right bottom, right top and left top
// corners, each turning clockwise on screen.
const std::vector<std::uint32_t> kClockwiseQuad{0, 2, 1, 0, 3, 2};

// Sets only the position's x and y and the texture coordinates. Every other field keeps the value
// a default-constructed Vertex has.
ModelFileWriter::Vertex MakeVertex(float x, float y, float u, float v) {
    ModelFileWriter::Vertex vertex;
    vertex.u = u;
    vertex.v = v;
    vertex.position[0] = x;
    vertex.position[1] = y;
    return vertex;
}

}  // namespace

// Appends the corners in the order left bottom, right bottom, right top, left top, so indices 0 to
// 3 of kClockwiseQuad point at them. For example, rect {10, 20, 30, 40} gives (10,20), (40,20),
// (40,60), (10,60) and a box from (10,20) to (40,60).
void ModelShapes::AddQuadFrame(Model& model, const Rect& rect, const Rect& texture) {
    const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    const float uLeft = texture.x, uRight = texture.x + texture.width;
    const float vBottom = texture.y, vTop = texture.y + texture.height;
    model.vertices.push_back(MakeVertex(left, bottom, uLeft, vBottom));
    model.vertices.push_back(MakeVertex(right, bottom, uRight, vBottom));
    model.vertices.push_back(MakeVertex(right, top, uRight, vTop));
    model.vertices.push_back(MakeVertex(left, top, uLeft, vTop));
    ModelFileWriter::Box box;
    box.minimum[0] = left;
    box.minimum[1] = bottom;
    box.maximum[0] = right;
    box.maximum[1] = top;
    model.boxes.push_back(box);
}

ModelShapes::Model ModelShapes::Quad(const Rect& rect) { return Quad(rect, kWholePicture); }

ModelShapes::Model ModelShapes::Quad(const Rect& rect, const Rect& texture) {
    Model model;
    model.flags = kStatic;
    model.indices = kClockwiseQuad;
    model.vertexCount = 4;
    AddQuadFrame(model, rect, texture);
    return model;
}

// Swapping the second and third index of each triangle reverses its winding, so 0,2,1 becomes
// 0,1,2. A trailing group of fewer than three indices is left alone. The model is taken by value,
// so the caller's copy keeps its order.
ModelShapes::Model ModelShapes::TurnedOver(Model model) {
    for (std::size_t first = 0; first + 2 < model.indices.size(); first += 3)
        std::swap(model.indices[first + 1], model.indices[first + 2]);
    return model;
}

// The texture rect is the part's offset and size as fractions of the whole. For example, whole
// {0,0,200,100} and part {50,25,100,50} give texture {0.25, 0.25, 0.5, 0.5}.
ModelShapes::Model ModelShapes::QuadPart(const Rect& whole, const Rect& part) {
    return Quad(part, {(part.x - whole.x) / whole.width, (part.y - whole.y) / whole.height, part.width / whole.width,
                       part.height / whole.height});
}

ModelShapes::Model ModelShapes::Path(float width, float height, const std::vector<PathKey>& keys, float speed) {
    return Path(width, height, keys, speed, kWholePicture);
}

ModelShapes::Model ModelShapes::Path(float width, float height, const std::vector<PathKey>& keys, float speed,
                                     const Rect& texture) {
    if (keys.empty() || keys.front().frame != 0) throw Vantor::Error("a path starts with a key at frame 0");
    for (std::size_t k = 1; k < keys.size(); ++k)
        if (keys[k].frame <= keys[k - 1].frame) throw Vantor::Error("path keys out of frame order");
    Model model;
    model.flags = kKeyFrames;
    // One frame per step from 0 through the last key's frame, so keys ending at frame 4 give 5
    // frames.
    model.frameCount = static_cast<std::uint32_t>(keys.back().frame + 1);
    model.speed = speed;
    model.indices = kClockwiseQuad;
    model.vertexCount = 4;
    std::size_t k = 0;
    // For each frame, k moves to the last key at or before it, and t is the fraction of the way to
    // the next key. Past the last key, `to` is the same key, so t is 0. For example, keys (frame
    // 0, x 0, scale 1) and (frame 4, x 100, scale 2) give frame 1 t = 0.25, x = 25 and scale 1.25.
    for (int frame = 0; frame <= keys.back().frame; ++frame) {
        while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
        const PathKey& from = keys[k];
        const PathKey& to = k + 1 < keys.size() ? keys[k + 1] : keys[k];
        const float t = to.frame == from.frame ? 0.0f
                                               : static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
        const float x = from.x + (to.x - from.x) * t;
        const float y = from.y + (to.y - from.y) * t;
        const float scale = from.scale + (to.scale - from.scale) * t;
        const float w = width * scale, h = height * scale;
        // The rect is placed so that its centre is the interpolated point.
        AddQuadFrame(model, {x - w / 2, y - h / 2, w, h}, texture);
    }
    return model;
}

ModelShapes::Model ModelShapes::ProgressBar(const Rect& rect, int frames) {
    if (frames < 2) throw Vantor::Error("a progress bar needs at least two frames");
    Model model;
    model.flags = kKeyFrames;
    model.frameCount = static_cast<std::uint32_t>(frames);
    model.indices = kClockwiseQuad;
    model.vertexCount = 4;
    for (int frame = 0; frame < frames; ++frame) {
        // The share runs from 0 to 1 across the frames. With 5 frames it is 0, 0.25, 0.5, 0.75, 1,
        // so frame 0 is a zero-width quad and the last frame covers the whole rect.
        const float share = static_cast<float>(frame) / static_cast<float>(frames - 1);
        AddQuadFrame(model, {rect.x, rect.y, rect.width * share, rect.height}, {0.0f, 0.0f, share, 1.0f});
    }
    return model;
}

}  // namespace Content
