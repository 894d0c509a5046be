#pragma once

#include <string>

namespace worldmap {

// The cities a map dialog may offer: names and positions in decimal degrees
// (latitude north, longitude east positive), in list order.
class CitySource {
 public:
  virtual ~CitySource() = default;
  virtual int CityCount() const = 0;
  virtual std::string CityName(int index) const = 0;
  virtual double CityLatitude(int index) const = 0;
  virtual double CityLongitude(int index) const = 0;
};

// No cities (until a city list exists).
class NoCities : public CitySource {
 public:
  int CityCount() const override { return 0; }
  std::string CityName(int) const override { return {}; }
  double CityLatitude(int) const override { return 0.0; }
  double CityLongitude(int) const override { return 0.0; }
};

}  // namespace worldmap
