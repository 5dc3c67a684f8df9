// A record of what the game asked of the outside world (sounds, music, settings, scene changes,
// platform calls), one event at a time, each stamped with the game time. The headless runner
// writes it as JSON lines; tests read it back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct RawJson {
  std::string text;
};

class Trace {
public:
  using Value = std::variant<bool, std::int64_t, double, std::string, RawJson>;
  struct Field {
    std::string key;
    Value value;
  };
  struct Event {
    double t = 0;
    std::string kind;
    std::vector<Field> fields;

    [[nodiscard]] std::string json() const;
    [[nodiscard]] const Value* get(const std::string& key) const;
    // The field as text / number / flag, or the fallback when absent or of another type.
    [[nodiscard]] std::string text(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] std::int64_t integer(const std::string& key, std::int64_t fallback = -1) const;
    [[nodiscard]] double number(const std::string& key, double fallback = -1) const;
    [[nodiscard]] bool flag(const std::string& key, bool fallback = false) const;
    [[nodiscard]] bool has(const std::string& key) const { return get(key) != nullptr; }
  };

  void emit(std::string kind, std::vector<Field> fields);
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Called with every event as it is made.
  void setSink(std::function<void(const Event&)> sink) { sink_ = std::move(sink); }
  // Keeps events in memory for events() (on by default).
  void setKeepEvents(bool keep) { keep_ = keep; }
  [[nodiscard]] const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

  static std::string quote(const std::string& text);
  // The number to that many decimals, trailing zeros dropped: "0.2", "12", never "-0".
  static std::string fixed(double value, int decimals);

private:
  std::function<double()> clock_;
  std::function<void(const Event&)> sink_;
  std::vector<Event> events_;
  bool keep_ = true;
};

} // namespace engine
