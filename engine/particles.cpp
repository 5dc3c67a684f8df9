/*
 * Simulates and draws a burst or stream of short-lived textured squares. The presets fill in an
 * emitter's settings, each frame's update turns elapsed time into new particles and then moves,
 * fades and retires the living ones, and draw adds one quad per particle. Random variation is
 * applied once, at birth, and stored in the particle as per-second changes, so later setting
 * changes leave most of a living particle's course alone; gravity is the exception, read afresh
 * each frame. A stopped emitter emits nothing more but keeps ageing what it has.
 */
#include "engine/particles.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/runtime.h"

namespace engine {

namespace {
std::uint8_t toByte(float component) {
  // Clamping first keeps the cast within a byte; halves round away from zero, so 0.5 gives 127.5
  // and then 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

Color4F clampColour(Color4F c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}
} // namespace

// A negative count becomes 0, an emitter that can hold no particles.
ParticleEmitter::ParticleEmitter(int totalParticles) : total_(std::max(0, totalParticles)) {
  setAnchorPoint({0.5f, 0.5f});
}

ParticleEmitter* ParticleEmitter::create(int totalParticles) {
  auto* emitter = new ParticleEmitter(totalParticles);
  emitter->autorelease();
  // A rate of total / life keeps about the full count alive in a steady stream. life_ is still its
  // default of 1 here, so 250 particles give 250 a second; changing the life later does not
  // recompute the rate.
  emitter->setEmissionRate(static_cast<float>(emitter->total_) / emitter->life_);
  return emitter;
}

ParticleEmitter* ParticleEmitter::createExplosion(int totalParticles) {
  ParticleEmitter* e = create(totalParticles);
  e->duration_ = 0.1f;
  // 700 particles over 0.1 s make 7000 a second, replacing the rate that create worked out.
  e->emissionRate_ = static_cast<float>(e->total_) / e->duration_;
  e->gravity_ = {0, 0};
  e->speed_ = 70;
  e->speedVar_ = 40;
  e->radialAccel_ = 0;
  e->tangentialAccel_ = 0;
  e->angle_ = 90;
  // A variance of 360 either side of 90 covers the full circle.
  e->angleVar_ = 360;
  e->life_ = 5;
  e->lifeVar_ = 2;
  e->startSize_ = 15;
  e->startSizeVar_ = 10;
  e->endSize_ = kSizeEqualToStart;
  e->startColor_ = {0.7f, 0.1f, 0.2f, 1.0f};
  e->startColorVar_ = {0.5f, 0.5f, 0.5f, 0.0f};
  e->endColor_ = {0.5f, 0.5f, 0.5f, 0.0f};
  e->endColorVar_ = {0.5f, 0.5f, 0.5f, 0.0f};
  e->additive_ = false;
  return e;
}

ParticleEmitter* ParticleEmitter::createFlower(int totalParticles) {
  ParticleEmitter* e = create(totalParticles);
  e->duration_ = kDurationInfinite;
  e->gravity_ = {0, 0};
  e->speed_ = 80;
  e->speedVar_ = 10;
  e->radialAccel_ = -60;
  e->tangentialAccel_ = 15;
  e->angle_ = 90;
  e->angleVar_ = 360;
  e->life_ = 4;
  e->lifeVar_ = 1;
  e->startSize_ = 30;
  e->startSizeVar_ = 10;
  e->endSize_ = kSizeEqualToStart;
  e->startColor_ = {0.5f, 0.5f, 0.5f, 1.0f};
  e->startColorVar_ = {0.5f, 0.5f, 0.5f, 0.5f};
  e->endColor_ = {0, 0, 0, 1};
  e->endColorVar_ = {0, 0, 0, 0};
  // Must follow the new life_: 250 particles over 4 s give 62.5 a second.
  e->emissionRate_ = static_cast<float>(e->total_) / e->life_;
  e->additive_ = true;
  return e;
}

void ParticleEmitter::setTexture(const std::string& path) {
  texturePath_ = path;
  texture_ = textureCache().get(path);
}

std::string ParticleEmitter::pictureName() const {
  return texturePath_;
}

// Ends emission only. Living particles stay and play out in update, which is what auto-removal
// waits for.
void ParticleEmitter::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

// Starts the duration afresh and drops living particles at once; the settings are kept.
void ParticleEmitter::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  particles_.clear();
}

void ParticleEmitter::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Gives a value within variance either side of value and takes one draw from the shared effect
// generator, so adding or reordering calls changes the effects that follow.
float ParticleEmitter::vary(float value, float variance) {
  return value + variance * static_cast<float>(effectRandom().nextSigned());
}

void ParticleEmitter::emitOne() {
  Particle p{};
  p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
  p.position = {vary(sourcePosition_.x, posVar_.x), vary(sourcePosition_.y, posVar_.y)};
  // Both end colours are clamped before the slope is taken, so the fade runs between displayable
  // colours: a red of 1.2 starts at 1, and reaching 0.5 over 5 s changes it by -0.1 a second.
  const Color4F start = clampColour({vary(startColor_.r, startColorVar_.r), vary(startColor_.g, startColorVar_.g),
                                     vary(startColor_.b, startColorVar_.b), vary(startColor_.a, startColorVar_.a)});
  const Color4F end = clampColour({vary(endColor_.r, endColorVar_.r), vary(endColor_.g, endColorVar_.g),
                                   vary(endColor_.b, endColorVar_.b), vary(endColor_.a, endColorVar_.a)});
  p.colour = start;
  const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;
  p.deltaColour = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};
  const float startSize = std::max(0.0f, vary(startSize_, startSizeVar_));
  p.size = startSize;
  // The marker is compared before any variance is applied, so endSizeVar_ has no effect while it
  // is set.
  if (endSize_ == kSizeEqualToStart) {
    p.deltaSize = 0;
  } else {
    p.deltaSize = (std::max(0.0f, vary(endSize_, endSizeVar_)) - startSize) / ttl;
  }
  const float startSpin = vary(startSpin_, startSpinVar_);
  p.rotation = startSpin;
  p.deltaRotation = (vary(endSpin_, endSpinVar_) - startSpin) / ttl;
  const math::SinCos heading = math::sinCosDegrees(vary(angle_, angleVar_));
  const float speed = vary(speed_, speedVar_);
  // direction is a velocity in units per second, not a unit vector.
  p.direction = {static_cast<float>(heading.cos) * speed, static_cast<float>(heading.sin) * speed};
  p.radialAccel = vary(radialAccel_, radialAccelVar_);
  p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
  particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    const float every = 1.0f / emissionRate_;
    // Time is not saved up while the emitter is full, so a freed slot does not release a backlog.
    if (static_cast<int>(particles_.size()) < total_) {
      emitCounter_ += dt;
    }
    // The counter may end below zero, a debt the next frames pay off. At 62.5 a second each
    // particle costs 0.016 s: a 0.02 s frame emits at 0.02 and at 0.004, leaving -0.012.
    while (static_cast<int>(particles_.size()) < total_ && emitCounter_ > 0) {
      emitOne();
      emitCounter_ -= every;
    }
    elapsed_ += dt;
    if (duration_ != kDurationInfinite && duration_ < elapsed_) {
      stopSystem();
    }
  }
  // Particles born above are aged and moved here too, in their first frame.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Fills the gap with the last particle instead of shifting the rest. i stays put so that the
      // moved one is processed this frame as well; drawing order may change.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // The outward direction is measured from the emitter's own origin. A particle exactly there
    // has none, so it feels gravity alone and the division by zero is avoided.
    Vec2 radial{};
    const float len = p.position.length();
    if (len > 0) {
      radial = p.position * (1.0f / len);
    }
    // The outward direction turned a quarter turn counter-clockwise, scaled by the tangential
    // acceleration.
    const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
    const Vec2 acceleration = radial * p.radialAccel + tangential + gravity_;
    // Velocity changes before position, so this frame's acceleration already counts in this
    // frame's move.
    p.direction += acceleration * dt;
    p.position += p.direction * dt;
    p.colour = {p.colour.r + p.deltaColour.r * dt, p.colour.g + p.deltaColour.g * dt, p.colour.b + p.deltaColour.b * dt,
                p.colour.a + p.deltaColour.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  // Comes last because leaving the parent may give up a reference to this emitter.
  if (!active_ && particles_.empty() && autoRemove_) {
    removeFromParent(true);
  }
}

void ParticleEmitter::draw(DrawList& list, const Transform& toWorld) {
  if (!texture_ || particles_.empty()) {
    return;
  }
  const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
  for (const Particle& p : particles_) {
    const math::SinCos turned = math::sinCosDegrees(p.rotation);
    const auto c = static_cast<float>(turned.cos);
    const auto s = static_cast<float>(turned.sin);
    const float half = p.size / 2;
    Transform local{c, -s, s, c, p.position.x, p.position.y};
    // Shifts the square so that its centre, not its lower-left corner, lands on the particle's
    // position, whatever the rotation. Unrotated with size 10, the corner moves by -5 on both
    // axes.
    local.tx -= local.a * half + local.c * half;
    local.ty -= local.b * half + local.d * half;
    Vertex quad[4];
    makeQuad(quad, toWorld * local, p.size, p.size, 0, 0, 1, 1,
             {toByte(p.colour.r), toByte(p.colour.g), toByte(p.colour.b), toByte(p.colour.a)});
    list.addQuad(texture_.get(), blend, quad);
  }
}

} // namespace engine
