#!/usr/bin/env bash
# The program's command line as a real process, with no display at all:
# --version and --help answer and exit 0, anything else is refused with status 2
# and one line naming it, and no arguments still means "open the window".
# Usage: command_line_test.sh PROGRAM
set -u
program=$1
failures=0
unset DISPLAY WAYLAND_DISPLAY

# check NAME EXPECTED-STATUS EXPECTED-STDOUT-PATTERN EXPECTED-STDERR-PATTERN ARGS...
# An empty pattern means "must be empty".
check() {
  local name=$1 wantStatus=$2 wantOut=$3 wantErr=$4
  shift 4
  local out err status
  out=$(mktemp) err=$(mktemp)
  timeout -s KILL 10 "$program" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  local problem=""
  [ "$status" -eq "$wantStatus" ] || problem+=" status $status (want $wantStatus);"
  if [ -z "$wantOut" ]; then [ ! -s "$out" ] || problem+=" unexpected output;"
  else grep -Eq -- "$wantOut" "$out" || problem+=" output lacks /$wantOut/;"; fi
  if [ -z "$wantErr" ]; then [ ! -s "$err" ] || problem+=" unexpected error output;"
  else
    grep -Eq -- "$wantErr" "$err" || problem+=" error output lacks /$wantErr/;"
    [ "$(wc -l <"$err")" -eq 1 ] || problem+=" error output is not one line;"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"; sed 's/^/  stdout: /' "$out"; sed 's/^/  stderr: /' "$err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  rm -f "$out" "$err"
}

check "--version"            0 '^spektrolin [0-9]+\.[0-9]+\.[0-9]+$' ''  --version
check "--help"               0 '^Usage: spektrolin '                 ''  --help
check "-h"                   0 '^Usage: spektrolin '                 ''  -h
check "--help mentions keys" 0 'F11'                                 ''  --help
check "--help names the file"  0 'spektrolin-messreihe.csv'            ''  --help
check "--help names settings"  0 '\-\-verdeckt'                       ''  --help
check "g out of range"         2 '' "^spektrolin: --g takes a whole number from 50 to 370 \\(cm\\), not '999'; try 'spektrolin --help'$" --g 999
check "verdeckt malformed"     2 '' "^spektrolin: --verdeckt takes g, b, G, B, f or bscharf" --verdeckt=X
check "G without a value"      2 '' "^spektrolin: --G takes a whole number from 30 to 160"  --G
check "--help names languages" 0 '\-\-sprache de\|en'                  ''  --help
check "unknown language"       2 '' "^spektrolin: --sprache takes de or en, not 'fr'; try 'spektrolin --help'$" --sprache fr
check "unknown language, lang" 2 '' "^spektrolin: --lang takes de or en, not 'x'"  --lang=x
check "unknown option"       2 '' "^spektrolin: unknown option '--fullscreen'; try 'spektrolin --help'$" --fullscreen
check "stray argument"       2 '' "^spektrolin: unexpected argument 'bild.png'; try 'spektrolin --help'$" bild.png
check "stray after --help"   2 '' "unexpected argument 'x'"          --help x
check "lone dash"            2 '' "unexpected argument '-'"          -
check "no display"           1 '' '^spektrolin: cannot open its window: no display'
# An empty DISPLAY is no display either, and one that cannot be reached gets
# the same single line (no stray lines from fallback video drivers).
DISPLAY= check "empty DISPLAY" 1 '' '^spektrolin: cannot open its window: no display'
DISPLAY=:4711 check "unreachable DISPLAY" 1 '' '^spektrolin: cannot open its window: no display is available \(cannot reach DISPLAY :4711\)$'

# --version must print exactly one line.
[ "$("$program" --version | wc -l)" -eq 1 ] || { echo "FAIL --version prints more than one line"; failures=$((failures + 1)); }
exit $((failures > 0))
