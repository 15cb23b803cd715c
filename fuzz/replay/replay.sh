#!/usr/bin/env bash
# replay.sh PROGRAM FOLDER...: runs a libFuzzer program over every file kept
# in the folders, each once, as libFuzzer does when it is given files; fails
# at the first input that crashes, trips a sanitizer or fails a check, and
# when the folders hold no input at all (a replay that ran nothing).
# The program runs in a folder of its own, as a test process does
# (tests/support/ProcessHome.h): its settings, data, temporary files, log and
# whatever it writes to its working folder go there, never to the build or
# the home folder. The folder is removed when every input passes, else kept.
set -euo pipefail
program=$1; shift

inputs=()
for folder in "$@"; do
  if [ -d "$folder" ]; then
    while IFS= read -r -d '' file; do inputs+=("$file"); done \
      < <(find "$folder" -maxdepth 1 -type f -print0 | sort -z)
  fi
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "replay: no kept input in $*" >&2
  exit 1
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-test-XXXXXX")
export VANTREL_TEST_HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run TMPDIR=$home/tmp
mkdir -m 700 "$XDG_RUNTIME_DIR" && mkdir "$TMPDIR"
cd "$home"
echo "replay: ${#inputs[@]} inputs through $(basename "$program")"
if "$program" "${inputs[@]}"; then
  cd / && rm -rf "$home"
else
  status=$?
  echo "replay: the program's folder is kept: $home" >&2
  exit "$status"
fi
