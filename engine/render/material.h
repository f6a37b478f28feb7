#pragma once

#include <memory>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace hc {

// How a surface is drawn: a shader by name, a main colour and a main texture by asset name.
// Shaders: "Standard" (lit by the sun and the ambient light), "Unlit/..." (colour and texture
// only). A colour with alpha below 1 is drawn blended, after the opaque surfaces. Particles
// drawn with a shader named "...Additive" add their light to what lies behind (fire, sparks).
class Material {
 public:
  std::string name;
  std::string shader = "Standard";
  Vec4 color{1, 1, 1, 1};
  std::string mainTexture;  // textures/<name> under the assets root; empty for none

  bool lit() const { return shader.rfind("Unlit", 0) != 0; }
  bool transparent() const {
    return color.w < 1.0f || shader.find("Transparent") != std::string::npos;
  }
  bool additive() const { return shader.find("Additive") != std::string::npos; }

  // The fields of a materials/<name>.json file (name comes from the file name).
  static void Describe(RecordBuilder<Material>& b);
};

// Materials are shared by every renderer that uses them, until one takes an instance of its own.
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace hc
