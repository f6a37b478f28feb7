/*
 * Describes the four navigation components to the type registry, one builder chain each, ended by
 * Register. A Field ties a name to a public member, a Property to a getter and an Op to a method.
 * The names are plain strings, so renaming a member in C++ leaves the registered name as it was.
 */
#include "engine/nav/nav_types.h"

#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/nav_mesh_settings.h"

namespace hc {

void RegisterNavTypes() {
  // UpdateAgents hands speed, radius, area mask and the like to the crowd again on each step, so a
  // changed field takes effect without registering the agent anew. The running state is given
  // through getters, with no setter.
  TypeBuilder<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property("isStopped", [](const NavMeshAgent& a) { return a.isStopped(); })
      .Property("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); })
      .Property("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); })
      .Property("destination", [](const NavMeshAgent& a) { return a.destination(); })
      .Property("velocity", [](const NavMeshAgent& a) { return a.velocity(); })
      .Property("isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); })
      .Op("ResetPath", &NavMeshAgent::ResetPath)
      .Register();
  // These are the six values settings() copies into NavBuildSettings; LoadFreshNavMesh turns down
  // a mesh file built with different settings.
  TypeBuilder<NavMeshSettings>("NavMeshSettings")
      .Field("agentRadius", &NavMeshSettings::agentRadius)
      .Field("agentHeight", &NavMeshSettings::agentHeight)
      .Field("agentClimb", &NavMeshSettings::agentClimb)
      .Field("agentSlope", &NavMeshSettings::agentSlope)
      .Field("cellSize", &NavMeshSettings::cellSize)
      .Field("cellHeight", &NavMeshSettings::cellHeight)
      .Register();
  TypeBuilder<NavMeshModifier>("NavMeshModifier")
      .Field("area", &NavMeshModifier::area)
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
      .Register();
  TypeBuilder<NavMeshLink>("NavMeshLink")
      .Field("startPoint", &NavMeshLink::startPoint)
      .Field("endPoint", &NavMeshLink::endPoint)
      .Field("width", &NavMeshLink::width)
      .Field("bidirectional", &NavMeshLink::bidirectional)
      .Field("area", &NavMeshLink::area)
      .Register();
}

}  // namespace hc
