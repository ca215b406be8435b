/*
 * Turns the device's state and each draw or clear into a 64-bit signature. Every state setter
 * hashes its value into a term for its slot, and Put swaps the slot's old term for the new one in
 * a wrapping sum. So sum_ equals the sum of the current terms, whatever order the states came in.
 * OfDraw seeds its hash chain with that sum, then adds the arguments, texture versions, vertex
 * bytes and indices. OfClear starts from a fixed seed and reads no state.
 */
#include "platform/DrawSignature.h"

#include <algorithm>
#include <cstring>

namespace platform::ddraw {

namespace {

// Slots of the running sum, one kind of state in the high bits.
constexpr std::uint64_t kRenderState = std::uint64_t{1} << 40;
// The kind sits from bit 40 up, so a render state and a transform with the same number still fall
// in different slots.
constexpr std::uint64_t kStageState = std::uint64_t{2} << 40;
constexpr std::uint64_t kTransform = std::uint64_t{3} << 40;
constexpr std::uint64_t kViewport = std::uint64_t{4} << 40;
constexpr std::uint64_t kMaterial = std::uint64_t{5} << 40;
constexpr std::uint64_t kLight = std::uint64_t{6} << 40;
constexpr std::uint64_t kScissor = std::uint64_t{7} << 40;

// A bijective mixing of 64 bits: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9u;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBu;
    x ^= x >> 31;
    return x;
}

// Only called with 31 and 33, so neither shift is by 0 or 64, which would be undefined.
std::uint64_t Rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

// The bytes in words of eight, two lanes at once (the last word filled with zeros).
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const BYTE*>(data);
    // Seeding with the size keeps apart inputs that differ only by trailing zero bytes, which the
    // zero-filled tail word would otherwise merge.
    std::uint64_t a = Mix(seed ^ size), b = Mix(seed + 0x9E3779B97F4A7C15u);
    std::size_t at = 0;
    // A 20-byte input runs one 16-byte round through both lanes, then one 4-byte tail word, padded
    // with zeros, into lane a only.
    for (; at + 16 <= size; at += 16) {
        std::uint64_t first, second;
        std::memcpy(&first, bytes + at, 8);
        std::memcpy(&second, bytes + at + 8, 8);
        a = Rotate(a ^ (first * 0x87C37B91114253D5u), 31) * 0x4CF5AD432745937Fu;
        b = Rotate(b ^ (second * 0x4CF5AD432745937Fu), 33) * 0x87C37B91114253D5u;
    }
    for (; at < size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min<std::size_t>(8, size - at));
        a = Rotate(a ^ (word * 0x87C37B91114253D5u), 31) * 0x4CF5AD432745937Fu;
    }
    return Mix(a ^ Mix(b));
}

template <class Value>
std::uint64_t HashOf(const Value& value) {
    return HashBytes(&value, sizeof(value), 0);
}

}  // namespace

void DrawSignature::Put(std::uint64_t slot, std::uint64_t value, std::uint64_t& term) {
    // The slot is mixed before the value is added, so equal values in two slots give unrelated
    // terms.
    const std::uint64_t now = Mix(Mix(slot) + value);
    // Unsigned arithmetic wraps, so subtracting the old term removes it exactly; a slot never set
    // has term 0 and adds nothing.
    sum_ += now - term;
    term = now;
}

void DrawSignature::RenderState(DWORD state, DWORD value) {
    // A state number out of range is dropped and changes no signature.
    if (state < renderTerms_.size()) Put(kRenderState | state, value, renderTerms_[state]);
}

void DrawSignature::StageState(DWORD stage, DWORD state, DWORD value) {
    if (stage >= stageTerms_.size() || state >= stageTerms_[stage].size()) return;
    auto& terms = stageTerms_[stage];
    Put(kStageState | stage << 16 | state, value, terms[state]);
    // Addressing both ways sets each of them.
    if (state == D3DTSS_ADDRESS)
        for (DWORD each : {D3DTSS_ADDRESSU, D3DTSS_ADDRESSV}) Put(kStageState | stage << 16 | each, value, terms[each]);
}

void DrawSignature::Transform(DWORD state, const D3DMATRIX& matrix) {
    if (state < transformTerms_.size()) Put(kTransform | state, HashOf(matrix), transformTerms_[state]);
}

void DrawSignature::Viewport(const D3DVIEWPORT7& viewport) { Put(kViewport, HashOf(viewport), viewportTerm_); }

void DrawSignature::Material(const D3DMATERIAL7& material) { Put(kMaterial, HashOf(material), materialTerm_); }

void DrawSignature::Scissor(const RECT& rect) { Put(kScissor, HashOf(rect), scissorTerm_); }

void DrawSignature::Light(DWORD index, const D3DLIGHT7& light) {
    // operator[] makes the slot on first use, with no light set and disabled.
    LightSlot& slot = lights_[index];
    slot.light = HashOf(light) | 1;  // never 0, which stands for a light never set
    PutLight(index, slot);
}

void DrawSignature::LightEnable(DWORD index, BOOL enable) {
    LightSlot& slot = lights_[index];
    slot.enabled = enable != FALSE;
    PutLight(index, slot);
}

void DrawSignature::PutLight(DWORD index, LightSlot& light) {
    // Enabling XORs a fixed pattern into the value, so the same light on and off give different
    // terms, and an enabled light never set still has its own term.
    Put(kLight | index, light.light ^ (light.enabled ? 0x5A5A5A5A5A5A5A5Au : 0), light.term);
}

std::uint64_t DrawSignature::OfDraw(const std::array<std::uint64_t, D3DDP_MAXTEXCOORD>& textures, DWORD way,
                                    D3DPRIMITIVETYPE type, DWORD vertexFormat, const void* vertices,
                                    std::size_t vertexBytes, const WORD* indices, DWORD indexCount,
                                    DWORD flags) const {
    const DWORD arguments[] = {DWORD(type), vertexFormat, DWORD(vertexBytes), indexCount, flags, way};
    std::uint64_t signature = HashBytes(arguments, sizeof(arguments), sum_);
    signature = HashBytes(textures.data(), sizeof(textures), signature);
    signature = HashBytes(vertices, vertexBytes, signature);
    // With indexCount 0 the size is 0 and no index byte is read.
    return HashBytes(indices, std::size_t{indexCount} * sizeof(WORD), signature);
}

std::uint64_t DrawSignature::OfClear(const std::vector<RECT>& areas, DWORD flags, D3DCOLOR colour, D3DVALUE z,
                                     DWORD stencil) {
    DWORD arguments[] = {flags, colour, 0, stencil};
    // z goes in by its bits, so +0 and -0 give different signatures.
    std::memcpy(&arguments[2], &z, sizeof(z));
    // Apart from every draw's, whatever the states.
    const std::uint64_t signature = HashBytes(arguments, sizeof(arguments), 0xC1EA7C1EA7C1EA7Cu);
    return HashBytes(areas.data(), areas.size() * sizeof(RECT), signature);
}

}  // namespace platform::ddraw
