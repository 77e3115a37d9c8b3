/*
 * Describes the list to the reflection layer through its single field, `_strings`.
 */
#include "game/localization/StringList.h"

#include "engine/data/Reflection.h"

namespace QXLocalization {
void StringList::Describe(engine::TypeInfo<StringList>& t) { t.Field("_strings", &StringList::_strings); }
}  // namespace QXLocalization

DICHROMA_DESCRIBED(QXLocalization::StringList)
