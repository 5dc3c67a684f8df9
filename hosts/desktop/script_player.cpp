/*
 * Turns a parsed script into input for a sink, one frame at a time. Each call of step() first uses
 * up a running wait, then works through the queue of pending actions, and only then expands the
 * next command into that queue. Expanding late matters for a tap on a picture, whose place is
 * looked up once the earlier commands have been played. The caller parses once, then calls step()
 * once a frame until finished() is true or an error comes back.
 */
#include "hosts/desktop/script_player.h"

namespace desktop {

using hosts::script::Verb;

std::optional<ScriptPlayer> ScriptPlayer::parse(std::istream& in, std::string* error) {
  hosts::script::Script script = hosts::script::parseScript(in);
  if (script.error) {
    *error = "line " + std::to_string(script.error->line) + ": " + script.error->message;
    return std::nullopt;
  }
  ScriptPlayer player;
  player.commands_ = std::move(script.commands);
  return player;
}

std::optional<std::string> ScriptPlayer::expand(const hosts::script::Command& c, ScriptSink& sink) {
  const auto finger = [this, &c](engine::TouchPhase phase, engine::Vec2 at) {
    pending_.push_back({Action::Kind::Finger, phase, at, 0, c.finger});
  };
  const auto simple = [this](Action::Kind kind, double value = 0) {
    pending_.push_back({kind, engine::TouchPhase::Began, {}, value});
  };
  switch (c.verb) {
  case Verb::Wait:
    // step() starts counting this down in the same call: 0.5 s at 60 frames a second gives 30, so
    // that call and the 29 after it play nothing. A wait that rounds to 0 frames lets the next
    // command run at once.
    waitFrames_ = hosts::script::framesFor(c.seconds);
    break;
  case Verb::Touch:
    finger(engine::TouchPhase::Began, c.at);
    break;
  case Verb::Move:
    finger(engine::TouchPhase::Moved, c.at);
    break;
  case Verb::Release:
    finger(engine::TouchPhase::Ended, c.at);
    break;
  case Verb::Tap:
    finger(engine::TouchPhase::Began, c.at);
    finger(engine::TouchPhase::Ended, c.at);
    break;
  case Verb::Drag:
    finger(engine::TouchPhase::Began, c.at);
    for (const engine::Vec2 at : hosts::script::dragPath(c.at, c.to, c.seconds)) {
      finger(engine::TouchPhase::Moved, at);
    }
    finger(engine::TouchPhase::Ended, c.to);
    break;
  case Verb::TapPicture: {
    const hosts::script::PictureTap where = hosts::script::pictureTap(c.picture, c.k, sink.pictureCentres(c.picture));
    if (where.error) {
      return "line " + std::to_string(c.line) + ": " + *where.error;
    }
    finger(engine::TouchPhase::Began, where.at);
    finger(engine::TouchPhase::Ended, where.at);
    break;
  }
  case Verb::Tilt:
    simple(Action::Kind::Tilt, c.tilt);
    break;
  case Verb::Back:
    simple(Action::Kind::Back);
    break;
  case Verb::Background:
    simple(Action::Kind::Background);
    break;
  case Verb::Foreground:
    simple(Action::Kind::Foreground);
    break;
  case Verb::Surface:
    simple(Action::Kind::Surface);
    break;
  case Verb::Dump:
    simple(Action::Kind::Dump);
    break;
  case Verb::GateSeed:
    // The seed travels as a double, which holds any 32-bit integer exactly, so the cast in step()
    // gets it back unchanged.
    simple(Action::Kind::GateSeed, c.seed);
    break;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::step(ScriptSink& sink) {
  while (true) {
    if (waitFrames_ > 0) {
      --waitFrames_;
      return std::nullopt;
    }
    if (!pending_.empty()) {
      // A copy, because pop_front() destroys the element before the switch reads it.
      const Action a = pending_.front();
      pending_.pop_front();
      switch (a.kind) {
      case Action::Kind::Background:
        sink.background();
        continue;
      case Action::Kind::Foreground:
        sink.foreground();
        continue;
      case Action::Kind::Surface:
        sink.surface();
        continue;
      case Action::Kind::Dump:
        sink.dump();
        continue;
      case Action::Kind::GateSeed:
        sink.gateSeed(static_cast<std::uint32_t>(a.value));
        continue;
      case Action::Kind::Finger:
        sink.touch(a.phase, a.at, a.finger, true);
        return std::nullopt;
      case Action::Kind::Back:
        sink.back();
        return std::nullopt;
      case Action::Kind::Tilt:
        sink.tilt(a.value);
        return std::nullopt;
      }
    }
    if (next_ >= commands_.size()) {
      return std::nullopt;
    }
    // next_ moves on before the result is known, so a command that fails is not tried again.
    if (auto error = expand(commands_[next_++], sink)) {
      return error;
    }
  }
}

} // namespace desktop
