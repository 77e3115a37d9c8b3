#pragma once
// StaticDataError: a content file of the static game data is unreadable or breaks a
// rule. what() names the file and the field, e.g.
//   "content/worlds/Ocean.json: _levels[3]._timeForGoldMedal: must not be negative (got -2)"
#include <stdexcept>

class StaticDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
