/*
 * Flattens a node tree into drawing order and builds on that list. visibleNodesShowing() filters
 * it by picture, while dumpNodes() writes it as a JSON array in which a node's id is its position
 * in the list. writeDump() puts that array into the trace as one event.
 */
#include "hosts/common/scene_walk.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/layer.h"
#include "engine/node.h"
#include "engine/trace.h"

namespace hosts {

namespace {
// Children with a negative z order come before their parent, the others after it. With children at
// -1, 0 and 2 the result is the -1 child, the node, then 0 and 2, each child with its whole
// subtree.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
  const auto ordered = node->childrenInDrawingOrder();
  std::size_t i = 0;
  for (; i < ordered.size() && ordered[i]->zOrder() < 0; ++i) {
    collect(ordered[i], out);
  }
  out.push_back(node);
  for (; i < ordered.size(); ++i) {
    collect(ordered[i], out);
  }
}

// Whole numbers as such, the rest to two decimals: the dump is read by people and compared by tests.
std::string fmt(double v) {
  char buffer[48];
  // Hides small float errors: 2.99996 is written as "3", while 2.5 becomes "2.50".
  if (std::fabs(v - std::round(v)) < 1e-4) {
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(v));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
  }
  std::string s = buffer;
  return s == "-0" ? "0" : s;
}
} // namespace

std::vector<engine::Node*> nodesInDrawingOrder(engine::Node* root) {
  std::vector<engine::Node*> out;
  if (root != nullptr) {
    collect(root, out);
  }
  return out;
}

std::vector<engine::Node*> visibleNodesShowing(engine::Node* root, const std::string& picture) {
  std::vector<engine::Node*> matching;
  for (engine::Node* n : nodesInDrawingOrder(root)) {
    if (n->isVisibleOnScreen() && n->pictureName() == picture) {
      matching.push_back(n);
    }
  }
  return matching;
}

std::string dumpNodes(engine::Node* root) {
  const std::vector<engine::Node*> all = nodesInDrawingOrder(root);
  // Numbered in a pass of its own, because a child with negative z order is listed before its
  // parent and still needs the parent's id.
  std::map<const engine::Node*, std::size_t> ids;
  for (std::size_t i = 0; i < all.size(); ++i) {
    ids[all[i]] = i;
  }
  std::string out = "[";
  for (std::size_t i = 0; i < all.size(); ++i) {
    const engine::Node* n = all[i];
    // A parent outside the walked tree gives -1, as does having none. The count() check matters:
    // the map's [] would add the missing parent with id 0.
    const auto parent =
        n->parent() != nullptr && ids.count(n->parent()) != 0 ? std::to_string(ids[n->parent()]) : std::string("-1");
    const engine::Rect box = n->worldBoundingBox();
    std::string item =
        "{\"id\":" + std::to_string(i) + ",\"parent\":" + parent + ",\"kind\":" + engine::Trace::quote(n->kindName());
    const std::string picture = n->pictureName();
    // Nodes without a picture or a text lack the key altogether; a text that is present but empty
    // is still written.
    if (!picture.empty()) {
      item += ",\"picture\":" + engine::Trace::quote(picture);
    }
    if (const std::string* text = n->text()) {
      item += ",\"text\":" + engine::Trace::quote(*text);
    }
    item += ",\"x\":" + fmt(n->positionX()) + ",\"y\":" + fmt(n->positionY());
    item += ",\"box\":[" + fmt(box.minX()) + "," + fmt(box.minY()) + "," + fmt(box.size.width) + "," +
            fmt(box.size.height) + "]";
    item += std::string(",\"visible\":") + (n->isVisibleOnScreen() ? "true" : "false");
    item += ",\"opacity\":" + std::to_string(n->opacity());
    item += ",\"scale\":[" + fmt(n->scaleX()) + "," + fmt(n->scaleY()) + "]";
    item += ",\"rotation\":" + fmt(n->rotation());
    item += ",\"z\":" + std::to_string(n->zOrder());
    item += ",\"tag\":" + std::to_string(n->tag());
    item += ",\"running\":" + std::to_string(n->numberOfRunningActions()) + "}";
    out += (i == 0 ? "" : ",") + item;
  }
  out += "]";
  return out;
}

void writeDump(engine::Trace& trace, engine::Scene* scene) {
  // RawJson keeps the node array from being quoted as a string. A null scene gives an empty name
  // and "[]".
  trace.emit("dump", {{"scene", scene != nullptr ? scene->name() : std::string{}},
                      {"nodes", engine::RawJson{dumpNodes(scene)}}});
}

} // namespace hosts
