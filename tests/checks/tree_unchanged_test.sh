#!/usr/bin/env bash
# The tree check on a build folder of its own: files that tests leave in the
# folders they run in (a folder's own tests, and the folder a GoogleTest
# program's discovery names) or in the test programs' folder are each named;
# the tree as it was recorded passes.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
source=$tree/source
build=$source/build/release
mkdir -p "$source/src" "$build/bin" "$build/demo-data" "$build/tests/vantr" "$build/fuzz" "$build/tools"
touch "$build/bin/test_vantr" "$source/src/a.cpp"
printf 'add_test([=[tree.record]=] "check")\nsubdirs("vantr")\n' > "$build/tests/CTestTestfile.cmake"
printf 'include("%s")\n' "$build/fuzz/test_fuzz[1]_include.cmake" > "$build/fuzz/CTestTestfile.cmake"
printf '    TEST_WORKING_DIR [==[%s]==]\n' "$build/fuzz" > "$build/fuzz/test_fuzz[1]_include.cmake"
printf 'subdirs("pak")\n' > "$build/tools/CTestTestfile.cmake"
state=$build/Testing/tree-before.txt
run() { "$check" "$1" "$state" "$build/bin" "$source" "$build"; }

run record
if ! out=$(run compare); then
  printf 'the recorded tree was refused:\n%s\n' "$out"
  exit 1
fi
touch "$build/tests/vantr/test_vantr.dmp" "$build/fuzz/crash.txt" "$build/bin/game.log"
mkdir "$build/tests/images"
if out=$(run compare); then
  printf 'files left by tests passed: %s\n' "$out"
  exit 1
fi
for line in 'after:  work tests/vantr/test_vantr.dmp 0' 'after:  work fuzz/crash.txt 0' 'after:  work tests/images/' \
            'after:  bin game.log 0'; do
  if ! grep -qF "$line" <<<"$out"; then
    printf 'no "%s" in:\n%s\n' "$line" "$out"
    exit 1
  fi
done
echo "files left in the working folders and the programs' folder named"
