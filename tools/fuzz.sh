#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_SECONDS (600 by default), all four at
# once, from the kept cases in tests/fuzz/cases. Inputs that fail land in build-fuzz/findings/NAME/; once the
# fault is mended, copy each into tests/fuzz/cases/NAME/ so that ./test replays it from then on.
cd "$(dirname "$0")/.."
source tools/setup.sh
PACKAGES+=(clang)
install_packages
seconds=${FUZZ_SECONDS:-600}
targets=(socket_packet json html records)

if [ ! -f build-fuzz/build.ninja ]; then
    say "Configuring (fuzz)"
    cmake -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZORVIK_FUZZ=ON -DZORVIK_WARNINGS_AS_ERRORS=OFF >/dev/null
fi
say "Building the fuzz targets"
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" -- -j"${JOBS:-$(nproc)}"

say "Fuzzing each target for $seconds s"
for name in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
    build-fuzz/tests/fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$name/" "build-fuzz/corpus/$name" "tests/fuzz/cases/$name" \
        >"build-fuzz/fuzz_$name.log" 2>&1 &
done
wait
for name in "${targets[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/fuzz_$name.log" | grep -o '[0-9]*$')
    coverage=$(grep -o 'cov: [0-9]*' "build-fuzz/fuzz_$name.log" | tail -1)
    findings=$(find "build-fuzz/findings/$name" -type f | wc -l)
    corpus=$(find "build-fuzz/corpus/$name" -type f | wc -l)
    printf '%-14s %12s runs  %-10s corpus %6s  findings %s\n' "$name" "${runs:-?}" "$coverage" "$corpus" "$findings"
done
