#!/usr/bin/env bash
# Writes packaging/session_code.ld, the order in which a Release build lays
# out the module's functions: first those a plain session runs, so that they
# lie together in a few pages of the program instead of being spread over
# all of it.
#   bash scripts/session-code.sh
# The kernel maps the pages around each page of a program that is touched
# (64 kB at a time), so a session that reaches one function in every part
# of the program has nearly the whole program in memory. The sessions, each
# run under valgrind's callgrind (Debian valgrind) on the Release build in
# build/bench, which then names every function it ran:
#   1. the demonstration: start-up, the module screen, twenty answers 8, the
#      end of input;
#   2. the saved sample client in regular current mode, whose every answer
#      reloads the client;
#   3. the demonstration's printed illustration.
# Each session's functions come after those of the sessions before it. A
# function renamed or added since the list was made simply lies with the
# rest of the program: the list decides where code goes, never what it does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
need valgrind valgrind
build="$top/build/bench"
# The names of the functions do not depend on where they lie: the sessions
# run on a build laid out without the list, which also mends a list that
# does not link.
layout="$top/packaging/session_code.ld"
printf 'SECTIONS\n{\n  .text.session : { }\n}\nINSERT BEFORE .text;\n' >"$layout"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRETPLAN_TESTS=OFF -DRETPLAN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target retplan process_bench >/dev/null

scratch=$(mktemp -d /tmp/retplan-session-code.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/demonstration" "$scratch/regular" "$scratch/printout"
"$build/process_bench" --regular-client "$scratch/regular"
yes 8 | head -n 20 >"$scratch/answers" || true
{ echo; yes 8 | head -n 2; } >"$scratch/printout-answers" || true
# A session ends at the end of its input, through the fault report, with
# the status 1. Each runs once before it is followed, so that it finds the
# files a session leaves in its folder (the lock, an empty control file of
# the demonstration), as every session but a folder's first does.
session() {
  (cd "$scratch/$1" && "$build/retplan" <"$2" >/dev/null 2>&1) || true
  (cd "$scratch/$1" && valgrind --tool=callgrind --demangle=no --callgrind-out-file="$scratch/$1.out" \
    "$build/retplan" <"$2" >/dev/null 2>&1) || true
}
session demonstration "$scratch/answers"
session regular "$scratch/answers"
session printout "$scratch/printout-answers"

# The functions of the program itself that ran, in the order of the
# sessions, each session's sorted by name. In callgrind's files a name is
# given once with its number, "fn=(12) name", and later by "fn=(12)"; the
# object a function is counted under is not always the program's own, so
# the names are those of the program's code (nm) among all that ran.
# A constructor or destructor has two names for one piece of code, of which
# callgrind gives one and the section bears the other: every name at the
# address of a function that ran is listed.
nm --defined-only "$build/retplan" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' | sort -k2 >"$scratch/addresses"
cut -d' ' -f2 "$scratch/addresses" | sort -u >"$scratch/program"
aliases() {
  awk 'NR == FNR { ran[$1] = 1; next } { names[$1] = names[$1] " " $2; if ($2 in ran) hit[$1] = 1 }
       END { for (address in hit) print substr(names[address], 2) }' - "$scratch/addresses" | tr ' ' '\n' | sort -u
}
functions() {
  awk '
    /^(fn|cfn)=/ {
      id = $0; sub(/^[a-z]+=\(/, "", id); sub(/\).*/, "", id)
      name = $0; if (sub(/^[a-z]+=\([0-9]+\) /, "", name)) names[id] = name
      if ($0 ~ /^fn=/) ran[names[id]] = 1
    }
    END { for (name in ran) print name }
  ' "$1" | sort -u | comm -12 - "$scratch/program" | aliases
}
: >"$scratch/listed"
{
  echo "/* Written by scripts/session-code.sh: the functions a plain session runs,"
  echo "   laid out together ahead of the rest of the program (see the script). */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.session :"
  echo "  {"
  echo "    /* The start-up code of the C library and of the compiler, in no"
  echo "       function's own section. */"
  echo "    *crt1.o(.text .text.*)"
  echo "    *crtbegin*.o(.text .text.*)"
  for run in demonstration regular printout; do
    functions "$scratch/$run.out" | grep -vxF -f "$scratch/listed" >"$scratch/new" || true
    cat "$scratch/new" >>"$scratch/listed"
    # A function's own section, or that of code run at start-up, and the
    # part the compiler has set apart as rarely run ("f.cold"): the end of
    # input unwinds through the clean-ups there, which callgrind does not
    # always count as the function's.
    sed -e 's/\.cold$//' -e 's/.*/    *(.text.& .text.startup.& .text.unlikely.&)/' "$scratch/new" | uniq
  done
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} >"$layout"
# build/bench laid out by the new list, as bench/run.sh builds it.
cmake --build "$build" -j "${JOBS:-4}" --target retplan >/dev/null
echo "packaging/session_code.ld: $(wc -l <"$scratch/listed") functions"
