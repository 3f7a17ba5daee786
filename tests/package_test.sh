#!/usr/bin/env bash
# The Debian package an office installs: `cpack -G DEB` from the build,
# unpacked into a scratch root with dpkg -x, holds exactly the programs, the
# manual pages and the documents the build installs, depends on what
# dpkg-shlibdeps found, passes lintian without an error or a warning (where
# lintian is installed), and runs from there as the built programs do.
#
# Usage: package_test.sh SOURCE_DIR BUILD_DIR CPACK "PROGRAMS" "MANUAL_PAGES" "DOCUMENTS"
# (the three lists as CMake gives them, separated by ";").
# Exit status 77 (reported as skipped) only when cpack or dpkg-deb is missing.
set -euo pipefail
top=$1
build=$2
cpack=$3
IFS=';' read -r -a programs <<<"$4"
IFS=';' read -r -a manual_pages <<<"$5"
IFS=';' read -r -a documents <<<"$6"

for tool in "$cpack" dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (Debian packages cmake and dpkg)"
    exit 77
  fi
done
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  echo "FAILED: dpkg-shlibdeps is missing - install the Debian package dpkg-dev"
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/retplan-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# Compares an expected text (first argument) with what came (second).
same() {
  local what=$1 expected=$2 got=$3
  if [ "$expected" != "$got" ]; then
    fail "$what"
    diff <(echo "$expected") <(echo "$got") || true
  fi
}

if ! (cd "$scratch" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAILED: cpack -G DEB"
  exit 1
fi

# The version the programs report names the package.
version=$("$build/retplan" --version | sed -n 's/^retplan (VORNA retirement planning) //p')
architecture=$(dpkg --print-architecture)
deb="$scratch/out/retplan_${version}_${architecture}.deb"
same "the package file" "$deb" "$(ls "$scratch"/out/*.deb)"
[ -f "$deb" ] || exit 1

same "the package's name, version and architecture" \
  "$(printf 'retplan\n%s\n%s' "$version" "$architecture")" \
  "$(dpkg-deb -f "$deb" Package Version Architecture | sed 's/^[A-Za-z]*: //')"
# The run-time libraries, by their Debian packages (the versions are the
# machine's); a package without them would install and then not start.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/^Depends: //' | tr ',' '\n' | sed -E 's/^ *//; s/ .*//' | sort)
for needed in libc6 libstdc++6; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done
# The PDF maker's font comes from a font package, not from a library.
if grep -qx retplan-pdf <<<"$(printf '%s\n' "${programs[@]}")"; then
  grep -q 'fonts-dejavu-core | fonts-liberation' <<<"$(dpkg-deb -f "$deb" Depends)" ||
    fail "Depends lacks the font: $(dpkg-deb -f "$deb" Depends)"
fi

# The name a file of the source has in the package: the manual pages and
# the changelog compressed, as Debian keeps them.
installed_name() {
  case $1 in
    man/* | */changelog) echo "$(basename "$1").gz" ;;
    *) basename "$1" ;;
  esac
}
# Whether the installed file holds the source file's text.
same_text() {
  case $2 in
    *.gz) cmp -s "$1" <(gzip -dc "$2") ;;
    *) cmp -s "$1" "$2" ;;
  esac
}

# Every file of the package, nothing else.
expected=$(
  for program in "${programs[@]}"; do echo "./usr/bin/$program"; done
  for page in "${manual_pages[@]}"; do echo "./usr/share/man/man1/$(installed_name "$page")"; done
  for document in "${documents[@]}"; do echo "./usr/share/doc/retplan/$(installed_name "$document")"; done
)
same "the files of the package" "$(echo "$expected" | sort)" \
  "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"

root="$scratch/root"
dpkg -x "$deb" "$root"
for file in "${manual_pages[@]}"; do
  same_text "$top/$file" "$root/usr/share/man/man1/$(installed_name "$file")" || fail "the installed $file differs from the source"
done
for file in "${documents[@]}"; do
  same_text "$top/$file" "$root/usr/share/doc/retplan/$(installed_name "$file")" || fail "the installed $file differs from the source"
done
# The changelog names the package's version, as Debian's tools read it.
same "the changelog's version" "$version" \
  "$(gzip -dc "$root/usr/share/doc/retplan/changelog.gz" | sed -n '1s/^retplan (\([^)]*\)).*/\1/p')"
for program in "${programs[@]}"; do
  if grep -qF ' .comment' <<<"$(readelf -S "$root/usr/bin/$program" 2>/dev/null)"; then
    fail "/usr/bin/$program keeps its .comment section"
  fi
done

# What Debian's own check says of the package: no error and no warning;
# and from a Release build, the package's own, no note either (the
# hardening of the build flags among them) but those on spelling, which
# come from the screens' own texts.
if command -v lintian >/dev/null 2>&1; then
  lintian_status=0
  # Its own scratch files (it leaves some behind) go with the test's.
  TMPDIR="$scratch" lintian --pedantic -I "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
  [ "$lintian_status" -le 1 ] || { cat "$scratch/lintian.log"; fail "lintian could not check the package"; }
  if grep -E '^[EW]: ' "$scratch/lintian.log"; then fail "lintian finds errors or warnings in the package"; fi
  if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" &&
     grep -E '^[IP]: ' "$scratch/lintian.log" | grep -v ' spelling-error-in-binary '; then
    fail "lintian notes more than the screens' spelling in the package of a Release build"
  fi
else
  echo "note: lintian is not installed (Debian package lintian): the package is not checked by it"
fi
for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not a program"
done

# From the scratch root alone: nothing else on PATH, so the programs find
# each other there.
same "RETIRE --version" "RETIRE (VORNA retirement planning) $version" \
  "$(env -i PATH="$root/usr/bin" RETIRE --version 2>&1)"

# A piped demonstration: the menu, the demonstration module with the sample
# client, back to the menu, and leave. The installed programs show, byte
# for byte, what the built ones show in the same client directory.
client="$scratch/client"
demonstration() {
  rm -rf "$client"
  mkdir "$client"
  status=0
  (cd "$client" && printf '2\n3\n5\n' | env -i PATH="$1" RETIRE) >"$2.screen" 2>"$2.errors" || status=$?
  same "the demonstration from $1 ends well" "0" "$status"
  same "the demonstration from $1 reports nothing" "" "$(cat "$2.errors")"
}
demonstration "$root/usr/bin" "$scratch/installed"
demonstration "$(dirname "$build/RETIRE")" "$scratch/built"
grep -qxF "RETIREMENT PLANNING DEMO MODULE              CURRENT" "$scratch/installed.screen" ||
  fail "the installed demonstration shows no demonstration module screen"
grep -qxF 'LUMP-SUM NOW TO INVEST:.................. $    17,566' "$scratch/installed.screen" ||
  fail "the installed demonstration shows no sample client's figures"
same "the last answer of the installed demonstration" "TYPE OPTION DESIRED AND PRESS RETURN:.. 5" \
  "$(tr -d '\f' <"$scratch/installed.screen" | grep -v '^$' | tail -n 1)"
cmp -s "$scratch/installed.screen" "$scratch/built.screen" || {
  fail "the installed programs show another screen than the built ones"
  diff "$scratch/built.screen" "$scratch/installed.screen" || true
}

[ "$failures" -eq 0 ]
