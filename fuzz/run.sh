#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it for a bounded time on a seed corpus
# of the example decks.
#
#   fuzz/run.sh [seconds] [target]    (default 60 s, target deck_reader;
#                                      whole_run fuzzes the whole calculation)
#
# The target is compiled straight from the sources (src/, automation/,
# memhost/), not through the project's CMake build. Work files go to
# $FUZZ_WORK_DIR (default build-fuzz/ in the repository): the objects, the
# corpus the fuzzer grows (kept between runs), and crash artifacts.
# Exits non-zero when the build fails or the fuzzer finds a crash,
# sanitizer report, leak or timeout.
set -euo pipefail

seconds="${1:-60}"
target="${2:-deck_reader}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [seconds] [deck_reader|whole_run]" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${FUZZ_WORK_DIR:-$root/build-fuzz}/$target"
[ -f "$root/fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target $target" >&2; exit 2; }
cxx="${FUZZ_CXX:-clang++}"
jobs="$(nproc 2>/dev/null || echo 4)"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=all
       -I"$root/include" -I"$root/src" -I"$root"
       -DDORVANE_FUZZ_APP_DIR="\"$root/data\"")

mkdir -p "$work/obj" "$work/corpus" "$work/seeds" "$work/artifacts"
rm -f "$work"/obj/*.o

# Objects of the library, the automation platform and the in-memory host.
mapfile -t sources < <(cd "$root" && find src automation memhost -name '*.cpp' | sort)
printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -I{} sh -c \
    'src="$1"; shift; obj="$0/obj/$(echo "$src" | tr / _).o"; exec "$@" -fsanitize=fuzzer-no-link -c "'"$root"'/$src" -o "$obj"' \
    "$work" {} "$cxx" "${flags[@]}"

"$cxx" "${flags[@]}" -fsanitize=fuzzer "$root/fuzz/${target}_fuzz.cpp" "$work"/obj/*.o \
  -o "$work/${target}_fuzz"

# The seed corpus: the example decks as they stand now.
rm -f "$work"/seeds/*
cp "$root"/examples/*.deck "$work/seeds/"

echo "fuzzing ${target} for ${seconds} s"
"$work/${target}_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$root/fuzz/deck.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  "$work/corpus" "$work/seeds"
