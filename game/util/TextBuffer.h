#pragma once
// TextBuffer: a text of fixed capacity whose storage is allocated once, at construction, so
// that texts rebuilt every frame (the level clock, counters) never touch the heap afterwards.
//
//   TextBuffer clock{32};          // room for 32 characters, plus the terminating zero
//   clock.Clear();
//   clock.Append("t=");
//   StringBuilderExtension::AppendNumber(clock, -205);   // "t=-205"
//   label.SetText(clock.View());
//
// A write that does not fit is dropped whole and marks the buffer Truncated() (until Clear()),
// so a full buffer shows a shorter text, never a garbled one. The text is always zero-terminated.
// Copies (and moves, which copy) get storage of their own, of the same capacity.
#include <memory>
#include <string_view>

class TextBuffer {
 public:
  explicit TextBuffer(int capacity);
  TextBuffer(const TextBuffer& other);
  TextBuffer& operator=(const TextBuffer& other);

  int Capacity() const { return _capacity; }
  int Length() const { return _length; }
  int Room() const { return _capacity - _length; }
  bool Truncated() const { return _truncated; }

  std::string_view View() const { return {_data.get(), static_cast<size_t>(_length)}; }
  const char* CStr() const { return _data.get(); }
  char& operator[](int index) { return _data[index]; }
  char operator[](int index) const { return _data[index]; }

  void Clear();
  // Each returns false (and appends nothing) when the text does not fit.
  bool Append(char c);
  bool Append(std::string_view text);

  // Marks the buffer as having dropped a write (for helpers that check the room themselves).
  void MarkTruncated() { _truncated = true; }

 private:
  std::unique_ptr<char[]> _data;
  int _capacity = 0;
  int _length = 0;
  bool _truncated = false;
};
