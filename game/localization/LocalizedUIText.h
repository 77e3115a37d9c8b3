#pragma once
// LocalizedUIText: fills the text element on its own object with the localised text of `_key`
// when it is created (an unknown key shows the key itself).
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class LocalizedUIText : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LocalizedUIText>& t);
    void Awake() override;

    std::string _key;
};

}  // namespace QXLocalization
