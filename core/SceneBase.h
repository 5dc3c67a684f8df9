// What every screen of the game shares: the freeze flag, the next-scene selector, the opening and
// closing steps, leaving through a fade, the random shuffle and the one-sound call-backs.
//
// A scene is one layer class:
//
//   class SceneExample : public SceneOf<SceneExample> {
//   public:
//     static constexpr const char* kClassName = "SceneExample";
//     bool init() override;            // the creation operation (ends with playOpening())
//     void playOpening() override;
//     ...
//   protected:
//     SceneRoute route(int selector) const override;   // where each selector leads
//   };
//   REGISTER_SCENE(SceneExample);      // in the .cpp file
#pragma once

#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"

// What leaving does to the background music before the next scene is made.
enum class MusicOnLeave {
  Keep,         // leave it to the next scene's opening
  StopThenMain, // stop it, then GlobalVar::playMainTheme (activities going back to the map)
  Main,         // GlobalVar::playMainTheme (the theme goes on if it plays)
  Stop,         // stop it
};

struct SceneRoute {
  const char* scene = nullptr; // class name of the next scene; nullptr: the scene stays as it is
  MusicOnLeave music = MusicOnLeave::Keep;
  float fade = 0.2f;
};

class SceneBase : public engine::Layer {
public:
  // The creation operation: builds the layout, enables input and calls playOpening().
  virtual bool init() = 0;

  // Freezes, starts the scene's music and entry animations, and ends in afterOpening().
  virtual void playOpening() = 0;
  // Clears the freeze flag and starts the game.
  virtual void afterOpening();
  // Clears the freeze flag (the last call-back of animations during play).
  virtual void unfreeze();
  // Freezes for good, runs onClosing() and then afterClosing(). A second call is ignored, so a scene
  // is never replaced twice.
  void playClosing();
  // Stops the layer's actions, the scene's update, its kept sounds and all effects; adjusts the
  // music and replaces the scene as route(selector) says.
  virtual void afterClosing();

  // Fisher-Yates with the game's generator: j = i + r / (2147483647 / (n - i) + 1).
  void shuffle(int* a, int n);

  // One-sound call-backs for action chains.
  void sRun1();
  void sRun05();
  void sRun2();
  void sCap();
  void sNaruh();
  void sSalah();
  void sGerbang();
  void sPesawat();
  void sPintu();
  void sWipol();
  void sAir();
  void sNubruk();
  void sBintang();
  void sLose();

  [[nodiscard]] const char* className() const { return className_; }
  [[nodiscard]] bool isFrozen() const { return freeze; }
  [[nodiscard]] bool isClosing() const { return closing; }
  [[nodiscard]] int nextSceneSelector() const { return selector; }
  [[nodiscard]] bool isResultShown() const { return resultShown; }

  // A call-back action that runs a member function of the scene.
  template <class T>
  engine::CallFunc* callback(void (T::*member)()) {
    T* self = static_cast<T*>(this);
    return engine::CallFunc::create([self, member] { (self->*member)(); });
  }

protected:
  explicit SceneBase(const char* className);

  // Creation steps shared by every scene: the layer itself and the report of the screen to the
  // platform. Scenes call it first in init().
  bool initScene();
  // Touches and the back key on (the end of the layout step).
  void enableInput();

  // The scene's row of the navigation table: where a selector value leads.
  [[nodiscard]] virtual SceneRoute route(int selectorValue) const { return {}; }
  // Part of playClosing before afterClosing (stopping schedules, some actions).
  virtual void onClosing() {}
  // Parts of afterClosing: stop the looping sounds kept by id, the actions of listed children.
  virtual void stopSceneSounds() {}
  virtual void stopSceneActions() {}

  // The steps of a button that leaves: write the selector, playClosing(), then "sfx/touch".
  // Ignored once the scene is closing. A target not built yet leaves the screen as it is (the
  // press only clicks). Returns whether the scene is leaving.
  bool leaveWith(int selectorValue);
  [[nodiscard]] bool canLeaveWith(int selectorValue) const;
  // Adjusts the music and asks for the next scene (a target not built leaves the scene frozen).
  void goTo(const SceneRoute& where);
  static void applyMusic(MusicOnLeave music);

  // Layout helpers.
  engine::Sprite* addSprite(const std::string& picture, engine::Vec2 position, int z = 0,
                            engine::Node* parent = nullptr);
  template <class T>
  engine::ImageButton* makeButton(const std::string& normal, const std::string& pressed, engine::Vec2 position,
                                  void (T::*member)(engine::Node*), const std::string& disabled = {}) {
    T* self = static_cast<T*>(this);
    engine::ImageButton* b =
        engine::ImageButton::create(normal, pressed, disabled, [self, member](engine::Node* sender) {
          (self->*member)(sender);
        });
    b->setPosition(position);
    return b;
  }
  engine::Menu* addMenu(const std::vector<engine::MenuItem*>& items, int z, engine::Node* parent = nullptr);
  // The location, in design space, of the touch a handler works with.
  static engine::Vec2 touchLocation(const engine::TouchSet& touches);

  bool freeze = false;
  int selector = 0;
  bool resultShown = false;
  bool closing = false;

private:
  const char* className_;
};

// Gives a scene class its scene() and create().
template <class T>
class SceneOf : public SceneBase {
public:
  // A new engine scene holding a new layer of this class (tag 1, z 0).
  static engine::Scene* scene() {
    engine::Scene* s = engine::Scene::create();
    s->setName(T::kClassName);
    if (T* layer = create()) {
      layer->setTag(1);
      s->addChild(layer, 0);
    }
    return s;
  }
  // The layer, built and opening; nullptr when it could not be made.
  static T* create() {
    T* layer = new T();
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

protected:
  SceneOf() : SceneBase(T::kClassName) {}
};
