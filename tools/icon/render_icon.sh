#!/usr/bin/env bash
# Renders resources/desktop/selnara.svg to the PNG sizes of the hicolor icon
# theme (librsvg2-bin's rsvg-convert). Run only when the drawing changes; the
# PNGs are kept in the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$root/resources/desktop/selnara.svg" \
    -o "$root/resources/desktop/selnara-$size.png"
done
