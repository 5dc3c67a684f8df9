// The nodes of a scene in the order they are drawn, as the hosts and the tests look at them: to find
// a picture on screen, to tap it, to list what is there.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
class Trace;
} // namespace engine

namespace hosts {

// `root` and every node under it (nothing for nullptr), hidden ones too, in drawing order: a
// node's children below z 0 before it, the others after it, each of them with its own children.
[[nodiscard]] std::vector<engine::Node*> nodesInDrawingOrder(engine::Node* root);

// Those nodes that are visible on screen and show the picture ("gfx/ButtonPlay1.png").
[[nodiscard]] std::vector<engine::Node*> visibleNodesShowing(engine::Node* root, const std::string& picture);

// Every node of the walk as a JSON array: id (its place in the walk), parent, kind, picture, text,
// position, box in design space, visibility, opacity, scale, rotation, z, tag, running actions.
[[nodiscard]] std::string dumpNodes(engine::Node* root);

// The trace's "dump" event for the scene on screen (nullptr: none): its name and dumpNodes().
void writeDump(engine::Trace& trace, engine::Scene* scene);

} // namespace hosts
