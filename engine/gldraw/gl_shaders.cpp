/*
 * Holds the GLSL sources that the GL drawing code compiles, as plain strings. Their attribute
 * locations and uniform names are a contract with the C++ side: vertex layouts must use the same
 * locations, and the Set calls name the uniforms by string. Scene and shadow vertex shaders share
 * locations 0 and 4 to 7, so one mesh and instance layout serves both.
 */
#include "engine/gldraw/gl_shaders.h"

namespace hc::gl_shaders {

// Locations 0 to 3 are per vertex; 4 to 7 carry the columns of the model matrix and 8 to 10 those
// of the normal matrix. World position feeds both clip transforms, and vShadow is left undivided
// for the fragment shader.
const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uClip;
uniform int uInstanced;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowClip;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  // Meshes come as instances, each with its own matrices; streamed lines and particles use the
  // uniforms.
  mat4 model = uInstanced == 1 ? mat4(aModel0, aModel1, aModel2, aModel3) : uModel;
  mat3 normalMatrix = uInstanced == 1 ? mat3(aNormal0, aNormal1, aNormal2) : uNormalMatrix;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vShadow = uShadowClip * world;
  gl_Position = uClip * world;
}
)";

// Lightness averages nine depth comparisons and returns 1 outside the shadow map, so distant
// ground stays lit; the 0.0005 bias keeps surfaces from shadowing themselves. It dims the sun's
// share and leaves ambient alone. FogVisibility is 1 for clear and 0 for full fog: linear fog from
// 10 to 110 gives 0.5 at distance 60, and an end not beyond the start becomes a hard cut instead
// of a division by zero. With uRound, alpha falls from 1 at the quad's centre to 0 at the middle
// of its sides, and the corners are discarded.
const char* const kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uRound;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uEye;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;

float Lightness() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (uShadows == 0 || p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0005));
  return sum / 9.0;
}

float FogVisibility(float d) {
  float f = 1.0;
  if (uFogMode == 1)
    f = uFogEnd > uFogStart ? (uFogEnd - d) / (uFogEnd - uFogStart) : step(d, uFogEnd);
  else if (uFogMode == 2) f = exp(-uFogDensity * d);
  else if (uFogMode == 3) f = exp(-(uFogDensity * d) * (uFogDensity * d));
  return clamp(f, 0.0, 1.0);
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  if (uRound == 1) base.a *= clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  if (base.a <= 0.0) discard;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float direct = max(dot(n, -uLightDirection), 0.0);
    rgb = base.rgb * (uAmbient + uLightColor * direct * Lightness());
  }
  if (uFogMode != 0) rgb = mix(uFogColor, rgb, FogVisibility(distance(uEye, vWorld)));
  fragColor = vec4(rgb, base.a);
}
)";

// Takes the light's matrix in uClip and needs no normals, so those instance attributes are
// ignored.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uClip;
void main() { gl_Position = uClip * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without a colour output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Maps pixels to clip space with y upward: on an 800 by 600 screen, (0,0) goes to the bottom left
// corner (-1,-1) and (400,300) to the centre.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Reads no attributes, so a draw of three vertices without buffers is enough. The depth of 1 puts
// it on the far plane.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle covering the viewport: (-1,-1), (3,-1), (-1,3).
  vNdc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The view ray runs between the pixel's points on the near and far planes, which works for
// perspective and parallel views alike. Below the horizon the ground colour is reached at a height
// of -1/6. Cloud noise adds four octaves weighing at most 0.9375 together; a cover of 0.5 starts
// clouds at 0.5 and makes them densest from 0.775. The 0.08 keeps the layer's coordinates finite
// near the horizon. The sun is added last, over the clouds, and a black uSunColor removes it.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseClip;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uCloudCover;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}

float Clouds(vec2 p) {
  float sum = 0.0, amplitude = 0.5;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(p);
    p = p * 2.03 + vec2(17.0, 9.0);
    amplitude *= 0.5;
  }
  return sum;
}

void main() {
  vec4 nearPoint = uInverseClip * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseClip * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float height = dir.y;
  vec3 rgb = height >= 0.0 ? mix(uHorizon, uZenith, pow(height, 0.55))
                           : mix(uHorizon, uGround, clamp(-height * 6.0, 0.0, 1.0));
  if (height > 0.0 && uCloudCover > 0.0) {
    // Clouds on a flat layer overhead, thinning toward the horizon where they would crowd.
    vec2 layer = dir.xz / (height + 0.08) * 1.6;
    float density = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover * 0.45, Clouds(layer));
    density *= smoothstep(0.0, 0.25, height);
    vec3 cloud = mix(uHorizon * 0.92, vec3(1.0), 0.75);
    rgb = mix(rgb, cloud, density * 0.85);
  }
  float facing = max(dot(dir, uSunDirection), 0.0);
  rgb += uSunColor * (pow(facing, 600.0) * 2.5 + pow(facing, 40.0) * 0.25 + pow(facing, 6.0) * 0.08);
  fragColor = vec4(min(rgb, vec3(1.0)), 1.0);
}
)";

}  // namespace hc::gl_shaders
