#!/usr/bin/env bash
# The font converter: a sound font is converted; each failure ends it with exit status 1,
# "bdf2fon: " and its reason on standard error, and no font file written.
# Usage: bdf2fon_test.sh BDF2FON
set -uo pipefail
prog=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cd "$run" || exit 1
cp "$here/tiny.bdf" tiny.bdf
# Line 36 of tiny.bdf is the second bitmap row of "A".
sed 's/^C0$/CG/' tiny.bdf >badrow.bdf
sed '/^CHARS/,$d' tiny.bdf >noglyphs.bdf
sed 's/^FONT_ASCENT .*/FONT_ASCENT 2000/' tiny.bdf >tall.bdf
# 300 pixels high with every character 100 wide: in version 2, 13 byte columns of 300 rows
# for each of the 224 characters, 873600 bytes, far past the 65535 its offsets reach.
sed -e 's/^FONT_ASCENT .*/FONT_ASCENT 300/' -e 's/^DWIDTH .*/DWIDTH 100 0/' tiny.bdf >large.bdf
names="--face Tiny --module TINY --notice TINY.txt"
fon="$names --out TINY.FON"

# Each row: id | arguments | standard error after "bdf2fon: ".
rows=(
  "no_inputs|$fon|usage: bdf2fon --face NAME --module NAME --out FILE.FON --notice FILE.txt [--version 2|3] [--license FILE] FONT.bdf..."
  "no_value|$fon tiny.bdf --face|missing value after --face"
  "version_4|--version 4 $fon tiny.bdf|--version is 2 or 3, not 4"
  "no_file|$fon absent.bdf|cannot open absent.bdf"
  "bad_row|$fon badrow.bdf|badrow.bdf:36: bitmap row is not hexadecimal: CG"
  "no_glyphs|$fon noglyphs.bdf|noglyphs.bdf is no usable BDF font"
  "height_2001|$fon tall.bdf|tall.bdf is no usable BDF font"
  "large_v2|--version 2 $fon large.bdf|cannot write TINY.FON: font too large for version 2"
  "no_folder|$names --out absent/TINY.FON tiny.bdf|cannot write absent/TINY.FON"
  "no_license|$fon --license absent.txt tiny.bdf|cannot open absent.txt"
)
fail=0
for row in "${rows[@]}"; do
  IFS='|' read -r id args want <<<"$row"
  rm -f TINY.FON TINY.txt
  # shellcheck disable=SC2086  # the arguments are words without blanks
  "$prog" $args >stdout 2>stderr
  status=$?
  got=$(cat stderr)
  if [ "$status" != 1 ] || [ "$got" != "bdf2fon: $want" ] || [ -s stdout ] || [ -e TINY.FON ]; then
    echo "$id: status $status (want 1), stderr '$got' (want 'bdf2fon: $want')$([ -e TINY.FON ] && echo ', TINY.FON written')"
    fail=1
  fi
done

# A sound font, in both versions.
for version in 2 3; do
  rm -f TINY.FON TINY.txt
  "$prog" --version $version $fon tiny.bdf >stdout 2>stderr
  status=$?
  first=$(head -n 1 TINY.txt 2>/dev/null)
  if [ "$status" != 0 ] || [ -s stderr ] || [ "$(head -c 2 TINY.FON 2>/dev/null)" != MZ ] ||
     [ "$first" != "TINY.FON was made by the project's font converter (tools/fon) from these bitmap fonts:" ]; then
    echo "version $version: status $status, stderr '$(cat stderr)', notice '$first'"
    fail=1
  fi
done
exit $fail
