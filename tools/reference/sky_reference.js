// Independent reference values for the star chart tests
// (tests/data/sky/sky_reference.txt).
//
// Uses the npm package astronomy-engine (version pinned in package.json) for
// the topocentric places of the Sun, the Moon and the planets Mercury ...
// Uranus, referred to the true equator and equinox of date (aberration and
// light time included), their altitude and azimuth without refraction, the
// planets' visual magnitudes and the Moon's illuminated fraction. Delta-T is
// held at a fixed value that the tests give the chart as well, so both sides
// turn UT into TT alike.
//
// Run:  npm install --prefix /some/scratch/dir astronomy-engine@2.1.19
//       NODE_PATH=/some/scratch/dir/node_modules node sky_reference.js > ../../tests/data/sky/sky_reference.txt

'use strict';
const A = require('astronomy-engine');
const path = require('path');
const fs = require('fs');
const VERSION = JSON.parse(fs.readFileSync(
    path.join(path.dirname(require.resolve('astronomy-engine')), 'package.json'), 'utf8')).version;

const DELTA_T_SECONDS = 69.2;
A.SetDeltaTFunction(() => DELTA_T_SECONDS);

// Instants (UT) and places: the total eclipse of 8 April 2024 at Dallas
// near its maximum, the night of the opposition of Mars 2020 at Berlin, and
// the night of the opposition of Jupiter 2022 at Sydney.
const CASES = [
  {name: 'dallas-2024', day: 8, month: 4, year: 2024, hour: 18, minute: 43, lat: 32.7767, lon: -96.7970},
  {name: 'berlin-2020', day: 13, month: 10, year: 2020, hour: 22, minute: 0, lat: 52.52, lon: 13.405},
  {name: 'sydney-2022', day: 26, month: 9, year: 2022, hour: 12, minute: 0, lat: -33.8688, lon: 151.2093},
];

const BODIES = [
  ['Sonne', A.Body.Sun], ['Mond', A.Body.Moon], ['Merkur', A.Body.Mercury],
  ['Venus', A.Body.Venus], ['Mars', A.Body.Mars], ['Jupiter', A.Body.Jupiter],
  ['Saturn', A.Body.Saturn], ['Uranus', A.Body.Uranus],
];

const f = (x, d) => x.toFixed(d);
console.log(`# Star chart reference: astronomy-engine ${VERSION} (npm), tools/reference/sky_reference.js.`);
console.log('# Topocentric, true equator and equinox of date, no refraction; Delta-T fixed.');
console.log('# case NAME DAY MONTH YEAR HOUR MINUTE LAT LON DELTA_T_SECONDS');
console.log('# body NAME RA_HOURS DEC_DEG ALT_DEG AZ_DEG_FROM_NORTH_EAST MAGNITUDE ILLUMINATED_FRACTION');
for (const c of CASES) {
  const time = A.MakeTime(new Date(Date.UTC(c.year, c.month - 1, c.day, c.hour, c.minute)));
  const observer = new A.Observer(c.lat, c.lon, 0);
  console.log(['case', c.name, c.day, c.month, c.year, c.hour, c.minute, c.lat, c.lon,
               DELTA_T_SECONDS].join(' '));
  for (const [name, body] of BODIES) {
    const eq = A.Equator(body, time, observer, true, true);
    const hor = A.Horizon(time, observer, eq.ra, eq.dec, null);
    const ill = A.Illumination(body, time);
    console.log(['body', name, f(eq.ra, 6), f(eq.dec, 5), f(hor.altitude, 5), f(hor.azimuth, 5),
                 f(ill.mag, 2), f(ill.phase_fraction, 4)].join(' '));
  }
}
