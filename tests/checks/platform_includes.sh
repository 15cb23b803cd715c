#!/usr/bin/env bash
# Only src/platform may include SDL or POSIX-specific headers: everything else
# reaches the operating system through the platform layer.
set -euo pipefail
root=$1
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|pthread\.h|execinfo\.h|termios\.h|poll\.h|netdb\.h|spawn\.h|sched\.h|glob\.h|fnmatch\.h|sys/[^>"]*|arpa/[^>"]*|netinet/[^>"]*)[>"]'
hits=$(grep -rnE "$pattern" "$root/src" "$root/tools" 2>/dev/null | grep -v "^$root/src/platform/" || true)
if [ -n "$hits" ]; then
  echo "platform headers included outside src/platform:"
  echo "$hits"
  exit 1
fi
echo "no platform headers outside src/platform"
