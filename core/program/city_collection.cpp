#include "core/program/city_collection.h"

#include <algorithm>

#include "core/astro/text_codec.h"

namespace app {
namespace {

// std::string compares its chars as unsigned char, which is the byte-wise
// order of the Windows-1252 codes.
template <typename Entry>
bool KeyLess(const std::unique_ptr<Entry>& entry, std::string_view key) {
  return std::string_view(entry->key) < key;
}

}  // namespace

int CityCollection::Insert(City city) {
  if (Count() >= kMaxCities) return -1;
  auto entry = std::make_unique<Entry>();
  entry->key = astro::Utf8ToCp1252(city.name);
  entry->city = std::move(city);
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), std::string_view(entry->key),
                       KeyLess<Entry>);
  // The index is taken before the insertion, which may move the entries.
  const int index = static_cast<int>(at - entries_.begin());
  entries_.insert(at, std::move(entry));
  return index;
}

void CityCollection::Remove(int index) {
  entries_.erase(entries_.begin() + index);
}

CityCollection::SearchResult CityCollection::Find(std::string_view name) const {
  const std::string key = astro::Utf8ToCp1252(name);
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(key),
                                   KeyLess<Entry>);
  SearchResult result;
  result.index = static_cast<int>(at - entries_.begin());
  result.found = at != entries_.end() && (*at)->key == key;
  return result;
}

}  // namespace app
