// GPU copies of the game's meshes and textures, kept by id and uploaded again when
// the source's version changes (dents write vertices, render targets write pixels).
// Entries whose source is gone are freed by Sweep().
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace tv {

// Every GL object the game makes and deletes goes through these, so the ones it holds
// can be counted by kind: a long run shows whether its own objects grow, apart from
// what the driver keeps.
enum class GlObject { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program, kKinds };
constexpr int kGlObjectKinds = static_cast<int>(GlObject::kKinds);
void GlMake(GlObject kind, GLsizei n, GLuint* names);
void GlFree(GlObject kind, GLsizei n, const GLuint* names);  // 0s skipped, as GL skips them
inline void GlMake(GlObject kind, GLuint& name) { GlMake(kind, 1, &name); }
inline void GlFree(GlObject kind, const GLuint& name) { GlFree(kind, 1, &name); }
struct GlObjectCounts {
  std::array<int64_t, kGlObjectKinds> live{};  // by GlObject
  int64_t of(GlObject kind) const { return live[static_cast<size_t>(kind)]; }
  int64_t total() const;
  bool operator==(const GlObjectCounts&) const = default;
};
// The objects alive now, over every context of the process.
GlObjectCounts LiveGlObjects();
// "textures", "buffers", ...: the report's names for the kinds.
const char* GlObjectName(GlObject kind);

// Compiles and links a program; 0 (with the log in the engine log) on failure.
// `defines` ("#define LIT\n...") go before the bodies.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool withFrameBlock,
                    const std::string& defines = {});

// What each drawn copy of a mesh carries: the mesh vertex arrays read it once per
// instance (attributes 4-7 the model matrix's columns, 8-10 the normal matrix's).
struct GlInstance {
  float model[16];   // column-major local to world
  float normal[9];   // column-major inverse transpose of the model's upper 3x3
};
constexpr GLuint kInstanceModelAttrib = 4, kInstanceNormalAttrib = 8;
// Points the bound mesh vertex array's instance attributes at `buffer`, starting at
// instance `first`: GL 3.3 has no base instance, so each batch moves the pointers.
void PointInstanceAttributes(GLuint buffer, size_t first);

// The instances of the batches about to be drawn, in one buffer shared by the passes.
class GlInstanceBuffer {
 public:
  GlInstanceBuffer();
  ~GlInstanceBuffer();
  GlInstanceBuffer(const GlInstanceBuffer&) = delete;
  GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;
  void Upload(const std::vector<GlInstance>& instances);
  // Points the bound mesh vertex array at the uploaded instances from `first` on.
  void Point(size_t first) const { PointInstanceAttributes(buffer_, first); }

 private:
  GLuint buffer_ = 0;
  size_t capacity_ = 0;  // bytes
};

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;  // bytes allocated in the buffers
  struct Range {
    uint32_t first;  // index offset
    uint32_t count;
  };
  std::vector<Range> submeshes;
  bool colored = false;  // some vertex colour is not white
  std::weak_ptr<Mesh> source;
};

struct GlTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  bool external = false;  // owned by a render target, not by the cache
  std::weak_ptr<Texture> source;
};

class GlResources {
 public:
  GlResources();
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // The uploaded mesh, uploading it first when new or changed; null for an empty mesh.
  const GlMesh* Mesh(const MeshPtr& mesh);
  // The texture object; the white texture for null.
  GLuint Texture(const TexturePtr& texture);
  GLuint white() const { return white_; }
  // A render target's colour texture stands in for its CPU texture, so sampling it
  // needs no upload; `version` is the CPU copy's version it matches.
  void AliasTexture(const TexturePtr& texture, GLuint glTexture, int width, int height);

  // Frees entries whose mesh or texture no longer exists.
  void Sweep();
  uint64_t uploads() const { return uploads_; }

 private:
  void UploadMesh(GlMesh& g, const tv::Mesh& m);
  void UploadTexture(GlTexture& g, const tv::Texture& t);
  std::unordered_map<uint32_t, GlMesh> meshes_;
  std::unordered_map<uint32_t, GlTexture> textures_;
  std::vector<uint8_t> scratch_;  // interleaved vertices, reused between uploads
  std::vector<uint32_t> indexScratch_;
  GLuint white_ = 0;
  uint64_t uploads_ = 0;
};

// The depth range under both APIs: the browser's has only the float form, while a
// desktop core profile before 4.1 has only the double one.
inline void DepthRange(float nearZ, float farZ) {
#ifdef __EMSCRIPTEN__
  glDepthRangef(nearZ, farZ);
#else
  glDepthRange(nearZ, farZ);
#endif
}

// A colour texture with a depth buffer to draw into.
struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  // (Re)creates the buffers for this size; false when the driver refuses.
  bool Ensure(int w, int h, bool withDepth = true);
  void Release();
};

}  // namespace tv
