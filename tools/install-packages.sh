#!/usr/bin/env bash
# Installs the Debian packages that a build needs, skipping those already
# installed; run as root. The package set names what is to be built:
#   tool  the library and the command-line tool
#   test  the above and the tests (GoogleTest; pkg-config for the install test)
#   ci    the above, the benchmark and the fuzzing toolchain
set -euo pipefail

tool=(cmake g++ make libcli11-dev nlohmann-json3-dev)
test=("${tool[@]}" libgtest-dev pkgconf)
ci=("${test[@]}" libbenchmark-dev clang libclang-rt-14-dev)

case "${1:-}" in
  tool) packages=("${tool[@]}") ;;
  test) packages=("${test[@]}") ;;
  ci) packages=("${ci[@]}") ;;
  *)
    echo "usage: $0 tool|test|ci" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" 2>/dev/null | grep -qx 'Status: install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
