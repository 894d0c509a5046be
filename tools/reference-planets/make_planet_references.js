#!/usr/bin/env node
// Writes tests/data/astro/planet_positions.csv: reference positions of the
// six planets computed once with two npm packages whose code is independent
// of this program's: astronomy-engine (MIT; its own abridgement of VSOP87,
// good to some 30") and astronomia (MIT; the full VSOP87 series).
//
//   npm install --prefix /some/scratch/dir astronomy-engine@2.1.19 astronomia@4.3.0
//   node tools/reference-planets/make_planet_references.js /some/scratch/dir/node_modules \
//        tests/data/astro/planet_positions.csv
//
// Every value is geometric (no light time, no aberration) and referred to the
// mean ecliptic and mean equinox of date: astronomy-engine's true ecliptic of
// date with its nutation in longitude (IAU 2000B) taken off again. Instants
// are given in TT (Julian day), so no Delta-T enters on either side.
'use strict';

const fs = require('fs');
const path = require('path');

const [modules, output] = process.argv.slice(2);
if (!modules || !output) {
  process.stderr.write('usage: make_planet_references.js <node_modules directory> <output csv>\n');
  process.exit(1);
}
const versionOf = (name) => JSON.parse(fs.readFileSync(path.join(modules, name, 'package.json'), 'utf8')).version;
const A = require(path.join(modules, 'astronomy-engine'));

const PLANETS = [
  [1, A.Body.Mercury], [2, A.Body.Venus], [3, A.Body.Mars],
  [4, A.Body.Jupiter], [5, A.Body.Saturn], [6, A.Body.Uranus],
];
const J2000 = 2451545.0;
// 0h TT on 1 January of each year, Gregorian calendar.
const HELIO_DATES = { 1600: 2305447.5, 1800: 2378496.5, 1900: 2415020.5, 2000: 2451544.5,
                      2100: 2488069.5, 2200: 2524593.5, 2400: 2597641.5 };
// The geocentric check: two dates a century apart.
const GEO_DATES = { 1950: 2433282.5, 2050: 2469807.5 };

function meanEclipticOfDate(vectorEqj, time) {
  const ect = A.RotateVector(A.Rotation_EQJ_ECT(time), vectorEqj);
  const s = A.SphereFromVector(ect);
  const dpsiDeg = A.e_tilt(time).dpsi / 3600;
  let lon = (s.lon - dpsiDeg) % 360;
  if (lon < 0) lon += 360;
  return { lon, lat: s.lat, dist: s.dist };
}

async function main() {
  const { pathToFileURL } = require('url');
  const astronomia = path.join(modules, 'astronomia');
  const { planetposition } = await import(pathToFileURL(path.join(astronomia, 'lib', 'index.cjs')).href);
  const series = async (name) => (await import(pathToFileURL(path.join(astronomia, 'data', `${name}.js`)).href)).default;
  // astronomia 4.3.0's VSOP87D file of Uranus holds one term of NaN, so Uranus
  // is taken from VSOP87B (J2000) and precessed to the date by astronomia.
  const FULL = [
    [1, await series('vsop87Dmercury')], [2, await series('vsop87Dvenus')], [3, await series('vsop87Dmars')],
    [4, await series('vsop87Djupiter')], [5, await series('vsop87Dsaturn')], [6, await series('vsop87Buranus')],
  ];
  const rows = [];
  rows.push(`# Reference positions computed by tools/reference-planets/make_planet_references.js`);
  rows.push(`# with astronomy-engine ${versionOf('astronomy-engine')} (rows helio, geo) and astronomia ${versionOf('astronomia')} (rows vsop).`);
  rows.push('# Time scale: TT (jd_tt). Geometric positions, mean ecliptic and equinox of date,');
  rows.push('# degrees and AU.');
  rows.push('# helio: heliocentric l, b, r of the planet (astronomy-engine).');
  rows.push('# vsop:  heliocentric l, b, r of the full VSOP87 series (astronomia; Uranus from');
  rows.push('#       VSOP87B precessed to the date).');
  rows.push('# geo: geocentric lambda, beta, Delta of the planet (planet minus Earth at the');
  rows.push('#      same instant), with the geometric Sun of date (lon, R) seen from the Earth.');
  rows.push('kind,year,planet,jd_tt,lon_deg,lat_deg,dist_au,sun_lon_deg,sun_dist_au');
  for (const [year, jd] of Object.entries(HELIO_DATES)) {
    const time = A.AstroTime.FromTerrestrialTime(jd - J2000);
    for (const [k, body] of PLANETS) {
      const p = meanEclipticOfDate(A.HelioVector(body, time), time);
      rows.push(['helio', year, k, jd, p.lon.toFixed(7), p.lat.toFixed(7), p.dist.toFixed(8), '', ''].join(','));
    }
    for (const [k, data] of FULL) {
      const c = new planetposition.Planet(data).position(jd);
      const deg = 180 / Math.PI;
      rows.push(['vsop', year, k, jd, (c.lon * deg).toFixed(7), (c.lat * deg).toFixed(7), c.range.toFixed(8), '', ''].join(','));
    }
  }
  for (const [year, jd] of Object.entries(GEO_DATES)) {
    const time = A.AstroTime.FromTerrestrialTime(jd - J2000);
    const earth = A.HelioVector(A.Body.Earth, time);
    const sun = meanEclipticOfDate(new A.Vector(-earth.x, -earth.y, -earth.z, time), time);
    for (const [k, body] of PLANETS) {
      const h = A.HelioVector(body, time);
      const g = new A.Vector(h.x - earth.x, h.y - earth.y, h.z - earth.z, time);
      const p = meanEclipticOfDate(g, time);
      rows.push(['geo', year, k, jd, p.lon.toFixed(7), p.lat.toFixed(7), p.dist.toFixed(8),
                 sun.lon.toFixed(7), sun.dist.toFixed(8)].join(','));
    }
  }
  fs.writeFileSync(output, `${rows.join('\n')}\n`);
}

main().catch((e) => { process.stderr.write(`${e.stack || e}\n`); process.exit(1); });
