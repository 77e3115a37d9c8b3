/*
 * Manages one heap block that holds the capacity plus one byte for the terminating zero. Each
 * append checks the room before it touches the block, then writes, moves the length and terminates
 * again, so a refused text changes nothing but the truncated flag.
 */
#include "game/util/TextBuffer.h"

#include <algorithm>
#include <cstring>

TextBuffer::TextBuffer(int capacity)
    : _data(new char[static_cast<size_t>(std::max(capacity, 0)) + 1]), _capacity(std::max(capacity, 0)) {
  _data[0] = '\0';
}

TextBuffer::TextBuffer(const TextBuffer& other)
    : _data(new char[static_cast<size_t>(other._capacity) + 1]),
      _capacity(other._capacity),
      _length(other._length),
      _truncated(other._truncated) {
  // The extra byte brings the terminating zero along; what lies beyond it is not copied.
  std::memcpy(_data.get(), other._data.get(), static_cast<size_t>(_length) + 1);
}

TextBuffer& TextBuffer::operator=(const TextBuffer& other) {
  if (this == &other) return *this;
  // Between equal capacities the existing block is reused, so such an assignment stays off the
  // heap.
  if (_capacity != other._capacity) {
    _data.reset(new char[static_cast<size_t>(other._capacity) + 1]);
    _capacity = other._capacity;
  }
  _length = other._length;
  _truncated = other._truncated;
  std::memcpy(_data.get(), other._data.get(), static_cast<size_t>(_length) + 1);
  return *this;
}

void TextBuffer::Clear() {
  _length = 0;
  _truncated = false;
  _data[0] = '\0';
}

bool TextBuffer::Append(char c) {
  if (_length >= _capacity) {
    _truncated = true;
    return false;
  }
  _data[_length++] = c;
  _data[_length] = '\0';
  return true;
}

bool TextBuffer::Append(std::string_view text) {
  if (text.size() > static_cast<size_t>(Room())) {
    _truncated = true;
    return false;
  }
  std::memcpy(_data.get() + _length, text.data(), text.size());
  _length += static_cast<int>(text.size());
  _data[_length] = '\0';
  return true;
}
