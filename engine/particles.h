// Particle emitters. Particles live in the emitter's own space, so the emitter's position, scale
// and rotation carry the whole burst. Emitters draw their randomness from a generator of the
// engine's own, so an effect never shifts the game's random choices.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class ParticleEmitter : public Node {
public:
  static constexpr float kDurationInfinite = -1;
  static constexpr float kSizeEqualToStart = -1;

  static ParticleEmitter* create(int totalParticles);
  // A one-shot burst: every particle leaves within a tenth of a second, in all directions, with no
  // gravity.
  static ParticleEmitter* createExplosion(int totalParticles = 700);
  // Particles leave in all directions and curl away (radial and tangential acceleration), additive.
  static ParticleEmitter* createFlower(int totalParticles = 250);

  [[nodiscard]] NodeKind kind() const override { return NodeKind::Particles; }

  void setTexture(const std::string& path);
  [[nodiscard]] Texture* texture() const { return texture_.get(); }
  void setTotalParticles(int total) { total_ = total < 0 ? 0 : total; }
  [[nodiscard]] int totalParticles() const { return total_; }
  void setDuration(float seconds) { duration_ = seconds; }
  [[nodiscard]] float duration() const { return duration_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  [[nodiscard]] float emissionRate() const { return emissionRate_; }
  void setSpeed(float v) { speed_ = v; }
  void setSpeedVar(float v) { speedVar_ = v; }
  void setLife(float v) { life_ = v; }
  void setLifeVar(float v) { lifeVar_ = v; }
  void setPosVar(Vec2 v) { posVar_ = v; }
  void setSourcePosition(Vec2 v) { sourcePosition_ = v; }
  void setAngle(float degrees) { angle_ = degrees; }
  void setAngleVar(float degrees) { angleVar_ = degrees; }
  void setGravity(Vec2 g) { gravity_ = g; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  void setStartSize(float v) { startSize_ = v; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  void setEndSize(float v) { endSize_ = v; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  void setStartSpin(float v) { startSpin_ = v; }
  void setStartSpinVar(float v) { startSpinVar_ = v; }
  void setEndSpin(float v) { endSpin_ = v; }
  void setEndSpinVar(float v) { endSpinVar_ = v; }
  void setStartColor(Color4F c) { startColor_ = c; }
  void setStartColorVar(Color4F c) { startColorVar_ = c; }
  void setEndColor(Color4F c) { endColor_ = c; }
  void setEndColorVar(Color4F c) { endColorVar_ = c; }
  void setBlendAdditive(bool additive) { additive_ = additive; }
  [[nodiscard]] bool isBlendAdditive() const { return additive_; }
  // Removes the emitter from its parent once it has stopped and its last particle died.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

  void stopSystem();
  void resetSystem();
  [[nodiscard]] bool isActive() const { return active_; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }

  void onEnter() override;
  void update(float dt) override;
  [[nodiscard]] std::string pictureName() const override;
  void draw(DrawList& list, const Transform& toWorld) override;

protected:
  explicit ParticleEmitter(int totalParticles);

private:
  struct Particle {
    Vec2 position;
    Vec2 direction;
    Color4F colour;
    Color4F deltaColour;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    float radialAccel = 0;
    float tangentialAccel = 0;
  };
  void emitOne();
  float vary(float value, float variance);

  Ptr<Texture> texture_;
  std::string texturePath_;
  std::vector<Particle> particles_;
  int total_;
  float duration_ = kDurationInfinite;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
  bool additive_ = false;
  float speed_ = 0, speedVar_ = 0;
  float life_ = 1, lifeVar_ = 0;
  Vec2 posVar_;
  Vec2 sourcePosition_;
  float angle_ = 90, angleVar_ = 0;
  Vec2 gravity_;
  float radialAccel_ = 0, radialAccelVar_ = 0;
  float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float startSize_ = 10, startSizeVar_ = 0;
  float endSize_ = kSizeEqualToStart, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0;
  float endSpin_ = 0, endSpinVar_ = 0;
  Color4F startColor_, startColorVar_{0, 0, 0, 0};
  Color4F endColor_, endColorVar_{0, 0, 0, 0};
};

} // namespace engine
