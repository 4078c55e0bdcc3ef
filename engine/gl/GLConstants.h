#pragma once
// The GL ES 2 enumerants the engine uses, by their GL values, so that callers need no GL
// header (headless there is none).

namespace engine::gl {

// Capabilities (enable, disable).
constexpr unsigned kBlend = 0x0BE2;
constexpr unsigned kCullFace = 0x0B44;
constexpr unsigned kDepthTest = 0x0B71;
constexpr unsigned kScissorTest = 0x0C11;
constexpr unsigned kStencilTest = 0x0B90;

// Stencil tests and operations.
constexpr unsigned kEqual = 0x0202;
constexpr unsigned kKeep = 0x1E00;
constexpr unsigned kIncr = 0x1E02;
constexpr unsigned kDecr = 0x1E03;
constexpr unsigned kInvert = 0x150A;

// Blend factors.
constexpr unsigned kZero = 0;
constexpr unsigned kOne = 1;
constexpr unsigned kSrcColor = 0x0300;
constexpr unsigned kOneMinusSrcColor = 0x0301;
constexpr unsigned kSrcAlpha = 0x0302;
constexpr unsigned kOneMinusSrcAlpha = 0x0303;
constexpr unsigned kDstAlpha = 0x0304;
constexpr unsigned kOneMinusDstAlpha = 0x0305;
constexpr unsigned kDstColor = 0x0306;
constexpr unsigned kOneMinusDstColor = 0x0307;

// Primitives (drawArrays).
constexpr unsigned kPoints = 0x0000;
constexpr unsigned kLines = 0x0001;
constexpr unsigned kLineLoop = 0x0002;
constexpr unsigned kLineStrip = 0x0003;
constexpr unsigned kTriangles = 0x0004;
constexpr unsigned kTriangleStrip = 0x0005;
constexpr unsigned kTriangleFan = 0x0006;

// Texture parameters and their values.
constexpr unsigned kTextureMagFilter = 0x2800;
constexpr unsigned kTextureMinFilter = 0x2801;
constexpr unsigned kTextureWrapS = 0x2802;
constexpr unsigned kTextureWrapT = 0x2803;
constexpr unsigned kNearest = 0x2600;
constexpr unsigned kLinear = 0x2601;
constexpr unsigned kRepeat = 0x2901;
constexpr unsigned kClampToEdge = 0x812F;
constexpr unsigned kMirroredRepeat = 0x8370;

// Bits of enableVertexAttribs, one per attribute location: the standard ones, and for a
// program's own attributes (at 3 and up) vertexAttribBit.
constexpr unsigned kVertexAttribPosition = 1u << 0;
constexpr unsigned kVertexAttribColor = 1u << 1;
constexpr unsigned kVertexAttribTexCoord = 1u << 2;
constexpr unsigned vertexAttribBit(unsigned location) {
    return 1u << location;
}

}  // namespace engine::gl
