#!/usr/bin/env bash
# Keepfall's two commands: `./keepfall.sh play` builds and starts the game, `./keepfall.sh test`
# builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole suite, then a
# minute of fuzzing (`./keepfall.sh fuzz [SECONDS]` fuzzes longer).
# Each installs missing Debian packages first (as root, or through sudo) and rebuilds only
# what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${KEEPFALL_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev ca-certificates fonts-dejavu-core libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# The play build also installs the display font and the icons from npm packages.
PLAY_PACKAGES=(woff2)
# The fuzz targets build with clang's libFuzzer.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# Seconds of fuzzing, spread over every target, that `test` runs after the suite.
FUZZ_SMOKE_SECONDS=60

say() { printf 'keepfall: %s\n' "$*" >&2; }

ensure_packages() {
  local missing=()
  local wanted=("${PACKAGES[@]}" "$@")
  command -v npm >/dev/null 2>&1 || [ $# -eq 0 ] || wanted+=(nodejs npm)
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      as_root=(sudo -n)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      as_root=(sudo)
    else
      say "these Debian packages are missing: ${missing[*]}"
      say "install them as root:  apt-get install ${missing[*]}"
      exit 1
    fi
  fi
  say "installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# configure DIR CMAKE_ARGS...: reconfigures only when the arguments change.
configure() {
  local dir="$1"
  shift
  local wanted="$*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.keepfall-args" 2>/dev/null)" != "$wanted" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    printf '%s' "$wanted" >"$dir/.keepfall-args"
  fi
}

# KEEPFALL_JOBS caps the build and test parallelism on a shared machine.
jobs() { echo "${KEEPFALL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

cmd_play() {
  ensure_packages "${PLAY_PACKAGES[@]}"
  configure "$BUILD/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEEPFALL_BUILD_TESTS=OFF
  cmake --build "$BUILD/release" --target keepfall -- -j"$(jobs)"
  exec "$BUILD/release/keepfall" "$@"
}

cmd_test() {
  ensure_packages
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  configure "$BUILD/test" -DCMAKE_BUILD_TYPE=Debug -DKEEPFALL_SANITIZE=ON -DKEEPFALL_WERROR="$werror"
  cmake --build "$BUILD/test" -- -j"$(jobs)"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  ctest --test-dir "$BUILD/test" --output-on-failure -j"$(jobs)" "$@"
  # The whole suite (no ctest filter) ends with a short fuzz run.
  if [ $# -eq 0 ]; then run_fuzzers "$FUZZ_SMOKE_SECONDS"; fi
  return 0
}

# run_fuzzers SECONDS: builds the fuzz targets and runs each over its seeds and its own finds,
# SECONDS in all; an input that breaks one is kept under $BUILD/fuzz/crashes and fails the run.
run_fuzzers() {
  # Not as arguments: those are the play build's, which also bring npm.
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
  ensure_packages
  local fuzz="$BUILD/fuzz"
  configure "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKEEPFALL_SANITIZE=ON -DKEEPFALL_FUZZ=ON -DKEEPFALL_BUILD_TESTS=OFF
  cmake --build "$fuzz" --target keepfall_fuzz_targets -- -j"$(jobs)"
  local targets=("$fuzz"/fuzz/*_fuzz)
  [ -x "${targets[0]}" ] || { say "no fuzz targets were built"; return 1; }
  local each=$(( $1 / ${#targets[@]} ))
  [ "$each" -ge 1 ] || each=1
  mkdir -p "$fuzz/crashes"
  local status=0
  for program in "${targets[@]}"; do
    local name
    name="$(basename "$program" _fuzz)"
    mkdir -p "$fuzz/corpus/$name" "$ROOT/tests/fuzz/corpus/$name"
    say "fuzzing $name for ${each} s"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$program" -max_total_time="$each" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$fuzz/crashes/$name-" "$fuzz/corpus/$name" "$ROOT/tests/fuzz/corpus/$name" \
      >"$fuzz/$name.log" 2>&1 || { status=1; say "$name failed; see $fuzz/$name.log"; tail -n 40 "$fuzz/$name.log" >&2; }
    grep -E '^stat::number_of_executed_units' "$fuzz/$name.log" | sed "s/^/keepfall: $name: /" >&2 || true
  done
  return $status
}

cmd_fuzz() { run_fuzzers "${1:-300}"; }

cmd_bench() {
  ensure_packages
  configure "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DKEEPFALL_BUILD_BENCH=ON -DKEEPFALL_BUILD_TESTS=ON
  cmake --build "$BUILD/bench" -- -j"$(jobs)"
  local status=0
  for program in "$BUILD"/bench/bench/*_bench; do
    [ -x "$program" ] || continue
    say "running $(basename "$program")"
    "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" || status=1
  done
  return $status
}

case "${1:-}" in
  play) shift; cmd_play "$@" ;;
  test) shift; cmd_test "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  fuzz) shift; cmd_fuzz "$@" ;;
  *)
    cat >&2 <<USAGE
usage: ./keepfall.sh play [game options]   build and start the game (--help lists its options)
       ./keepfall.sh test [ctest options]  build with sanitizers and run every test
       ./keepfall.sh bench                 build and run the benchmarks
       ./keepfall.sh fuzz [SECONDS]        build and run the fuzz targets (300 s in all)
USAGE
    exit 2
    ;;
esac
