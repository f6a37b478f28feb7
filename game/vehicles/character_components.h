#pragma once

#include "engine/core/field_codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/free_climb.h"
#include "kits/character/head_track.h"
#include "kits/character/item_manager.h"
#include "kits/character/lock_on.h"
#include "kits/character/melee_manager.h"
#include "kits/character/shooter_manager.h"
#include "kits/character/shooter_melee_input.h"
#include "kits/character/third_person_controller.h"

class DriveVehicleInvector;

// The hero's own parts that vehicle entry switches off while he sits in a vehicle: his body
// turns kinematic, his collider goes, and the character kit's movement, combat and head
// tracking stop. The last six are carried for other users and are not switched.
struct CharacterComponents {
  hc::Ref<hc::Rigidbody> myRigidbody;
  hc::Ref<hc::Collider> myCollider;
  hc::Ref<hc::character::ThirdPersonController> vTPC;
  hc::Ref<hc::character::ShooterMeleeInput> vInput;
  hc::Ref<hc::character::MeleeManager> vMeleeManager;
  hc::Ref<hc::character::ShooterManager> vShooterManager;
  hc::Ref<hc::character::LockOn> vLockMelee;
  hc::Ref<hc::character::LockOn> vLockShooter;
  hc::Ref<hc::character::HeadTrack> vHeadTrack;
  hc::Ref<hc::character::LockOn> vLockOn;
  hc::Ref<hc::character::LockOn> vLockOnShooter;
  hc::Ref<hc::character::ItemManager> vItemManager;
  hc::Ref<hc::character::FreeClimb> vFreeClimb;
  hc::Ref<DriveVehicleInvector> driveVehicleInvector;

  static void Describe(hc::RecordBuilder<CharacterComponents>& b);
};
