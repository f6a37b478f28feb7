/*
 * Maps texture names to GL textures, loading on the first Get and taking pixels directly through
 * Put. One white texture stands in for empty names and failed loads, so several names may share it
 * and code that deletes or overwrites must treat it apart.
 */
#include "engine/gldraw/gl_texture_cache.h"

#include "engine/platform/log.h"

namespace hc {

namespace {

GLuint Upload(const TextureImage& image, GLuint texture) {
  // A nonzero texture is refilled in place, so handles given out earlier show the new image.
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

}  // namespace

GlTextureCache::GlTextureCache() { white_ = Upload({1, 1, {255, 255, 255, 255}}, 0); }

GlTextureCache::~GlTextureCache() {
  // Failed names hold white_ itself, which is deleted once, after the loop.
  for (auto& [name, texture] : textures_)
    if (texture != white_) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::string& name) {
  if (name.empty()) return white_;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::filesystem::path path = TextureAssetPath(name);
  GLuint texture = white_;
  if (path.empty()) {
    log::EngineError("texture \"" + name + "\" is not a name under the assets folder; drawn white");
  } else if (auto image = ReadTextureImage(path); !image) {
    log::EngineError(image.Error() + "; texture \"" + name + "\" is drawn white");
  } else {
    texture = Upload(image.Value(), 0);
  }
  // Failures are stored too, so a bad name is not read or logged again on the next Get.
  textures_.emplace(name, texture);
  return texture;
}

GLuint GlTextureCache::Put(const std::string& name, const TextureImage& image) {
  auto it = textures_.find(name);
  // A name that fell back to white gets a new texture here, since refilling white_ would change it
  // for its other users.
  GLuint existing = it != textures_.end() && it->second != white_ ? it->second : 0;
  GLuint texture = Upload(image, existing);
  textures_[name] = texture;
  return texture;
}

}  // namespace hc
