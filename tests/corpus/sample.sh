#!/usr/bin/env bash
# The corpus's sample in the test suite: every producer's file this machine can make, the
# repository's example, and one Debian manual when the machine has it, numbered and checked.
# Usage: sample.sh PYTHON QUILLMARK QT_MAKER
set -euo pipefail
python=$1 quillmark=$2 qt_maker=$3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" "$here/corpus.py" generate "$work/sample" --qt-maker "$qt_maker"
cp "$here/../../examples/sample.pdf" "$work/sample/example.pdf"
manual=/usr/share/doc/fontconfig/fontconfig-user.pdf.gz
if [ -r "$manual" ]; then gzip -dc "$manual" >"$work/sample/fontconfig-user.pdf"; fi
"$python" "$here/corpus.py" run "$work/sample" --quillmark "$quillmark" --timeout 120 --verbose
