#!/usr/bin/env bash
# tree_unchanged.sh record|compare STATE BIN_DIR SOURCE_DIR BUILD_DIR
# Tests write only below folders of their own: the test programs' folder
# (the build's bin/), the folders the tests run in (their working folders
# below BUILD_DIR), the demo data the builder staged (BUILD_DIR/demo-data,
# which many tests read through links) and the sources stay as the build
# left them. `record` (before the first test) keeps a listing of them in
# STATE, every file with its size and time and every folder by name;
# `compare` (after the last) names every file or folder a test added,
# changed or removed. The working folders' listing leaves out CMake's own
# folders (CMakeFiles); the sources' leaves out the build folders
# (SOURCE_DIR/build and BUILD_DIR) and the version control's and tools' own
# folders.
set -euo pipefail
if [ $# -ne 5 ] || { [ "$1" != record ] && [ "$1" != compare ]; }; then
  echo "usage: $0 record|compare STATE BIN_DIR SOURCE_DIR BUILD_DIR" >&2
  exit 2
fi
mode=$1 state=$2 bin=$3 source=$4 build=$5

# The folders ctest runs the tests in, as CMake wrote them into the build:
# a folder's own tests (the add_test lines of its CTestTestfile.cmake) run in
# that folder unless a WORKING_DIRECTORY names another, and the tests found
# in a GoogleTest program run in the folder its discovery names.
generated() {
  find "$build" \( -name CMakeFiles -o -path "$bin" -o -path "$build/demo-data" \) -prune -o -name "$1" -print0
}
working_folders() {
  generated CTestTestfile.cmake | while IFS= read -r -d '' file; do
    if grep -q '^add_test(' "$file"; then dirname "$file"; fi
    sed -n 's/.*WORKING_DIRECTORY "\([^"]*\)".*/\1/p' "$file"
  done
  generated '*_include.cmake' | xargs -0 -r sed -n 's/.*TEST_WORKING_DIR \[==\[\(.*\)\]==\].*/\1/p'
}

listing() {
  find "$bin" -mindepth 1 \( -type d -printf 'bin %P/\n' \) -o -printf 'bin %P %s %T@\n'
  find "$build/demo-data" -mindepth 1 \( -type d -printf 'demo %P/\n' \) -o -printf 'demo %P %s %T@\n'
  # Folders below one another are listed once, by their path below the build.
  working_folders | sort -u | while IFS= read -r folder; do
    [ -d "$folder" ] || continue
    local below=${folder#"$build"}
    below=${below#/}
    find "$folder" -mindepth 1 \( -name CMakeFiles -o -path "$bin" -o -path "$build/demo-data" -o -path "$build/Testing" \) \
      -prune -o \
      \( -type d -printf "work ${below:+$below/}%P/\n" \) -o -printf "work ${below:+$below/}%P %s %T@\n"
  done | sort -u
  find "$source" -mindepth 1 \( -path "$source/build" -o -path "$build" -o -path "$source/.git" -o -path "$source/.cache" \) \
    -prune -o \( -type d -printf 'source %P/\n' \) -o -printf 'source %P %s %T@\n'
}

if [ "$mode" = record ]; then
  mkdir -p "$(dirname "$state")"
  # Two runs of the suite from one build folder may record at once.
  listing | sort > "$state.$$"
  mv "$state.$$" "$state"
  exit 0
fi

changes=$(diff "$state" <(listing | sort) | sed -n 's/^< /  before: /p; s/^> /  after:  /p' || true)
if [ -n "$changes" ]; then
  echo "The tests changed the test programs' folder ($bin), their working folders, the demo data" \
       "($build/demo-data) or the sources ($source):"
  echo "$changes"
  exit 1
fi
echo "The test programs' folder, the tests' working folders, the demo data and the sources are as the build left them."
