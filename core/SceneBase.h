// What every screen of the game shares: the freeze flag, the next-scene selector and its table of
// routes, the opening and closing steps, leaving through a fade, the random shuffle and the
// one-sound call-backs.
//
// A scene is one layer class:
//
//   class SceneExample : public SceneOf<SceneExample> {
//   public:
//     static constexpr const char* kClassName = "SceneExample";
//     bool init() override;            // its layout alone
//     void playOpening() override;
//     ...
//     [[nodiscard]] std::vector<SceneRoute> routes() const override;  // where each selector leads
//   };
//   REGISTER_SCENE(SceneExample);      // in the .cpp file
//
// SceneOf<T>::create() makes every scene the same way: the screen is reported to the platform and
// the flags are reset, then the scene's init() builds its layout, then touches and the back key are
// enabled and playOpening() runs. A scene built on a shared base (kit::ActivityScene,
// cleaning::CleaningScene) names it as SceneOf's second argument.
#pragma once

#include <string>
#include <utility>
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
  // The scene's layout: its own state and its nodes. Nothing else: create() reports the screen
  // before it, and enables input and calls playOpening() after it. False: the scene cannot be made.
  virtual bool init() = 0;

  // Freezes, starts the scene's music and entry animations, and ends in afterOpening().
  virtual void playOpening() = 0;
  // Clears the freeze flag and starts the game.
  virtual void afterOpening();
  // Clears the freeze flag (the last call-back of animations during play).
  virtual void unfreeze();
  // Sets the freeze flag (an animation that must not be interrupted begins).
  void freezeScene() { freeze = true; }
  // Freezes for good, runs onClosing() and then afterClosing(). A second call is ignored, so a scene
  // is never replaced twice.
  void playClosing();
  // Stops the scene (stopScene), adjusts the music and replaces the scene as route(selector) says.
  virtual void afterClosing();

  // The scene's row of the navigation table: row s is where selector s leads (a row without a
  // scene leads nowhere, and so does a selector past the last row).
  [[nodiscard]] virtual std::vector<SceneRoute> routes() const { return {}; }

  // Fisher-Yates with the game's generator: j = i + r / (2147483647 / (n - i) + 1).
  static void shuffle(int* a, int n);
  // 0, 1, ..., n - 1 in the order shuffle() puts them.
  [[nodiscard]] static std::vector<int> shuffledRange(int n);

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
  template <class T> engine::CallFunc* callback(void (T::*member)()) {
    T* self = static_cast<T*>(this);
    return engine::CallFunc::create([self, member] { (self->*member)(); });
  }

protected:
  explicit SceneBase(const char* className);

  // Where selector s leads: row s of routes().
  [[nodiscard]] SceneRoute route(int selectorValue) const;
  // Part of playClosing before afterClosing (stopping schedules, some actions).
  virtual void onClosing() {}
  // Part of stopScene: stop the looping sounds kept by id.
  virtual void stopSceneSounds() {}
  // Everything of the scene stops before it leaves: the actions of every node in it (so that no
  // sequence plays on during the fade into the next scene), the layer's update and schedules, the
  // sounds it keeps and every sound effect.
  void stopScene();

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
    engine::ImageButton* b = engine::ImageButton::create(
        normal, pressed, disabled, [self, member](engine::Node* sender) { (self->*member)(sender); });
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
  template <class T, class Base> friend class SceneOf;

  // The creation every scene goes through: initScene(), init(), enableInput(), playOpening().
  bool build();
  // The screen reported to the platform; the flags reset.
  void initScene();
  // Touches and the back key on.
  void enableInput();

  const char* className_;
};

// Gives a scene class its scene() and create(). `Base` is SceneBase or a shared base built on it;
// the scene's constructor passes that base's arguments (the class name comes first by itself).
template <class T, class Base = SceneBase> class SceneOf : public Base {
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
    if (!static_cast<SceneBase*>(layer)->build()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

protected:
  template <class... Args> explicit SceneOf(Args&&... args) : Base(T::kClassName, std::forward<Args>(args)...) {}
};
