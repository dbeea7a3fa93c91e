/*
 * Simulates particles as plain records in world space and rebuilds one quad mesh from them at each
 * submit. Both Emit overloads append to the same vector, Simulate ages, moves and removes its
 * entries, and Submit and WorldBounds only read it. Play and Stop switch just the rate-driven
 * emission inside Simulate; particles already born, and direct Emit calls, carry on without it.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

STREETLINE_COMPONENT(ParticleSystem);

ParticleSystem::ParticleSystem() : Surface(std::make_shared<Material>()) {
  Surface->Mode = Shading::Billboard;
  Surface->Blend = BlendMode::Transparent;
  _mesh.SetDynamic(true);
}

void ParticleSystem::Visit(Archive& a) {
  a.Field("_looping", Looping);
  a.Field("_duration", Duration);
  a.Field("_playOnAwake", PlayOnAwake);
  a.Field("_startLifetime", StartLifetime);
  a.Field("_startSpeed", StartSpeed);
  a.Field("_startSize", StartSize);
  a.Field("_endSize", EndSize);
  a.Field("_startColor", StartColor);
  a.Field("_endColor", EndColor);
  a.Field("_emissionRate", EmissionRate);
  a.Field("_coneAngle", ConeAngle);
  a.Field("_gravity", Gravity);
  a.Field("_drag", Drag);
  a.Field("_maxParticles", MaxParticles);
}

void ParticleSystem::Start() {
  if (PlayOnAwake) Play();
}

// Restarts the Duration clock but keeps the live particles and the fraction of a particle still
// owed.
void ParticleSystem::Play() {
  _playing = true;
  _playTime = 0.0f;
}
void ParticleSystem::Stop() { _playing = false; }
// Leaves _playing alone, so a playing system starts filling up again at the next step.
void ParticleSystem::Clear() {
  _particles.clear();
  _emitDebt = 0;
}

ParticleSystem::Particle ParticleSystem::Spawn() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction inside the cone around the object's forward.
  const float spread = glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f));
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
  // ConeAngle is measured from the axis: 90 gives cosines from 0 to 1, a half sphere, and 180 the
  // whole sphere.
  const float cosTheta = 1.0f - unit(_random) * (1.0f - std::cos(spread));
  // Rounding can push the difference just below zero, and its root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(_random) * glm::two_pi<float>();
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  const glm::vec3 direction = GetTransform().TransformDirection(local);
  // Varies the lifetime by a fifth either way: 1.5 gives 1.2 to 1.8 seconds. The floor keeps
  // Submit's Age / Life from dividing by zero.
  const float life = std::max(StartLifetime * (0.8f + 0.4f * unit(_random)), 0.01f);
  return {GetTransform().Position(), direction * StartSpeed, 0.0f, life, StartSize, StartColor};
}

void ParticleSystem::Emit(int count) {
  // Zero or negative once the system is full, or after MaxParticles was lowered; the loop then
  // adds nothing, and the surplus particles live out their time.
  const int room = std::max(MaxParticles, 0) - static_cast<int>(_particles.size());
  for (int i = 0; i < std::min(count, room); ++i) _particles.push_back(Spawn());
}

void ParticleSystem::Emit(const EmitParams& params) {
  if (static_cast<int>(_particles.size()) >= MaxParticles) return;
  // A lifetime of zero still lives one step, so the caller's emit is never lost silently.
  _particles.push_back({params.Position, params.Velocity, 0.0f, std::max(params.StartLifetime, 1e-3f),
                        std::max(params.StartSize, 0.0f), params.StartColor});
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  // Drag 0.5 over a step of 0.1 keeps 0.95 of the speed. Without the floor, a long step with
  // strong drag would reverse the motion.
  const float keep = std::max(0.0f, 1.0f - Drag * dt);
  for (auto& p : _particles) {
    p.Age += dt;
    p.Velocity = p.Velocity * keep + Gravity * dt;
    p.Position += p.Velocity * dt;
  }
  // Goes before the emission, so the dead free their places under MaxParticles and the newborn are
  // first aged and moved in the next step.
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Life; });
  if (_playing) {
    // Carries the fraction between steps: 20 per second at 0.016 s adds 0.32, so the fourth step
    // reaches 1.28, emits one and keeps 0.28. Particles that find no room are not owed later.
    _emitDebt += std::max(EmissionRate, 0.0f) * dt;
    const int count = static_cast<int>(_emitDebt);
    _emitDebt -= float(count);
    Emit(count);
    _playTime += dt;
    if (!Looping && _playTime >= Duration) _playing = false;
  }
}

void ParticleSystem::Submit(Renderer& renderer) {
  if (!Surface || _particles.empty()) return;
  auto& v = _mesh.EditVertices();
  auto& n = _mesh.EditNormals();
  auto& c = _mesh.EditColors();
  auto& uv = _mesh.EditUvs();
  auto& idx = _mesh.EditIndices();
  v.clear(), n.clear(), c.clear(), uv.clear(), idx.clear();
  static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& p : _particles) {
    const float t = std::clamp(p.Age / p.Life, 0.0f, 1.0f);
    // The size grows by the system's start-to-end ratio from the particle's own start.
    const float endSize = StartSize > 0 ? p.Size * EndSize / StartSize : EndSize;
    const float halfSize = (p.Size + (endSize - p.Size) * t) * 0.5f;
    const Color tint = Color::Lerp(p.Tint, EndColor, t);
    const auto base = static_cast<std::uint32_t>(v.size());
    for (const auto& corner : kCorners) {
      // All four corners sit at the centre; the normal carries the corner's direction and the half
      // size, from which the shader spreads the quad.
      v.push_back(p.Position);
      n.push_back({corner.x, corner.y, halfSize});
      c.push_back(tint);
      uv.push_back(corner * 0.5f + 0.5f);
    }
    // Clockwise as the camera sees it (billboards are drawn from both sides anyway).
    idx.insert(idx.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }
  // The identity matrix, because the positions are in world space already and do not follow the
  // object after birth.
  renderer.Submit(_mesh, *Surface, glm::mat4(1.0f), 0, false);
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds b;
  for (const auto& p : _particles) b.Encapsulate(p.Position);
  // Widens the box by a full size, though a quad's corner lies only about 0.71 of its size from
  // the centre. A system without particles keeps its empty box.
  float grow = std::max(StartSize, EndSize);
  for (const auto& p : _particles) grow = std::max(grow, p.Size * (StartSize > 0 ? std::max(1.0f, EndSize / StartSize) : 1.0f));
  if (!b.IsEmpty()) b.Min -= glm::vec3(grow), b.Max += glm::vec3(grow);
  return b;
}

}  // namespace engine
