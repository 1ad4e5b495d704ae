#!/usr/bin/env bash
# One entry point for building, testing and running the engine on Debian.
#   ./dev.sh run     install what is missing, build, run the sample game
#   ./dev.sh test    install what is missing, build under the sanitizers, run every test (the audio
#                    tests a second time under ThreadSanitizer)
#   ./dev.sh bench   build and run the benchmarks (bench/ratios prints the side-by-side ratios)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config
          libsdl2-dev libegl-mesa0 libgl1-mesa-dri libtinyxml2-dev zlib1g-dev libogg-dev libtheora-dev libvorbis-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libssl-dev libpixman-1-dev libgif-dev libpng-dev liblua5.4-dev
          sound-theme-freedesktop xvfb xdotool x11-apps)
# Only the benchmarks compare with it.
BENCH_PACKAGES=(libbox2d-dev)

jobs() { nproc 2>/dev/null || echo 2; }

install_missing() { # extra packages...
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure_and_build() { # dir, extra cmake args... [-- build args...]
    local dir=$1; shift
    local configure=() build=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
    [ $# -gt 0 ] && shift && build=("$@")
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
    if ! cmake --build "$dir" -j "$(jobs)" "${build[@]}" >"$dir/build.log" 2>&1; then
        grep -v -E '^\[ *[0-9]+%\]' "$dir/build.log" | tail -n 200
        echo "build failed (full log: $dir/build.log)" >&2
        exit 1
    fi
    grep -E 'warning:' "$dir/build.log" || true
}

case "${1:-}" in
    test)
        install_missing
        configure_and_build build/test -DKOBU_SANITIZE=ON -DKOBU_BUILD_TESTS=ON
        ctest --test-dir build/test --output-on-failure -j "$(jobs)"
        # The audio tests once more under ThreadSanitizer (mixer, main and music loader threads).
        configure_and_build build/tsan -DKOBU_TSAN=ON -DKOBU_BUILD_TESTS=ON -- --target tests_audio_tsan
        ctest --test-dir build/tsan --output-on-failure
        ;;
    run)
        install_missing
        configure_and_build build/release -DKOBU_BUILD_TESTS=OFF
        program=${2:-KOBUv5U}
        # The build leaves each program's sample game in a folder named after the program.
        mkdir -p "build/release/$program"
        cd "build/release/$program"
        exec "../bin/$program" "${@:3}"
        ;;
    bench)
        install_missing "${BENCH_PACKAGES[@]}"
        configure_and_build build/bench -DKOBU_BUILD_TESTS=OFF -DKOBU_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
        exec bench/ratios build/bench
        ;;
    *)
        echo "usage: ./dev.sh run [KOBUv5U|KOBUv5] | test | bench" >&2
        exit 2
        ;;
esac
