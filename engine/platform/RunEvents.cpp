/*
 * Turns named events into single JSON lines and hands each one to a sink or to stdout.
 * EmitRunEvent takes the frame and time from SetClock's values, or from Time when none are set,
 * has FormatInto build the line in a shared buffer and delivers it with the mutex held. The state
 * sits in one object behind S(). FormatLine uses the same formatting on a string of its own, so it
 * works while events are disabled.
 */
#include "engine/platform/RunEvents.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <atomic>
#include <mutex>

#include "engine/base/Time.h"

namespace engine {

namespace {

struct RunEventsState {
  std::atomic<bool> enabled{false};
  bool emitting = false;  // inside the sink: events raised there are dropped
  bool clockSet = false;
  int frame = 0;
  double seconds = 0;
  RunEvents::Sink sink;
  std::string line;  // reused, so steady emission stops allocating once it is long enough
  std::recursive_mutex mutex;  // a sink that logs comes back in on the same thread
};

// Built on first use, so an event raised during static initialisation elsewhere still finds it
// constructed.
RunEventsState& S() {
  static RunEventsState state;
  return state;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  size_t length = 0;
  uint32_t value = 0;
  if (b < 0x80) return 1;
  // C0 and C1 could only begin overlong forms; leaving them out here is why the final check has no
  // case for length 2.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    value = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    value = b & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone does not settle this: F4 90 80 80 passes the range above but decodes to
  // 0x110000.
  if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      // These continue statements belong to the for loop, so an escaped character skips the checks
      // after the switch.
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      // Skips one byte only, so valid text right after a broken sequence is still copied.
      out += "\\ufffd";
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  out += '"';
}

// JSON has no notation for NaN or infinity, hence null.
void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  fmt::format_to(std::back_inserter(out), "{}", value);
}

void FormatInto(std::string& out, int frame, double seconds, std::string_view event,
                std::initializer_list<RunEventField> fields) {
  out.clear();
  fmt::format_to(std::back_inserter(out), "{{\"frame\":{},\"time\":", frame);
  // Rounds to milliseconds: 2.31666 becomes 2317 and then 2.317.
  AppendNumber(out, std::round(seconds * 1000.0) / 1000.0);
  out += ",\"event\":";
  AppendJsonString(out, event);
  for (const RunEventField& field : fields) {
    out += ',';
    AppendJsonString(out, field.key);
    out += ':';
    switch (field.kind) {
      case RunEventField::Kind::Text: AppendJsonString(out, field.text); break;
      case RunEventField::Kind::Integer: fmt::format_to(std::back_inserter(out), "{}", field.integer); break;
      case RunEventField::Kind::Number: AppendNumber(out, field.number); break;
      case RunEventField::Kind::Boolean: out += field.boolean ? "true" : "false"; break;
    }
  }
  out += '}';
}

}  // namespace

bool RunEventsEnabled() { return S().enabled; }

void EmitRunEvent(std::string_view event, std::initializer_list<RunEventField> fields) {
  RunEventsState& s = S();
  if (!s.enabled) return;
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // The recursive mutex lets the sink's own thread back in; returning here keeps the nested event
  // from overwriting s.line while the sink still views it. Other threads wait at the lock instead.
  if (s.emitting) return;
  s.emitting = true;
  const int frame = s.clockSet ? s.frame : Time::frameCount();
  const double seconds = s.clockSet ? s.seconds : Time::unscaledTimeAsDouble();
  FormatInto(s.line, frame, seconds, event, fields);
  if (s.sink) {
    s.sink(s.line);
  } else {
    // Only stdout gets the newline; a sink receives the bare object.
    s.line += '\n';
    std::fputs(s.line.c_str(), stdout);
    std::fflush(stdout);
  }
  s.emitting = false;
}

void RunEvents::Enable(Sink sink) {
  RunEventsState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.sink = std::move(sink);
  s.line.reserve(512);
  s.enabled = true;
}

void RunEvents::Disable() {
  RunEventsState& s = S();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.enabled = false;
  s.sink = nullptr;
}

void RunEvents::SetClock(int frame, double seconds) {
  RunEventsState& s = S();
  s.clockSet = true;
  s.frame = frame;
  s.seconds = seconds;
}

void RunEvents::ClearClock() { S().clockSet = false; }

std::string RunEvents::FormatLine(int frame, double seconds, std::string_view event,
                                  std::initializer_list<RunEventField> fields) {
  std::string line;
  FormatInto(line, frame, seconds, event, fields);
  return line;
}

}  // namespace engine
