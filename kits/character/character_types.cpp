/*
 * Describes the character kit's components to the engine's type registry. Each TypeBuilder chain
 * names a type, links its base where it has one, pairs strings with member pointers or getters,
 * and ends in Register(). Members given to Field are set up from outside, those given to Property
 * are read through a getter, and those given to Op can be bound by name. The chains are grouped
 * into helpers private to this file, and RegisterCharacterTypes runs them all; nothing here
 * registers itself, so that call has to come before the types are looked up.
 */
#include "kits/character/character_types.h"

#include "engine/audio/audio_clip_codec.h"
#include "engine/core/type_registry.h"
#include "kits/character/equipped_item_checker.h"
#include "kits/character/footsteps.h"
#include "kits/character/free_climb.h"
#include "kits/character/generic_action.h"
#include "kits/character/head_track.h"
#include "kits/character/item_manager.h"
#include "kits/character/lock_on.h"
#include "kits/character/melee_manager.h"
#include "kits/character/ragdoll.h"
#include "kits/character/shooter_manager.h"
#include "kits/character/shooter_melee_input.h"
#include "kits/character/third_person_camera.h"
#include "kits/character/third_person_controller.h"

namespace hc::character {

namespace {

// The strings stand apart from the C++ names: renaming a member leaves its string as it is, while
// changing a string changes the name under which data and bindings find the member. The three
// types here form one chain, HealthController, ThirdPersonMotor, ThirdPersonController, registered
// base first, each listing only what it adds.
void RegisterCharacter() {
  // currentHealth and isDead have getters only, so by name health is changed through the three
  // operations. maxHealth can be configured as a field and also changed at run time by
  // ChangeMaxHealth.
  TypeBuilder<HealthController>("HealthController")
      .Field("maxHealth", &HealthController::maxHealth)
      .Field("healthRecovery", &HealthController::healthRecovery)
      .Field("healthRecoveryDelay", &HealthController::healthRecoveryDelay)
      .Field("onReceiveDamage", &HealthController::onReceiveDamage)
      .Field("onDead", &HealthController::onDead)
      .Property("currentHealth", [](const HealthController& h) { return h.currentHealth(); })
      .Property("isDead", [](const HealthController& h) { return h.isDead(); })
      .Op("ChangeHealth", &HealthController::ChangeHealth)
      .Op("ChangeMaxHealth", &HealthController::ChangeMaxHealth)
      .Op("ResetHealth", &HealthController::ResetHealth)
      .Register();
  using M = ThirdPersonMotor;
  // Tuning values are fields. The state of the moment, such as isGrounded or currentStamina, is a
  // property even where it is a plain data member, which keeps it from being set as configuration;
  // new motor state belongs with the getters for the same reason. isCrouching is the one getter
  // here that calls a method instead of reading a member.
  TypeBuilder<M>("ThirdPersonMotor")
      .Base<HealthController>()
      .Field("freeSpeed", &M::freeSpeed)
      .Field("jumpAirControl", &M::jumpAirControl)
      .Field("jumpHeight", &M::jumpHeight)
      .Field("jumpTimer", &M::jumpTimer)
      .Field("rollSpeed", &M::rollSpeed)
      .Field("rollDuration", &M::rollDuration)
      .Field("crouchHeightRatio", &M::crouchHeightRatio)
      .Field("maxStamina", &M::maxStamina)
      .Field("staminaRecovery", &M::staminaRecovery)
      .Field("staminaRecoveryDelay", &M::staminaRecoveryDelay)
      .Field("sprintStamina", &M::sprintStamina)
      .Field("jumpStamina", &M::jumpStamina)
      .Field("rollStamina", &M::rollStamina)
      .Field("groundLayer", &M::groundLayer)
      .Field("groundMinDistance", &M::groundMinDistance)
      .Field("groundMaxDistance", &M::groundMaxDistance)
      .Field("groundDetectionDistance", &M::groundDetectionDistance)
      .Field("lockMoveSpeed", &M::lockMoveSpeed)
      .Field("groundCheckDisabled", &M::groundCheckDisabled)
      .Field("referenceTransform", &M::referenceTransform)
      .Property("input", [](const M& m) { return m.input; })
      .Property("moveSpeed", [](const M& m) { return m.moveSpeed; })
      .Property("isGrounded", [](const M& m) { return m.isGrounded; })
      .Property("groundDistance", [](const M& m) { return m.groundDistance; })
      .Property("isJumping", [](const M& m) { return m.isJumping; })
      .Property("isSprinting", [](const M& m) { return m.isSprinting; })
      .Property("isRolling", [](const M& m) { return m.isRolling; })
      .Property("isCrouching", [](const M& m) { return m.isCrouching(); })
      .Property("isStrafing", [](const M& m) { return m.isStrafing; })
      .Property("isBlocking", [](const M& m) { return m.isBlocking; })
      .Property("customAction", [](const M& m) { return m.customAction; })
      .Property("verticalVelocity", [](const M& m) { return m.verticalVelocity; })
      .Property("currentStamina", [](const M& m) { return m.currentStamina; })
      .Property("currentStaminaRecoveryDelay",
                [](const M& m) { return m.currentStaminaRecoveryDelay; })
      .Property("colliderRadius", [](const M& m) { return m.colliderRadius; })
      .Property("colliderHeight", [](const M& m) { return m.colliderHeight; })
      .Op("ResetCapsule", &M::ResetCapsule)
      .Register();
  using C = ThirdPersonController;
  // Adds the four moves as operations but no properties: whether one is under way is read from
  // isJumping, isRolling, isSprinting and isCrouching, registered on ThirdPersonMotor above.
  TypeBuilder<C>("ThirdPersonController")
      .Base<M>()
      .Field("jumpAnimation", &C::jumpAnimation)
      .Field("rollAnimation", &C::rollAnimation)
      .Field("actionCrossFade", &C::actionCrossFade)
      .Field("onJump", &C::onJump)
      .Field("onRoll", &C::onRoll)
      .Op("Jump", &C::Jump)
      .Op("Roll", &C::Roll)
      .Op("Sprint", &C::Sprint)
      .Op("Crouch", &C::Crouch)
      .Register();
}

void RegisterInput() {
  using I = ThirdPersonInput;
  // The two locks are registered both as fields, for the value they start with, and through Set
  // operations, so that a bound event can switch them later.
  TypeBuilder<I>("ThirdPersonInput")
      .Field("horizontalInput", &I::horizontalInput)
      .Field("verticalInput", &I::verticalInput)
      .Field("rotateCameraXInput", &I::rotateCameraXInput)
      .Field("rotateCameraYInput", &I::rotateCameraYInput)
      .Field("sprintInput", &I::sprintInput)
      .Field("jumpInput", &I::jumpInput)
      .Field("crouchInput", &I::crouchInput)
      .Field("rollInput", &I::rollInput)
      .Field("tpCamera", &I::tpCamera)
      .Field("onUpdate", &I::onUpdate)
      .Field("lockBasicInput", &I::lockBasicInput)
      .Field("lockAllInput", &I::lockAllInput)
      .Op("SetLockBasicInput", &I::SetLockBasicInput)
      .Op("SetLockAllInput", &I::SetLockAllInput)
      .Op("BlendCameraState", &I::BlendCameraState)
      .Register();
  using S = ShooterMeleeInput;
  // isAiming calls a method here, while ShooterManager registers a data member under the same
  // string; each name belongs to its own builder's type.
  TypeBuilder<S>("ShooterMeleeInput")
      .Base<I>()
      .Field("attackInput", &S::attackInput)
      .Field("aimInput", &S::aimInput)
      .Field("kickInput", &S::kickInput)
      .Property("isAiming", [](const S& s) { return s.isAiming(); })
      .Op("ResetCustomArmAdjustment", &S::ResetCustomArmAdjustment)
      .Register();
  using T = ThirdPersonCamera;
  // zoom is a field and can be set, while distance, also a data member, is given through a getter
  // and can only be read. The string currentState stands for what currentStateName() returns, so a
  // reader gets the state's name and not its settings.
  TypeBuilder<T>("ThirdPersonCamera")
      .Field("target", &T::target)
      .Field("states", &T::states)
      .Field("startState", &T::startState)
      .Field("smoothBetweenState", &T::smoothBetweenState)
      .Field("cullingLayer", &T::cullingLayer)
      .Field("clipPlaneMargin", &T::clipPlaneMargin)
      .Field("lockOnSmooth", &T::lockOnSmooth)
      .Field("lockTarget", &T::lockTarget)
      .Field("mouseX", &T::mouseX)
      .Field("mouseY", &T::mouseY)
      .Field("zoomAxis", &T::zoomAxis)
      .Field("zoomPerUnit", &T::zoomPerUnit)
      .Field("minZoom", &T::minZoom)
      .Field("maxZoom", &T::maxZoom)
      .Field("zoom", &T::zoom)
      .Property("currentState", [](const T& t) { return t.currentStateName(); })
      .Property("isBlending", [](const T& t) { return t.isBlending(); })
      .Property("distance", [](const T& t) { return t.distance; })
      .Register();
}

void RegisterItems() {
  TypeBuilder<ItemManager>("ItemManager")
      .Field("items", &ItemManager::items)
      .Field("equipAreas", &ItemManager::equipAreas)
      .Field("onEquipItem", &ItemManager::onEquipItem)
      .Field("onUnequipItem", &ItemManager::onUnequipItem)
      .Property("equippedItemId",
                [](const ItemManager& m) {
                  // A null from CurrentEquippedItem() becomes -1 before id is touched: an item
                  // with id 7 reads as 7, no item as -1. An item whose own id were -1 could not be
                  // told from none. No area is passed, so the method's default applies, whereas
                  // EquippedItemChecker asks for the area in its equipArea.
                  const Item* item = m.CurrentEquippedItem();
                  return item ? item->id : -1;
                })
      .Register();
  // This equippedItemId is the id stored by the checker's last Update, so it can lag behind the
  // one on ItemManager, which asks the inventory at each read; before the first Update it is -1.
  // The entries of checks name their own fields in EquippedItemCheck::Describe, so a field added
  // to an entry is listed there, not here.
  TypeBuilder<EquippedItemChecker>("EquippedItemChecker")
      .Field("itemManager", &EquippedItemChecker::itemManager)
      .Field("equipArea", &EquippedItemChecker::equipArea)
      .Field("checks", &EquippedItemChecker::checks)
      .Property("equippedItemId", [](const EquippedItemChecker& c) { return c.equippedItemId(); })
      .Register();
}

void RegisterActions() {
  // inClimb is read-only; by name, a climb is started and ended through EnterClimb and ExitClimb.
  TypeBuilder<FreeClimb>("FreeClimb")
      .Field("climbTag", &FreeClimb::climbTag)
      .Field("climbLayers", &FreeClimb::climbLayers)
      .Field("chestHeight", &FreeClimb::chestHeight)
      .Field("climbReach", &FreeClimb::climbReach)
      .Field("wallOffset", &FreeClimb::wallOffset)
      .Field("climbSpeed", &FreeClimb::climbSpeed)
      .Field("ledgeHeight", &FreeClimb::ledgeHeight)
      .Field("ledgeDepth", &FreeClimb::ledgeDepth)
      .Field("enterInput", &FreeClimb::enterInput)
      .Field("exitInput", &FreeClimb::exitInput)
      .Field("climbAnimation", &FreeClimb::climbAnimation)
      .Field("onEnterClimb", &FreeClimb::onEnterClimb)
      .Field("onExitClimb", &FreeClimb::onExitClimb)
      .Property("inClimb", [](const FreeClimb& f) { return f.inClimb(); })
      .Op("EnterClimb", &FreeClimb::EnterClimb)
      .Op("ExitClimb", &FreeClimb::ExitClimb)
      .Register();
  // FlyWaliChawwal is registered with the method's exact spelling, and a binding has to use that
  // same spelling to find it.
  TypeBuilder<GenericAction>("GenericAction")
      .Field("animationClip", &GenericAction::animationClip)
      .Field("actionInput", &GenericAction::actionInput)
      .Field("crossFade", &GenericAction::crossFade)
      .Field("onPlayAnimation", &GenericAction::onPlayAnimation)
      .Field("onEndAnimation", &GenericAction::onEndAnimation)
      .Property("isPlaying", [](const GenericAction& g) { return g.isPlaying(); })
      .Op("TriggerAnimation", &GenericAction::TriggerAnimation)
      .Op("FlyWaliChawwal", &GenericAction::FlyWaliChawwal)
      .Register();
}

void RegisterCombat() {
  // Attack and Kick are separate operations, each with its own animation, damage and distance.
  // hitTime, attackDuration and attackRadius have no kick counterpart among the fields, and
  // isAttacking is the only state registered.
  TypeBuilder<MeleeManager>("MeleeManager")
      .Field("defaultDamage", &MeleeManager::defaultDamage)
      .Field("attackAnimation", &MeleeManager::attackAnimation)
      .Field("hitTime", &MeleeManager::hitTime)
      .Field("attackDuration", &MeleeManager::attackDuration)
      .Field("attackDistance", &MeleeManager::attackDistance)
      .Field("hitHeight", &MeleeManager::hitHeight)
      .Field("attackRadius", &MeleeManager::attackRadius)
      .Field("hitTags", &MeleeManager::hitTags)
      .Field("kickAnimation", &MeleeManager::kickAnimation)
      .Field("kickDamage", &MeleeManager::kickDamage)
      .Field("kickDistance", &MeleeManager::kickDistance)
      .Field("kickHeight", &MeleeManager::kickHeight)
      .Field("onHit", &MeleeManager::onHit)
      .Property("isAttacking", [](const MeleeManager& m) { return m.isAttacking(); })
      .Op("Attack", &MeleeManager::Attack)
      .Op("Kick", &MeleeManager::Kick)
      .Register();
  // ResetArmAdjustment here and ResetCustomArmAdjustment on ShooterMeleeInput are different
  // operations on different types, so a binding has to name the right pair.
  TypeBuilder<ShooterManager>("ShooterManager")
      .Field("damageLayer", &ShooterManager::damageLayer)
      .Field("shotAnimation", &ShooterManager::shotAnimation)
      .Field("armAdjustment", &ShooterManager::armAdjustment)
      .Field("aimSmooth", &ShooterManager::aimSmooth)
      .Field("onShot", &ShooterManager::onShot)
      .Property("isAiming", [](const ShooterManager& s) { return s.isAiming; })
      .Op("Shoot", &ShooterManager::Shoot)
      .Op("ResetArmAdjustment", &ShooterManager::ResetArmAdjustment)
      .Register();
  // tpCamera is registered here and on ThirdPersonInput; they are two separate members, and
  // setting one does not set the other.
  TypeBuilder<LockOn>("LockOn")
      .Field("tagsToFind", &LockOn::tagsToFind)
      .Field("range", &LockOn::range)
      .Field("maxAngle", &LockOn::maxAngle)
      .Field("lockInput", &LockOn::lockInput)
      .Field("tpCamera", &LockOn::tpCamera)
      .Field("onLockOn", &LockOn::onLockOn)
      .Field("onUnlock", &LockOn::onUnlock)
      .Property("isLockingOn", [](const LockOn& l) { return l.isLockingOn(); })
      .Op("LockNearest", &LockOn::LockNearest)
      .Op("Unlock", &LockOn::Unlock)
      .Register();
  // lookWeight is set and currentWeight is read: they are separate entries, and the second has no
  // setter. The type registers no operations, so it offers nothing to bind.
  TypeBuilder<HeadTrack>("HeadTrack")
      .Field("lookWeight", &HeadTrack::lookWeight)
      .Field("maxAngle", &HeadTrack::maxAngle)
      .Field("smooth", &HeadTrack::smooth)
      .Field("lookDistance", &HeadTrack::lookDistance)
      .Property("currentWeight", [](const HeadTrack& h) { return h.currentWeight(); })
      .Register();
  TypeBuilder<Footsteps>("Footsteps")
      .Field("pitchSpread", &Footsteps::pitchSpread)
      .Field("stepSound", &Footsteps::stepSound)
      .Op("FootStep", &Footsteps::FootStep)
      .Register();
  // GoLimp is the only operation registered, and isLimp is the way to see its effect by name.
  TypeBuilder<Ragdoll>("Ragdoll")
      .Field("totalMass", &Ragdoll::totalMass)
      .Field("knockSpeed", &Ragdoll::knockSpeed)
      .Field("onLimp", &Ragdoll::onLimp)
      .Property("isLimp", [](const Ragdoll& r) { return r.isLimp(); })
      .Op("GoLimp", &Ragdoll::GoLimp)
      .Register();
}

}  // namespace

// A new type needs a chain in one of these helpers, or a new helper called from here. Each base
// link stays inside one helper, with the base registered before the type that names it; keep that
// order in mind when moving a type to another helper.
void RegisterCharacterTypes() {
  RegisterCharacter();
  RegisterInput();
  RegisterItems();
  RegisterActions();
  RegisterCombat();
}

}  // namespace hc::character
