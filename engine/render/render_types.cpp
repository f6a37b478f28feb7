/*
 * Describes the drawing components to the type registry, one TypeBuilder chain per type, each
 * finished by Register. Fields are bound through member pointers, Properties through lambdas that
 * compute a value from a const object, and Ops through member functions. RenderSettings differs:
 * its entries are static and lead to the SceneLook of the current engine instead of to data in the
 * component.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/array_codec.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_codec.h"
#include "engine/render/mesh_codec.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace hc {

void RegisterRenderTypes() {
  // The registered name is a string separate from the C++ member, so renaming a member here leaves
  // the name that data uses unchanged, and the reverse.
  TypeBuilder<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("layerCullDistances", &Camera::layerCullDistances)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Register();
  // Renderer is abstract, since bounds() is pure virtual, so this entry serves the types below
  // that name it as their Base. The material field is bound to material_ itself, not to
  // setSharedMaterial: setting it leaves ownsMaterial_ alone, and on a fresh renderer the first
  // material() call still makes a copy. RegisterRenderTypes is a friend of Renderer to reach that
  // private member.
  TypeBuilder<Renderer>("Renderer")
      .Field("material", &Renderer::material_)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Property("isVisible", [](const Renderer& r) { return r.isVisible(); })
      .Register();
  TypeBuilder<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh).Register();
  // Adds no fields of its own; material and the shadow flags come from the Renderer entry.
  TypeBuilder<MeshRenderer>("MeshRenderer").Base<Renderer>().Register();
  // positionCount is a Property because it is derived from the line; the points themselves go
  // through the positions field.
  TypeBuilder<LineRenderer>("LineRenderer")
      .Base<Renderer>()
      .Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Property("positionCount", [](const LineRenderer& l) { return l.positionCount(); })
      .Register();
  // ParticleSystem does not name Renderer as its Base, so it lists a material field itself. The
  // Fields are settings, while isPlaying and particleCount report the running state and take no
  // value; playback is changed through the three Ops.
  TypeBuilder<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("speedVariation", &ParticleSystem::speedVariation)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("material", &ParticleSystem::material)
      .Property("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
      .Property("particleCount", [](const ParticleSystem& p) { return p.particleCount(); })
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear)
      .Register();
  TypeBuilder<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowDistance", &Light::shadowDistance)
      .Register();
  // The settings' fields reach the current engine's look.
  const auto look = [](auto member) {
    // Look() is called on each access, not once at registration, so a single registration follows
    // whichever engine is current. The auto& return type matters: it yields a reference into the
    // look, so that writes reach it, where plain auto would hand back a copy. The member pointer
    // is captured by value because the outer parameter is gone by the time this runs.
    return [member]() -> auto& { return RenderSettings::Look().*member; };
  };
  // Every RenderSettings component shares these values, so when two of them set fogDensity, the
  // value written last stays for the whole engine.
  TypeBuilder<RenderSettings>("RenderSettings")
      .StaticField("ambientLight", look(&SceneLook::ambientLight))
      .StaticField("fog", look(&SceneLook::fog))
      .StaticField("fogMode", look(&SceneLook::fogMode))
      .StaticField("fogColor", look(&SceneLook::fogColor))
      .StaticField("fogDensity", look(&SceneLook::fogDensity))
      .StaticField("fogStartDistance", look(&SceneLook::fogStartDistance))
      .StaticField("fogEndDistance", look(&SceneLook::fogEndDistance))
      .StaticField("skyZenithColor", look(&SceneLook::skyZenithColor))
      .StaticField("skyHorizonColor", look(&SceneLook::skyHorizonColor))
      .StaticField("skyGroundColor", look(&SceneLook::skyGroundColor))
      .StaticField("skyCloudCover", look(&SceneLook::skyCloudCover))
      .Register();
}

}  // namespace hc
