/*
 * Creates, counts and frees OpenGL objects, compiles shader programs, and keeps GPU copies of
 * meshes and textures under their asset ids. A lookup uploads the asset again when its version
 * differs from the one last uploaded, so callers just ask for what they draw. Object names come
 * from GlMake and go back through GlFree, which keeps the live counts true; a texture taken over
 * by AliasTexture stays its owner's to free. The cache does not keep assets alive: Sweep drops the
 * entries whose asset is gone. The calls here need the context to be current, destructors
 * included.
 */
#include "platform/render/gl/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tv {

namespace {

// Eight floats (32 bytes) and four colour bytes. UploadMesh writes this layout and names its
// offsets 0, 12, 24 and 32 to OpenGL, so a change here must be made in both places there.
constexpr GLsizei kVertexBytes = 36;  // position, normal, uv (floats), colour (bytes)

// Returns 0 after logging the driver's message, cut to the log buffer's size. On success the
// caller owns the shader.
GLuint CompileStage(GLenum stage, const char* name, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("renderer: the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage of '" + name + "' does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Clamped before scaling, so out-of-range colours saturate instead of wrapping: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// One tally for the whole process, not per renderer or per cache.
GlObjectCounts liveObjects;

int64_t& Live(GlObject kind) { return liveObjects.live[static_cast<size_t>(kind)]; }

}  // namespace

// Only names other than 0 are counted, since glCreateProgram returns 0 on failure. GlFree counts
// the same way, so the two stay in balance.
void GlMake(GlObject kind, GLsizei n, GLuint* names) {
  switch (kind) {
    case GlObject::Texture: glGenTextures(n, names); break;
    case GlObject::Buffer: glGenBuffers(n, names); break;
    case GlObject::VertexArray: glGenVertexArrays(n, names); break;
    case GlObject::Framebuffer: glGenFramebuffers(n, names); break;
    case GlObject::Renderbuffer: glGenRenderbuffers(n, names); break;
    case GlObject::Program:
      for (GLsizei i = 0; i < n; ++i) names[i] = glCreateProgram();
      break;
    // Not a real kind; returning here keeps it from being used as an index into the counts.
    case GlObject::kKinds: return;
  }
  Live(kind) += std::count_if(names, names + n, [](GLuint name) { return name != 0; });
}

// Zero names are ignored by OpenGL and left out of the count, so an owner may free members it
// never filled. The names are not cleared here: freeing the same ones twice would count them down
// twice.
void GlFree(GlObject kind, GLsizei n, const GLuint* names) {
  switch (kind) {
    case GlObject::Texture: glDeleteTextures(n, names); break;
    case GlObject::Buffer: glDeleteBuffers(n, names); break;
    case GlObject::VertexArray: glDeleteVertexArrays(n, names); break;
    case GlObject::Framebuffer: glDeleteFramebuffers(n, names); break;
    case GlObject::Renderbuffer: glDeleteRenderbuffers(n, names); break;
    case GlObject::Program:
      for (GLsizei i = 0; i < n; ++i)
        if (names[i]) glDeleteProgram(names[i]);
      break;
    case GlObject::kKinds: return;
  }
  Live(kind) -= std::count_if(names, names + n, [](GLuint name) { return name != 0; });
}

int64_t GlObjectCounts::total() const {
  int64_t sum = 0;
  for (const int64_t n : live) sum += n;
  return sum;
}

// A copy, so the caller's figures do not move as objects come and go.
GlObjectCounts LiveGlObjects() { return liveObjects; }

const char* GlObjectName(GlObject kind) {
  // Indexed by the enum's value, so the order must follow GlObject's.
  static constexpr const char* kNames[kGlObjectKinds] = {"textures",     "buffers",       "vertex_arrays",
                                                          "framebuffers", "renderbuffers", "programs"};
  return kNames[static_cast<size_t>(kind)];
}

// Returns 0 when a stage or the link fails, with the reason in the log; otherwise the caller owns
// the program.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool withFrameBlock,
                    const std::string& defines) {
#ifdef __EMSCRIPTEN__
  // WebGL 2: the same language as OpenGL ES 3.0, which gives shadow samplers no default precision.
  const char* version = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
  const char* version = "#version 330 core\nprecision highp float;\n";
#endif
  // GLSL wants #version ahead of everything else, and the defines come before the frame block and
  // the body so that both can test them. The pieces are joined as they are, so `defines` must
  // bring its own line ends.
  const std::string head = std::string(version) + defines +
                           (withFrameBlock ? glsl::kFrameBlock : "");
  GLuint vs = CompileStage(GL_VERTEX_SHADER, name, head + vertexBody);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, name, head + fragmentBody);
  // Both stages are compiled before either is checked, so one run logs the faults of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = 0;
  GlMake(GlObject::Program, p);
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion; it goes when the program does, so nothing has
  // to remember the stages.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("renderer: program '") + name + "' does not link: " + log);
    GlFree(GlObject::Program, p);
    return 0;
  }
  return p;
}

// A single white texel, which Texture hands out for a null texture: a shader reads 1 in each
// channel at any uv and needs no case of its own.
GlResources::GlResources() {
  const uint8_t white[4] = {255, 255, 255, 255};
  GlMake(GlObject::Texture, white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
  for (auto& [id, g] : meshes_) {
    GlFree(GlObject::VertexArray, g.vao);
    GlFree(GlObject::Buffer, g.vbo);
    GlFree(GlObject::Buffer, g.ebo);
  }
  for (auto& [id, g] : textures_)
    if (!g.external) GlFree(GlObject::Texture, g.id);
  GlFree(GlObject::Texture, white_);
}

// Writes into the vertex array bound at the time, so the mesh's must be bound first. A matrix
// attribute takes one location per column: four for the model, three for the normal matrix. The
// start instance goes into the offsets because OpenGL 3.3 has no base-instance draw; model column
// 2 of instance `first` lies 32 bytes past that instance's model. UploadMesh has already enabled
// these locations and set their divisors.
void PointInstanceAttributes(GLuint buffer, size_t first) {
  constexpr GLsizei stride = sizeof(GlInstance);
  const size_t base = first * sizeof(GlInstance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceModelAttrib + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GlInstance, model) + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kInstanceNormalAttrib + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GlInstance, normal) + c * 3 * sizeof(float)));
}

GlInstanceBuffer::GlInstanceBuffer() { GlMake(GlObject::Buffer, buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { GlFree(GlObject::Buffer, buffer_); }

// Replaces the whole content, so instance positions from an earlier upload do not carry over to
// draws made after this one.
void GlInstanceBuffer::Upload(const std::vector<GlInstance>& instances) {
  const size_t bytes = instances.size() * sizeof(GlInstance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Grows at least twofold and never shrinks: from 1000 bytes, a need of 1200 gives 2000 and a
  // need of 5000 gives 5000.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // A fresh store each time: the draws still reading the last one need not be waited for.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Null for a missing mesh or one without vertices, so there is nothing to draw. The result points
// at the cache's own entry, which Sweep may erase.
const GlMesh* GlResources::Mesh(const MeshPtr& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh->id());
  GlMesh& g = it->second;
  if (fresh) {
    GlMake(GlObject::VertexArray, g.vao);
    GlMake(GlObject::Buffer, g.vbo);
    GlMake(GlObject::Buffer, g.ebo);
    // A weak reference: Sweep learns from it that the mesh is gone.
    g.source = mesh;
  }
  if (g.version != mesh->version()) UploadMesh(g, *mesh);
  return &g;
}

// Builds the interleaved vertices and one joined index list in scratch memory, then sends both. A
// g.version of 0 means a first upload, which also records the attribute layout. Leaves no vertex
// array bound.
void GlResources::UploadMesh(GlMesh& g, const tv::Mesh& m) {
  ++uploads_;
  const size_t n = m.vertices.size();
  // Meshes without normals still shade: smooth normals from the faces, on the copy only.
  std::vector<Vector3> computed;
  const bool haveNormals = m.normals.size() == n;
  if (!haveNormals) {
    computed.assign(n, Vector3::zero());
    for (const auto& sub : m.submeshes)
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        const uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
        // Faces with an index out of range are skipped here and again when the index list is
        // built.
        if (a >= n || b >= n || c >= n) continue;
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // large faces weigh more in a shared vertex's normal. Legs of 1 and 2 at a right angle add
        // a vector of length 2.
        const Vector3 f = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        computed[a] += f;
        computed[b] += f;
        computed[c] += f;
      }
    // A vertex used by no face, or whose faces cancel out, has a zero sum that cannot be
    // normalised; it points up instead.
    for (Vector3& v : computed) v = v.magnitude() > 0 ? v.normalized() : Vector3::up();
  }
  const std::vector<Vector3>& normals = haveNormals ? m.normals : computed;
  // An array whose length differs from the vertex count is ignored as a whole: uv falls back to
  // 0,0 and colour to white.
  const bool haveUv = m.uv.size() == n, haveColors = m.colors.size() == n;

  scratch_.resize(n * kVertexBytes);
  uint8_t* out = scratch_.data();
  g.colored = false;
  for (size_t i = 0; i < n; ++i, out += kVertexBytes) {
    const float f[8] = {m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, normals[i].x, normals[i].y, normals[i].z,
                        haveUv ? m.uv[i].x : 0.0f, haveUv ? m.uv[i].y : 0.0f};
    std::memcpy(out, f, sizeof f);
    const Color c = haveColors ? m.colors[i] : Color::white();
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // The AND is 255 only when all four bytes are. One channel at 254 marks the mesh as coloured,
    // and so does an alpha below 255.
    g.colored = g.colored || (rgba[0] & rgba[1] & rgba[2] & rgba[3]) != 255;
    std::memcpy(out + 32, rgba, 4);
  }

  indexScratch_.clear();
  g.submeshes.clear();
  for (const auto& sub : m.submeshes) {
    const uint32_t first = static_cast<uint32_t>(indexScratch_.size());
    // Drops a trailing partial triangle: 8 indices give 6.
    const size_t whole = sub.size() - sub.size() % 3;
    for (size_t i = 0; i < whole; i += 3) {
      // A triangle with an index past the vertices would read outside the buffer.
      if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) continue;
      indexScratch_.insert(indexScratch_.end(), {sub[i], sub[i + 1], sub[i + 2]});
    }
    // Pushed even when no triangle is left, so that submesh numbers still match the mesh's own.
    g.submeshes.push_back({first, static_cast<uint32_t>(indexScratch_.size()) - first});
  }

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const size_t vbytes = scratch_.size(), ibytes = indexScratch_.size() * sizeof(uint32_t);
  // Same-sized re-uploads (dents) rewrite the buffer in place.
  if (vbytes == g.vertexCapacity) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch_.data());
  } else {
    // Vertex data that changes size after the first upload is hinted as dynamic, as it may well
    // change again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), scratch_.data(),
                 g.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    g.vertexCapacity = vbytes;
  }
  // The element buffer binding is stored in the vertex array, so this must come while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  if (ibytes == g.indexCapacity && ibytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indexScratch_.data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indexScratch_.data(), GL_STATIC_DRAW);
    g.indexCapacity = ibytes;
  }
  // Once is enough: later uploads keep the same buffer name, and the vertex array remembers the
  // layout.
  if (g.version == 0) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexBytes, reinterpret_cast<void*>(32));
    // From the first model column to the last normal column; a location between the two ranges
    // would be enabled as well. Divisor 1 advances them per instance, not per vertex. Their
    // pointers come from PointInstanceAttributes.
    for (GLuint a = kInstanceModelAttrib; a < kInstanceNormalAttrib + 3; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
  // Set last, because the tests for 0 above need the old value.
  g.version = m.version();
}

GLuint GlResources::Texture(const TexturePtr& texture) {
  if (!texture) return white_;
  auto [it, fresh] = textures_.try_emplace(texture->id());
  GlTexture& g = it->second;
  if (fresh) {
    GlMake(GlObject::Texture, g.id);
    g.source = texture;
  }
  // An aliased texture is filled by its owner on the GPU; uploading the asset's pixels would
  // overwrite that picture.
  if (g.version != texture->version() && !g.external) UploadTexture(g, *texture);
  return g.id;
}

// Makes lookups of `texture`, which must not be null, return a name the caller owns and must keep
// alive while it is in use. Nothing here turns the entry back into an uploaded one.
void GlResources::AliasTexture(const TexturePtr& texture, GLuint glTexture, int width, int height) {
  auto [it, fresh] = textures_.try_emplace(texture->id());
  GlTexture& g = it->second;
  // Frees only a name this cache made; an earlier alias is simply replaced.
  if (!fresh && !g.external) GlFree(GlObject::Texture, g.id);
  g.id = glTexture;
  g.external = true;
  g.width = width;
  g.height = height;
  g.version = texture->version();
  g.source = texture;
}

void GlResources::UploadTexture(GlTexture& g, const tv::Texture& t) {
  ++uploads_;
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Four bytes a pixel, exactly: 64 by 32 needs 8192. Any other size would make OpenGL read past
  // the pixels or show them skewed.
  const bool valid = t.width() > 0 && t.height() > 0 &&
                     t.pixels().size() == static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
  if (valid) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  } else {
    const uint8_t magenta[4] = {255, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    Log::Warning("renderer: texture '" + t.name() + "' has no pixels to upload; drawn magenta");
  }
  const bool mips = t.mipmaps && valid;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  const bool linear = t.filter == TextureFilter::Linear;
  // A mipmap filter is chosen only when the levels were built: a texture lacking them would be
  // incomplete and not sample its picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mips ? (linear ? (t.blendMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                 : GL_NEAREST_MIPMAP_NEAREST)
                       : (linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.width = t.width();
  g.height = t.height();
  g.version = t.version();
}

// Erases entries, so no pointer from Mesh may be held across it. DrawFrame calls it after its
// cameras are drawn.
void GlResources::Sweep() {
  std::erase_if(meshes_, [](const auto& entry) {
    const GlMesh& g = entry.second;
    if (!g.source.expired()) return false;
    GlFree(GlObject::VertexArray, g.vao);
    GlFree(GlObject::Buffer, g.vbo);
    GlFree(GlObject::Buffer, g.ebo);
    return true;
  });
  std::erase_if(textures_, [](const auto& entry) {
    const GlTexture& g = entry.second;
    if (!g.source.expired()) return false;
    if (!g.external) GlFree(GlObject::Texture, g.id);
    return true;
  });
}

// A target that already fits is kept with its content and is not bound. Otherwise a new one is
// made, its content undefined, and left bound as the framebuffer. Sizes below 1 are raised to 1,
// as a window may report 0.
bool GlTarget::Ensure(int w, int h, bool withDepth) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (fbo && width == w && height == h && (depth != 0) == withDepth) return true;
  // Also zeroes the names, so `depth` stays 0 for a target without depth, which the test above
  // relies on.
  Release();
  GlMake(GlObject::Framebuffer, fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  GlMake(GlObject::Texture, color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture has not got.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) {
    GlMake(GlObject::Renderbuffer, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  width = w;
  height = h;
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) Log::Error("renderer: cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " draw target");
  return ok;
}

// May be called on an empty target or twice in a row: the names are zeroed after freeing, and
// GlFree passes over zeros.
void GlTarget::Release() {
  GlFree(GlObject::Renderbuffer, depth);
  GlFree(GlObject::Texture, color);
  GlFree(GlObject::Framebuffer, fbo);
  fbo = color = depth = 0;
  width = height = 0;
}

}  // namespace tv
