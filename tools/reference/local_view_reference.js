// Independent reference values for the tests of the local eclipse view.
//
// Uses the npm package astronomy-engine (version pinned in package.json):
// topocentric apparent places of the Sun and the Moon (true equator and
// equinox of date, the Sun with aberration), the sidereal time, the
// altitude without refraction, the local circumstances of the solar eclipse
// of 1999 August 11 at Stuttgart and the lunar eclipse of 2018 July 27.
// Delta-T is fixed per eclipse (the value written into the file), so that
// both sides turn TT into UT alike.
//
// Rows of key=value fields. Columns of the S rows (solar, topocentric at the place): UT hours,
// separation of the centres (arc minutes), position angle of the Moon from
// the Sun (degrees, north through east), parallactic angle of the Sun
// (degrees), altitude of the Sun (degrees), covered share of the Sun's disk
// (percent, area of the lens between the two apparent disks), distance of
// the Moon from the observer (equatorial Earth radii of 6378.1366 km).
// L rows (lunar, geocentric): UT hours, separation of the Moon from the
// antisolar point (arc minutes), position angle of the Moon from it.
// C rows: the eclipses' contacts (UT hours; the umbral ones of the lunar
// eclipse) and peak obscuration (percent). P and Q: place and Delta-T (s).
//
// Run:  npm install --prefix /some/scratch/dir astronomy-engine@2.1.19
//       NODE_PATH=/some/scratch/dir/node_modules node local_view_reference.js > ../../tests/data/eclipse/local_view_reference.txt

'use strict';
const A = require('astronomy-engine');
const path = require('path');
const fs = require('fs');
const VERSION = JSON.parse(fs.readFileSync(
    path.join(path.dirname(require.resolve('astronomy-engine')), 'package.json'), 'utf8')).version;

const DEG = 180 / Math.PI;
const RAD = Math.PI / 180;
// The library's radii (not exported): the Sun's, and the Moon's equatorial.
const SUN_RADIUS_KM = 695700.0;
const MOON_EQUATORIAL_RADIUS_KM = 1738.1;
const EARTH_EQUATORIAL_RADIUS_KM = 6378.1366;

function hoursOf(time) {
  const d = time.date;
  return d.getUTCHours() + d.getUTCMinutes() / 60 + (d.getUTCSeconds() + d.getUTCMilliseconds() / 1000) / 3600;
}

// Separation (degrees) and position angle (degrees, [0, 360)) of point 2 from point 1.
function bearing(ra1, dec1, ra2, dec2) {
  const da = (ra2 - ra1) * 15 * RAD;
  const d1 = dec1 * RAD;
  const d2 = dec2 * RAD;
  const east = Math.cos(d2) * Math.sin(da);
  const north = Math.sin(d2) * Math.cos(d1) - Math.cos(d2) * Math.sin(d1) * Math.cos(da);
  const sep = Math.atan2(Math.hypot(east, north), Math.sin(d1) * Math.sin(d2) + Math.cos(d1) * Math.cos(d2) * Math.cos(da));
  let pa = Math.atan2(east, north) * DEG;
  if (pa < 0) pa += 360;
  return { sep: sep * DEG, pa };
}

// Covered share (percent) of a disk of radius b by a disk of radius a at distance s.
function overlap(a, b, s) {
  if (s >= a + b) return 0;
  if (s <= a - b) return 100;
  if (s <= b - a) return 100 * a * a / (b * b);
  const x = (b * b + s * s - a * a) / (2 * s);
  const y = s - x;
  const area = b * b * Math.acos(x / b) + a * a * Math.acos(y / a) - s * Math.sqrt(b * b - x * x);
  return 100 * area / (Math.PI * b * b);
}

function fixed(x, d) { return x.toFixed(d); }

const out = [];
out.push(`# astronomy-engine ${VERSION}, tools/reference/local_view_reference.js`);

// --- 1999 August 11, Stuttgart ---------------------------------------------
{
  const dtSeconds = 64.0;
  A.SetDeltaTFunction(() => dtSeconds);
  const place = new A.Observer(48.7833, 9.1833, 0);
  out.push(`# solar 1999-08-11 Stuttgart lat ${place.latitude} lon ${place.longitude} deltaT ${dtSeconds}`);
  out.push(`P lat=${place.latitude} lon=${place.longitude} deltaT=${dtSeconds}`);
  const info = A.SearchLocalSolarEclipse(A.MakeTime(new Date(Date.UTC(1999, 7, 10))), place);
  out.push(`C id=solar c1=${fixed(hoursOf(info.partial_begin.time), 5)} c2=${fixed(hoursOf(info.total_begin.time), 5)} ` +
           `max=${fixed(hoursOf(info.peak.time), 5)} c3=${fixed(hoursOf(info.total_end.time), 5)} ` +
           `c4=${fixed(hoursOf(info.partial_end.time), 5)} obsc=${fixed(100 * info.obscuration, 3)}`);
  // Every ten minutes, and 10:34 UT inside the total phase.
  const grid = [];
  for (let minutes = 9 * 60 + 10; minutes <= 12 * 60 + 20; minutes += 10) grid.push(minutes);
  grid.splice(grid.indexOf(10 * 60 + 30) + 1, 0, 10 * 60 + 34);
  for (const minutes of grid) {
    const time = A.MakeTime(new Date(Date.UTC(1999, 7, 11, 0, minutes)));
    const sun = A.Equator(A.Body.Sun, time, place, true, true);
    const moon = A.Equator(A.Body.Moon, time, place, true, true);
    const b = bearing(sun.ra, sun.dec, moon.ra, moon.dec);
    const lst = A.SiderealTime(time) + place.longitude / 15;
    const h = (lst - sun.ra) * 15 * RAD;
    const phi = place.latitude * RAD;
    const dec = sun.dec * RAD;
    let q = Math.atan2(Math.sin(h), Math.tan(phi) * Math.cos(dec) - Math.sin(dec) * Math.cos(h)) * DEG;
    const hor = A.Horizon(time, place, sun.ra, sun.dec, '');
    const rs = Math.asin(SUN_RADIUS_KM / (sun.dist * A.KM_PER_AU)) * DEG;
    const rm = Math.asin(MOON_EQUATORIAL_RADIUS_KM / (moon.dist * A.KM_PER_AU)) * DEG;
    out.push(`S ut=${fixed(minutes / 60, 5)} sep=${fixed(60 * b.sep, 4)} pa=${fixed(b.pa, 3)} q=${fixed(q, 3)} ` +
             `alt=${fixed(hor.altitude, 3)} obsc=${fixed(overlap(rm, rs, b.sep), 3)} ` +
             `dist=${fixed(moon.dist * A.KM_PER_AU / EARTH_EQUATORIAL_RADIUS_KM, 5)}`);
  }
}

// --- 2018 July 27, geocentric ------------------------------------------------
{
  const dtSeconds = 69.2;
  A.SetDeltaTFunction(() => dtSeconds);
  out.push(`# lunar 2018-07-27 geocentric deltaT ${dtSeconds}`);
  out.push(`Q deltaT=${dtSeconds}`);
  const ecl = A.SearchLunarEclipse(A.MakeTime(new Date(Date.UTC(2018, 6, 20))));
  const at = (minutes) => ecl.peak.AddDays(minutes / 1440);
  out.push(`C id=lunar c1=${fixed(hoursOf(at(-ecl.sd_partial)), 5)} c2=${fixed(hoursOf(at(-ecl.sd_total)), 5)} ` +
           `max=${fixed(hoursOf(ecl.peak), 5)} c3=${fixed(hoursOf(at(ecl.sd_total)), 5)} ` +
           `c4=${fixed(hoursOf(at(ecl.sd_partial)), 5)} obsc=${fixed(100 * ecl.obscuration, 3)}`);
  for (let minutes = 18 * 60 + 30; minutes <= 22 * 60 + 10; minutes += 10) {
    const time = A.MakeTime(new Date(Date.UTC(2018, 6, 27, 0, minutes)));
    const rot = A.Rotation_EQJ_EQD(time);
    const moon = A.EquatorFromVector(A.RotateVector(rot, A.GeoMoon(time)));
    const s = A.RotateVector(rot, A.GeoVector(A.Body.Sun, time, true));
    const shadow = A.EquatorFromVector(new A.Vector(-s.x, -s.y, -s.z, s.t));
    const b = bearing(shadow.ra, shadow.dec, moon.ra, moon.dec);
    out.push(`L ut=${fixed(minutes / 60, 5)} sep=${fixed(60 * b.sep, 4)} pa=${fixed(b.pa, 3)}`);
  }
}

console.log(out.join('\n'));
