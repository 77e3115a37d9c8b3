#pragma once
// LevelDynamicData: the progress of one level, an immutable value.
//
// A stored record is never changed: an update builds a new record (constructor or one of
// the LevelDynamicDataWith... copies) and stores that. Records are shared by pointer
// (LevelDynamicData::Ptr); an empty slot of a level array is a null Ptr, which is not
// the same as a blank record.
//
//   LevelDynamicData()                                  blank: unfinished, progress 0, time 0
//   LevelDynamicData(finished, progress, coins, crystals, noColorSwitch, extraStar, time)
//   IsFinished() Progress() Time() Objective(ObjectiveEnum) NumberOfCompletedObjectives()
//   CanCompleteNoColorSwitchObjective()                 coins + crystals + finished
//   AllClasssicObjectivesCompleted(canCompleteExtraStar) the player-level flag is passed in
//   Equals(other) / operator== / GetHashCode()          the finished-aware equality below
//
// Equality: nothing equals a null record. Against an unfinished record: equal when this one
// is unfinished too and the progress values are equal. Against a finished record: equal when
// this one is finished, the times are equal and all four flags are equal. Floats compare as
// the .NET runtime's float.Equals does (NaN equals NaN, -0 equals +0), so a record always
// equals itself and equal records hash alike.
#include <array>
#include <cstdint>
#include <memory>

class LevelDynamicData {
 public:
  enum class ObjectiveEnum : int32_t { Coins = 0, Crystals = 1, NoColorSwitch = 2, ExtraStar = 3 };
  static constexpr int kNumberOfObjectives = 4;

  using Ptr = std::shared_ptr<const LevelDynamicData>;
  using ObjectiveFlags = std::array<bool, kNumberOfObjectives>;

  LevelDynamicData() = default;
  LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch,
                   bool extraStar, float time);
  // The flags indexed by ObjectiveEnum, as stored in the save file.
  LevelDynamicData(const ObjectiveFlags& objectives, float progress, float time, bool finished);

  static Ptr LevelDynamicDataWithFinished(const LevelDynamicData& data, bool finished);
  static Ptr LevelDynamicDataWithProgressAndFinished(const LevelDynamicData& data, float progress,
                                                     bool finished);
  static Ptr LevelDynamicDataWithCoinsObjective(const LevelDynamicData& data, bool coins);
  static Ptr LevelDynamicDataWithCrystalsObjective(const LevelDynamicData& data, bool crystals);
  static Ptr LevelDynamicDataWithNoColorSwitchObjective(const LevelDynamicData& data,
                                                        bool noColorSwitch);
  static Ptr LevelDynamicDataWithExtraStarObjective(const LevelDynamicData& data, bool extraStar);

  bool IsFinished() const { return _finished; }
  float Progress() const { return _progress; }
  float Time() const { return _time; }
  // An objective outside ObjectiveEnum reads as not completed.
  bool Objective(ObjectiveEnum objective) const;
  const ObjectiveFlags& Objectives() const { return _objectives; }

  int NumberOfCompletedObjectives() const;
  bool CanCompleteNoColorSwitchObjective() const;
  // canCompleteExtraStarObjective is the current player's PlayerDynamicData flag.
  bool AllClasssicObjectivesCompleted(bool canCompleteExtraStarObjective) const;

  bool Equals(const LevelDynamicData* other) const;
  bool operator==(const LevelDynamicData& other) const { return Equals(&other); }
  int32_t GetHashCode() const;

 private:
  ObjectiveFlags _objectives{};
  float _progress = 0.0f;
  float _time = 0.0f;
  bool _finished = false;
};

template <>
struct std::hash<LevelDynamicData> {
  size_t operator()(const LevelDynamicData& data) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(data.GetHashCode()));
  }
};
