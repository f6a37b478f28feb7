/*
 * Places cameras against moving or posed targets and compares their position, direction and field
 * of view with values computed from the target. The chase camera is stepped with the physics
 * because it reads the velocity of a rigid body. The camera rig is advanced by whole frames
 * instead, since its glide depends on frame time, and PlayerTracker chooses the target it glides
 * to.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/vehicles/cam_target.h"
#include "game/vehicles/car_camera.h"
#include "game/vehicles/car_camera2.h"
#include "game/vehicles/player_tracker.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

// Shared by Body and the wall test's mask, so that the car itself cannot count as a wall.
constexpr int kCarLayer = 9;

class CarCamera2Test : public VehicleTest {
 protected:
  // A weightless 1 m body on the car layer, drifting at `velocity`.
  hc::Rigidbody* Body(const hc::Vec3& velocity) {
    hc::GameObject* go = hc::GameObject::Create("Car");
    go->setLayer(kCarLayer);
    auto* body = go->AddComponent<hc::Rigidbody>();
    body->useGravity = false;
    body->drag = 0;
    go->AddComponent<hc::BoxCollider>();
    body->setVelocity(velocity);
    return body;
  }
  // Ignores every layer unless told otherwise, so nothing in the scene can pull the camera in. The
  // target and mask are filled in before the lambda returns, ahead of set-up.
  CarCamera2* Chase(hc::Transform* target, hc::LayerMask ignore = hc::layers::kAll) {
    CarCamera2* chase = nullptr;
    Configure([&] {
      hc::GameObject* go = hc::GameObject::Create("ChaseCamera");
      go->AddComponent<hc::Camera>();
      chase = go->AddComponent<CarCamera2>();
      chase->target = target;
      chase->ignoreLayers = ignore;
      return std::vector<hc::GameObject*>{go};
    });
    return chase;
  }
  float FieldOfView(CarCamera2* chase) { return chase->GetComponent<hc::Camera>()->fieldOfView; }
};

TEST_F(CarCamera2Test, AtRestTheCameraSitsOnTheLookPoint) {
  hc::Rigidbody* body = Body({0, 0, 0});
  CarCamera2* chase = Chase(body->transform());
  Steps(5);
  // A resting body has no direction of travel to stand back along, so the offset is zero whatever
  // the follow distance.
  const hc::Vec3 lookPoint = body->transform()->position() + hc::Vec3(0, 1, 0);
  EXPECT_NEAR(glm::distance(chase->transform()->position(), lookPoint), 0, 1e-4f);
  EXPECT_FLOAT_EQ(FieldOfView(chase), 55);
}

TEST_F(CarCamera2Test, AtSpeedItFollowsTheHorizontalTravelCloserAndWider) {
  hc::Rigidbody* body = Body({35, 12, 0});
  CarCamera2* chase = Chase(body->transform());
  Steps(200);
  const float speed = glm::length(body->velocity());
  // The climb counts toward the speed though not toward the direction: 35 and 12 make 37, so a is
  // about 0.529. That gives a field of view near 64 and a distance of about 3.37, shrinking from 4
  // toward 2.8.
  const float a = speed / 70;
  EXPECT_NEAR(FieldOfView(chase), 55 + 17 * a, 1e-3f);
  const float d = 4 + a * (0.7f * 4 - 4);
  const hc::Vec3 lookPoint = body->transform()->position() + hc::Vec3(0, 1, 0);
  const hc::Vec3 offset = chase->transform()->position() - lookPoint;
  EXPECT_NEAR(offset.x, -d, 0.05f) << "behind, along the travel";
  EXPECT_NEAR(offset.y, 0, 1e-4f) << "the climb is ignored";
  EXPECT_NEAR(offset.z, 0, 1e-3f);
  EXPECT_NEAR(glm::dot(chase->transform()->forward(), hc::Normalized(-offset)), 1, 1e-4f);
  body->setVelocity({140, 0, 0});
  Steps(100);
  EXPECT_FLOAT_EQ(FieldOfView(chase), 72) << "widest from speed 70 up";
}

TEST_F(CarCamera2Test, TheWallTestSeesEveryLayerButTheIgnoredOnes) {
  struct Case {
    hc::LayerMask ignore;
    bool stopsAtTheWall;
  };
  for (const Case& c : {Case{hc::layers::kAll, false}, Case{hc::layers::MaskOf(kCarLayer), true}}) {
    hc::Rigidbody* body = Body({30, 0, 0});
    CarCamera2* chase = Chase(body->transform(), c.ignore);
    Steps(150);
    // A wall 1.5 m behind the car, nearer than the camera's 3.4 m at this speed.
    const float face = body->transform()->position().x - 1.5f;
    // The centre lies half the thickness behind `face`, which puts the near side exactly there.
    // The wall is added after the camera has taken its place, so the following step has to pull it
    // in.
    hc::GameObject* wall = StaticBox("Wall", {face - 0.5f, 0, 0}, {1, 10, 10});
    Steps(1);
    if (c.stopsAtTheWall) {
      EXPECT_NEAR(chase->transform()->position().x, face, 1e-3f);
    } else {
      // The car moves another 0.6 m in that step, so a camera that ignores the wall ends about 1.4
      // m beyond its face.
      EXPECT_LT(chase->transform()->position().x, face - 1);
    }
    hc::Destroy(body->gameObject());
    hc::Destroy(wall);
    hc::Destroy(chase->gameObject());
    Steps(1);
  }
}

TEST_F(VehicleTest, CarCameraSitsBehindAndAboveItsTargetAndLooksAheadOfIt) {
  hc::GameObject* target = hc::GameObject::Create("Target");
  target->transform()->SetPositionAndRotation({10, 2, 5}, hc::Euler(20, 90, 0));
  auto* camera = hc::GameObject::Create("Camera")->AddComponent<CarCamera>();
  Steps(1);
  EXPECT_EQ(camera->transform()->position(), hc::Vec3(0, 0, 0)) << "nothing without a target";
  camera->cameraTarget = target->transform();
  camera->cameraHeight = 3;
  camera->cameraDistance = 6;
  camera->targetOffset = 4;
  Steps(1);
  const hc::Vec3 f = target->transform()->forward();
  // Position uses the horizontal part of the nose direction: pitched 20 degrees, the 6 units back
  // shrink to about 5.64, and the height stays target plus 3. The look point below uses the full
  // direction, pitch included.
  const hc::Vec3 expected{10 - f.x * 6, 2 + 3, 5 - f.z * 6};
  EXPECT_NEAR(glm::distance(camera->transform()->position(), expected), 0, 1e-4f);
  const hc::Vec3 look = hc::Normalized(target->transform()->position() + f * 4.0f - expected);
  EXPECT_NEAR(glm::dot(camera->transform()->forward(), look), 1, 1e-5f);
}

TEST_F(VehicleTest, TheCameraRigGlidesTowardWhatThePlayerTrackerPointsAt) {
  hc::GameObject* player = hc::GameObject::Create("Player");
  auto* controller = player->AddComponent<PhysicsCharacterController>();
  hc::GameObject* car = hc::GameObject::Create("Car");
  auto* carControl = car->AddComponent<CarModelControl>();
  car->transform()->setPosition({0, 0, 40});
  player->transform()->setPosition({10, 0, 0});
  auto* rig = hc::GameObject::Create("Rig")->AddComponent<CamTarget>();
  auto* tracker = hc::GameObject::Create("Tracker")->AddComponent<PlayerTracker>();
  tracker->camTarget = rig;
  tracker->playerController = controller;
  // One frame is enough for both: the tracker's choice already moves the rig in the frame that
  // sets it, although the rig was created first.
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(rig->target, player->transform());
  // At 60 frames a second and the default speed a tenth of the gap each frame.
  EXPECT_NEAR(rig->transform()->position().x, 1, 1e-4f);
  EXPECT_NEAR(rig->lerpPos.x, 1, 1e-4f);
  controller->insideVehicle = true;
  controller->targetCar = carControl;
  // The new gap along z is 40, so a tenth of it is 4.
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(rig->target, car->transform());
  EXPECT_NEAR(rig->transform()->position().z, 4, 1e-4f);
}

}  // namespace
}  // namespace vehicles_test
