/*
 * Builds trace events, writes them as JSON and reads their fields back by type. emit() stamps an
 * event, shows it to the sink and then stores it if events are kept. Event::json() writes the
 * time, the kind and the fields in their given order, each value passing through render(). The
 * typed readers look a field up with get() and return the fallback when its type does not fit.
 */
#include "engine/trace.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// JSON has no NaN or infinity, so those become null. 12.0 gives "12", and 2.5 goes through fixed()
// to "2.5".
std::string number(double v) {
  if (!std::isfinite(v)) {
    return "null";
  }
  char buffer[64];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
  }
  return Trace::fixed(v, 3);
}

std::string render(const Trace::Value& value) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return number(d); }
    std::string operator()(const std::string& s) const { return Trace::quote(s); }
    // Goes in without quotes or escapes, so the text must be JSON already.
    std::string operator()(const RawJson& r) const { return r.text; }
  };
  return std::visit(Visitor{}, value);
}
} // namespace

std::string Trace::fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  // Without a point the zeros belong to the number: fixed(120, 0) must stay "120".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') {
      s.pop_back();
    }
    if (s.back() == '.') {
      s.pop_back();
    }
  }
  // A value of -0.0001 to three decimals prints as "-0.000", which the stripping above cuts to
  // "-0".
  return s == "-0" ? "0" : s;
}

std::string Trace::quote(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte above 0x7f would be negative and be escaped as a control
    // character; as unsigned it passes through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out += buffer;
      } else {
        out += ch;
      }
    }
  }
  out += '"';
  return out;
}

std::string Trace::Event::json() const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", t);
  std::string out = "{\"t\":";
  out += stamp;
  out += ",\"event\":" + quote(kind);
  for (const Field& f : fields) {
    out += "," + quote(f.key) + ":" + render(f.value);
  }
  out += "}";
  return out;
}

// With duplicate keys the first one wins. The pointer leads into the event's own fields and is
// valid only as long as they are.
const Trace::Value* Trace::Event::get(const std::string& key) const {
  for (const Field& f : fields) {
    if (f.key == key) {
      return &f.value;
    }
  }
  return nullptr;
}

std::string Trace::Event::text(const std::string& key, const std::string& fallback) const {
  const Value* v = get(key);
  return v != nullptr && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

std::int64_t Trace::Event::integer(const std::string& key, std::int64_t fallback) const {
  const Value* v = get(key);
  return v != nullptr && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : fallback;
}

// Accepts integers too, so a field stored as 3 reads as 3.0; integer() does not convert a double.
double Trace::Event::number(const std::string& key, double fallback) const {
  const Value* v = get(key);
  if (v == nullptr) {
    return fallback;
  }
  if (std::holds_alternative<double>(*v)) {
    return std::get<double>(*v);
  }
  if (std::holds_alternative<std::int64_t>(*v)) {
    return static_cast<double>(std::get<std::int64_t>(*v));
  }
  return fallback;
}

bool Trace::Event::flag(const std::string& key, bool fallback) const {
  const Value* v = get(key);
  return v != nullptr && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : fallback;
}

void Trace::emit(std::string kind, std::vector<Field> fields) {
  Event e{clock_ ? clock_() : 0.0, std::move(kind), std::move(fields)};
  if (sink_) {
    // The sink has to run before the move below empties the event.
    sink_(e);
  }
  if (keep_) {
    events_.push_back(std::move(e));
  }
}

} // namespace engine
