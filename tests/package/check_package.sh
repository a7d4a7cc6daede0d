#!/usr/bin/env bash
# The Debian package: cpack builds it from the build folder, its Depends name the Debian packages the
# programs link, and unpacked with dpkg -x under a temporary root (no build tree involved) it holds
# the programs, the plug-in, the help, the man page, the desktop entry and the icon, and its
# `quillmark number` stamps a sample PDF with the plug-in of that root.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/out/quillmark_*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# Package names, without the soname versions that differ between releases.
for linked in libc6 libstdc libqpdf libharfbuzz0b libharfbuzz-subset libfreetype libfontconfig libboost-regex \
              libqt6widgets libqt6pdf; do
  grep -qE "(^|, )$linked" <<<"$depends" || fail "Depends lacks $linked: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/quillmark usr/bin/quillmark-gui usr/lib/quillmark/QuillmarkPI.so usr/lib/quillmark/libqmwin.so \
            usr/share/quillmark/ProgramData/Varnwell/Quillmark/Quillmark.chm usr/share/man/man1/quillmark.1 \
            usr/share/applications/quillmark-gui.desktop usr/share/icons/hicolor/scalable/apps/quillmark.svg; do
  [ -e "$root/$file" ] || fail "the package lacks $file"
done
grep -q '^Exec=quillmark-gui' "$root/usr/share/applications/quillmark-gui.desktop" || fail "desktop entry"
if command -v man >/dev/null; then
  man -l "$root/usr/share/man/man1/quillmark.1" 2>&1 >/dev/null | grep -q . && fail "the man page does not format cleanly"
fi

[ "$("$root/usr/bin/quillmark" --version)" = "quillmark $version" ] || fail "--version"

mkdir "$work/docs" "$work/registry"
cp "$source/examples/sample.pdf" "$work/docs/sample.pdf"
run_log="$work/run.log"
if ! (cd "$work/docs" && env -u QUILLMARK_PLUGIN_DIR -u QUILLMARK_COMMON_APPDATA QUILLMARK_REGISTRY_DIR="$work/registry" \
      LD_DEBUG=files "$root/usr/bin/quillmark" number sample.pdf -o numbered.pdf --footer --center \
      --format "- %page% / %total% -") >"$run_log" 2>&1; then
  cat "$run_log"; fail "quillmark number from the unpacked package"
fi
grep -q "file=$root/usr/lib/quillmark/QuillmarkPI.so .*dynamically loaded" "$run_log" \
  || fail "the plug-in was not loaded from the unpacked root"
grep -q "quillmark: saved numbered.pdf" "$run_log" || fail "no 'saved' line"
qpdf --check "$work/docs/numbered.pdf" >/dev/null || fail "qpdf --check numbered.pdf"
pdftotext -f 1 -l 1 "$work/docs/numbered.pdf" - | grep -q -- "- 1 / " || fail "the stamp is not on page 1"
echo "package $(basename "$deb"): Depends: $depends"
