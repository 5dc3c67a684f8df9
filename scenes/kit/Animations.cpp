/*
 * Assembles engine actions by nesting them and hands them back unstarted: nothing here runs an
 * action or adds a node to a scene. The two entrances share one helper for their delay, the
 * scalings aim at absolute sizes, and the rise is relative, so it works from wherever the node
 * stands.
 */
#include "scenes/kit/Animations.h"

namespace kit {

using engine::DelayTime;
using engine::EaseBackOut;
using engine::FiniteTimeAction;
using engine::ScaleTo;
using engine::Sequence;

namespace {

// A delay of zero or below returns the action itself, with no sequence around it.
FiniteTimeAction* after(float delay, FiniteTimeAction* action) {
  return delay > 0 ? Sequence::create({DelayTime::create(delay), action}) : action;
}

} // namespace

FiniteTimeAction* popIn(float delay, float seconds, float scale) {
  return after(delay, EaseBackOut::create(ScaleTo::create(seconds, scale)));
}

FiniteTimeAction* slideIn(float delay, float seconds, engine::Vec2 to) {
  return after(delay, EaseBackOut::create(engine::MoveTo::create(seconds, to)));
}

FiniteTimeAction* squash(float rest, float low, float back) {
  // The first leg starts from whatever scale the node has, so a squash begun during another still
  // ends at `rest`. With the default `back` it lasts 0.15 + 0.1 + 0.075 = 0.325 s.
  return Sequence::create({ScaleTo::create(0.15f, rest), ScaleTo::create(0.1f, low), ScaleTo::create(back, rest)});
}

FiniteTimeAction* wobble() {
  return Sequence::create({ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.9f),
                           ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)});
}

FiniteTimeAction* riseAndSink(float height) {
  return Sequence::create(
      {engine::MoveBy::create(0.5f, {0, height}), DelayTime::create(1), engine::MoveBy::create(0.5f, {0, -height})});
}

engine::RepeatForever* dragGesture(engine::Vec2 target, engine::Vec2 start) {
  // The jump to `start` comes after the fade-out, so it is not seen. The first round moves from
  // where the node already stands, so the caller places it at `start` beforehand. A round lasts
  // 2.4 s.
  return engine::RepeatForever::create(
      Sequence::create({engine::FadeIn::create(0.2f), engine::MoveTo::create(1, target), DelayTime::create(1),
                        engine::FadeOut::create(0.2f), engine::Place::create(start)}));
}

engine::ParticleEmitter* starBurst(engine::Vec2 at) {
  engine::ParticleEmitter* stars = engine::ParticleEmitter::createExplosion(50);
  stars->setTexture("gfx/Bintang.png");
  stars->setPosition(at);
  stars->setDuration(0.2f);
  stars->setSpeed(150.5f);
  stars->setLife(0.0002f);
  // Components above 1 saturate to white.
  stars->setStartColor({3.5f, 3.5f, 3.5f, 3.0f});
  stars->setStartColorVar({3.5f, 3.5f, 3.5f, 3.0f});
  stars->setEndColor({3.1f, 3.1f, 3.1f, 3.2f});
  stars->setEndColorVar({3.1f, 3.1f, 3.1f, 3.2f});
  stars->setBlendAdditive(true);
  stars->setTotalParticles(50);
  stars->setAutoRemoveOnFinish(true);
  return stars;
}

} // namespace kit
