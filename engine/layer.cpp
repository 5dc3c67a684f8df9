/*
 * Builds screen-sized nodes and draws plain coloured rectangles. Layers and scenes start at the
 * design size, with a centred anchor that positioning ignores. A coloured layer keeps its colour
 * and size as node state, which draw reads afresh on each call. Scenes announce themselves to the
 * live director when made and again when destroyed.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/runtime.h"

namespace engine {

Layer::Layer() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(designSize());
}

Layer* Layer::create() {
  return pooled(new Layer());
}

ColorLayer::ColorLayer(Color4B colour, float width, float height) {
  setContentSize({width, height});
  setColor({colour.r, colour.g, colour.b});
  // Alpha is kept apart as opacity: {255, 0, 0, 128} becomes colour (255, 0, 0) and opacity 128,
  // rejoined in draw.
  setOpacity(colour.a);
}

ColorLayer* ColorLayer::create(Color4B colour) {
  const Size s = designSize();
  return pooled(new ColorLayer(colour, s.width, s.height));
}

ColorLayer* ColorLayer::create(Color4B colour, float width, float height) {
  return pooled(new ColorLayer(colour, width, height));
}

void ColorLayer::draw(DrawList& list, const Transform& toWorld) {
  const Color3B c = color();
  Vertex quad[4];
  makeQuad(quad, toWorld, contentSize().width, contentSize().height, 0, 0, 1, 1, {c.r, c.g, c.b, opacity()});
  list.addQuad(nullptr, BlendMode::Normal, quad);
}

Scene::Scene() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(designSize());
  if (Director* director = Runtime::liveDirector()) {
    director->sceneMade(this);
  }
}

Scene::~Scene() {
  // The base parts are destroyed only after this body, so the director is still handed an intact
  // node; without a live director the step is skipped.
  if (Director* director = Runtime::liveDirector()) {
    director->sceneGone(this);
  }
}

Scene* Scene::create() {
  return pooled(new Scene());
}

} // namespace engine
