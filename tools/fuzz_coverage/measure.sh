#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# How much of the code it targets a fuzzer reaches, with clang's source-based
# coverage, and how fast it finds new coverage: the fuzzer runs for SECONDS
# from an empty corpus (what it finds by mutation alone) and then once over
# its seed corpus, and for each run prints the line and branch coverage of
# SOURCES and, from libFuzzer's log, the edges it had covered after 1, 5, 15
# and SECONDS seconds.
#
# The fuzzers must be built with coverage, for example:
#   cmake -S . -B build-cov -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
#       -DBUILD_TESTING=OFF -DSUCHBAUM_BUILD_FUZZERS=ON \
#       "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
#       -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate
#   cmake --build build-cov --target parse_integer_fuzzer
# Usage: measure.sh FUZZER SEED_CORPUS SECONDS SOURCE... [-- FUZZER_OPTION...]
# LLVM_SUFFIX (-14 unless set) picks llvm-profdata and llvm-cov.
set -euo pipefail

fuzzer=$1
seeds=$2
seconds=$3
shift 3
sources=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    sources+=("$1")
    shift
done
[ $# -gt 0 ] && shift
suffix=${LLVM_SUFFIX--14}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Coverage of SOURCES from the profile of one run: "lines% branches%".
report() {
    "llvm-profdata$suffix" merge -sparse "$work"/*.profraw -o "$work/merged.profdata"
    "llvm-cov$suffix" report "$fuzzer" -instr-profile="$work/merged.profdata" "${sources[@]}" |
        awk '/^TOTAL/ { print "lines " $10 ", branches " $13 }'
    rm -f "$work"/*.profraw
}

# The edges covered at the first libFuzzer status line at or after each time.
rate() {
    awk -v end="$seconds" '
        BEGIN { n = 0; split("1 5 15", all, " "); for (i = 1; i <= 3; ++i) if (all[i] < end) marks[++n] = all[i]; marks[++n] = end }
        /^#[0-9]+/ && / cov: / {
            for (i = 1; i <= NF; ++i) if ($i == "cov:") cov = $(i + 1)
            last = cov
        }
        /^TIME / { t = $2; for (i = 1; i <= n; ++i) if (!(i in seen) && t >= marks[i]) { seen[i] = last } }
        END {
            for (i = 1; i <= n; ++i) printf "%s s: %s edges%s", marks[i], (i in seen ? seen[i] : last), (i < n ? ", " : "\n")
        }'
}

mkdir "$work/empty"
start=$(date +%s.%N)
LLVM_PROFILE_FILE="$work/run-%p.profraw" "$fuzzer" -max_total_time="$seconds" \
    -print_final_stats=1 "$@" "$work/empty" 2>&1 |
    while IFS= read -r line; do
        printf 'TIME %s\n%s\n' "$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { print n - s }')" "$line"
    done >"$work/log"
echo "$(basename "$fuzzer"), $seconds s from an empty corpus: $(report)"
echo "  new coverage over time: $(rate <"$work/log")"

LLVM_PROFILE_FILE="$work/seeds-%p.profraw" "$fuzzer" -runs=0 "$@" "$seeds" >/dev/null 2>&1
echo "  its seed corpus alone ($(find "$seeds" -type f | wc -l) inputs): $(report)"
