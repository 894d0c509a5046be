#!/usr/bin/env node
// Writes tests/data/astro/precession.csv: star places precessed from the mean
// equator and equinox J2000 to the mean equator and equinox of other epochs,
// computed once with the npm package astronomy-engine (MIT; precession model
// IAU 2006), independently of this program's code.
//
//   npm install --prefix /some/scratch/dir astronomy-engine@2.1.19
//   node tools/reference-planets/make_precession_references.js \
//        /some/scratch/dir/node_modules/astronomy-engine tests/data/astro/precession.csv
//
// astronomy-engine offers precession only together with nutation; the script
// goes to its true ecliptic of date, takes its nutation in longitude off
// again and turns the mean ecliptic place into the mean equator of date.
// The target instant is 0h TT of 1 January of the target year (Julian
// calendar before 1582), as the program's epochs are counted.
'use strict';

const fs = require('fs');
const path = require('path');

const [root, output] = process.argv.slice(2);
if (!root || !output) {
  process.stderr.write('usage: make_precession_references.js <astronomy-engine directory> <output csv>\n');
  process.exit(1);
}
const version = JSON.parse(fs.readFileSync(path.join(root, 'package.json'), 'utf8')).version;
const A = require(root);
const DEG = Math.PI / 180;
const J2000 = 2451545.0;

// Positions J2000: Hipparcos (Polaris, Vega, Sirius, Canopus), and three points.
const STARS = [
  ['Polaris', 2.530303, 89.264111],
  ['Vega', 18.615649, 38.783689],
  ['Sirius', 6.752477, -16.716117],
  ['Canopus', 6.399197, -52.695661],
  ['Equinox', 0.0, 0.0],
  ['Solstice', 6.0, 23.439281],
  ['NearPole', 0.0, 89.9],
];
// 0h TT, 1 January: 2050 and 2250 Gregorian, 1500 Julian.
const EPOCHS = [[2050, 2469807.5], [2250, 2542858.5], [1500, 2268923.5]];

function precessFromJ2000(raHours, decDeg, jdTt) {
  const time = A.AstroTime.FromTerrestrialTime(jdTt - J2000);
  const v = A.VectorFromSphere(new A.Spherical(decDeg, raHours * 15, 1), time);
  const ect = A.SphereFromVector(A.RotateVector(A.Rotation_EQJ_ECT(time), v));
  const tilt = A.e_tilt(time);
  const lon = (ect.lon - tilt.dpsi / 3600) * DEG;
  const lat = ect.lat * DEG;
  const eps = tilt.mobl * DEG;
  const sinDec = Math.sin(lat) * Math.cos(eps) + Math.cos(lat) * Math.sin(eps) * Math.sin(lon);
  const y = Math.sin(lon) * Math.cos(eps) - Math.tan(lat) * Math.sin(eps);
  let ra = Math.atan2(y, Math.cos(lon)) / DEG / 15;
  if (ra < 0) ra += 24;
  return [ra, Math.asin(sinDec) / DEG];
}

const rows = [
  `# Star places precessed from 2000.0 with astronomy-engine ${version} (npm, MIT),`,
  '# computed by tools/reference-planets/make_precession_references.js.',
  '# Mean equator and equinox of the target epoch (precession only, no nutation,',
  '# no proper motion). Target instant: 0h TT of 1 January of to_epoch (jd_tt).',
  'star,ra_2000_h,dec_2000_deg,to_epoch,jd_tt,ra_h,dec_deg',
];
for (const [name, ra, dec] of STARS) {
  for (const [epoch, jd] of EPOCHS) {
    const [r, d] = precessFromJ2000(ra, dec, jd);
    rows.push([name, ra, dec, epoch, jd, r.toFixed(8), d.toFixed(7)].join(','));
  }
}
fs.writeFileSync(output, `${rows.join('\n')}\n`);
