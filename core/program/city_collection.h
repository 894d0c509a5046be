#pragma once
// The loaded cities: one record per city, kept in one collection sorted by
// name. Other code addresses a city by its index in the collection (the city
// labels on the map keep such indexes), so every insertion and removal
// shifts the indexes behind it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Options of a city read without valid options: marker radius 2, label to
// the right of and below the marker.
inline constexpr std::uint16_t kDefaultCityOptions = 2;
// The collection never holds more cities.
inline constexpr int kMaxCities = 16380;

struct City {
  double latitude = 0.0;   // decimal degrees, north positive
  double longitude = 0.0;  // decimal degrees, east positive
  // Bits 0-4: marker radius in pixels (1 to 30); bits 6-7: label placement
  // code 0 to 3 (0 right and below, 1 left and above, 2 left and below,
  // 3 right and above); bit 5 has no meaning.
  std::uint16_t options = kDefaultCityOptions;
  std::string name;  // UTF-8, exactly as read (blanks kept)

  int MarkerRadius() const { return options & 31; }
  int LabelPlacement() const { return (options & 192) / 64; }
};

// Cities ordered by the Windows-1252 bytes of their names (plain byte-wise,
// case-sensitive comparison). Several cities may share a name; a new city is
// inserted in front of the cities of the same name.
class CityCollection {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  // index in 0 ... Count() - 1.
  const City& At(int index) const { return entries_[static_cast<std::size_t>(index)]->city; }
  // The options are the one field that may change in place (the name is
  // the sort key).
  void SetOptions(int index, std::uint16_t options) {
    entries_[static_cast<std::size_t>(index)]->city.options = options;
  }
  // The name as it is sorted: its Windows-1252 bytes.
  const std::string& SortKey(int index) const { return entries_[static_cast<std::size_t>(index)]->key; }

  // Inserts the city in front of its namesakes and returns its index; -1
  // (nothing inserted) when the collection already holds kMaxCities.
  // May throw std::bad_alloc.
  int Insert(City city);

  // Removes the city at index (0 ... Count() - 1).
  void Remove(int index);
  void Clear() { entries_.clear(); }

  struct SearchResult {
    int index = 0;  // the first city of that name, or where it would go (may be Count())
    bool found = false;
  };
  // Binary search over the sorted names; name is UTF-8.
  SearchResult Find(std::string_view name) const;

 private:
  struct Entry {
    std::string key;  // the name in Windows-1252, the sort key
    City city;
  };
  // Pointers, so that inserting into a long collection moves 8 bytes per
  // entry rather than whole records.
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace app
