/*
 * Turns a view's clock and place into a frame of sky positions, disk radii, coverage and status
 * texts, and turns that frame into pixel values for drawing. A start record becomes a running
 * state; each step moves the state's clock and then computes a new frame from it, without carrying
 * anything over from the previous frame. The caller's astronomical context is filled along the
 * way. Picture scale is worked out separately from the client size, so one frame can be redrawn at
 * another size. The course dialog's conversions at the end translate between the UT record and
 * zone time in packed form.
 */
#include "core/eclipse/local_view_step.h"

#include <algorithm>
#include <cmath>

#include "core/astro/geometry.h"
#include "core/astro/math_util.h"
#include "core/astro/sun.h"
#include "core/astro/text_forms.h"
#include "core/astro/transforms.h"
#include "core/eclipse/apparent_places.h"
#include "resources/strings/string_table.h"

namespace eclipse {

namespace {

using astro::kDegToRad;
using astro::kRadToDeg;

// Moon radius in Earth equatorial radii (1737.8 km).
constexpr double kMoonRadiusEarthRadii = 0.27246;
// Shadow cone radii (Earth radii over distance) and the enlargement of the
// shadow by the atmosphere (2 %), as for the lunar contacts.
constexpr double kUmbraSunTerm = 0.0046;
constexpr double kPenumbraSunTerm = 0.00469;
constexpr double kShadowEnlargement = 1.02;
// Field of view across the picture's smaller side, degrees.
constexpr double kSolarFieldDeg = 1.8;
constexpr double kLunarFieldDeg = 4.0;
// Offsets beyond this many pixels are drawn at this coordinate.
constexpr int kFarPixel = 30000;
// Below this altitude of the second body the picture is darkened, degrees.
constexpr double kDarkenAltitudeDeg = -1.0;

// Texts of the status line and the place line (resources/strings).
constexpr int kStringCoverage = 1025;
constexpr int kStringLocalTime = 1026;
constexpr int kStringAltitude = 1027;
constexpr int kStringUmbra = 1053;
constexpr int kStringSun = 1071;
constexpr int kStringMoon = 1072;

// The logarithm dims the background slowly at first and steeply near full coverage. The 105 and
// 150 keep its argument positive up to 100 %. Solar view: 0 % gives v = 247 and the colour (232,
// 232, 255), 100 % gives v = 85 and (70, 70, 93). Lunar view: grey 70 falls to 37.
ViewColour BackgroundOf(bool solar, double coverage) {
  const auto low8 = [](int v) { return v & 0xFF; };
  if (solar) {
    const int v = astro::RoundToInt<int>(53.0 * std::log(105.0 - coverage));
    return {low8(v - 15), low8(v - 15), low8(v + 8)};
  }
  const int v = astro::RoundToInt<int>(30.0 * std::log(150.0 - coverage)) - 80;
  return {low8(v), low8(v), low8(v)};
}

// centre - trunc(offset), or kFarPixel for an offset of kFarPixel or more.
int OffsetCoordinate(int centre, double offsetPixels) {
  // Pixel coordinates grow right and down while offsets grow left and up, hence the subtraction.
  // The far value is the same positive coordinate for either sign of the offset.
  const int p = astro::TruncToInt<int>(offsetPixels);
  return std::abs(p) >= kFarPixel ? kFarPixel : centre - p;
}

// The value as the status text shows it, rounded to its decimals first: a
// share of 2e-5 % reads 0.00, not in the exponent form that RealToText
// gives values below 1e-4 (and no "-0.00").
std::string StatusNumber(double x, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Adding 0.0 turns a negative zero into a plain one: -0.04 at one decimal rounds to -0 and
  // becomes 0.
  return astro::RealToText(astro::Round(x * scale) / scale + 0.0, width, decimals);
}

}  // namespace

// Only the horizontal flag decides the orientation; the equatorial flag is not read. The refresh
// interval has no place in the state, which is why RecordOf takes it as an argument.
ViewState ViewStateFrom(const ViewStartRecord& record, bool solar) {
  ViewState s;
  s.solar = solar;
  s.date = record.date;
  s.time = record.time;
  s.t = astro::CenturiesFromDate(s.date, s.time);
  s.place = astro::InitObserverPlace(record.latitude, record.longitude);
  s.stepHours = record.step / 60.0;
  s.deltaTHours = record.deltaT;
  s.horizontal = record.horizontal == 1;
  return s;
}

ViewStartRecord RecordOf(const ViewState& state, std::int32_t refresh) {
  ViewStartRecord r;
  r.date = state.date;
  r.time = state.time;
  r.latitude = state.place.latitude;
  r.longitude = state.place.longitude;
  r.step = state.stepHours * 60.0;
  r.deltaT = state.deltaTHours;
  r.refresh = refresh;
  r.horizontal = state.horizontal ? 1 : 0;
  r.equatorial = state.horizontal ? 0 : 1;
  return r;
}

// A single wrap is enough only while the step is no longer than 24 hours: 23.9 h plus 0.25 h
// becomes 0.15 h on the next day.
void AdvanceClock(ViewState& state, bool backwards) {
  if (backwards) {
    state.time -= state.stepHours;
    if (state.time < 0.0) {
      state.time += 24.0;
      astro::AddDays(state.date, -1);
    }
  } else {
    state.time += state.stepHours;
    if (state.time >= 24.0) {
      state.time -= 24.0;
      astro::AddDays(state.date, 1);
    }
  }
  // Recomputed from date and time instead of being incremented, so the three cannot drift apart.
  state.t = astro::CenturiesFromDate(state.date, state.time);
}

ViewFrame ComputeViewFrame(const ViewState& state, const EphemerisRoutines& routines,
                           astro::AstroContext& context) {
  ViewFrame f;
  // A working copy, because the horizontal transform below writes the altitude's sine into the
  // place while the state stays const.
  astro::ObserverPlace place = state.place;
  f.siderealTime = astro::GreenwichSiderealTime(state.t, state.time) + place.longitude / 15.0;
  // Sidereal time follows the Earth's rotation and takes UT; the ephemeris needs ET, so Delta-T is
  // added for the positions only.
  const double tEt = state.t + state.deltaTHours / astro::kHoursPerCentury;

  astro::MeanObliquity(state.date, context);
  ApparentPlacesSource source(routines, context);
  const SunMoonPlace p = source.ApparentPlaces(tEt);
  f.sunDistanceEarthRadii = p.sunDistEarthRadii;
  f.sunDistanceAu = p.sunDistEarthRadii / astro::kEarthRadiiPerAu;
  f.moonDistance = p.moonDistEarthRadii;
  f.moonRa = p.moonRaHours;
  f.moonDec = p.moonDecDeg;
  if (state.solar) {
    f.bodyRa = p.sunRaHours;
    f.bodyDec = p.sunDecDeg;
  } else {
    // The shadow centre: the antisolar point.
    f.bodyRa = std::fmod(p.sunRaHours + 12.0, 24.0);
    f.bodyDec = -p.sunDecDeg;
  }

  // TopocentricPlace rewrites its coordinates in place, so it gets copies and the geocentric
  // values survive for the coordinate line.
  f.moonTopoRa = f.moonRa;
  f.moonTopoDec = f.moonDec;
  if (state.solar) {
    astro::TopocentricPlace(f.siderealTime, f.moonTopoRa, f.moonTopoDec, f.moonDistance, place);
  }
  f.bodyTopoRa = f.bodyRa;
  f.bodyTopoDec = f.bodyDec;
  astro::TopocentricPlace(f.siderealTime, f.bodyTopoRa, f.bodyTopoDec, f.sunDistanceEarthRadii,
                          place);

  // Horizontal places; azimuths from the south toward the west.
  double moonAz = f.moonTopoRa;
  double moonAlt = f.moonTopoDec;
  astro::EquatorialToHorizontal(f.siderealTime, moonAz, moonAlt, place);
  // Must be read before the second transform, which overwrites the sine with that of the other
  // body.
  const double sinMoonAlt = place.sinAltitude;
  double bodyAz = f.bodyTopoRa;
  double bodyAlt = f.bodyTopoDec;
  astro::EquatorialToHorizontal(f.siderealTime, bodyAz, bodyAlt, place);
  const double sinBodyAlt = place.sinAltitude;

  // The Moon seen from the second body: in the sky east lies to the left of
  // north, and to the left of the zenith when facing the body; azimuth grows
  // toward the west, so the left side of the vertical is the smaller azimuth.
  const astro::SphericalOffset eq =
      astro::OffsetOnSphere(15.0 * f.bodyTopoRa, f.bodyTopoDec, 15.0 * f.moonTopoRa, f.moonTopoDec);
  // Negated azimuths grow to the left, as right ascension does, so both directions turn the same
  // way and one sine and cosine pair serves either orientation.
  const astro::SphericalOffset hz = astro::OffsetOnSphere(-bodyAz, bodyAlt, -moonAz, moonAlt);
  f.separation = eq.SeparationDeg();
  f.positionAngle = eq.DirectionDeg();
  f.vertexAngle = hz.DirectionDeg();
  const double direction = (state.horizontal ? f.vertexAngle : f.positionAngle) * kDegToRad;
  f.dx = f.separation * std::sin(direction);
  f.dy = f.separation * std::cos(direction);

  f.altitude = astro::ArcSin(sinBodyAlt) * kRadToDeg;

  const double d = f.moonDistance;
  // For d = 60 the observer's distance is 59 with the Moon at the zenith and about 59.99 with it
  // on the horizon, so the disk grows slightly as the Moon climbs.
  if (state.solar) {
    // Distance from the observer on the unit sphere to the Moon at
    // geocentric distance d and topocentric altitude h: d^2 = 1 + x^2 + 2x sin h.
    f.moonObserverDistance = std::sqrt(d * d - 1.0 + sinMoonAlt * sinMoonAlt) - sinMoonAlt;
  } else {
    f.moonObserverDistance = d;
  }
  f.moonRadius = std::atan(kMoonRadiusEarthRadii / f.moonObserverDistance) * kRadToDeg;

  const double r = f.sunDistanceAu;
  if (state.solar) {
    f.sunRadius = astro::kSunSemidiameterDegAtOneAu / r;
    // The covering disk comes first and the covered one second; the lunar branch passes the umbra
    // and then the Moon for the same reason.
    f.coverage = astro::DiskOverlap(f.moonRadius, f.sunRadius, f.separation);
  } else {
    // For d = 60 and r = 1 the umbra's radius is about 0.71 degrees and the penumbra's about 1.25,
    // beside a Moon of 0.26.
    f.umbraRadius = kShadowEnlargement * std::atan(1.0 / d - kUmbraSunTerm / r) * kRadToDeg;
    f.penumbraRadius = kShadowEnlargement * std::atan(1.0 / d + kPenumbraSunTerm / r) * kRadToDeg;
    f.coverage = astro::DiskOverlap(f.umbraRadius, f.moonRadius, f.separation);
  }
  f.background = BackgroundOf(state.solar, f.coverage);

  f.coverageText =
      std::string(res::StringText(kStringCoverage)) + StatusNumber(f.coverage, 6, 2) + " %";
  // Copies again: the shift to local time may cross midnight, and the state has to stay in UT.
  astro::CalendarDate localDate = state.date;
  double localTime = state.time;
  astro::ShiftByZone(localDate, localTime, -place.longitude);
  f.timeText = std::string(res::StringText(kStringLocalTime)) +
               astro::FormatTime(astro::ToPacked(localTime)) +
               std::string(res::StringText(kStringAltitude)) + StatusNumber(f.altitude, 5, 1) +
               " °";
  return f;
}

// The clock moves before the frame is computed, so the record's own first instant is shown only by
// calling ComputeViewFrame directly.
ViewFrame ViewStep(ViewState& state, bool backwards, const EphemerisRoutines& routines,
                   astro::AstroContext& context) {
  AdvanceClock(state, backwards);
  return ComputeViewFrame(state, routines, context);
}

std::string CoordinateLine(const ViewFrame& frame, bool solar, bool geocentric) {
  const bool geo = geocentric || !solar;
  const double moonRa = geo ? frame.moonRa : frame.moonTopoRa;
  const double moonDec = geo ? frame.moonDec : frame.moonTopoDec;
  const double bodyRa = geo ? frame.bodyRa : frame.bodyTopoRa;
  const double bodyDec = geo ? frame.bodyDec : frame.bodyTopoDec;
  const auto place = [](double ra, double dec) {
    return ": RA=" + astro::FormatClockPacked(astro::ToPacked(ra)) +
           " DE=" + astro::FormatAngle(astro::ToPacked(dec));
  };
  return std::string(res::StringText(kStringMoon)) + place(moonRa, moonDec) + "  " +
         std::string(res::StringText(solar ? kStringSun : kStringUmbra)) + place(bodyRa, bodyDec);
}

ViewGeometry ComputeViewGeometry(int clientWidth, int clientHeight, int topOffset, bool solar,
                                 double pixelAspect) {
  ViewGeometry g;
  g.width = std::max(0, clientWidth);
  g.height = std::max(0, clientHeight - topOffset);
  g.aspect = pixelAspect;
  g.centreX = g.width / 2;
  g.centreY = g.height / 2;
  // Returns before the divisions by width and height; the zero scale is what PictureOf guards
  // against with the same test.
  if (!g.Drawable()) return g;
  const double field = solar ? kSolarFieldDeg : kLunarFieldDeg;
  // The larger scale belongs to the smaller side: 800 x 600 in the solar view gives 1.8 / 600 =
  // 0.003 degrees per pixel, and the width then spans 2.4 degrees.
  const double scale = std::max(field / g.width, field / g.height);
  g.degPerPixelX = scale;
  g.degPerPixelY = scale;
  // Only one scale is changed, and it is enlarged, so the field never shrinks below its nominal
  // size. Either branch leaves the vertical scale at 1 / aspect times the horizontal one, the
  // ratio VerticalRadius relies on.
  if (pixelAspect < 1.0) {
    g.degPerPixelY /= pixelAspect;
  } else {
    g.degPerPixelX *= pixelAspect;
  }
  return g;
}

ViewPicture PictureOf(const ViewFrame& frame, const ViewGeometry& geometry) {
  ViewPicture p;
  if (!geometry.Drawable()) return p;
  const double sx = geometry.degPerPixelX;
  p.moonRadius = astro::RoundToInt<int>(frame.moonRadius / sx);
  p.sunRadius = astro::RoundToInt<int>(frame.sunRadius / sx);
  p.umbraRadius = astro::TruncToInt<int>(frame.umbraRadius / sx);
  p.penumbraRadius = astro::TruncToInt<int>(frame.penumbraRadius / sx);
  p.moonX = OffsetCoordinate(geometry.centreX, frame.dx / sx);
  p.moonY = OffsetCoordinate(geometry.centreY, frame.dy / geometry.degPerPixelY);
  p.darkened = frame.altitude < kDarkenAltitudeDeg;
  return p;
}

int VerticalRadius(int r, const ViewGeometry& geometry) {
  return astro::TruncToInt<int>(r * geometry.aspect);
}

CourseTransfer CourseTransferOf(const ViewStartRecord& record) {
  CourseTransfer c;
  c.date = record.date;
  double zoneTime = record.time;
  // The negated longitude goes from UT to zone time and may move the date too; RecordFromCourse
  // passes it with a plus sign to return.
  astro::ShiftByZone(c.date, zoneTime, -record.longitude);
  c.packedTime = astro::ToPacked(zoneTime);
  c.packedLatitude = astro::ToPacked(record.latitude);
  c.packedLongitude = astro::ToPacked(record.longitude);
  c.stepMinutes = record.step;
  c.deltaTSeconds = record.deltaT * 3600.0;
  c.refresh = record.refresh;
  c.horizontal = record.horizontal;
  c.equatorial = record.equatorial;
  return c;
}

ViewStartRecord RecordFromCourse(const CourseTransfer& transfer) {
  ViewStartRecord r;
  r.latitude = astro::FromPacked(transfer.packedLatitude);
  r.longitude = astro::FromPacked(transfer.packedLongitude);
  r.date = transfer.date;
  r.time = astro::FromPacked(transfer.packedTime);
  // Needs the unpacked longitude, date and time, so it follows them. Entering another longitude
  // keeps the zone clock as typed and can therefore change the UT instant.
  astro::ShiftByZone(r.date, r.time, r.longitude);
  r.step = transfer.stepMinutes;
  r.deltaT = transfer.deltaTSeconds / 3600.0;
  r.refresh = transfer.refresh;
  r.horizontal = transfer.horizontal;
  r.equatorial = transfer.equatorial;
  return r;
}

astro::DateAndHours CourseStartInstant(const CentralLinePoint& point, double firstContactUt) {
  double span = point.timeUt - firstContactUt;
  // A negative span means the contact fell before midnight: a point at 0.5 h with contact at 23.0
  // h gives -22.5, then 1.5, and the start of -1.0 h is normalised to 23.0 h of the previous day.
  if (span < 0.0) span += 24.0;
  astro::DateAndHours start{point.date, point.timeUt - span};
  astro::NormaliseClock(start);
  return start;
}

}  // namespace eclipse
