#!/usr/bin/env bash
# Tessavo's one entry point for people and CI.
#   bash build.sh play   install what is missing, build, start the game
#   bash build.sh test   install what is missing, build, run every test
#   bash build.sh web [--serve [PORT]]
#                        build the browser game into build/web/ (and serve it on 127.0.0.1)
set -euo pipefail
cd "$(dirname "$0")"

JOBS=${JOBS:-$(nproc)}
PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev libtinyxml2-dev libglm-dev libzstd-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  ninja-build lld
  default-jdk-headless
  libgl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  desktop-file-utils appstream help2man dpkg-dev file
)

# The desktop game's test as a Wayland client: a compositor, the X server
# its output is a window of, and the input sent through it.
WAYLAND_TEST_PACKAGES=(weston xvfb xdotool)

# The browser build: the compiler, a browser for its test, the tools that
# build the libraries from Debian's sources.
WEB_PACKAGES=(emscripten node-acorn chromium tcl dpkg-dev python3)

install_missing() { # extra packages...
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

configure_and_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# Ninja schedules a whole build at once (a test's files compile while the
# libraries it links still do); a folder made with another generator keeps it.
generator() { # dir
  if [ ! -f "$1/CMakeCache.txt" ] || grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$1/CMakeCache.txt"; then
    echo "-GNinja"
  fi
}

# The test builds precompile the libraries' common headers and link with lld,
# several times faster than the default linker on the big test binaries; the
# play build is left as players get it.
configure_test_build() { # dir, extra linker flags, extra cmake args...
  local dir=$1 link_flags=$2; shift 2
  # shellcheck disable=SC2046
  cmake -S . -B "$dir" $(generator "$dir") -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAVO_BENCH=OFF \
    -DTESSAVO_PCH=ON -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld $link_flags" "$@" >/dev/null
}

# Tests never need a display or a sound card.
headless_env() {
  export SDL_VIDEODRIVER=offscreen
  export SDL_AUDIODRIVER=dummy
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
}

cmd_play() {
  install_missing
  configure_and_build build/release
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/platform/desktop/tessavo "$@"
  else
    echo "No display: the autoplay bot plays Twinkle, Twinkle, Little Star headless."
    exec build/release/platform/headless/tessavo-sim run --play-level 3 --autoplay --until-scene End \
      --frames 20000 "$@"
  fi
}

# apt-get source needs the source lists of Debian's main archive.
ensure_deb_src() {
  if apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Debian's source lists are missing; as root add a deb-src entry for bookworm and bookworm-updates"
    exit 1
  fi
  cat >/etc/apt/sources.list.d/tessavo-src.sources <<'EOF_SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  apt-get update -qq
}

# The site: index.html, tessavo.js, .wasm and .data in build/web/.
build_web() {
  local extra=()
  # Any node and npm will do (Debian's, or one installed with npm bundled).
  command -v node >/dev/null || extra+=(nodejs)
  command -v npm >/dev/null || extra+=(npm)
  install_missing "${WEB_PACKAGES[@]}" "${extra[@]}"
  ensure_deb_src
  export NODE_PATH=/usr/share/nodejs
  local libs
  libs=$(JOBS=$JOBS bash tools/web/build_libs.sh)
  # shellcheck disable=SC2046
  emcmake cmake -S . -B build/web-cmake $(generator build/web-cmake) -DCMAKE_BUILD_TYPE=Release -DTESSAVO_WEB_LIBS="$libs" \
    -DTESSAVO_JNI=OFF -DTESSAVO_BENCH=OFF >/dev/null
  cmake --build build/web-cmake -j "$JOBS"
  rm -rf build/web
  mkdir -p build/web
  cp build/web-cmake/platform/web/tessavo.{js,wasm,data} platform/web/page/* build/web/
  echo "The browser game is in build/web/"
}

cmd_web() {
  build_web
  if [ "${1:-}" = "--serve" ]; then
    local port=${2:-8080}
    echo "Serving build/web/ at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
  fi
}

cmd_test() {
  install_missing "${WAYLAND_TEST_PACKAGES[@]}"
  # The browser test plays the site built here (the libraries come from the cache).
  build_web
  headless_env
  # Light optimisation and no debug info keep a clean build on two cores quick
  # (the play build compiles the benchmarks); the sanitizer build is
  # unoptimised, which it needs least, and keeps line tables for its reports.
  configure_test_build build/test "" -DTESSAVO_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0"
  cmake --build build/test -j "$JOBS"
  (cd build/test && ctest --output-on-failure -j "$JOBS")
  # Not position independent: the sanitizers' checks hold millions of
  # addresses, which a PIE test process would relocate at every start.
  configure_test_build build/asan -no-pie -DTESSAVO_WERROR=ON -DTESSAVO_SANITIZE=ON -DTESSAVO_JNI=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1"
  cmake --build build/asan -j "$JOBS"
  (cd build/asan && ctest --output-on-failure -j "$JOBS" -LE nosan)
  # ThreadSanitizer: only the tests of what runs on several threads, built alone.
  configure_test_build build/tsan "" -DTESSAVO_WERROR=ON -DTESSAVO_TSAN=ON -DTESSAVO_JNI=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
  cmake --build build/tsan -j "$JOBS" --target tessavo_thread_tests
  (cd build/tsan && ctest --output-on-failure -j "$JOBS" -L threads)
  if [ -f fuzz/CMakeLists.txt ]; then
    # Only the fuzz targets: the rest is built and tested above. Line tables
    # are all a crash report needs.
    CC=clang CXX=clang++ configure_test_build build/fuzz "" -DTESSAVO_FUZZ=ON -DTESSAVO_JNI=OFF \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    cmake --build build/fuzz -j "$JOBS" --target chart_parser_fuzz layout_loader_fuzz armature_parser_fuzz \
      sprite_frame_list_fuzz input_script_fuzz stored_value_fuzz
    (cd build/fuzz && ctest --output-on-failure -j "$JOBS" -L fuzz)
  fi
}

case "${1:-}" in
  play) shift; cmd_play "$@" ;;
  test) shift; cmd_test "$@" ;;
  web) shift; cmd_web "$@" ;;
  *) echo "usage: bash build.sh play|test|web [--serve [PORT]]"; exit 2 ;;
esac
