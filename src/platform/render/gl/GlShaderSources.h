// GLSL of the renderer's programs. Written as `#version 330 core` but limited to
// what OpenGL ES 3.0 also has (no layout bindings, no geometry stages), so a phone
// build only swaps the version line.
#pragma once

namespace tv::glsl {

extern const char* const kFrameBlock;  // the per-camera uniform block, shared by the mesh programs
extern const char* const kGraded;      // Graded() and Vignette() for fragment stages (GRADE, VIGNETTE)
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // features: LIT, SHADOWS, FOG, FOG_EXP, TWO_TEXTURES,
                                         // TEXTURED, SPECULAR, VERTEX_COLORS, LAMPS n
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullscreenVertex;  // one triangle over the viewport, no vertex buffer;
                                             // FAR_PLANE: at the far plane
extern const char* const kSkyCommon;  // the sky's colour, for both stages
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;  // SKY_TEXTURES: sample the material's textures
extern const char* const kEdgesFragment;
extern const char* const kBackgroundFragment;  // needs kGraded
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace tv::glsl
