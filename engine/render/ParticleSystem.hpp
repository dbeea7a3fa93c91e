#pragma once
// Billboard particles simulated on the CPU (smoke, sparks, dust, nitro flames)
// and drawn as one mesh of camera-facing quads.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {

class ParticleSystem : public Renderable {
 public:
  ParticleSystem();
  void Visit(Archive& a) override;
  void Start() override;

  bool Looping = true;
  float Duration = 5.0f;  // seconds of emission when not looping
  bool PlayOnAwake = true;
  float StartLifetime = 1.5f;
  float StartSpeed = 2.0f;
  float StartSize = 0.5f, EndSize = 1.5f;
  Color StartColor = Color(1, 1, 1, 0.8f), EndColor = Color(1, 1, 1, 0);
  float EmissionRate = 20.0f;     // particles per second while playing
  float ConeAngle = 20.0f;        // spread around the object's forward, degrees
  glm::vec3 Gravity{0, 0, 0};     // m/s², world space
  float Drag = 0.5f;              // fraction of speed lost per second
  int MaxParticles = 500;
  std::shared_ptr<Material> Surface;

  void Play();
  void Stop();  // stops emitting; live particles finish
  void Clear();
  void Emit(int count);
  // One particle placed by the caller (tyre smoke at a contact patch, say);
  // size and colour are its start values, fading toward the end values.
  struct EmitParams {
    glm::vec3 Position{0.0f}, Velocity{0.0f};
    float StartSize = 0.5f;
    float StartLifetime = 1.0f;
    Color StartColor = Color::White();
  };
  void Emit(const EmitParams& params);
  bool IsPlaying() const { return _playing; }
  // Playing or still showing particles.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  std::size_t ParticleCount() const { return _particles.size(); }

  void Simulate(float deltaTime) override;
  void Submit(Renderer& renderer) override;
  Bounds WorldBounds() const override;

 private:
  struct Particle {
    glm::vec3 Position, Velocity;
    float Age, Life;
    float Size;  // at birth
    Color Tint;  // at birth
  };
  Particle Spawn();

  std::vector<Particle> _particles;
  bool _playing = false;
  float _emitDebt = 0.0f;
  float _playTime = 0.0f;
  std::minstd_rand _random{12345};
  Mesh _mesh;
};

}  // namespace engine
