/*
 * Builds the text lines of the eclipse lists and the central-line table, leaving the writing to
 * the caller. Both tables are a header, one row per entry and an empty closing line.
 * ResultAngleText supplies the padded angle columns, here for the umbral limits and in the city
 * report for the coordinates.
 */
#include "core/program/result_files.h"

#include <cmath>

#include "core/astro/text_forms.h"
#include "core/eclipse/shadow_geometry.h"
#include "core/program/city_file.h"
#include "resources/strings/string_table.h"

namespace app {

namespace {

constexpr int kStringSolarHeader = 1012;
constexpr int kStringLunarHeader = 1013;
constexpr int kStringTableHeader1 = 1014;
constexpr int kStringTableHeader2 = 1015;
// Both header lines are loaded into 78-character buffers.
constexpr std::size_t kHeaderLength = 78;

constexpr int kLimitLatWidth = 8;
constexpr int kLimitLonWidth = 8;
constexpr int kDurationWidth = 7;
// 16 characters, the sum of the two limit widths, so that the columns after it stay aligned;
// change them together.
constexpr char kNoLimit[] = "  ------ -------";

std::string LimitColumns(const eclipse::EdgePoint& edge) {
  // Written as a negated test so that NaN, like a latitude beyond 90, counts as no limit.
  if (!(std::fabs(edge.lat) <= 90.0)) return kNoLimit;
  return ResultAngleText(edge.lat, kLimitLatWidth) + ResultAngleText(edge.lon, kLimitLonWidth);
}

}  // namespace

std::string ResultAngleText(double degrees, int width) {
  std::string text = CityAngleText(degrees);
  // A longer text is kept whole and shifts the columns after it; "52.30" in width 7 gets two
  // blanks in front.
  if (text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::vector<std::string> EclipseListLines(const eclipse::EclipseList& list, bool solar) {
  std::vector<std::string> lines;
  if (list.empty()) return lines;
  lines.reserve(list.size() + 2);
  lines.push_back(res::LoadString(solar ? kStringSolarHeader : kStringLunarHeader));
  for (const eclipse::EclipseEntry& e : list) lines.push_back(eclipse::EclipseEntryText(e, solar));
  lines.emplace_back();
  return lines;
}

std::string FormatCentralLineRow(const eclipse::CentralLinePoint& point) {
  const bool total = eclipse::shadow::IsTotal(point.shadowType);
  const eclipse::EdgePoint& north = point.umbraEdge[total ? 0 : 1];
  const eclipse::EdgePoint& south = point.umbraEdge[total ? 1 : 0];
  // The limits and the duration follow without a separator because their padding supplies the
  // blanks. A duration of 432 becomes 4.32, read as 4 minutes 32 seconds.
  return astro::FormatDate(point.date) + " " + astro::FormatTime(astro::ToPacked(point.timeUt)) +
         " " + astro::FormatAngle(astro::ToPacked(point.centerLat)) + " " +
         astro::FormatAngle(astro::ToPacked(point.centerLon)) + LimitColumns(north) +
         LimitColumns(south) + astro::RealToText(point.duration / 100.0, kDurationWidth, 2);
}

// A list without points still gives both headers and the closing line, unlike EclipseListLines,
// which returns nothing for an empty list.
std::vector<std::string> CentralLineTableLines(const eclipse::CentralLineList& list) {
  std::vector<std::string> lines = {res::LoadString(kStringTableHeader1, kHeaderLength),
                                    res::LoadString(kStringTableHeader2, kHeaderLength)};
  for (const eclipse::CentralLinePoint& p : list.points) {
    if (p.shadowType >= 1) lines.push_back(FormatCentralLineRow(p));
  }
  lines.emplace_back();
  return lines;
}

}  // namespace app
