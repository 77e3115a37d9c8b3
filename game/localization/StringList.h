#pragma once
// StringList: an ordered list of texts, the form of the keys list ("LocalizedData/LocalizedKeys")
// and of every language's strings list ("LocalizedData/LocalizedStrings_" + language): text i of a
// strings list belongs to key i of the keys list. LocalizedData builds them from the area files.
#include <string>
#include <vector>

namespace engine {
template <class T> class TypeInfo;
}

namespace QXLocalization {

class StringList {
 public:
  static void Describe(engine::TypeInfo<StringList>& t);

  const std::vector<std::string>& Strings() const { return _strings; }
  void Init(std::vector<std::string> strings) { _strings = std::move(strings); }

  std::vector<std::string> _strings;
};

}  // namespace QXLocalization
