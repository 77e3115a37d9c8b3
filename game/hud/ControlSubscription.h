#pragma once
// Adding and removing a component's own call on a control's change event (onValueChanged of a
// Toggle or Slider): the controllers of the settings screen listen to their control this way.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/data/PersistentCalls.h"

namespace ControlSubscription {

inline void Add(engine::PersistentCalls& calls, engine::Object* target, const char* method) {
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(target);
    call.method = method;
    call.eventArgument = true;
    calls.calls.push_back(std::move(call));
}

inline void Remove(engine::PersistentCalls& calls, engine::Object* target, const char* method) {
    auto& list = calls.calls;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::PersistentCall& c) { return c.target.Get() == target && c.method == method; }),
               list.end());
}

}  // namespace ControlSubscription
