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

# Writes the build's output to a log file and shows how far the build has come: on a terminal one
# line that keeps itself up to date, otherwise (CI) a line at every tenth of the way. Make's "[ 42%]"
# and Ninja's "[12/345]" lines both count.
show_progress() { # log file
    local tty=0
    [ -t 1 ] && tty=1
    awk -v logfile="$1" -v tty="$tty" '
        { print > logfile; fflush(logfile) }
        match($0, /^\[ *[0-9]+%\]/) { percent = substr($0, 2, RLENGTH - 3) + 0; step = substr($0, RLENGTH + 2) }
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), done, "/")
            percent = done[2] > 0 ? int(100 * done[1] / done[2]) : 0
            step = substr($0, RLENGTH + 2)
        }
        percent > highest { highest = percent }
        tty && step != "" {
            if (length(step) > 70)
                step = "..." substr(step, length(step) - 66)
            printf "\r\033[K  %3d%% %s", highest, step
            fflush()
            step = ""
        }
        !tty && highest >= shown + 10 {
            shown = highest - highest % 10
            printf "  %d%%\n", shown
            fflush()
        }
        END { if (tty) printf "\r\033[K" }
    '
}

configure_and_build() { # dir, what it builds, extra cmake args... [-- build args...]
    local dir=$1 what=$2; shift 2
    local configure=() build=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
    [ $# -gt 0 ] && shift && build=("$@")
    echo "Building $what in $dir ($(jobs) jobs; the compiler's output goes to $dir/build.log)"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
    if ! cmake --build "$dir" -j "$(jobs)" "${build[@]}" 2>&1 | show_progress "$dir/build.log"; then
        grep -v -E '^\[ *[0-9]+%\]' "$dir/build.log" | tail -n 200
        echo "build failed (full log: $dir/build.log)" >&2
        exit 1
    fi
    grep -E 'warning:' "$dir/build.log" || true
    echo "Built $what in $dir"
}

case "${1:-}" in
    test)
        install_missing
        configure_and_build build/test "both engines and every test program under AddressSanitizer and UBSan" -DKOBU_SANITIZE=ON -DKOBU_BUILD_TESTS=ON
        ctest --test-dir build/test --output-on-failure -j "$(jobs)"
        # The audio tests once more under ThreadSanitizer (mixer, main and music loader threads).
        configure_and_build build/tsan "the audio tests under ThreadSanitizer" -DKOBU_TSAN=ON -DKOBU_BUILD_TESTS=ON -- --target tests_audio_tsan
        ctest --test-dir build/tsan --output-on-failure
        ;;
    run)
        install_missing
        configure_and_build build/release "both programs, kobupack and the sample game" -DKOBU_BUILD_TESTS=OFF
        program=${2:-KOBUv5U}
        # The build leaves each program's sample game in a folder named after the program.
        mkdir -p "build/release/$program"
        cd "build/release/$program"
        exec "../bin/$program" "${@:3}"
        ;;
    bench)
        install_missing "${BENCH_PACKAGES[@]}"
        configure_and_build build/bench "the benchmarks" -DKOBU_BUILD_TESTS=OFF -DKOBU_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
        exec bench/ratios build/bench
        ;;
    *)
        echo "usage: ./dev.sh run [KOBUv5U|KOBUv5] | test | bench" >&2
        exit 2
        ;;
esac
