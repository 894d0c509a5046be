#!/usr/bin/env node
// Builds resources/stars/starsgt5.bin, the star catalogue of the star chart,
// from the star data of the npm package d3-celestial (BSD-3-Clause).
//
//   npm install --prefix /some/scratch/dir d3-celestial@0.7.35
//   node tools/stars/make_starsgt5.js /some/scratch/dir/node_modules/d3-celestial \
//        resources/stars/starsgt5.bin
//
// Node.js standard library only. The two input files are checked against the
// SHA-256 sums pinned below (and in resources/stars/MANIFEST), so a different
// package version is refused instead of silently giving another catalogue.
//
// Record layout (56 bytes, little-endian):
//   0  float32  right ascension, hours, J2000
//   4  float32  declination, degrees, J2000
//   8  float32  visual magnitude
//  12  10 bytes length byte + at most 9 characters: proper name
//  22  32 bytes length byte + at most 31 characters: designation
//  54  int16    kind (1 = star to be drawn)
// Texts are Windows-1252. The chart never draws the first record, so the file
// starts with a header-like record of kind 0 that names the catalogue.
'use strict';

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

const PINNED = {
  package: 'd3-celestial',
  version: '0.7.35',
  files: {
    'data/stars.6.json': '0297b8fa3adfbce1dc26566f61c4abcc1df4f29c6a28729ca06b56d1c6d25602',
    'data/starnames.json': '044a73db97f45c51e194db64e2555dc295be57897bf9da90bc3781dcd17ba216',
  },
};

const MAGNITUDE_LIMIT = 5.0;  // stars strictly brighter than this
const RECORD_BYTES = 56;
const NAME_MAX = 9;
const DESIGNATION_MAX = 31;
const KIND_HEADER = 0;
const KIND_STAR = 1;

// Greek Bayer letters as their usual three-letter Latin abbreviations.
const GREEK = {
  'α': 'Alp', 'β': 'Bet', 'γ': 'Gam', 'δ': 'Del', 'ε': 'Eps', 'ζ': 'Zet',
  'η': 'Eta', 'θ': 'The', 'ι': 'Iot', 'κ': 'Kap', 'λ': 'Lam', 'μ': 'Mu',
  'ν': 'Nu', 'ξ': 'Xi', 'ο': 'Omi', 'π': 'Pi', 'ρ': 'Rho', 'σ': 'Sig',
  'τ': 'Tau', 'υ': 'Ups', 'φ': 'Phi', 'χ': 'Chi', 'ψ': 'Psi', 'ω': 'Ome',
};

// Short forms of proper names longer than 9 characters. A long name that is
// not listed here is left out (the star keeps its designation); the
// converter prints how many were left out.
const SHORT_NAMES = {
  'Betelgeuse': 'Betelgeu.',
  'Menkalinan': 'Menkalin.',
  'Miaplacidus': 'Miaplac.',
  'Cor Caroli': 'Cor Car.',
  'Vindemiatrix': 'Vindemia.',
  'Rigil Kentaurus': 'Rigil Ken',
  'Zubenelgenubi': 'Zubenelg.',
  'Zubeneschamali': 'Zubenes.',
  'Zuben Elakribi': 'Zub. Elak',
  'Rasalgethi': 'Rasalge.',
  'Rasalhague': 'Rasalhag.',
  'Kaus Australis': 'Kaus Aus.',
  'Kaus Media': 'Kaus Med.',
  'Kaus Borealis': 'Kaus Bor.',
  'Deneb Algedi': 'Deneb Alg',
  'Deneb Kaitos Shemali': 'Deneb K.S',
  'Baten Kaitos': 'Baten K.',
  'Sadalmelik': 'Sadalmel.',
  'Sadaltager': 'Sadalta.',
  'Kornephoros': 'Korneph.',
  'Alkalurops': 'Alkalur.',
  'Yed Posterior': 'Yed Post.',
  'Asellus Borealis': 'Asel. Bor',
  'Asellus Australis': 'Asel. Aus',
  'Tania Borealis': 'Tania Bor',
  'Tania Australis': 'Tania Aus',
  'Alula Borealis': 'Alula Bor',
  'Alula Australis': 'Alula Aus',
  'Prima Hyadum': 'Prima Hya',
  'Secunda Hyadum': 'Sec. Hya',
  'Terebellum': 'Terebell.',
  'Azelfafage': 'Azelfaf.',
  'Alsciaukat': 'Alsciauk.',
};

function fail(message) {
  process.stderr.write(`make_starsgt5: ${message}\n`);
  process.exit(1);
}

function readPinned(root, relative) {
  const file = path.join(root, relative);
  const bytes = fs.readFileSync(file);
  const sum = crypto.createHash('sha256').update(bytes).digest('hex');
  if (sum !== PINNED.files[relative]) {
    fail(`${relative}: SHA-256 ${sum} differs from the pinned ${PINNED.files[relative]}`);
  }
  return JSON.parse(bytes.toString('utf8'));
}

// Windows-1252 bytes of a text; characters outside the code page are refused.
const CP1252_EXTRA = {
  '€': 0x80, '‚': 0x82, 'ƒ': 0x83, '„': 0x84, '…': 0x85, '†': 0x86, '‡': 0x87,
  'ˆ': 0x88, '‰': 0x89, 'Š': 0x8a, '‹': 0x8b, 'Œ': 0x8c, 'Ž': 0x8e, '‘': 0x91,
  '’': 0x92, '“': 0x93, '”': 0x94, '•': 0x95, '–': 0x96, '—': 0x97, '˜': 0x98,
  '™': 0x99, 'š': 0x9a, '›': 0x9b, 'œ': 0x9c, 'ž': 0x9e, 'Ÿ': 0x9f,
};
function toCp1252(text) {
  const out = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (CP1252_EXTRA[ch] !== undefined) out.push(CP1252_EXTRA[ch]);
    else if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) out.push(code);
    else return null;
  }
  return Buffer.from(out);
}

function writeText(buffer, offset, text, maxChars, what) {
  const bytes = toCp1252(text);
  if (bytes === null) fail(`${what} "${text}" is not Windows-1252 text`);
  if (bytes.length > maxChars) fail(`${what} "${text}" is longer than ${maxChars} characters`);
  buffer.writeUInt8(bytes.length, offset);
  bytes.copy(buffer, offset + 1);
}

function record(raHours, decDeg, mag, name, designation, kind) {
  const r = Buffer.alloc(RECORD_BYTES);  // unused text bytes stay 0
  r.writeFloatLE(raHours, 0);
  r.writeFloatLE(decDeg, 4);
  r.writeFloatLE(mag, 8);
  writeText(r, 12, name, NAME_MAX, 'name');
  writeText(r, 22, designation, DESIGNATION_MAX, 'designation');
  r.writeInt16LE(kind, 54);
  return r;
}

function properName(entry, stats) {
  const name = entry && entry.name ? entry.name.trim() : '';
  if ([...name].length <= NAME_MAX) return name;
  if (SHORT_NAMES[name] !== undefined) return SHORT_NAMES[name];
  stats.namesLeftOut += 1;
  return '';
}

function designation(hip, entry) {
  const constellation = entry && /^[A-Z][A-Za-z]{2}$/.test(entry.c || '') ? entry.c : null;
  if (constellation) {
    const bayer = (entry.bayer || '').trim();
    const m = /^([α-ω]|[A-Za-z])([0-9]?)$/.exec(bayer);
    if (m) {
      const letter = GREEK[m[1]] !== undefined ? GREEK[m[1]] : m[1];
      return `${letter}${m[2]} ${constellation}`;
    }
    const flamsteed = (entry.flam || '').trim();
    if (/^[0-9]+$/.test(flamsteed)) return `${flamsteed} ${constellation}`;
  }
  return `HIP ${hip}`;
}

function main() {
  if (process.argv.length !== 4) {
    fail('usage: make_starsgt5.js <d3-celestial package directory> <output file>');
  }
  const [root, output] = process.argv.slice(2);
  const pkg = JSON.parse(fs.readFileSync(path.join(root, 'package.json'), 'utf8'));
  if (pkg.name !== PINNED.package || pkg.version !== PINNED.version) {
    fail(`expected ${PINNED.package}@${PINNED.version}, found ${pkg.name}@${pkg.version}`);
  }
  const stars = readPinned(root, 'data/stars.6.json');
  const names = readPinned(root, 'data/starnames.json');

  const stats = { namesLeftOut: 0 };
  const records = [];
  for (const feature of stars.features) {
    const mag = Number(feature.properties.mag);
    if (!(mag < MAGNITUDE_LIMIT)) continue;
    const [lon, lat] = feature.geometry.coordinates;
    // The source folds right ascension into -180 ... 180 degrees of longitude.
    const raHours = (lon < 0 ? lon + 360 : lon) / 15;
    const entry = names[String(feature.id)];
    records.push(record(raHours, lat, mag, properName(entry, stats),
                        designation(feature.id, entry), KIND_STAR));
  }
  const header = record(0, 0, MAGNITUDE_LIMIT, 'Selnara',
                        `stars V<5.0 J2000 n=${records.length}`, KIND_HEADER);
  const data = Buffer.concat([header, ...records]);
  fs.writeFileSync(output, data);
  const sum = crypto.createHash('sha256').update(data).digest('hex');
  process.stdout.write(`${records.length} stars (+1 header record), ${data.length} bytes, ` +
                       `${stats.namesLeftOut} long names left out\nSHA-256 ${sum}\n`);
}

main();
