// A looping sound effect kept by its id, so that it can be stopped on its own while other effects
// play on: the rubbing of a cleaning tool, the hum of the body scanner, a belt or a car.
#pragma once

namespace kit {

class LoopSound {
public:
  // An effect id meaning "no sound playing".
  static constexpr unsigned kSilent = static_cast<unsigned>(-1);

  // `name` as GlobalVar::playEffectLoop takes it ("sfx/scanner").
  explicit LoopSound(const char* name) : name_(name) {}
  // Starts the loop unless it plays already.
  void start();
  // Stops it if it plays.
  void stop();
  // Forgets the id without stopping (every effect was stopped at once elsewhere).
  void forget() { id_ = kSilent; }
  [[nodiscard]] bool playing() const { return id_ != kSilent; }
  [[nodiscard]] unsigned id() const { return id_; }

private:
  const char* name_;
  unsigned id_ = kSilent;
};

} // namespace kit
