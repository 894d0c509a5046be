#pragma once
// Lets GoogleTest print a CalendarDate as d.m.y in its failure messages.

#include <ostream>

#include "core/astro/calendar.h"

namespace astro {

inline void PrintTo(const CalendarDate& d, std::ostream* os) {
  *os << d.day << "." << d.month << "." << d.year;
}

}  // namespace astro
