#!/usr/bin/env bash
# The full corpus: the PDF manuals of Debian's documentation packages and every producer's file
# this machine can make (LibreOffice included), each numbered through `quillmark number` and
# checked; prints the counts and exits 1 on any failure.
# Usage: full.sh [--install] [WORK_DIR]   (--install: apt-get the producers and manuals first)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
install=()
if [ "${1:-}" = "--install" ]; then
  install=(--install)
  shift
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    ghostscript libreoffice-writer-nogui poppler-utils qpdf >/dev/null
fi
work=${1:-$(mktemp -d)}
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
[ -x "$build_dir/hostapp/quillmark" ] || QUILLMARK_BUILD_DIR="$build_dir" "$root/scripts/setup"
cmake --build "$build_dir" --target corpus_qt_maker >/dev/null
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$here/corpus.py" gather "$work/manuals" "${install[@]}"
"$python" "$here/corpus.py" generate "$work/generated" --qt-maker "$build_dir/tests/corpus_qt_maker" --office
cp "$root/examples/"*.pdf "$work/generated/"
"$python" "$here/corpus.py" run "$work/manuals" "$work/generated" --quillmark "$build_dir/hostapp/quillmark" \
  --keep "$work/failed"
