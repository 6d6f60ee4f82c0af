#!/usr/bin/env bash
# Builds the Release program and its Debian package (build-release/sequora_*.deb), installs the
# package into a scratch root and checks what a user gets: the dependencies resolve, the program
# is stripped and runs (--version, an export, German under a German locale), the manual page,
# the guide, the icons and the desktop files are in place and valid.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
b="$root/build-release"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$b" -j "$(nproc)"
rm -f "$b"/sequora_*.deb
(cd "$b" && cpack -G DEB >/dev/null)
deb=$(ls "$b"/sequora_*.deb)
echo "Package: $deb"

fail() { echo "package.sh: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libpoppler-qt6 libqpdf libzint libcups2 libharfbuzz libfribidi; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# Every dependency can be installed from the archive (a simulation: nothing changes).
apt-get install -s -qq "$deb" >/dev/null 2>"$scratch/apt.err" || { cat "$scratch/apt.err" >&2; fail "dependencies do not resolve"; }

dpkg-deb -x "$deb" "$scratch/root"
usr="$scratch/root/usr"
exe="$usr/bin/sequora"
readelf -S "$exe" | grep -qE '\.debug_info|\.symtab' && fail "the program is not stripped"

export QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= LANGUAGE= LC_MESSAGES=
home="$scratch/home"
mkdir -p "$home/run" && chmod 700 "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"

version=$("$exe" --version)
grep -qx "sequora $(dpkg-deb -f "$deb" Version)" <<<"$version" || fail "--version: $version"
# An export from the installed program, checked as a RIP would meet it.
"$exe" --export-pdf "$scratch/example.pdf" "$usr/share/doc/sequora/examples/example.sqt" 2>"$scratch/export.err" ||
  { cat "$scratch/export.err" >&2; fail "the export failed"; }
[ -s "$scratch/export.err" ] && { cat "$scratch/export.err" >&2; fail "the export wrote to stderr"; }
qpdf --check "$scratch/example.pdf" >/dev/null || fail "the exported PDF does not pass qpdf --check"
pdftotext "$scratch/example.pdf" - | grep -q "No. 00001" || fail "the exported PDF lacks its first number"
# The installed translations are found beside the installed program.
german=$(LC_ALL= LANG=de_DE.UTF-8 "$exe" --help)
grep -q "sequora" <<<"$german" || fail "German --help: $german"
grep -q "^Usage:" <<<"$german" && fail "--help under a German locale is in English"
# Without a display: one line that says so, status 1.
set +e; "$exe" 2>"$scratch/nodisplay.err"; rc=$?; set -e
[ $rc -eq 1 ] && [ "$(wc -l <"$scratch/nodisplay.err")" -eq 1 ] || { cat "$scratch/nodisplay.err" >&2; fail "without a display: status $rc"; }

test -f "$usr/share/doc/sequora/SQ2ProHelp.pdf" || fail "no user guide"
test -f "$usr/share/doc/sequora/copyright" || fail "no copyright file"
test -f "$usr/share/sequora/translations/sequora_de.qm" || fail "no German translation"
for size in 16 22 24 32 48 64 128 256; do
  test -f "$usr/share/icons/hicolor/${size}x${size}/apps/sequora.png" || fail "no ${size} px icon"
done
test -f "$usr/share/icons/hicolor/scalable/apps/sequora.svg" || fail "no scalable icon"
manual=$(MANWIDTH=80 man --warnings -l "$usr/share/man/man1/sequora.1.gz" 2>"$scratch/man.err") ||
  fail "manual page: $(cat "$scratch/man.err")"
[ -s "$scratch/man.err" ] && fail "manual page: $(cat "$scratch/man.err")"
grep -q -- "--export-pdf" <<<"$manual" || fail "the manual page lacks --export-pdf"
desktop-file-validate "$usr/share/applications/sequora.desktop" || fail "desktop file"
grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$usr/share/metainfo/com.corvane.sequora.metainfo.xml" ||
  fail "the metainfo's releases lack this version"
appstreamcli validate --no-net "$usr/share/metainfo/com.corvane.sequora.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$usr/share/metainfo/com.corvane.sequora.metainfo.xml")"
echo "Package checked: installs, runs, exports, reads German, documents itself."
