#!/usr/bin/env bash
# scripts/test.sh fails when either of its two test runs fails, and runs the
# ordinary run even when the sanitizer run failed.
#
# The script runs, copied as it is into a scratch folder, with stand-ins
# first on PATH: `ctest` notes the folder it is asked to test and fails for
# the runs named in FAILING_RUNS, `cmake` does nothing, and the set-up finds
# every package and the decimal-comma locale there, so that nothing is
# installed, built or tested for real and no build folder is touched.
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/scripts" "$scratch/bin"
cp "$repo/scripts/test.sh" "$repo/scripts/install-deps.sh" "$scratch/tree/scripts/"

stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$scratch/bin/$1"
  chmod +x "$scratch/bin/$1"
}
stand_in ctest '
while [ $# -gt 0 ]; do
  if [ "$1" = --test-dir ]; then dir=$2; fi
  shift
done
echo "$dir" >>"$CALLS"
case " $FAILING_RUNS " in *" $dir "*) exit 8 ;; esac
exit 0'
stand_in cmake 'exit 0'
stand_in dpkg-query 'printf "install ok installed"'
stand_in locale 'printf "C\nC.utf8\nPOSIX\nde_DE.utf8\n"'
for installer in sudo apt-get localedef; do
  stand_in "$installer" "echo \"$installer \$*\" >>\"\$CALLS\"; exit 1"
done

failures=0
# Runs the script with the named runs failing; it must end with the status
# given (0 or "non-zero") and have called exactly the runs given, in order.
check() {
  local failing=$1 status=$2 runs=$3
  local calls="$scratch/calls" out="$scratch/out" code
  : >"$calls"
  PATH="$scratch/bin:$PATH" CALLS="$calls" FAILING_RUNS="$failing" \
    bash "$scratch/tree/scripts/test.sh" >"$out" 2>&1
  code=$?
  local got
  got=$(tr '\n' ' ' <"$calls" | sed 's/ $//')
  if { [ "$status" = 0 ] && [ "$code" -ne 0 ]; } || { [ "$status" != 0 ] && [ "$code" -eq 0 ]; } ||
    [ "$got" != "$runs" ]; then
    echo "FAIL: with failing runs '${failing}': exit status $code (expected $status), calls '$got' (expected '$runs')"
    sed 's/^/  | /' "$out"
    failures=$((failures + 1))
  else
    echo "PASS: with failing runs '${failing}': exit status $code, calls '$got'"
  fi
}

both="build/sanitize build/test"
check "" 0 "$both"
check "build/sanitize" non-zero "$both"
check "build/test" non-zero "$both"
check "build/sanitize build/test" non-zero "$both"

[ "$failures" -eq 0 ]
