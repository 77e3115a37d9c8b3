#pragma once
// RandomObjectPicker<T>: picks objects at random, never the same one twice in a row, and not more
// often than a minimum interval (sound clips for steps, landings, pickups).
//
//   RandomObjectPicker<engine::AudioClip*> steps{_stepAudioClips, 0.02f};
//   if (auto clip = steps.PickRandomObject()) _audioSource->PlayOneShot(*clip);
//
// PickRandomObject returns nothing when asked less than the minimum interval after the last
// successful pick (seconds since the level was loaded; the last pick counts as 0 at creation),
// and such a call does not count as a pick. With one object it returns that one; otherwise an
// object other than the last one returned, chosen uniformly with the engine's random stream.
// The picker keeps its objects and reorders them: the last one returned sits at the back.
// A picker built from an empty array returns nothing.
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Time.h"

template <typename T>
class RandomObjectPicker {
 public:
  RandomObjectPicker(T object, float minimumPickInterval)
      : _minimumPickInterval(minimumPickInterval) {
    _objects.push_back(std::move(object));
  }
  RandomObjectPicker(std::vector<T> objects, float minimumPickInterval)
      : _objects(std::move(objects)), _minimumPickInterval(minimumPickInterval) {}

  std::optional<T> PickRandomObject() {
    float now = engine::Time::timeSinceLevelLoad();
    if (now - _lastPickTime < _minimumPickInterval) return std::nullopt;
    if (_objects.empty()) return std::nullopt;
    _lastPickTime = now;
    int count = static_cast<int>(_objects.size());
    if (count == 1) return _objects[0];
    int index = engine::Random::Range(0, count - 1);
    std::swap(_objects[static_cast<size_t>(index)], _objects.back());
    return _objects.back();
  }

  const std::vector<T>& Objects() const { return _objects; }
  float LastPickTime() const { return _lastPickTime; }
  float MinimumPickInterval() const { return _minimumPickInterval; }

 private:
  std::vector<T> _objects;
  float _lastPickTime = 0.0f;
  float _minimumPickInterval = 0.0f;
};
