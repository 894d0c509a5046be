#pragma once

// The computation of the local eclipse view: one animation step from the
// view's clock to the apparent places of the Moon and of the Sun (solar
// view) or of the Earth's shadow centre (lunar view) for one observer, the
// Moon's offset from the second body in the picture's orientation, the
// radii of the disks, the covered percentage and the status texts; and the
// picture scale. No window is needed: the window keeps a ViewState and the
// last ViewFrame and draws from them.
//
// Time arguments: T in Julian centuries of UT since JD 2415020.0; ET is UT
// plus Delta-T. Angles between the functions in degrees, right ascension
// and sidereal time in hours.

#include <cstdint>
#include <string>

#include "core/astro/calendar.h"
#include "core/astro/sun.h"
#include "core/astro/transforms.h"
#include "core/eclipse/ephemeris_routines.h"
#include "core/eclipse/solar_path.h"

namespace eclipse {

// The record a local view is created from.
struct ViewStartRecord {
  astro::CalendarDate date{};  // UT date of the first instant
  double time = 0;             // UT hours of the first instant
  double latitude = 0;         // degrees, north positive
  double longitude = 0;        // degrees, east positive
  double step = 0;             // minutes
  double deltaT = 0;           // ET - UT, hours
  std::int32_t refresh = 0;    // timer interval, ms
  std::int16_t horizontal = 1;  // 1: radio button "Horizontal" on
  std::int16_t equatorial = 0;  // 1: radio button "Äquatorial" on
};

// The running state of one view.
struct ViewState {
  bool solar = true;
  astro::CalendarDate date{};  // UT
  double time = 0;             // UT hours [0, 24)
  double t = 0;                // UT centuries since JD 2415020.0, in step with date and time
  astro::ObserverPlace place;
  double stepHours = 0;
  double deltaTHours = 0;
  // Orientation of the picture: true, the vertical points to the zenith
  // ("Horizontal"); false, north up ("Äquatorial").
  bool horizontal = true;
};

ViewState ViewStateFrom(const ViewStartRecord& record, bool solar);
// The record of a state (for the settings dialog); refresh as given.
ViewStartRecord RecordOf(const ViewState& state, std::int32_t refresh);

struct ViewColour {
  int r = 0;
  int g = 0;
  int b = 0;
};

// The results of one step.
struct ViewFrame {
  // Apparent geocentric places (true equator and equinox of date): hours,
  // degrees. The second body is the Sun (solar view) or the antisolar point
  // (lunar view).
  double moonRa = 0;
  double moonDec = 0;
  double bodyRa = 0;
  double bodyDec = 0;
  // The same as the observer sees them (lunar view: the Moon geocentric,
  // the shadow centre topocentric at the Sun's distance).
  double moonTopoRa = 0;
  double moonTopoDec = 0;
  double bodyTopoRa = 0;
  double bodyTopoDec = 0;
  double moonDistance = 0;          // geocentric, Earth radii
  double moonObserverDistance = 0;  // from the observer (lunar view: geocentric), Earth radii
  double sunDistanceAu = 0;
  double sunDistanceEarthRadii = 0;
  double siderealTime = 0;  // local, hours (not reduced)
  // Separation of the Moon from the second body and its direction, degrees:
  // the position angle from north through east, and the vertex angle from
  // the zenith through the same sense (the east side of the vertical).
  double separation = 0;
  double positionAngle = 0;
  double vertexAngle = 0;
  // The Moon's offset from the second body in the picture's orientation,
  // degrees: dx positive to the left (east), dy positive upward.
  double dx = 0;
  double dy = 0;
  double altitude = 0;  // of the second body, degrees (no refraction)
  // Angular radii, degrees.
  double moonRadius = 0;
  double sunRadius = 0;       // solar view
  double umbraRadius = 0;     // lunar view
  double penumbraRadius = 0;  // lunar view
  // Solar view: share of the Sun's disk covered by the Moon; lunar view:
  // share of the Moon's disk inside the umbra; percent.
  double coverage = 0;
  ViewColour background;
  std::string coverageText;  // "Bedeckung:" ...
  std::string timeText;      // "Ortszeit: " ... ", Höhe über Horizont: " ...
};

// The state's clock moved by one step forward, or back when `backwards`;
// the date follows across midnight.
void AdvanceClock(ViewState& state, bool backwards);

// The frame at the state's instant. Fills the context with the solar
// quantities and the obliquity of the state's date.
ViewFrame ComputeViewFrame(const ViewState& state, const EphemerisRoutines& routines,
                           astro::AstroContext& context);

// One animation step: AdvanceClock, then the frame at the new instant.
ViewFrame ViewStep(ViewState& state, bool backwards, const EphemerisRoutines& routines,
                   astro::AstroContext& context);

// The coordinate line of the frame: "Mond: RA=... DE=...  Sonne: RA=...";
// geocentric or, when not, as the observer sees them. The lunar view always
// shows geocentric places, with "Kernschatten" as the second body.
std::string CoordinateLine(const ViewFrame& frame, bool solar, bool geocentric);

// Scale and centre of the picture.
struct ViewGeometry {
  int width = 0;   // pixels
  int height = 0;  // pixels
  double degPerPixelX = 0;
  double degPerPixelY = 0;
  double aspect = 1;  // pixel aspect factor
  int centreX = 0;
  int centreY = 0;
  // A picture below 2 x 2 pixels draws nothing (the scale is left 0).
  bool Drawable() const { return width >= 2 && height >= 2; }
};

// The picture fills the client area below the row of controls (topOffset);
// the field of 1.8 deg (solar) or 4 deg (lunar) spans its smaller side.
// pixelAspect: SM_CYSCREEN * AspectXY / SM_CXSCREEN.
ViewGeometry ComputeViewGeometry(int clientWidth, int clientHeight, int topOffset, bool solar,
                                 double pixelAspect);

// What the picture draws of a frame, in picture pixels.
struct ViewPicture {
  int moonRadius = 0;
  int sunRadius = 0;
  int umbraRadius = 0;
  int penumbraRadius = 0;
  // Moon centre; a coordinate whose offset from the centre reaches 30000
  // pixels is 30000 (outside the picture either way).
  int moonX = 0;
  int moonY = 0;
  bool darkened = false;  // the second body is below -1 deg altitude
};

ViewPicture PictureOf(const ViewFrame& frame, const ViewGeometry& geometry);

// The vertical half-axis of a disk of pixel radius r drawn with the pixel
// aspect: trunc(r * aspect).
int VerticalRadius(int r, const ViewGeometry& geometry);

// --- The course dialog ("Ansicht einer Finsternis") ---------------------------

// The dialog's record: the layout of ViewStartRecord with the time as local
// zone time, time and place packed, the step in minutes and Delta-T in
// seconds.
struct CourseTransfer {
  astro::CalendarDate date{};  // zone date
  double packedTime = 0;       // zone time, h.mmss
  double packedLatitude = 0;   // d.mmss
  double packedLongitude = 0;  // d.mmss
  double stepMinutes = 0;
  double deltaTSeconds = 0;
  std::int32_t refresh = 0;
  std::int16_t horizontal = 1;
  std::int16_t equatorial = 0;
};

// UT record -> dialog record (zone time of the record's longitude), and
// back with the longitude entered. Both use the same zone rule, so the round
// trip keeps the instant.
CourseTransfer CourseTransferOf(const ViewStartRecord& record);
ViewStartRecord RecordFromCourse(const CourseTransfer& transfer);

// The instant a view of a shown result starts at: the first contact of the
// data window's point (UT; before midnight of the point's date when the
// contact lies on the day before).
astro::DateAndHours CourseStartInstant(const CentralLinePoint& point, double firstContactUt);

}  // namespace eclipse
