#!/usr/bin/env bash
# Runs selnara-cli over a broad sample of eclipses, places and options and
# keeps every output and every written file in one folder, so that two builds
# can be compared byte for byte after a change that must not alter a result:
#   tools/output-sample/run.sh build/bin /tmp/before
#   ... change, build ...
#   tools/output-sample/run.sh build/bin /tmp/after && diff -r /tmp/before /tmp/after
set -uo pipefail
bin=$(cd "$1" && pwd)
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
cli=$bin/selnara-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen

n=0
run() {
  n=$((n + 1))
  local name f
  name=$(printf '%03d' "$n")
  { echo "\$ selnara-cli $*"; "$cli" "$@" 2>&1; echo "exit $?"; } >"$out/$name.txt"
  for f in "$work"/*; do
    [ -e "$f" ] || continue
    mv "$f" "$out/$name-$(basename "$f")"
  done
}

solar=("08.04.2024 18.21" "02.10.2024 18.46" "29.03.2025 10.46" "12.08.2026 17.49"
       "06.02.2027 15.58" "02.08.2027 10.07" "11.08.1999 11.04" "20.03.2015 9.46"
       "21.08.2017 18.26" "14.12.2020 16.14" "26.12.2019 5.18" "10.06.2021 10.43")
places=("32.7767 -96.7970" "48.78 9.18" "52.52 13.405" "25.69 32.64" "-33.87 151.21"
        "40.42 -3.70" "64.13 -21.90" "0 0" "-77.8 166.7")
for e in "${solar[@]}"; do
  set -- $e
  run path --date "$1" --time "$2"
  run path --date "$1" --time "$2" --points --format csv
  run path --date "$1" --time "$2" --format json --no-partial --step 1
  run path --date "$1" --time "$2" --table table.txt --geojson zone.geojson --kml zone.kml --delta-t-sigma
  for p in "${places[@]}"; do
    set -- $e $p
    run local --date "$1" --time "$2" --lat "$3" --lon "$4"
    run local --date "$1" --time "$2" --lat "$3" --lon "$4" --method 1 --format json
    run local --date "$1" --time "$2" --lat "$3" --lon "$4" --method 0 --precise
  done
  set -- $e
  for f in "$root"/resources/cities/*.txt; do
    run report --date "$1" --time "$2" --cities "$f"
    run report --date "$1" --time "$2" --cities "$f" --html --zone partial --out report.html
    run report --date "$1" --time "$2" --cities "$f" --zone central --method 1 --precise
  done
  run map --date "$1" --time "$2" --projection globus --zoom 1 --size 640x360 --outlines 30 --out map.png
  run map --date "$1" --time "$2" --projection lambert --size 400x300 --grid --out map.bmp
done
run local --date 08.04.2024 --time 18.21 --lat 32.4600 --lon -96.4700 --packed
run local --date 08.04.2024 --time 18.21 --lat 32.7767 --lon -96.7970 \
  --moon-library liblunor_elp.so --sun-library libsol_vsop87.so --precise --format json
run search --from 1999 --years 30 --list-file list.txt
run search --from -1000 --years 20 --format json
run search --from 2024 --years 10 --lunar --format csv
for e in "14.03.2025 7.02" "07.09.2025 18.14" "03.03.2026 11.34" "28.08.2026 4.14" "21.01.2019 5.12" "05.05.2023 17.24"; do
  set -- $e
  run lunar --date "$1" --time "$2"
  run lunar --date "$1" --time "$2" --delta-t 70
  run map --date "$1" --time "$2" --lunar --projection erdkarte --size 500x250 --out map.png
done
for y in -4000 -500 0 1000 1600 1820 1900 1950 2000 2025 2100 3000 9999; do
  run deltat --date 01.01.$y
done
run deltat --date 01.01.2025 --time 12.00 --formula "62.92+0.32217*(t*100-100)+0.005589*sqr(t*100-100)"
run deltat --date 01.01.2025 --formula "3 * t"
run where-next --lat 52.52 --lon 13.405 --from 2025
run where-next --lat 48.78 --lon 9.18 --from 1990 --to 2010 --min-obscuration 90
for t in "08.04.2024 18.43 32.7767 -96.7970" "11.08.1999 10.34 48.78 9.18" "01.01.2000 0.00 0 0" "21.06.1500 12.00 -40 170"; do
  set -- $t
  run sky --date "$1" --time "$2" --lat "$3" --lon "$4"
  run sky --date "$1" --time "$2" --lat "$3" --lon "$4" --format json --delta-t 60
done
run local --date 08.04.2024 --time 18.21 --lat 99 --lon 0
run path --date 08.04.2024 --time 12.00
run --version
