// Writes the people's animation clips as assets/clips/<Name>.json, and the controller that shows
// each of them on demand as assets/animators/Showcase.json:
//   clip_gen <assets folder>
// Each clip holds per-bone rotation keys on top of the bind pose (bones hang straight down with
// identity rotations, the body facing +z, as tools/body_gen builds them), the hips' offset from
// their bind position, and timed events.
//
// Locomotion is computed, not posed: each foot follows a path that stays put on the ground while
// it carries the body (sliding back under the hips at the gait's speed), rolls onto the toe,
// swings forward and lands; two-bone leg IK turns the path into thigh, knee and ankle rotations
// for the reference body's leg lengths. Stride and cadence therefore match the gait's speed, so
// the feet do not slide. Arms swing against the legs. Everything else is keyed from poses.
// The output is the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

struct V3 {
  double x = 0, y = 0, z = 0;
};

struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Quat AxisAngle(V3 axis, double degrees) {
  double h = degrees * kDeg / 2, s = std::sin(h);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
const V3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Degrees about x (+ tips a hanging bone's end backwards, a spine's top forwards), z (+ swings
// a hanging bone's end towards +x) and y (+ turns the front towards +x), applied in the order
// z, x, y.
Quat Rot(double x, double y = 0, double z = 0) {
  return AxisAngle(kY, y) * AxisAngle(kX, x) * AxisAngle(kZ, z);
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }
double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
double Frac(double t) { return t - std::floor(t); }

// The reference body (the heroic build): leg lengths and heights in metres.
constexpr double kThigh = 0.46, kShin = 0.45, kAnkle = 0.08, kToe = 0.17;
constexpr double kHipJoint = 0.99;  // hip joints above the soles in the bind pose

// A pose: rotations of the bones it names, and the hips' offset.
struct Pose {
  std::map<std::string, Quat> bones;
  V3 hips;
  Pose& Set(const std::string& bone, Quat q) {
    bones[bone] = q;
    return *this;
  }
  // The same rotation on the left bone and, mirrored across the body, on the right one.
  Pose& Both(const std::string& part, double x, double y = 0, double z = 0) {
    bones["Left" + part] = Rot(x, y, z);
    bones["Right" + part] = Rot(x, -y, -z);
    return *this;
  }
  Pose& Side(bool left, const std::string& part, double x, double y = 0, double z = 0) {
    bones[(left ? "Left" : "Right") + part] = left ? Rot(x, y, z) : Rot(x, -y, -z);
    return *this;
  }
};

// An event calls `function` on the animated object's components; `argument` is written as it
// stands (a JSON text or number), empty for none.
struct Event {
  double time;
  std::string function, argument;
};
std::string Text(const std::string& s) { return "\"" + s + "\""; }

struct Clip {
  std::string name;
  double length = 1;
  bool loop = false;
  std::vector<std::pair<double, Pose>> keys;
  std::vector<Event> events;
};

// Thigh, knee and ankle rotations that put the ankle at `ankle` (relative to the hip joint, in
// the hips' space) with the foot pitched `footPitch` degrees toe-down; the knee bends forward.
void LegIK(Pose& pose, bool left, V3 ankle, double footPitch) {
  const std::string side = left ? "Left" : "Right";
  double lateral = std::hypot(ankle.x, ankle.y);
  double roll = std::atan2(ankle.x, -ankle.y) / kDeg;
  double reach = std::clamp(std::hypot(ankle.z, lateral), 0.3, (kThigh + kShin) * 0.9995);
  double toTarget = std::atan2(ankle.z, lateral);  // forward angle of the hip-ankle line
  double hipAngle = std::acos((kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach));
  double kneeInner = std::acos((kThigh * kThigh + kShin * kShin - reach * reach) / (2 * kThigh * kShin));
  double thigh = -(toTarget + hipAngle) / kDeg;
  double knee = (kPi - kneeInner) / kDeg;
  Quat upper = AxisAngle(kZ, roll) * AxisAngle(kX, thigh);
  Quat lower = AxisAngle(kX, knee);
  pose.bones[side + "UpperLeg"] = upper;
  pose.bones[side + "LowerLeg"] = lower;
  pose.bones[side + "Foot"] = Conjugate(upper * lower) * AxisAngle(kX, footPitch);
}

// ---------------------------------------------------------------------------------------------
// Gaits

struct Gait {
  double speed;       // m/s along +z (negative: backwards); along x for strafes
  double period;      // seconds per cycle of two steps
  double duty;        // share of the cycle a foot is on the ground
  double hipDrop;     // the hips' mean height below the bind pose
  double bob;         // half the hips' rise and fall per step
  bool flight;        // running: the hips are highest between steps, lowest in mid-stance
  double lift;        // swing foot clearance
  double toeOff;      // toe-down pitch at push-off, degrees
  double armSwing, elbow, elbowSwing;  // degrees
  double lean, twist;                  // torso, degrees
  bool sideways = false;               // a strafe: the feet travel along x
};

// One foot at phase q of its own cycle (0: its contact): ankle position relative to its hip
// joint and the foot's pitch.
std::pair<V3, double> FootPath(const Gait& g, double q, double hipHeight, double stride) {
  const double front = stride * 0.4, back = -stride * 0.6;  // contact ahead, push-off behind
  const double a = kAnkle;
  auto toePivot = [&](double contact, double pitch) {
    double s = std::sin(pitch * kDeg), c = std::cos(pitch * kDeg);
    double toe = contact + kToe;
    return V3{0, a * c + kToe * s, toe + a * s - kToe * c};
  };
  V3 ankle;
  double pitch = 0;
  const double heelOff = 0.55;  // share of the stance after which the heel rises
  if (q < g.duty) {
    double s = q / g.duty;
    double contact = Mix(front, back, s);
    pitch = s < heelOff ? 0 : g.toeOff * Smooth((s - heelOff) / (1 - heelOff));
    ankle = toePivot(contact, pitch);
  } else {
    double s = (q - g.duty) / (1 - g.duty);
    V3 start = toePivot(back, g.toeOff);
    double e = Smooth(s);
    ankle.z = Mix(start.z, front, e);
    ankle.y = Mix(start.y, a, e) + g.lift * std::sin(kPi * std::min(1.0, s * 1.15));
    pitch = Mix(g.toeOff, -12, Smooth(s * 1.3)) * (1 - Smooth((s - 0.85) / 0.15)) +
            -12 * Smooth((s - 0.85) / 0.15);
  }
  ankle.y -= hipHeight;
  return {ankle, pitch};
}

// `travel`: the hips also move forward at the gait's speed, so that a character whose animator
// applies root motion walks by the clip itself.
Clip Locomotion(const std::string& name, const Gait& g, bool travel = false, int samples = 24) {
  Clip clip{name, g.period, true, {}, {}};
  const double speed = std::abs(g.speed);
  const double stride = speed * g.duty * g.period;  // ground a foot covers while it stands
  const double direction = g.speed < 0 ? -1 : 1;
  for (int i = 0; i <= samples; ++i) {
    double p = static_cast<double>(i) / samples;
    Pose pose;
    double wave = std::cos(4 * kPi * (p - g.duty / 2));
    pose.hips.y = -g.hipDrop + (g.flight ? -g.bob : g.bob) * wave;
    if (travel) pose.hips.z = g.speed * p * g.period;
    const double hipHeight = kHipJoint + pose.hips.y - 0.0;
    for (int leg = 0; leg < 2; ++leg) {
      bool left = leg == 0;
      double q = Frac(p + (left ? 0 : 0.5));
      auto [ankle, pitch] = FootPath(g, q, hipHeight, stride);
      if (g.sideways) {  // the path runs along x; the foot stays flat
        ankle = {ankle.z * direction, ankle.y, 0};
        pitch = 0;
      } else {
        ankle.z *= direction;
        if (direction < 0) pitch = -pitch * 0.5;
      }
      LegIK(pose, left, ankle, pitch);
    }
    // Arms swing against the legs: the left arm is back when the left foot lands.
    double swing = std::cos(2 * kPi * p) * (g.sideways ? 0.3 : 1) * direction;
    pose.Side(true, "UpperArm", g.armSwing * swing, 0, -8);
    pose.Side(false, "UpperArm", -g.armSwing * swing, 0, -8);
    pose.Side(true, "LowerArm", -g.elbow - g.elbowSwing * std::max(0.0, -swing));
    pose.Side(false, "LowerArm", -g.elbow - g.elbowSwing * std::max(0.0, swing));
    pose.Both("Hand", -10, 0, 4);
    pose.Set("Spine", Rot(g.lean * 0.5, g.twist * 0.5 * swing));
    pose.Set("Chest", Rot(g.lean * 0.5, g.twist * 0.5 * swing));
    pose.Set("Neck", Rot(-g.lean * 0.4));
    pose.Set("Head", Rot(-g.lean * 0.4, -g.twist * 0.5 * swing));
    clip.keys.push_back({p * g.period, pose});
  }
  // A step sounds when each foot lands.
  clip.events.push_back({0.0, "FootStep", Text("Left")});
  clip.events.push_back({g.period / 2, "FootStep", Text("Right")});
  return clip;
}

// ---------------------------------------------------------------------------------------------
// Poses for the keyed clips

Pose Stand() {
  Pose p;
  p.Both("UpperArm", 0, 0, -6).Both("LowerArm", -12).Both("Hand", -5, 0, 3);
  p.Both("UpperLeg", 0).Both("LowerLeg", 0).Both("Foot", 0);
  p.Set("Spine", Rot(0)).Set("Chest", Rot(0)).Set("Neck", Rot(0)).Set("Head", Rot(0));
  return p;
}

// Legs bent so the feet stay flat on the ground under hips lowered by `drop`.
Pose Crouched(double drop, double spread = 0.02) {
  Pose p = Stand();
  for (int leg = 0; leg < 2; ++leg) {
    bool left = leg == 0;
    LegIK(p, left, {left ? -spread : spread, kAnkle - (kHipJoint - drop), 0.02}, 0);
  }
  p.hips.y = -drop;
  return p;
}

Pose With(Pose base, const std::function<void(Pose&)>& change) {
  change(base);
  return base;
}

Clip Keyed(const std::string& name, bool loop, std::vector<std::pair<double, Pose>> keys,
           std::vector<Event> events = {}) {
  Clip clip{name, keys.back().first, loop, std::move(keys), std::move(events)};
  return clip;
}

// Flight: the whole body tips forward from the hips; legs trail.
Pose Flying(double pitch, double armsForward, double legSpread) {
  Pose p = Stand();
  p.Set("Hips", Rot(pitch));
  p.Set("Spine", Rot(-4)).Set("Chest", Rot(-4)).Set("Neck", Rot(-pitch * 0.35)).Set("Head", Rot(-pitch * 0.35));
  p.Both("UpperLeg", 6, 0, -legSpread).Both("LowerLeg", 14).Both("Foot", 35);
  p.Both("UpperArm", -armsForward, 0, armsForward > 120 ? -8 : -18).Both("LowerArm", armsForward > 120 ? -4 : -25);
  p.Both("Hand", -5);
  return p;
}

std::vector<Clip> HeroClips() {
  std::vector<Clip> clips;
  // Gaits at the character kit's speeds: walk 1.4 m/s, run 4.5, sprint 7.5.
  const Gait walk{1.4, 1.0, 0.62, 0.04, 0.015, false, 0.1, 22, 22, 18, 10, 3, 8};
  const Gait run{4.5, 0.72, 0.36, 0.09, 0.03, true, 0.22, 35, 42, 85, 10, 10, 12};
  const Gait sprint{7.5, 0.62, 0.3, 0.12, 0.035, true, 0.3, 40, 60, 90, 10, 18, 14};
  clips.push_back(Locomotion("Walk", walk));
  clips.push_back(Locomotion("Run", run));
  clips.push_back(Locomotion("Sprint", sprint));
  Gait back = walk;
  back.speed = -1.2;
  clips.push_back(Locomotion("WalkBackward", back));
  Gait strafe{1.6, 0.9, 0.6, 0.06, 0.012, false, 0.09, 0, 10, 20, 5, 4, 4, true};
  clips.push_back(Locomotion("StrafeRight", strafe));
  strafe.speed = -1.6;
  clips.push_back(Locomotion("StrafeLeft", strafe));
  Gait crouchWalk{1.0, 1.1, 0.65, 0.32, 0.01, false, 0.08, 15, 12, 40, 8, 25, 6};
  clips.push_back(Locomotion("CrouchWalk", crouchWalk));
  // The physics car's driver walks by root motion, a little faster.
  Gait driverWalk = walk;
  driverWalk.speed = 1.6;
  clips.push_back(Locomotion("DriverWalk", driverWalk, true));

  // Idle: breathing and a slow weight shift.
  {
    std::vector<std::pair<double, Pose>> keys;
    for (int i = 0; i <= 4; ++i) {
      double t = i * 0.75, s = std::sin(i * kPi / 2);
      Pose p = Crouched(0.01 + 0.006 * (1 - s * s), 0.0);
      p.Both("UpperArm", 0, 0, -6 - 1.5 * s).Both("LowerArm", -12 - 3 * s);
      p.Set("Chest", Rot(-1.5 * s)).Set("Head", Rot(1.5 * s, 3 * std::cos(i * kPi / 2)));
      keys.push_back({t, p});
    }
    clips.push_back(Keyed("Idle", true, keys));
  }
  {
    Pose a = Crouched(0.4, 0.08), b = Crouched(0.41, 0.08);
    for (Pose* p : {&a, &b}) p->Set("Spine", Rot(22)).Set("Chest", Rot(10)).Set("Head", Rot(-25));
    a.Both("UpperArm", -25, 0, -12).Both("LowerArm", -50);
    b.Both("UpperArm", -27, 0, -12).Both("LowerArm", -52);
    clips.push_back(Keyed("CrouchIdle", true, {{0, a}, {1, b}, {2, a}}));
  }
  // Jumping: a crouch and push, the tuck in the air, the landing's give.
  Pose air = With(Stand(), [](Pose& p) {
    p.Side(true, "UpperLeg", -55).Side(true, "LowerLeg", 70).Side(false, "UpperLeg", -10);
    p.Side(false, "LowerLeg", 40).Both("Foot", 20).Both("UpperArm", -60, 0, -30).Both("LowerArm", -40);
    p.Set("Spine", Rot(5));
  });
  Pose landing = With(Crouched(0.3, 0.1), [](Pose& p) {
    p.Set("Spine", Rot(25)).Set("Chest", Rot(8)).Set("Head", Rot(-25));
    p.Both("UpperArm", -35, 0, -25).Both("LowerArm", -40);
  });
  clips.push_back(Keyed("JumpStart", false,
                        {{0, Stand()}, {0.15, landing}, {0.3, With(Stand(), [](Pose& p) {
                           p.Both("UpperArm", -150, 0, -15).Both("Foot", 30).Set("Spine", Rot(-6));
                         })}, {0.45, air}}));
  clips.push_back(Keyed("JumpAir", true, {{0, air}, {0.4, With(air, [](Pose& p) {
                                            p.Both("UpperArm", -70, 0, -35);
                                          })}, {0.8, air}}));
  clips.push_back(Keyed("JumpLand", false, {{0, air}, {0.08, landing}, {0.35, Stand()}}));
  Pose fallA = With(Stand(), [](Pose& p) {
    p.Both("UpperArm", -20, 0, -70).Both("LowerArm", -30).Side(true, "UpperLeg", -30);
    p.Side(true, "LowerLeg", 50).Side(false, "UpperLeg", 5).Side(false, "LowerLeg", 25).Set("Spine", Rot(-8));
  });
  Pose fallB = With(fallA, [](Pose& p) {
    p.Both("UpperArm", -10, 0, -80).Side(false, "UpperLeg", -30).Side(false, "LowerLeg", 50);
    p.Side(true, "UpperLeg", 5).Side(true, "LowerLeg", 25);
  });
  clips.push_back(Keyed("Fall", true, {{0, fallA}, {0.5, fallB}, {1.0, fallA}}));
  // A forward roll in place (the character kit carries the body): tuck, over the shoulders, up.
  {
    auto tuck = [](double spin, double drop) {
      Pose p = Crouched(0.45, 0.08);
      p.Set("Hips", Rot(spin)).Set("Spine", Rot(35)).Set("Chest", Rot(20)).Set("Head", Rot(30));
      p.Both("UpperLeg", -110).Both("LowerLeg", 130).Both("UpperArm", -80, 0, -10).Both("LowerArm", -70);
      p.hips = {0, -drop, 0};
      return p;
    };
    clips.push_back(Keyed("Roll", false,
                          {{0, Stand()}, {0.12, tuck(30, 0.42)}, {0.25, tuck(120, 0.5)},
                           {0.38, tuck(240, 0.5)}, {0.5, tuck(340, 0.4)}, {0.6, Stand()}}));
  }
  // Free climbing: hands and feet reach up the wall in turn.
  {
    auto climb = [](bool leftUp) {
      Pose p = Stand();
      p.Side(leftUp, "UpperArm", -165, 0, -15).Side(leftUp, "LowerArm", -25);
      p.Side(!leftUp, "UpperArm", -125, 0, -25).Side(!leftUp, "LowerArm", -80);
      p.Side(!leftUp, "UpperLeg", -70, 0, -15).Side(!leftUp, "LowerLeg", 95);
      p.Side(leftUp, "UpperLeg", -25, 0, -12).Side(leftUp, "LowerLeg", 40);
      p.Both("Foot", 20).Set("Head", Rot(-20)).Set("Spine", Rot(-3));
      return p;
    };
    Pose a = climb(true), b = climb(false);
    a.hips = {0, -0.05, 0};
    b.hips = {0, 0.05, 0};
    clips.push_back(Keyed("Climb", true, {{0, a}, {0.5, b}, {1.0, a}},
                          {{0.0, "FootStep", Text("Left")}, {0.5, "FootStep", Text("Right")}}));
  }
  // Flight.
  Pose launch = With(Stand(), [](Pose& p) {
    p.Both("UpperArm", -175, 0, -10).Both("LowerArm", -5).Both("Foot", 40).Set("Spine", Rot(-5));
    p.hips = {0, 0.15, 0};
  });
  clips.push_back(Keyed("EnterFly", false,
                        {{0, Stand()}, {0.15, Crouched(0.25, 0.1)}, {0.35, launch},
                         {0.5, Flying(45, 160, 4)}}));
  clips.push_back(Keyed("FlyLevel", true,
                        {{0, Flying(80, 170, 5)}, {0.8, With(Flying(78, 168, 7), [](Pose& p) {
                           p.hips = {0, 0.04, 0};
                         })}, {1.6, Flying(80, 170, 5)}}));
  clips.push_back(Keyed("FlySprint", true,
                        {{0, Flying(88, 178, 2)}, {0.3, With(Flying(88, 178, 3), [](Pose& p) {
                           p.hips = {0, 0.02, 0};
                         })}, {0.6, Flying(88, 178, 2)}}));
  clips.push_back(Keyed("FlyDive", true,
                        {{0, Flying(140, 175, 3)}, {0.5, Flying(138, 173, 5)}, {1.0, Flying(140, 175, 3)}}));
  clips.push_back(Keyed("FlyClimb", true,
                        {{0, Flying(15, 175, 8)}, {0.5, Flying(12, 170, 10)}, {1.0, Flying(15, 175, 8)}}));
  // Rope flight, a loop that lasts while the rope carries the hero (the state is cross-faded in
  // as the hook flies): the right arm up along the rope, the legs tucked. The carry starts early
  // in the first pass; towards its end the hero tries to take hold of the wall.
  {
    Pose ride = With(Flying(35, 0, 6), [](Pose& p) {
      p.Side(false, "UpperArm", -160, 0, -5).Side(false, "LowerArm", -10);
      p.Side(true, "UpperArm", -40, 0, -35).Side(true, "LowerArm", -60);
      p.Both("UpperLeg", -35).Both("LowerLeg", 60);
    });
    Pose sway = With(ride, [](Pose& p) { p.Both("UpperLeg", -42).Both("LowerLeg", 70).Set("Head", Rot(-15)); });
    clips.push_back(Keyed("RopeFly", true, {{0, ride}, {0.6, sway}, {1.2, ride}},
                          {{0.1, "StartWarp", ""}, {1.1, "TryClimb", ""}}));
  }
  // Pulling a car or a pedestrian in on the rope: brace, heave back, recover.
  {
    Pose reach = With(Crouched(0.1, 0.14), [](Pose& p) {
      p.Both("UpperArm", -85, 0, -10).Both("LowerArm", -10).Set("Spine", Rot(10));
      p.Side(true, "UpperLeg", -30).Side(true, "LowerLeg", 35);
    });
    Pose heave = With(Crouched(0.25, 0.16), [](Pose& p) {
      p.Both("UpperArm", -30, 0, -15).Both("LowerArm", -100).Set("Spine", Rot(-18)).Set("Chest", Rot(-10));
      p.Side(true, "UpperLeg", -45).Side(true, "LowerLeg", 45).Side(false, "UpperLeg", 15);
      p.hips = {0, -0.25, -0.15};
    });
    clips.push_back(Keyed("PullCar", false, {{0, Stand()}, {0.25, reach}, {0.6, heave}, {1.2, Stand()}},
                          {{1.0, "PullCarEnd", ""}}));
  }
  // The laser stance: feet apart, both fists to the temples, eyes on the target.
  {
    Pose stance = With(Crouched(0.08, 0.14), [](Pose& p) {
      p.Both("UpperArm", -60, 25, -60).Both("LowerArm", -130).Both("Hand", -20);
      p.Set("Chest", Rot(6)).Set("Head", Rot(-6));
    });
    clips.push_back(Keyed("LaserStance", true,
                          {{0, stance}, {0.5, With(stance, [](Pose& p) { p.Set("Head", Rot(-4)); })},
                           {1.0, stance}}));
  }
  // The fire wave: wind up to the right, thrust both palms forward.
  {
    Pose wind = With(Crouched(0.15, 0.14), [](Pose& p) {
      p.Both("UpperArm", -40, 0, -20).Both("LowerArm", -90).Set("Chest", Rot(0, 40)).Set("Spine", Rot(5, 20));
    });
    Pose thrust = With(Crouched(0.2, 0.16), [](Pose& p) {
      p.Both("UpperArm", -88, 0, -3).Both("LowerArm", -5).Both("Hand", 60).Set("Chest", Rot(5, -10));
      p.Side(true, "UpperLeg", -35).Side(true, "LowerLeg", 40);
    });
    clips.push_back(Keyed("FireWave", false, {{0, Stand()}, {0.3, wind}, {0.45, thrust}, {0.8, thrust}, {1.1, Stand()}},
                          {{0.45, "FireWaveAtk", ""}}));
  }
  // The hero's landing from flight: one knee down, a fist on the ground.
  {
    Pose impact = With(Stand(), [](Pose& p) {
      p.hips = {0, -0.5, 0};
      p.Side(true, "UpperLeg", -85).Side(true, "LowerLeg", 95).Side(true, "Foot", -5);
      p.Side(false, "UpperLeg", 10, 0, 6).Side(false, "LowerLeg", 90).Side(false, "Foot", 40);
      p.Set("Spine", Rot(35)).Set("Chest", Rot(15)).Set("Head", Rot(-35));
      p.Side(false, "UpperArm", -40, 0, -10).Side(false, "LowerArm", -20);
      p.Side(true, "UpperArm", 20, 0, -55).Side(true, "LowerArm", -20);
    });
    clips.push_back(Keyed("Landing", false, {{0, Flying(10, 60, 5)}, {0.08, impact}, {0.6, impact}, {1.0, Stand()}},
                          {{0.08, "LandingEffect", ""}}));
  }
  // Melee.
  {
    Pose guard = With(Crouched(0.06, 0.13), [](Pose& p) {
      p.Both("UpperArm", -45, 0, -15).Both("LowerArm", -110).Set("Chest", Rot(4, 10));
    });
    Pose punch = With(guard, [](Pose& p) {
      p.Side(false, "UpperArm", -88, 0, -2).Side(false, "LowerArm", -5).Set("Chest", Rot(6, -25)).Set("Spine", Rot(3, -10));
    });
    clips.push_back(Keyed("Punch", false, {{0, guard}, {0.12, punch}, {0.3, guard}, {0.6, Stand()}}));
    Pose kick = With(guard, [](Pose& p) {
      p.Side(false, "UpperLeg", -95).Side(false, "LowerLeg", 5).Side(false, "Foot", 20).Set("Spine", Rot(-15));
      p.Side(true, "LowerLeg", 15);
    });
    Pose chamber = With(guard, [](Pose& p) { p.Side(false, "UpperLeg", -80).Side(false, "LowerLeg", 100); });
    clips.push_back(Keyed("Kick", false, {{0, guard}, {0.15, chamber}, {0.3, kick}, {0.45, chamber}, {0.7, Stand()}}));
  }
  // The rifle: held at the shoulder, the left hand under the barrel; a shot kicks it back.
  {
    Pose hold = With(Stand(), [](Pose& p) {
      p.Side(false, "UpperArm", -30, 0, -35).Side(false, "LowerArm", -75).Side(false, "Hand", 10, 20);
      p.Side(true, "UpperArm", -55, 0, -5).Side(true, "LowerArm", -70).Set("Chest", Rot(0, -10));
    });
    clips.push_back(Keyed("RifleHold", true, {{0, hold}, {1, With(hold, [](Pose& p) { p.Set("Chest", Rot(1, -10)); })}, {2, hold}}));
    Pose kick = With(hold, [](Pose& p) {
      p.Side(false, "UpperArm", -25, 0, -35).Side(false, "LowerArm", -82).Set("Chest", Rot(-4, -12));
    });
    clips.push_back(Keyed("RifleShoot", false, {{0, hold}, {0.05, kick}, {0.2, hold}}));
    Pose aim = With(Stand(), [](Pose& p) {
      p.Side(false, "UpperArm", -88, 0, -5).Side(false, "LowerArm", -3).Set("Head", Rot(0, 5));
    });
    clips.push_back(Keyed("PistolShoot", false,
                          {{0, aim}, {0.05, With(aim, [](Pose& p) { p.Side(false, "LowerArm", -18); })}, {0.2, aim}}));
    Pose draw = With(Stand(), [](Pose& p) { p.Side(false, "UpperArm", 15, 0, -10).Side(false, "LowerArm", -60); });
    clips.push_back(Keyed("Equip", false, {{0, Stand()}, {0.25, draw}, {0.5, aim}}));
    clips.push_back(Keyed("Unequip", false, {{0, aim}, {0.25, draw}, {0.5, Stand()}}));
  }
  // Hurt, death and the limp pose a ragdoll starts from.
  Pose hit = With(Stand(), [](Pose& p) {
    p.Set("Spine", Rot(-12)).Set("Chest", Rot(-10, 8)).Set("Head", Rot(-15)).Both("UpperArm", 20, 0, -25);
    p.Both("LowerArm", -35);
  });
  clips.push_back(Keyed("Hurt", false, {{0, Stand()}, {0.1, hit}, {0.4, Stand()}}));
  {
    Pose buckle = With(Crouched(0.35, 0.1), [](Pose& p) {
      p.Set("Spine", Rot(-20)).Set("Chest", Rot(-15)).Set("Head", Rot(-20)).Both("UpperArm", 30, 0, -40);
    });
    Pose down = With(Stand(), [](Pose& p) {
      p.hips = {0, -0.86, -0.5};
      p.Set("Hips", Rot(-88)).Set("Spine", Rot(-5)).Set("Head", Rot(10, 25));
      p.Both("UpperArm", -20, 0, -70).Both("LowerArm", -20).Both("UpperLeg", -15, 0, -8).Both("LowerLeg", 20).Both("Foot", 30);
    });
    clips.push_back(Keyed("Death", false, {{0, Stand()}, {0.3, buckle}, {0.9, down}, {1.5, down}}));
  }
  clips.push_back(Keyed("Limp", true, {{0, With(Stand(), [](Pose& p) {
                                          p.Both("UpperArm", 0, 0, -15).Both("LowerArm", -25).Both("UpperLeg", -8);
                                          p.Both("LowerLeg", 12).Set("Head", Rot(25)).Set("Spine", Rot(6));
                                        })}, {1, With(Stand(), [](Pose& p) {
                                          p.Both("UpperArm", 0, 0, -15).Both("LowerArm", -25).Both("UpperLeg", -8);
                                          p.Both("LowerLeg", 12).Set("Head", Rot(25)).Set("Spine", Rot(6));
                                        })}}));
  // Cars: the hero walks to the door, opens it, gets in, closes it, drives, gets out and closes
  // it from outside. Cars are entered on their left side, so the door is to the hero's front.
  {
    Gait approach = walk;
    clips.push_back(Locomotion("CarWalkToDoor", approach));
    Pose reach = With(Stand(), [](Pose& p) {
      p.Side(true, "UpperArm", -70, 0, -10).Side(true, "LowerArm", -20).Set("Chest", Rot(5, 10));
    });
    Pose pull = With(Stand(), [](Pose& p) {
      p.Side(true, "UpperArm", -40, 0, -50).Side(true, "LowerArm", -60).Set("Chest", Rot(0, 30));
      p.Side(false, "UpperLeg", -10).Side(false, "LowerLeg", 15);
    });
    clips.push_back(Keyed("CarOpenDoor", false, {{0, Stand()}, {0.3, reach}, {0.7, pull}, {1.0, pull}}));
    Pose seated = With(Stand(), [](Pose& p) {
      p.hips = {0, -0.45, 0};
      p.Both("UpperLeg", -85, 0, -4).Both("LowerLeg", 80).Both("Foot", -5).Set("Spine", Rot(-12));
      p.Both("UpperArm", -55, 0, -12).Both("LowerArm", -30).Both("Hand", 0, 0, 20).Set("Head", Rot(10));
    });
    Pose halfIn = With(Crouched(0.3, 0.1), [](Pose& p) {
      p.Set("Spine", Rot(30, 40)).Set("Head", Rot(-20)).Side(true, "UpperLeg", -80).Side(true, "LowerLeg", 90);
      p.Both("UpperArm", -60, 0, -20);
    });
    clips.push_back(Keyed("CarSitIn", false, {{0, Stand()}, {0.4, halfIn}, {1.0, seated}}));
    Pose closeReach = With(seated, [](Pose& p) {
      p.Side(true, "UpperArm", -60, 0, -65).Side(true, "LowerArm", -10).Set("Chest", Rot(0, 25));
    });
    Pose closePull = With(seated, [](Pose& p) {
      p.Side(true, "UpperArm", -45, 0, -25).Side(true, "LowerArm", -80).Set("Chest", Rot(0, 10));
    });
    clips.push_back(Keyed("CarCloseDoor", false, {{0, seated}, {0.35, closeReach}, {0.7, closePull}, {1.0, seated}}));
    // Driving: hands on the wheel, turning it a little.
    Pose wheelA = With(seated, [](Pose& p) {
      p.Both("UpperArm", -62, 0, -14).Both("LowerArm", -38).Set("Chest", Rot(0, 3));
      p.Side(true, "UpperArm", -66, 0, -16);
    });
    Pose wheelB = With(seated, [](Pose& p) {
      p.Both("UpperArm", -62, 0, -14).Both("LowerArm", -38).Set("Chest", Rot(0, -3));
      p.Side(false, "UpperArm", -66, 0, -16);
    });
    clips.push_back(Keyed("CarDrive", true, {{0, wheelA}, {1, wheelB}, {2, wheelA}}));
    clips.push_back(Keyed("CarGetOut", false, {{0, seated}, {0.5, halfIn}, {1.0, Stand()}}));
    Pose push = With(Stand(), [](Pose& p) {
      p.Side(false, "UpperArm", -80, 0, -5).Side(false, "LowerArm", -5).Set("Chest", Rot(5, -25));
    });
    clips.push_back(Keyed("CarCloseDoorOutside", false, {{0, Stand()}, {0.3, push}, {0.5, push}, {1.0, Stand()}}));
    // The physics car's driver climbs in on either side and out again backwards. The hips carry
    // the body as far as the states moved it: 1.05 m/s for 1.2 s in, 1.4 m/s for 1 s out.
    auto travel = [](Pose p, double z) {
      p.hips.z += z;
      return p;
    };
    Pose halfInRight = With(Crouched(0.3, 0.1), [](Pose& p) {
      p.Set("Spine", Rot(30, -40)).Set("Head", Rot(-20)).Side(false, "UpperLeg", -80).Side(false, "LowerLeg", 90);
      p.Both("UpperArm", -60, 0, -20);
    });
    constexpr double kInSpeed = 1.05, kInSeconds = 1.2, kOutSpeed = 1.4, kOutSeconds = 1.0;
    for (const auto& [name, half, lead] : {std::tuple{"DriverGetInLeft", halfIn, "Left"},
                                           std::tuple{"DriverGetInRight", halfInRight, "Right"}})
      clips.push_back(Keyed(name, false,
                            {{0, travel(Stand(), 0)}, {0.5, travel(half, kInSpeed * 0.5)},
                             {kInSeconds, travel(seated, kInSpeed * kInSeconds)}},
                            {{0.15, "FootStep", Text(lead)}}));
    clips.push_back(Keyed("DriverGetOut", false,
                          {{0, travel(seated, 0)}, {0.5, travel(halfIn, -kOutSpeed * 0.5)},
                           {kOutSeconds, travel(Stand(), -kOutSpeed * kOutSeconds)}},
                          {{0.9, "FootStep", Text("Right")}}));
  }
  // Motorbikes: a leg swung over the saddle, then crouched over the bars.
  {
    Pose ride = With(Stand(), [](Pose& p) {
      p.hips = {0, -0.2, 0};
      p.Set("Spine", Rot(25)).Set("Chest", Rot(12)).Set("Head", Rot(-30));
      p.Both("UpperLeg", -60, 0, -12).Both("LowerLeg", 95).Both("Foot", 15);
      p.Both("UpperArm", -60, 0, -22).Both("LowerArm", -35);
    });
    Pose swing = With(Stand(), [](Pose& p) {
      p.Side(false, "UpperLeg", -40, 0, 55).Side(false, "LowerLeg", 40).Set("Spine", Rot(20, 20));
      p.Both("UpperArm", -50, 0, -15).Both("LowerArm", -30);
    });
    clips.push_back(Keyed("BikeMount", false, {{0, Stand()}, {0.4, swing}, {1.0, ride}}));
    clips.push_back(Keyed("BikeRide", true, {{0, ride}, {1, With(ride, [](Pose& p) { p.Set("Head", Rot(-28, 4)); })}, {2, ride}}));
    clips.push_back(Keyed("BikeGetOff", false, {{0, ride}, {0.5, swing}, {1.0, Stand()}}));
  }
  return clips;
}

// The robot: heavier, stiffer gaits and a volley of shots from the right arm.
std::vector<Clip> RobotClips() {
  std::vector<Clip> clips;
  const Gait walk{1.2, 1.2, 0.65, 0.05, 0.01, false, 0.08, 12, 12, 25, 5, 2, 4};
  const Gait run{3.5, 0.8, 0.4, 0.08, 0.025, true, 0.18, 25, 30, 70, 8, 8, 6};
  Clip w = Locomotion("RobotWalk", walk);
  Clip r = Locomotion("RobotRun", run);
  clips.push_back(w);
  clips.push_back(r);
  Pose stand = With(Crouched(0.03, 0.03), [](Pose& p) { p.Both("UpperArm", 0, 0, -12).Both("LowerArm", -20); });
  clips.push_back(Keyed("RobotIdle", true, {{0, stand}, {1.5, With(stand, [](Pose& p) {
                                               p.Set("Head", Rot(0, 25));
                                             })}, {3, With(stand, [](Pose& p) {
                                               p.Set("Head", Rot(0, -25));
                                             })}, {4.5, stand}}));
  Pose aim = With(stand, [](Pose& p) {
    p.Side(false, "UpperArm", -88, 0, -3).Side(false, "LowerArm", -2).Set("Chest", Rot(0, -10));
  });
  Pose recoil = With(aim, [](Pose& p) { p.Side(false, "UpperArm", -98, 0, -3).Side(false, "LowerArm", -12); });
  // One volley per attack (every spawn point of the attack fires at its event).
  clips.push_back(Keyed("RobotAttack", false, {{0, stand}, {0.35, aim}, {0.5, recoil}, {0.7, aim}, {1.1, stand}},
                        {{0.5, "OnAttack", "0"}}));
  Pose both = With(stand, [](Pose& p) { p.Both("UpperArm", -85, 0, 8).Both("LowerArm", -2).Set("Spine", Rot(-5)); });
  Pose bothRecoil = With(both, [](Pose& p) { p.Both("UpperArm", -97, 0, 8).Both("LowerArm", -14).Set("Spine", Rot(-9)); });
  clips.push_back(Keyed("RobotAttackBoth", false,
                        {{0, stand}, {0.45, both}, {0.6, bothRecoil}, {0.85, both}, {1.3, stand}},
                        {{0.6, "OnAttack", "1"}}));
  Pose hit = With(stand, [](Pose& p) { p.Set("Chest", Rot(-15, 10)).Set("Head", Rot(-12)).Both("UpperArm", 15, 0, -30); });
  clips.push_back(Keyed("RobotHurt", false, {{0, stand}, {0.1, hit}, {0.45, stand}}));
  Pose kneel = With(Crouched(0.45, 0.1), [](Pose& p) { p.Set("Spine", Rot(30)).Set("Head", Rot(30)).Both("UpperArm", 10, 0, -20); });
  Pose down = With(Stand(), [](Pose& p) {
    p.hips = {0, -0.85, 0.5};
    p.Set("Hips", Rot(85)).Set("Head", Rot(10, -20)).Both("UpperArm", -10, 0, -60).Both("LowerLeg", 10);
  });
  clips.push_back(Keyed("RobotDeath", false, {{0, stand}, {0.4, kneel}, {1.0, down}, {2.0, down}}));
  // The drone: its body bobs and sways on "Hips"; its eye scans on "Head".
  Pose hover;
  hover.Set("Hips", Rot(0)).Set("Head", Rot(0));
  std::vector<std::pair<double, Pose>> keys;
  for (int i = 0; i <= 8; ++i) {
    double a = i * kPi / 4;
    Pose p = hover;
    p.Set("Hips", Rot(3 * std::sin(a), 0, 3 * std::cos(a)));
    p.Set("Head", Rot(10 + 5 * std::sin(2 * a), 35 * std::sin(a)));
    p.hips = {0, 0.06 * std::sin(2 * a), 0};
    keys.push_back({i * 0.5, p});
  }
  clips.push_back(Keyed("DroneHover", true, keys));
  // Firing: the eye dips onto the target, the body kicks back at the volley and settles.
  Pose aimDown = hover;
  aimDown.Set("Hips", Rot(-4)).Set("Head", Rot(18));
  Pose kick = hover;
  kick.Set("Hips", Rot(-12)).Set("Head", Rot(10));
  kick.hips = {0, 0.04, -0.12};
  clips.push_back(Keyed("DroneFire", false, {{0, hover}, {0.3, aimDown}, {0.4, kick}, {0.8, hover}},
                        {{0.35, "OnAttack", "0"}}));
  // Hit: a jolt to one side.
  Pose jolt = hover;
  jolt.Set("Hips", Rot(8, 0, -18)).Set("Head", Rot(-10, 20));
  jolt.hips = {0.1, 0.05, 0};
  clips.push_back(Keyed("DroneHurt", false, {{0, hover}, {0.08, jolt}, {0.4, hover}}));
  // Shot down: the drone tips over and drops to the ground from its hover height.
  Pose tipped = hover;
  tipped.Set("Hips", Rot(25, 0, 60)).Set("Head", Rot(40));
  tipped.hips = {0, -1.2, 0};
  clips.push_back(Keyed("DroneDeath", false, {{0, hover}, {0.6, tipped}, {1.5, tipped}}));
  return clips;
}

// ---------------------------------------------------------------------------------------------
// Output

std::string Num(double v) {
  if (std::abs(v) < 5e-6) v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string ClipJson(const Clip& clip) {
  std::ostringstream out;
  out << "{\n  \"length\": " << Num(clip.length) << ",\n  \"loop\": " << (clip.loop ? "true" : "false")
      << ",\n  \"bones\": {";
  std::map<std::string, bool> names;
  for (const auto& [t, pose] : clip.keys)
    for (const auto& [bone, q] : pose.bones) names[bone] = true;
  bool firstBone = true;
  for (const auto& [bone, unused] : names) {
    out << (firstBone ? "\n" : ",\n") << "    \"" << bone << "\": {\"times\": [";
    firstBone = false;
    std::string rotations;
    bool first = true;
    Quat previous;
    for (const auto& [t, pose] : clip.keys) {
      auto it = pose.bones.find(bone);
      Quat q = it == pose.bones.end() ? Quat{} : it->second;
      // Neighbouring keys on the same side of the sphere, so each step turns the short way.
      if (!first && q.x * previous.x + q.y * previous.y + q.z * previous.z + q.w * previous.w < 0)
        q = {-q.x, -q.y, -q.z, -q.w};
      previous = q;
      out << (first ? "" : ", ") << Num(t);
      rotations += std::string(first ? "" : ", ") + "[" + Num(q.x) + ", " + Num(q.y) + ", " + Num(q.z) +
                   ", " + Num(q.w) + "]";
      first = false;
    }
    out << "],\n      \"rotations\": [" << rotations << "]}";
  }
  out << "\n  }";
  bool moves = false;
  for (const auto& [t, pose] : clip.keys)
    moves |= pose.hips.x != 0 || pose.hips.y != 0 || pose.hips.z != 0;
  if (moves) {
    out << ",\n  \"hips\": {\"times\": [";
    std::string positions;
    bool first = true;
    for (const auto& [t, pose] : clip.keys) {
      out << (first ? "" : ", ") << Num(t);
      positions += std::string(first ? "" : ", ") + "[" + Num(pose.hips.x) + ", " + Num(pose.hips.y) + ", " +
                   Num(pose.hips.z) + "]";
      first = false;
    }
    out << "],\n    \"positions\": [" << positions << "]}";
  }
  if (!clip.events.empty()) {
    out << ",\n  \"events\": [";
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const Event& e = clip.events[i];
      out << (i ? ",\n             " : "") << "{\"time\": " << Num(e.time) << ", \"function\": \"" << e.function
          << "\"";
      if (!e.argument.empty()) out << ", \"argument\": " << e.argument;
      out << "}";
    }
    out << "]";
  }
  out << "\n}\n";
  return out.str();
}

// The bones of tools/body_gen's bodies, as an animator controller's bone map names them.
std::string BoneMap() {
  const std::string chest = "Armature/Hips/Spine/Chest";
  std::vector<std::pair<std::string, std::string>> bones = {
      {"Hips", "Armature/Hips"}, {"Spine", "Armature/Hips/Spine"}, {"Chest", chest},
      {"Neck", chest + "/Neck"}, {"Head", chest + "/Neck/Head"}};
  for (const std::string side : {"Left", "Right"}) {
    std::string path = chest + "/" + side + "Shoulder";
    bones.push_back({side + "Shoulder", path});
    for (const char* part : {"UpperArm", "LowerArm", "Hand"}) {
      path += "/" + side + part;
      bones.push_back({side + part, path});
    }
  }
  for (const std::string side : {"Left", "Right"}) {
    std::string path = "Armature/Hips";
    for (const char* part : {"UpperLeg", "LowerLeg", "Foot"}) {
      path += "/" + side + part;
      bones.push_back({side + part, path});
    }
  }
  std::string text;
  for (const auto& [bone, path] : bones)
    text += std::string(text.empty() ? "" : ",\n") + "    \"" + bone + "\": \"" + path + "\"";
  return text;
}

// A controller that shows any humanoid clip on demand: it idles until a trigger named after a
// clip ("FlyLevel") plays that clip, and "Stand" brings it back. The cast scene uses it.
std::string ShowcaseController(const std::vector<Clip>& clips) {
  std::vector<std::string> shown;
  for (const Clip& c : clips)
    if (c.name != "Idle" && c.keys.front().second.bones.contains("LeftUpperLeg")) shown.push_back(c.name);
  std::string parameters = "    {\"name\": \"Stand\", \"type\": \"trigger\"}";
  std::string states = "        {\"name\": \"Idle\", \"clip\": \"Idle\"}";
  std::string transitions =
      "        {\"from\": \"Any State\", \"to\": \"Idle\", \"duration\": 0.2, "
      "\"conditions\": [{\"parameter\": \"Stand\", \"mode\": \"If\"}]}";
  for (const std::string& name : shown) {
    parameters += ",\n    {\"name\": \"" + name + "\", \"type\": \"trigger\"}";
    states += ",\n        {\"name\": \"" + name + "\", \"clip\": \"" + name + "\"}";
    transitions += ",\n        {\"from\": \"Any State\", \"to\": \"" + name +
                   "\", \"duration\": 0.2, \"conditions\": [{\"parameter\": \"" + name +
                   "\", \"mode\": \"If\"}]}";
  }
  return "{\n  \"parameters\": [\n" + parameters + "\n  ],\n  \"bones\": {\n" + BoneMap() +
         "\n  },\n  \"layers\": [\n    {\n      \"name\": \"Base Layer\", \"defaultState\": \"Idle\",\n"
         "      \"states\": [\n" + states + "\n      ],\n      \"transitions\": [\n" + transitions +
         "\n      ]\n    }\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: clip_gen <assets folder>\n");
    return 2;
  }
  const fs::path folder = fs::path(argv[1]) / "clips";
  fs::create_directories(folder);
  std::vector<Clip> clips = HeroClips();
  for (Clip& c : RobotClips()) clips.push_back(std::move(c));
  for (const Clip& clip : clips) {
    std::ofstream out(folder / (clip.name + ".json"));
    out << ClipJson(clip);
    if (!out) {
      std::fprintf(stderr, "clip_gen: cannot write %s\n", (folder / (clip.name + ".json")).c_str());
      return 1;
    }
  }
  const fs::path showcase = fs::path(argv[1]) / "animators" / "Showcase.json";
  std::ofstream(showcase) << ShowcaseController(clips);
  std::printf("clip_gen: %zu clips under %s, and %s\n", clips.size(), folder.c_str(), showcase.c_str());
  return 0;
}
