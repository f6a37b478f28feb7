/*
 * Exercises a car's door animation, its first-frame component lookup and its paint. The door tests
 * raise an entry point's flags, stamp its start time and run frames, then read the hinge rotation
 * and whether the flags were cleared. The colour tests give renderers chosen materials and watch
 * which ones change, because one plate paints a private copy while the other paints a material
 * that other renderers may share.
 */
#include "game/vehicles/car_model_control.h"

#include "engine/core/time.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/car_colors.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

// A car root with one door on a hinge, swung at 60 frames a second.
class DoorTest : public VehicleTest {
 protected:
  // The enter curve climbs 90 degrees over a full second, but curveDuration cuts it off at half a
  // second, so the door gets no further than 45. The exit curve is a constant -30, which cannot be
  // mistaken for it. The entry is copied into the control, so later changes go through Place().
  DoorTest() {
    hc::GameObject* car = hc::GameObject::Create("Car");
    door = hc::GameObject::Create("Door");
    door->transform()->SetParent(car->transform(), false);
    control = car->AddComponent<CarModelControl>();
    EntryPoint place;
    place.hasDoor = true;
    place.doorModel = door->transform();
    place.enterCurve = hc::AnimationCurve::Linear(0, 0, 1, 90);
    place.exitCurve = hc::AnimationCurve::Constant(0, 1, -30);
    place.curveDuration = 0.5f;
    control->entryPoints = {place};
  }
  EntryPoint& Place() { return control->entryPoints[0]; }
  // Runs whole frames and drops any remainder: 0.25 s is 15 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1 / 60.0f);
  }
  // QuatAngle gives a size without a sign, so the sign is taken from whether the rotation axis
  // points up or down. That makes the result meaningful for a vertical hinge; another axis needs a
  // direct comparison of rotations.
  float DoorAngle() const {
    return hc::QuatAngle(hc::QuatIdentity(), door->transform()->localRotation()) *
           (glm::dot(glm::axis(door->transform()->localRotation()), hc::Vec3(0, 1, 0)) < 0 ? -1 : 1);
  }

  hc::GameObject* door = nullptr;
  CarModelControl* control = nullptr;
};

TEST_F(DoorTest, ADoorFollowsItsEnterCurveAndStopsWhereItWasWhenTheCurveRunsOut) {
  engine.Frame(1 / 60.0f);
  Place().enter = true;
  Place().startTime = hc::Time::time();
  Seconds(0.25f);
  // The curve runs at 90 degrees a second, about 22.5 here. The tolerance is less than the 1.5
  // degrees of one frame.
  EXPECT_NEAR(DoorAngle(), 90 * (hc::Time::time() - Place().startTime), 1.0f);
  Seconds(0.35f);
  EXPECT_FALSE(Place().enter);
  EXPECT_FALSE(Place().exit);
  const float last = DoorAngle();
  // By now 0.6 s have passed. The door keeps the angle of its last frame within the duration
  // instead of snapping to 45, so the value may fall a frame's turn short.
  EXPECT_GT(last, 40);
  EXPECT_LE(last, 45.1f);
  Seconds(0.2f);
  EXPECT_EQ(DoorAngle(), last);
}

TEST_F(DoorTest, WithBothFlagsTheExitCurvePlaysAboutTheHingeAxis) {
  Place().hingeAxis = {0, 0, 1};
  engine.Frame(1 / 60.0f);
  Place().enter = true;
  Place().exit = true;
  Place().startTime = hc::Time::time();
  Seconds(0.1f);
  // After 0.1 s the enter curve would give about +9 degrees, so -30 proves that exit wins when
  // both flags are set.
  const hc::Quat expected = hc::AngleAxis(-30, {0, 0, 1});
  EXPECT_NEAR(hc::QuatAngle(door->transform()->localRotation(), expected), 0, 0.01f);
}

TEST_F(DoorTest, ADoorWithItsOwnAnimatorOrNoDoorIsLeftAlone) {
  auto* animator = hc::GameObject::Create("DoorRig")->AddComponent<hc::Animator>();
  for (int variant = 0; variant < 2; ++variant) {
    Place().animator = variant == 0 ? animator : nullptr;
    Place().hasDoor = variant == 0;
    Place().enter = true;
    // Ten seconds back is far past the curve's duration: had the entry been processed, its flag
    // would have been cleared.
    Place().startTime = hc::Time::time() - 10;
    Seconds(0.1f);
    EXPECT_TRUE(Place().enter) << variant;
    EXPECT_EQ(door->transform()->localRotation(), hc::QuatIdentity()) << variant;
  }
}

TEST_F(VehicleTest, CarModelControlTakesItsMotorAndPickingColliderOnTheFirstFrame) {
  hc::GameObject* car = hc::GameObject::Create("Car");
  auto* collider = car->AddComponent<hc::MeshCollider>();
  auto* motor = car->AddComponent<CarMotor>();
  auto* control = car->AddComponent<CarModelControl>();
  // Adding the component finds nothing yet; the lookup waits for the first frame.
  EXPECT_FALSE(control->carMotor);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(control->carMotor, motor);
  EXPECT_EQ(control->collider, collider);
}

class CarColorsTest : public VehicleTest {
 protected:
  hc::MeshRenderer* Plate(const std::string& name, const hc::MaterialPtr& material) {
    hc::GameObject* go = hc::GameObject::Create(name);
    go->AddComponent<hc::MeshFilter>();
    auto* renderer = go->AddComponent<hc::MeshRenderer>();
    renderer->setSharedMaterial(material);
    return renderer;
  }
  static hc::MaterialPtr Paint(const std::string& shader, const hc::Vec4& color) {
    auto m = std::make_shared<hc::Material>();
    m->shader = shader;
    m->color = color;
    return m;
  }
};

TEST_F(CarColorsTest, TheSkinGetsItsOwnCopyAndTheFaceTintsItsSharedMaterial) {
  hc::MaterialPtr body = Paint("Standard", {1, 1, 1, 1});
  hc::MaterialPtr trim = Paint("Standard", {0.5f, 0.5f, 0.5f, 1});
  hc::MeshRenderer* skin = Plate("Skin", body);
  hc::MeshRenderer* face = Plate("Face", trim);
  // Holds the same material object as the face plate, to show that tinting the face reaches other
  // renderers too.
  hc::MeshRenderer* otherCar = Plate("OtherCarTrim", trim);
  CarColors* colors = nullptr;
  Configure([&] {
    hc::GameObject* go = hc::GameObject::Create("Car");
    colors = go->AddComponent<CarColors>();
    colors->skinPlate = skin;
    colors->facePlate = face;
    // The entries differ in shader as well as colour, so the checks show that both are copied.
    colors->skinColors = {Paint("Standard", {1, 0, 0, 1}), Paint("Unlit/Color", {0, 0, 1, 1})};
    colors->skinColorCurrentIndex = 1;
    return std::vector<hc::GameObject*>{go};
  });
  EXPECT_NE(skin->sharedMaterial(), body);
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(skin->sharedMaterial()->color, hc::Vec4(0, 0, 1, 1));
  EXPECT_EQ(skin->sharedMaterial()->shader, "Unlit/Color");
  EXPECT_EQ(body->color, hc::Vec4(1, 1, 1, 1)) << "the skin's original is untouched";
  EXPECT_EQ(face->sharedMaterial(), trim);
  EXPECT_EQ(otherCar->sharedMaterial()->color, hc::Vec4(0, 0, 1, 1)) << "shared with the face plate";

  colors->skinColorCurrentIndex = 0;
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(skin->sharedMaterial()->color, hc::Vec4(1, 0, 0, 1));
  // One past the end of the two-entry palette; the red from before must remain.
  colors->skinColorCurrentIndex = 2;
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(skin->sharedMaterial()->color, hc::Vec4(1, 0, 0, 1)) << "an index outside the palette changes nothing";
}

}  // namespace
}  // namespace vehicles_test
