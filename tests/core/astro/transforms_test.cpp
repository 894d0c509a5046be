#include "core/astro/transforms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/astro/math_util.h"

namespace astro {
namespace {

constexpr double kArcsec = 1.0 / 3600.0;  // degrees

AstroContext WithObliquity(double epsDeg) {
  AstroContext c;
  c.cosObliquity = std::cos(epsDeg * kDegToRad);
  c.sinObliquity = std::sin(epsDeg * kDegToRad);
  return c;
}

TEST(EclipticToEquatorial, SolsticeAndEquinoxes) {
  const double eps = 23.4392911;
  const AstroContext c = WithObliquity(eps);
  struct Case {
    double lambdaDeg;
    double ra;
    double dec;
  };
  const Case cases[] = {{0.0, 0.0, 0.0}, {90.0, 6.0, eps}, {180.0, 12.0, 0.0}, {270.0, 18.0, -eps}};
  for (const Case& k : cases) {
    const Equatorial eq = EclipticToEquatorial(k.lambdaDeg * kDegToRad, 0.0, c);
    EXPECT_NEAR(eq.ra, k.ra, 1e-12) << k.lambdaDeg;
    EXPECT_NEAR(eq.dec, k.dec, 1e-12) << k.lambdaDeg;
  }
}

// Reference: the ecliptic unit vector turned about the x axis by the
// obliquity, with AxisRotationMatrix (which turns by -theta).
TEST(EclipticToEquatorial, AgreesWithRotationAndInverts) {
  const double eps = 23.44;
  const AstroContext c = WithObliquity(eps);
  const Matrix3 toEquator = AxisRotationMatrix(1.0, 0.0, 0.0, -eps * kDegToRad);
  for (double lambda = -170.0; lambda <= 370.0; lambda += 23.0) {
    for (double beta = -80.0; beta <= 80.0; beta += 20.0) {
      const Equatorial eq = EclipticToEquatorial(lambda * kDegToRad, beta * kDegToRad, c);
      const Vec3 v =
          RotateVector(toEquator, SphericalToCartesian(1.0, beta * kDegToRad, lambda * kDegToRad));
      double raRef = std::atan2(v.y, v.x) * kRadToDeg / 15.0;
      if (raRef < 0) raRef += 24.0;
      ASSERT_NEAR(eq.ra, raRef, 1e-9) << lambda << " " << beta;
      ASSERT_NEAR(eq.dec, std::asin(v.z) * kRadToDeg, 1e-9) << lambda << " " << beta;
      ASSERT_GE(eq.ra, 0.0);
      ASSERT_LT(eq.ra, 24.0);

      const Ecliptic back = EquatorialToEcliptic(eq.ra, eq.dec, c);
      double lambdaRef = std::fmod(lambda, 360.0);
      if (lambdaRef < 0) lambdaRef += 360.0;
      ASSERT_NEAR(back.lambda, lambdaRef, 1e-8) << lambda << " " << beta;
      ASSERT_NEAR(back.beta, beta, 1e-8) << lambda << " " << beta;
    }
  }
}

TEST(GreenwichSiderealTime, ReferenceInstants) {
  struct Case {
    double jd0;  // 0h UT of the day
    double hours;
    double theta;
    double tolerance;
  };
  const Case cases[] = {
      // J2000.0 at 12h UT.
      {2451544.5, 12.0, 18.697374558, 1e-9},
      // Meeus, Astronomical Algorithms, examples 12.a and 12.b: 1987 April 10,
      // 0h UT 13h10m46.3668s and 19h21m00s UT 8h34m57.0896s.
      {2446895.5, 0.0, 13.0 + 10.0 / 60 + 46.3668 / 3600, 2e-8},
      {2446895.5, 19.35, 8.0 + 34.0 / 60 + 57.0896 / 3600, 2e-7},
  };
  for (const Case& k : cases) {
    const double t = (k.jd0 + k.hours / 24.0 - kJulianDay1900) / kDaysPerJulianCentury;
    EXPECT_NEAR(GreenwichSiderealTime(t, k.hours), k.theta, k.tolerance) << k.jd0;
  }
  // Far from J2000 the result stays in [0, 24).
  for (double t = -60.0; t <= 81.0; t += 7.3) {
    const double theta = GreenwichSiderealTime(t, 5.5);
    EXPECT_GE(theta, 0.0);
    EXPECT_LT(theta, 24.0);
  }
}

// Reference: the body's and the observer's geocentric vectors subtracted.
// The observer stands on the ellipsoid of axis ratio 0.996647 at geographic
// latitude phi: x = (N + h) cos phi, z = (N (1 - e^2) + h) sin phi.
Equatorial TopocentricByVectors(double theta, double ra, double dec, double r,
                                const ObserverPlace& place) {
  const double e2 = 1.0 - kEarthAxisRatio * kEarthAxisRatio;
  const double phi = place.latitude * kDegToRad;
  const double n = 1.0 / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  const double h = place.heightM / kEarthEquatorialRadiusM;
  const double rhoCos = (n + h) * std::cos(phi);
  const double rhoSin = (n * (1.0 - e2) + h) * std::sin(phi);
  const Vec3 body = SphericalToCartesian(r, dec * kDegToRad, ra * 15.0 * kDegToRad);
  const double th = theta * 15.0 * kDegToRad;
  const Vec3 seen{body.x - rhoCos * std::cos(th), body.y - rhoCos * std::sin(th), body.z - rhoSin};
  Equatorial eq;
  eq.ra = std::atan2(seen.y, seen.x) * kRadToDeg / 15.0;
  eq.dec = std::atan2(seen.z, std::hypot(seen.x, seen.y)) * kRadToDeg;
  return eq;
}

TEST(TopocentricPlace, ObserverOnTheEllipsoidAtItsGeographicLatitude) {
  struct Place {
    double latitude;
    double height;
  };
  const Place places[] = {{0.0, 0.0},  {48.2, 0.0}, {48.2, 3000.0}, {-33.9, 150.0},
                          {66.5, 0.0}, {89.9, 0.0}, {90.0, 0.0},    {-90.0, 2800.0}};
  for (const Place& p : places) {
    ObserverPlace place = InitObserverPlace(p.latitude, 16.37);
    place.heightM = p.height;
    for (const double r : {56.0, 63.8, kEarthRadiiPerAu}) {
      for (const double hourAngle : {-5.0, -1.0, 0.0, 0.7, 3.0}) {
        for (const double dec : {-25.0, 0.0, 12.0, 28.0}) {
          const double theta = 10.0;
          double ra = theta - hourAngle;
          double d = dec;
          TopocentricPlace(theta, ra, d, r, place);
          const Equatorial ref = TopocentricByVectors(theta, theta - hourAngle, dec, r, place);
          // 0.01" here; counting the latitude reduction twice moves the Moon
          // by several arc seconds at middle latitudes.
          ASSERT_NEAR(std::remainder((ra - ref.ra) * 15.0, 360.0), 0.0, 0.01 * kArcsec)
              << p.latitude << " r " << r << " H " << hourAngle << " dec " << dec;
          ASSERT_NEAR(d, ref.dec, 0.01 * kArcsec)
              << p.latitude << " r " << r << " H " << hourAngle << " dec " << dec;
        }
      }
    }
  }
}

TEST(EquatorialToHorizontal, CulminationPoleAndHorizon) {
  struct Case {
    double latitude;
    double hourAngle;  // hours
    double dec;
    double azimuth;
    double altitude;
  };
  const Case cases[] = {
      {48.0, 0.0, 20.0, 0.0, 62.0},    // culminates south of the zenith
      {-33.0, 0.0, -50.0, 0.0, 73.0},  // south of the zenith seen from the south
      {10.0, 0.0, 30.0, 180.0, 70.0},  // north of the zenith
      {48.0, 0.0, 90.0, 180.0, 48.0},  // the celestial pole, tan dec taken as 1e9
      {48.0, 7.3, 90.0, 180.0, 48.0},  {0.0, 6.0, 0.0, 90.0, 0.0},  // setting in the west
      {0.0, 18.0, 0.0, 270.0, 0.0},                                 // rising in the east
      {48.0, 12.0, 0.0, 180.0, -42.0},                              // lower culmination
  };
  for (const Case& k : cases) {
    ObserverPlace place = InitObserverPlace(k.latitude, 0.0);
    const double theta = 3.0;
    double ra = theta - k.hourAngle;
    double dec = k.dec;
    const double sinAlt = SinAltitude(theta, ra, dec, place);
    EquatorialToHorizontal(theta, ra, dec, place);
    SCOPED_TRACE(testing::Message() << k.latitude << " H " << k.hourAngle << " dec " << k.dec);
    EXPECT_NEAR(std::remainder(ra - k.azimuth, 360.0), 0.0, 1e-6);
    EXPECT_NEAR(dec, k.altitude, 1e-9);
    EXPECT_NEAR(place.sinAltitude, std::sin(k.altitude * kDegToRad), 1e-12);
    EXPECT_DOUBLE_EQ(sinAlt, place.sinAltitude);
  }
}

// Meeus, Astronomical Algorithms, example 13.b: Venus from the US Naval
// Observatory (38 deg 55' 17" N, 77 deg 03' 56" W) on 1987 April 10,
// 19h21m00s UT, apparent sidereal time 8h34m56.853s: azimuth 68.0337 deg
// (from the south), altitude 15.1249 deg.
TEST(EquatorialToHorizontal, MeeusExample) {
  ObserverPlace place =
      InitObserverPlace(38.0 + 55.0 / 60 + 17.0 / 3600, -(77.0 + 3.0 / 60 + 56.0 / 3600));
  const double theta0 = 8.0 + 34.0 / 60 + 56.853 / 3600;
  const double theta = theta0 + place.longitude / 15.0;
  double ra = 23.0 + 9.0 / 60 + 16.641 / 3600;
  double dec = -(6.0 + 43.0 / 60 + 11.61 / 3600);
  EquatorialToHorizontal(theta, ra, dec, place);
  // Meeus's hour angle 64.352133 deg is 0.5" larger than the rounded inputs
  // give, hence 2e-4 deg.
  EXPECT_NEAR(ra, 68.0337, 2e-4);
  EXPECT_NEAR(dec, 15.1249, 2e-4);
}

TEST(Bearing, CompassDirections) {
  struct Case {
    double lon2;
    double lat2;
    double bearing;
  };
  const Case cases[] = {{0.0, 10.0, 0.0},
                        {10.0, 0.0, kPi / 2},
                        {0.0, -10.0, kPi},
                        {-10.0, 0.0, 3 * kPi / 2},
                        // initial great-circle course to (10, 10): tan = cos 10 deg
                        {10.0, 10.0, std::atan(std::cos(10.0 * kDegToRad))}};
  for (const Case& k : cases) {
    EXPECT_NEAR(Bearing(0.0, 0.0, k.lon2, k.lat2), k.bearing, 1e-12) << k.lon2 << " " << k.lat2;
  }
}

TEST(GeodeticToCartesian, PointsOnTheEllipsoid) {
  const Vec3 equator = GeodeticToCartesian(0.0, 0.0);
  EXPECT_NEAR(equator.x, 6378.2, 1e-9);
  EXPECT_NEAR(equator.y, 0.0, 1e-9);
  EXPECT_NEAR(equator.z, 0.0, 1e-9);
  const Vec3 pole = GeodeticToCartesian(90.0, 0.0);
  EXPECT_NEAR(pole.z, 6378.2 * 0.996647, 1e-9);
  const Vec3 east = GeodeticToCartesian(0.0, 90.0);
  EXPECT_NEAR(east.y, 6378.2, 1e-9);
  for (double lat = -90.0; lat <= 90.0; lat += 15.0) {
    const Vec3 v = GeodeticToCartesian(lat, 40.0);
    const double a = kEarthEquatorialRadiusKm;
    const double b = a * kEarthAxisRatio;
    EXPECT_NEAR((v.x * v.x + v.y * v.y) / (a * a) + v.z * v.z / (b * b), 1.0, 1e-12) << lat;
    EXPECT_EQ(v.z > 0, lat > 0) << lat;
  }
}

}  // namespace
}  // namespace astro
