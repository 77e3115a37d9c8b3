/*
 * Implements a level's progress record as a value that is copied rather than changed. The
 * LevelDynamicDataWith... functions copy a record, alter the copy and return it as a pointer to
 * const, so holders of the old record see no change. Equals and GetHashCode branch on the finished
 * flag in the same way and must be changed together.
 */
#include "game/core/LevelDynamicData.h"

#include <cmath>
#include <cstring>

namespace {

bool FloatEquals(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The runtime's float hash: the bit pattern, with both zeros and all NaNs folded together
// so that values FloatEquals calls equal hash alike.
int32_t FloatHash(float value) {
  // Negative zero has its sign bit set, so its raw bits differ from those of +0 although the two
  // compare equal.
  if (value == 0.0f) return 0;
  // NaN has many bit patterns; replacing each with the same one gives them a single hash.
  if (std::isnan(value)) value = std::nanf("");
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

LevelDynamicData::ObjectiveFlags Flags(bool coins, bool crystals, bool noColorSwitch,
                                       bool extraStar) {
  return {coins, crystals, noColorSwitch, extraStar};
}

}  // namespace

LevelDynamicData::LevelDynamicData(bool finished, float progress, bool coins, bool crystals,
                                   bool noColorSwitch, bool extraStar, float time)
    : _objectives(Flags(coins, crystals, noColorSwitch, extraStar)),
      _progress(progress),
      _time(time),
      _finished(finished) {}

LevelDynamicData::LevelDynamicData(const ObjectiveFlags& objectives, float progress, float time,
                                   bool finished)
    : _objectives(objectives), _progress(progress), _time(time), _finished(finished) {}

// The time, progress and objectives carry over unchanged, even when finished is set back to false.
LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithFinished(const LevelDynamicData& data,
                                                                     bool finished) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_finished = finished;
  return copy;
}

LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithProgressAndFinished(
    const LevelDynamicData& data, float progress, bool finished) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_progress = progress;
  copy->_finished = finished;
  return copy;
}

LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithCoinsObjective(
    const LevelDynamicData& data, bool coins) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_objectives[static_cast<int>(ObjectiveEnum::Coins)] = coins;
  return copy;
}

LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithCrystalsObjective(
    const LevelDynamicData& data, bool crystals) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_objectives[static_cast<int>(ObjectiveEnum::Crystals)] = crystals;
  return copy;
}

LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(
    const LevelDynamicData& data, bool noColorSwitch) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_objectives[static_cast<int>(ObjectiveEnum::NoColorSwitch)] = noColorSwitch;
  return copy;
}

LevelDynamicData::Ptr LevelDynamicData::LevelDynamicDataWithExtraStarObjective(
    const LevelDynamicData& data, bool extraStar) {
  auto copy = std::make_shared<LevelDynamicData>(data);
  copy->_objectives[static_cast<int>(ObjectiveEnum::ExtraStar)] = extraStar;
  return copy;
}

bool LevelDynamicData::Objective(ObjectiveEnum objective) const {
  const int index = static_cast<int>(objective);
  // The enum has a fixed underlying type, so a cast can produce a number outside the four flags;
  // this keeps it from indexing past the array.
  if (index < 0 || index >= kNumberOfObjectives) return false;
  return _objectives[index];
}

int LevelDynamicData::NumberOfCompletedObjectives() const {
  int count = 0;
  for (bool completed : _objectives) count += completed ? 1 : 0;
  return count;
}

bool LevelDynamicData::CanCompleteNoColorSwitchObjective() const {
  return Objective(ObjectiveEnum::Coins) && Objective(ObjectiveEnum::Crystals) && _finished;
}

// The extra star counts only for players who can earn it: with the other three flags set and no
// star, the result is true for false and false for true.
bool LevelDynamicData::AllClasssicObjectivesCompleted(bool canCompleteExtraStarObjective) const {
  return Objective(ObjectiveEnum::Coins) && Objective(ObjectiveEnum::Crystals) &&
         Objective(ObjectiveEnum::NoColorSwitch) &&
         (Objective(ObjectiveEnum::ExtraStar) || !canCompleteExtraStarObjective);
}

bool LevelDynamicData::Equals(const LevelDynamicData* other) const {
  if (other == nullptr) return false;
  // Time and objectives are ignored while unfinished: two records at progress 0.4 are equal even
  // if one has its coins flag set.
  if (!other->_finished) return !_finished && FloatEquals(_progress, other->_progress);
  return _finished && FloatEquals(_time, other->_time) && _objectives == other->_objectives;
}

// Hashes only fields that Equals compares in the same state, so equal records get equal hashes.
int32_t LevelDynamicData::GetHashCode() const {
  if (!_finished) return FloatHash(_progress);
  int32_t hash = FloatHash(_time);
  // Each set flag flips the lowest bit, so only an odd or even count shows: coins alone and
  // crystals alone hash alike, and both together cancel out. Equals tells such records apart.
  for (bool completed : _objectives) hash ^= completed ? 1 : 0;
  return hash;
}
