#!/usr/bin/env bash
# Builds the Debian package of a build tree with CPack, unpacks it into a
# fresh directory tree (dpkg-deb -x) and checks the installed program there:
# its layout, the desktop entry and AppStream data (validated), the manual
# page, and selnara-cli run through its bin/ link from another working
# directory, which must find the lunar library in its program directory.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack"
fi
deb=$(ls "$work"/pkg/selnara_*.deb)
info=$(dpkg-deb -I "$deb")
for dep in libqt6widgets6 libqt6gui6 libc6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -q "Depends:.*$dep" <<<"$info" || fail "package does not depend on $dep"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/lib/selnara
for f in selnara selnara-cli liblunor.so liblunor_elp.so libsol_vsop87.so starsgt5.bin staedte_welt.txt staedte_dach.txt; do
  [ -f "$program/$f" ] || fail "$f missing in the program directory"
done
for exe in selnara selnara-cli; do
  [ "$(readlink "$root/usr/bin/$exe")" = "../lib/selnara/$exe" ] || fail "bin/$exe is no link to the program directory"
done
for f in usr/share/icons/hicolor/scalable/apps/selnara.svg usr/share/icons/hicolor/48x48/apps/selnara.png \
         usr/share/doc/selnara/NOTICE.md usr/share/doc/selnara/help/index.html; do
  [ -f "$root/$f" ] || fail "$f missing"
done

desktop-file-validate "$root/usr/share/applications/selnara.desktop" || fail "desktop entry"
grep -q '^Exec=selnara$' "$root/usr/share/applications/selnara.desktop" || fail "Exec line"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.selnara.Selnara.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log" >&2; fail "AppStream data"; }

man=$(gzip -dc "$root/usr/share/man/man1/selnara-cli.1.gz")
for cmd in search path local lunar where-next deltat; do
  grep -qxF ".SS ${cmd//-/\\-}" <<<"$man" || fail "manual page lacks the sub-command $cmd"
done
grep -q '^\.SH EXIT STATUS' <<<"$man" || fail "manual page lacks the exit statuses"

# Run from elsewhere, with a home of its own and no settings anywhere.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME=$work/home
unset XDG_CONFIG_HOME
cli=$root/usr/bin/selnara-cli
"$cli" --version | grep -q '^selnara-cli (Selnara) ' || fail "--version"
expected=$(printf '%s\n' "08.04.2024, ET:18.21, total" "02.10.2024, ET:18.46, ringförmig" \
  "29.03.2025, ET:10.46, partiell" "21.09.2025, ET:19.43, partiell" \
  "17.02.2026, ET:12.13, ringförmig" "12.08.2026, ET:17.49, total" "06.02.2027, ET:15.58, ringförmig")
[ "$("$cli" search --from 2024 --years 3)" = "$expected" ] || fail "search output"
# path needs the lunar library: found beside the real executable.
"$cli" path --date 08.04.2024 --time 18.21 | grep -q $'^greatest\t2460409.262083' || fail "path (lunar library)"
[ ! -e "$program/selnara.ini" ] || fail "selnara-cli wrote a settings file"
echo "package $(basename "$deb") checked"
