/*
 * Describes the ability components to the engine's type registry by pairing name strings with
 * class members. Each TypeBuilder chain starts with the type's name, adds its members and ends in
 * Register. Field takes a pointer to a data member, Property a function that reads a value from a
 * const object, and Op a pointer to a method. RegisterAbilitiesTypes is the way in: it runs the
 * four group helpers and then registers one more type itself.
 */
#include "game/abilities/abilities_types.h"

#include "engine/core/type_registry.h"
#include "engine/anim/animation_curve_codec.h"
#include "game/abilities/ability_button.h"
#include "game/abilities/fire_wave.h"
#include "game/abilities/flight_wind.h"
#include "game/abilities/fly_controller.h"
#include "game/abilities/grapple_hook.h"
#include "game/abilities/grappling_rope.h"
#include "game/abilities/hc_flying.h"
#include "game/abilities/ik_controll.h"
#include "game/abilities/laser.h"
#include "game/abilities/laser_attack.h"
#include "game/abilities/laser_beam.h"
#include "game/abilities/player_ability_system.h"
#include "game/abilities/stamina_bar.h"

namespace {

// Registers the three flight types. The strings and the C++ members are tied together only by
// these lines: renaming a member without updating its pointer stops the build, while changing a
// string still compiles but changes the name the registry is given.
void RegisterFlight() {
  using F = hcFlying;
  // The properties go through const accessors, so they offer a value to read and no member to
  // write. Their names need not match the accessor: "hasStartedFlying" calls flyingStarted() and
  // "flyUpInterpolate" calls upBlend(). CheckIfCanFly is a property too, so reading it runs the
  // check at that moment.
  hc::TypeBuilder<F>("hcFlying")
      .Field("enterFlyAnimation", &F::enterFlyAnimation)
      .Field("enterFlyAnimationCrossfade", &F::enterFlyAnimationCrossfade)
      .Field("distanceFromGroundToStartFlying", &F::distanceFromGroundToStartFlying)
      .Field("distanceFromGroundToStopFlying", &F::distanceFromGroundToStopFlying)
      .Field("flyForwardSpeed", &F::flyForwardSpeed)
      .Field("flySprintForwardSpeed", &F::flySprintForwardSpeed)
      .Field("flyRotationSpeed", &F::flyRotationSpeed)
      .Field("flyMovementSmooth", &F::flyMovementSmooth)
      .Field("flyAnimationSmooth", &F::flyAnimationSmooth)
      .Field("flyUpDownSmooth", &F::flyUpDownSmooth)
      .Field("updownSmoothCurve", &F::updownSmoothCurve)
      .Field("flyUpSpeed", &F::flyUpSpeed)
      .Field("flyDownSpeed", &F::flyDownSpeed)
      .Field("colliderRadius", &F::colliderRadius)
      .Field("colliderHeight", &F::colliderHeight)
      .Field("stamina", &F::stamina)
      .Field("healthConsumption", &F::healthConsumption)
      .Field("startFlyButton", &F::startFlyButton)
      .Field("exitFlyButton", &F::exitFlyButton)
      .Field("flyUpInput", &F::flyUpInput)
      .Field("flyDownInput", &F::flyDownInput)
      .Field("flySprintInput", &F::flySprintInput)
      .Field("OnEnterFly", &F::OnEnterFly)
      .Field("OnExitFly", &F::OnExitFly)
      .Field("OnFlying", &F::OnFlying)
      .Field("debugMode", &F::debugMode)
      .Field("isFlyingState", &F::isFlyingState)
      .Property("hasStartedFlying", [](const F& f) { return f.flyingStarted(); })
      .Property("isFlyingSprintState", [](const F& f) { return f.sprinting(); })
      .Property("flyUpInterpolate", [](const F& f) { return f.upBlend(); })
      .Property("flyDownInterpolate", [](const F& f) { return f.downBlend(); })
      .Property("CheckIfCanFly", [](const F& f) { return f.CheckIfCanFly(); })
      .Register();
  // Data members only: this chain offers no properties and no ops.
  hc::TypeBuilder<FlightWind>("FlightWind")
      .Field("wind", &FlightWind::wind)
      .Field("fullSpeed", &FlightWind::fullSpeed)
      .Field("quietVolume", &FlightWind::quietVolume)
      .Field("loudVolume", &FlightWind::loudVolume)
      .Register();
  using C = FlyController;
  // FlyStart and FlyStop are given as pointers to methods, with no object bound to them here. The
  // spelling of "Flyingupdpwn" is the same in the string and in the member, and data that uses the
  // name has to spell it that way too.
  hc::TypeBuilder<C>("FlyController")
      .Field("isflying", &C::isflying)
      .Field("speed", &C::speed)
      .Field("tpInput", &C::tpInput)
      .Field("Flyingupdpwn", &C::Flyingupdpwn)
      .Field("flyon", &C::flyon)
      .Field("flyoff", &C::flyoff)
      .Field("GrappleBtn", &C::GrappleBtn)
      .Field("Controlbtns", &C::Controlbtns)
      .Field("OnFly", &C::OnFly)
      .Field("OnFlyExit", &C::OnFlyExit)
      .Op("FlyStart", &C::FlyStart)
      .Op("FlyStop", &C::FlyStop)
      .Register();
}

// Registers four types that do not refer to one another here; each chain stands alone, so one can
// be changed without touching the rest.
void RegisterEffects() {
  hc::TypeBuilder<PlayerAbilitySystem>("PlayerAbilitySystem")
      .Field("Attack1", &PlayerAbilitySystem::Attack1)
      .Field("landingEffectPrefab", &PlayerAbilitySystem::landingEffectPrefab)
      .Op("LandingEffect", &PlayerAbilitySystem::LandingEffect)
      .Op("FireWaveAtk", &PlayerAbilitySystem::FireWaveAtk)
      .Register();
  // The peopleBurnt member is static, so its address is an ordinary pointer and it goes through
  // StaticField: one value shared by all FireWave objects. By contrast, travelled and hitCount are
  // read from the object passed to the lambda.
  hc::TypeBuilder<FireWave>("FireWave")
      .Field("speed", &FireWave::speed)
      .Field("range", &FireWave::range)
      .Field("radius", &FireWave::radius)
      .Field("damage", &FireWave::damage)
      .Field("ignoreTag", &FireWave::ignoreTag)
      .StaticField("peopleBurnt", &FireWave::peopleBurnt)
      .Property("travelled", [](const FireWave& f) { return f.travelled(); })
      .Property("hitCount", [](const FireWave& f) { return f.hitCount(); })
      .Register();
  // Use is the one method offered here; the four fields are plain data members.
  hc::TypeBuilder<AbilityButton>("AbilityButton")
      .Field("input", &AbilityButton::input)
      .Field("stateName", &AbilityButton::stateName)
      .Field("layer", &AbilityButton::layer)
      .Field("crossfade", &AbilityButton::crossfade)
      .Op("Use", &AbilityButton::Use)
      .Register();
  hc::TypeBuilder<StaminaBar>("StaminaBar")
      .Field("character", &StaminaBar::character)
      .Field("bar", &StaminaBar::bar)
      .Register();
}

// Registers the rope and the hook. Both chains have an op named "UnGrapple", each bound to the
// method of its own class, so a change to one leaves the other as it was.
void RegisterGrapple() {
  using R = Rope::GrapplingRope;
  // The registered name leaves out the Rope namespace that the C++ type lives in, so the string is
  // "GrapplingRope" alone. Grappling and settleTime are calculated or fetched by their accessors
  // whenever they are read.
  hc::TypeBuilder<R>("GrapplingRope")
      .Field("effectOverTime", &R::effectOverTime)
      .Field("curve", &R::curve)
      .Field("curveEffectOverDistance", &R::curveEffectOverDistance)
      .Field("curveSize", &R::curveSize)
      .Field("scrollSpeed", &R::scrollSpeed)
      .Field("segments", &R::segments)
      .Field("animSpeed", &R::animSpeed)
      .Field("lineRenderer", &R::lineRenderer)
      .Property("Grappling", [](const R& r) { return r.Grappling(); })
      .Property("settleTime", [](const R& r) { return r.settleTime(); })
      .Op("UnGrapple", &R::UnGrapple)
      .Register();
  using G = GrappleHook;
  // The "target" property calls grapplePoint(), so a search for the string alone does not lead to
  // the method. As the lambdas take a const object, pulling() and grapplePoint() must stay const
  // for this to compile.
  hc::TypeBuilder<G>("GrappleHook")
      .Field("grappleKey", &G::grappleKey)
      .Field("grappleAltKey", &G::grappleAltKey)
      .Field("unGrappleKey", &G::unGrappleKey)
      .Field("grapplingGun", &G::grapplingGun)
      .Field("btnGrapple", &G::btnGrapple)
      .Field("grapplingRope", &G::grapplingRope)
      .Field("grappleTip", &G::grappleTip)
      .Field("whatToGrapple", &G::whatToGrapple)
      .Field("vCam", &G::vCam)
      .Field("ropeFlyAnimation", &G::ropeFlyAnimation)
      .Field("grappleStart", &G::grappleStart)
      .Field("shotSound", &G::shotSound)
      .Property("pulling", [](const G& g) { return g.pulling(); })
      .Property("target", [](const G& g) { return g.grapplePoint(); })
      .Op("CheckGrapplePoint", &G::CheckGrapplePoint)
      .Op("UnGrapple", &G::UnGrapple)
      .Op("StartWarp", &G::StartWarp)
      .Op("FinishGrapple", &G::FinishGrapple)
      .Op("PullCarEnd", &G::PullCarEnd)
      .Op("TryClimb", &G::TryClimb)
      .Register();
}

// Registers three separate laser types, each with its own fields; a name such as "laserRange"
// appears in two of them and is bound to a different class each time.
void RegisterLasers() {
  hc::TypeBuilder<LaserAttack>("LaserAttack")
      .Field("laserPrefab", &LaserAttack::laserPrefab)
      .Field("laserDuration", &LaserAttack::laserDuration)
      .Field("laserRange", &LaserAttack::laserRange)
      .Field("laserSpawnPoint", &LaserAttack::laserSpawnPoint)
      .Field("HitParticle", &LaserAttack::HitParticle)
      .Field("hitSound", &LaserAttack::hitSound)
      .Property("isShooting", [](const LaserAttack& l) { return l.isShooting(); })
      .Property("shotsFired", [](const LaserAttack& l) { return l.shotsFired(); })
      .Op("ShootLaser", &LaserAttack::ShootLaser)
      .Register();
  // "LineRenderer" has a capital L here, as the member does, while GrapplingRope registers
  // "lineRenderer"; the two strings are not interchangeable.
  hc::TypeBuilder<Laser>("Laser")
      .Field("LineRenderer", &Laser::LineRenderer)
      .Field("cursor", &Laser::cursor)
      .Field("camera", &Laser::camera)
      .Field("laserRange", &Laser::laserRange)
      .Field("whatsisHitable", &Laser::whatsisHitable)
      .Field("fireRate", &Laser::fireRate)
      .Field("laserDuration", &Laser::laserDuration)
      .Property("fireTimer", [](const Laser& l) { return l.fireTimer(); })
      .Register();
  // The settable limit is the maxLength field; the length property reports what the length()
  // accessor returns and has no setter here.
  hc::TypeBuilder<LaserBeam>("LaserBeam")
      .Field("laserWidth", &LaserBeam::laserWidth)
      .Field("noise", &LaserBeam::noise)
      .Field("maxLength", &LaserBeam::maxLength)
      .Field("color", &LaserBeam::color)
      .Property("length", [](const LaserBeam& l) { return l.length(); })
      .Register();
}

}  // namespace

// The helpers have internal linkage, so other source files can reach them only through this
// function. None of them uses a result of another. A new ability type needs a chain in one of the
// helpers or here, and a new helper needs a call here, otherwise its types are never registered.
void RegisterAbilitiesTypes() {
  RegisterFlight();
  RegisterLasers();
  RegisterGrapple();
  RegisterEffects();
  // IKOff is the one method registered for this type; ikActive and the five other fields are bound
  // straight to data members.
  hc::TypeBuilder<IkControll>("IkControll")
      .Field("ikActive", &IkControll::ikActive)
      .Field("rightHandObj", &IkControll::rightHandObj)
      .Field("leftHandObj", &IkControll::leftHandObj)
      .Field("rightFoot", &IkControll::rightFoot)
      .Field("leftFoot", &IkControll::leftFoot)
      .Field("headLookAt", &IkControll::headLookAt)
      .Op("IKOff", &IkControll::IKOff)
      .Register();
}
