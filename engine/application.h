// The application object a host's run loop drives: told once when it launches and whenever the
// app goes to the background or comes back.
#pragma once

namespace engine {

class Application {
public:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  // The application of the current runtime, or nullptr before one was made.
  static Application* instance();

  virtual bool finishedLaunching() = 0;
  virtual void enteredBackground() = 0;
  virtual void willEnterForeground() = 0;

  // Starts the application: calls finishedLaunching once.
  bool run();
  [[nodiscard]] bool hasLaunched() const { return launched_; }

protected:
  // Registers the object with the current runtime, which owns it from then on.
  Application();

private:
  bool launched_ = false;
};

} // namespace engine
