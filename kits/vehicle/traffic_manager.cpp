/*
 * Keeps the road network's lane and sidewalk graphs, the clock its signals run on, and a grid of
 * what traffic must avoid. Reports gather in a pending list; the next FixedUpdate turns them into
 * the published list, adds recent claims and the player, and bins their indices by cell. Queries
 * read only the published list, which a claim also enters at once.
 */
#include "kits/vehicle/traffic_manager.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace hc::vehicle {
namespace {

// Obstacles are binned in cells of this size; a query looks at the cells its radius covers.
constexpr float kObstacleCell = 16.0f;
constexpr float kPlayerRadius = 0.6f;

// Floor rather than a bare cast: -1 m belongs to cell -1, while truncation would put it in cell 0
// together with +1 m.
int CellOf(float v) { return static_cast<int>(std::floor(v / kObstacleCell)); }

}  // namespace

Ref<TrafficManager> TrafficManager::ins;

void TrafficManager::Awake() {
  ins = this;
  AdoptTaggedPlayer();
  startTime_ = Time::time();
  // A network already given through SetRoadNetwork is kept.
  if (roadNetwork.empty() || lanes_) return;
  auto network = LoadRoadNetwork(roadNetwork);
  if (!network) {
    log::EngineError("TrafficManager: " + network.Error() + "; traffic runs without lanes");
    return;
  }
  SetRoadNetwork(std::move(network).Value());
}

void TrafficManager::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void TrafficManager::SetRoadNetwork(RoadNetwork network) {
  // Must be built first, because the next line moves the network away.
  sidewalks_ = std::make_shared<const SidewalkGraph>(network);
  lanes_ = std::make_shared<const LaneGraph>(std::move(network));
}

bool TrafficManager::MayWalk(int sidewalk) const {
  if (!sidewalks_ || sidewalk < 0 || sidewalk >= sidewalks_->count()) return false;
  int signal = sidewalks_->crossingSignal(sidewalk);
  return signal < 0 || SignalState(signal, sidewalks_->crossingPhase(sidewalk)) == LightState::Green;
}

float TrafficManager::signalTime() const { return Time::time() - startTime_; }

LightState TrafficManager::SignalState(int signal, int phase) const {
  if (!lanes_ || signal < 0 || signal >= static_cast<int>(lanes_->network().signals.size()))
    return LightState::Red;
  return PhaseState(lanes_->network().signals[static_cast<std::size_t>(signal)], phase, signalTime());
}

void TrafficManager::Report(const TrafficObstacle& obstacle) { pending_.push_back(obstacle); }

void TrafficManager::Claim(const TrafficObstacle& obstacle) {
  claimed_.push_back(obstacle);
  published_.push_back(obstacle);
  const Vec3& p = obstacle.position;
  // The index stays valid because published_ only grows until PublishReports rebuilds the grid.
  grid_[CellKey(CellOf(p.x), CellOf(p.z))].push_back(static_cast<std::uint32_t>(published_.size() - 1));
}

std::int64_t TrafficManager::CellKey(int x, int z) const {
  // The unsigned cast keeps a negative z from spreading its sign bits over x's half: x 1, z -1
  // gives 1 in the upper 32 bits and 0xFFFFFFFF in the lower.
  return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

void TrafficManager::FixedUpdate() {
  AdoptTaggedPlayer();
  PublishReports();
}

void TrafficManager::AdoptTaggedPlayer() {
  if (player) return;
  if (GameObject* hero = GameObject::FindWithTag("Player")) player = hero->transform();
}

void TrafficManager::PublishReports() {
  published_.swap(pending_);
  pending_.clear();
  // What was placed since the last step may not have reported yet (it runs after us): its
  // claim holds until the next publication.
  published_.insert(published_.end(), claimed_.begin(), claimed_.end());
  claimed_.clear();
  if (Transform* p = player.get())
    published_.push_back({p->position(), {0, 0, 0}, p->forward(), kPlayerRadius, p->gameObject()});
  // The old indices refer to the list swapped out above, so all cells are emptied before
  // refilling; they stay in the map for reuse.
  for (auto& [key, cell] : grid_) cell.clear();
  for (std::uint32_t i = 0; i < published_.size(); ++i) {
    const Vec3& p = published_[i].position;
    grid_[CellKey(CellOf(p.x), CellOf(p.z))].push_back(i);
  }
}

void TrafficManager::Nearby(const Vec3& point, float radius, std::vector<TrafficObstacle>& out) const {
  out.clear();
  // For x 10 and radius 12 the span is -2 to 22, cells -1 to 1; the distance test below drops what
  // lies outside the circle.
  int x0 = CellOf(point.x - radius), x1 = CellOf(point.x + radius);
  int z0 = CellOf(point.z - radius), z1 = CellOf(point.z + radius);
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) {
      auto it = grid_.find(CellKey(x, z));
      if (it == grid_.end()) continue;
      for (std::uint32_t i : it->second) {
        const TrafficObstacle& o = published_[i];
        float dx = o.position.x - point.x, dz = o.position.z - point.z;
        if (dx * dx + dz * dz <= radius * radius) out.push_back(o);
      }
    }
  }
}

}  // namespace hc::vehicle
