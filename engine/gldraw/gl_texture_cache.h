#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

#include "engine/gldraw/texture_image.h"

namespace hc {

// Textures by name, read from the assets folder on first use and kept while the cache lives.
// A texture that cannot be read is drawn white; the reason is logged once.
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The named texture; the plain white one for an empty name.
  GLuint Get(const std::string& name);
  GLuint white() const { return white_; }
  // Makes (or replaces) a texture from pixels under a name.
  GLuint Put(const std::string& name, const TextureImage& image);

 private:
  std::map<std::string, GLuint> textures_;
  GLuint white_ = 0;
};

}  // namespace hc
