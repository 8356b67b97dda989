#!/bin/sh
# Builds the game for the browser (WebAssembly and WebGL 2) in ./build-web.
#
#   ./scripts/web.sh                    install, build the libraries once, build the game
#   ./scripts/web.sh --serve            ... then serve it on http://127.0.0.1:8080/
#   ./scripts/web.sh --host 0.0.0.0     ... serve it to the network (a phone on the same Wi-Fi)
#   ./scripts/web.sh --port 9000        ... on another port
#   ./scripts/web.sh --test             ... then play it in headless Chromium (tests/web/smoke.js)
#
# The libraries the game links (SDL2, SDL2_ttf, SDL2_mixer, FreeType, Bullet,
# Recast/Detour, SQLite) are built from Debian's own source packages with
# Debian's emscripten, into a cache outside the checkout
# (${OVELA_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/ovela-web}); later runs, and
# other checkouts, reuse them. Delete the folder to build them again.
set -eu
cd "$(dirname "$0")/.."
checkout="$(pwd)"

serve=0
test=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --serve) serve=1 ;;
        --test) test=1 ;;
        --host) serve=1; host="$2"; shift ;;
        --port) serve=1; port="$2"; shift ;;
        -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

jobs="${OVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${OVELA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ovela-web}"
prefix="$cache/prefix"
build_dir="${OVELA_WEB_BUILD_DIR:-build-web}"

# emcc's own tools run on node and look for Debian's node modules (acorn)
# there, whichever node is first on PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    as_root="false"
fi

# --- Debian packages: the compiler, the browser for the smoke test, and what
# turns the source packages into sqlite3.c.
PACKAGES="emscripten chromium node-ws dpkg-dev tcl cmake make ninja-build gzip python3
libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core"
missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "web.sh: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    $as_root apt-get update
    # shellcheck disable=SC2086 # the list is meant to split into words
    $as_root apt-get install -y --no-install-recommends $missing
fi

# --- The libraries' sources, from Debian's archive (the versions the desktop
# build links).
sources="$cache/src"
mkdir -p "$sources" "$prefix/include" "$prefix/lib"
SOURCE_PACKAGES="libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet recastnavigation sqlite3"
fetch_sources() {
    need=""
    for package in $SOURCE_PACKAGES; do
        [ -f "$sources/.$package.fetched" ] || need="$need $package"
    done
    [ -z "$need" ] && return 0
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "web.sh: adding Debian's source archive to apt"
        printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
            "Suites: bookworm bookworm-updates" "Components: main" \
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
            $as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        $as_root apt-get update
    fi
    for package in $need; do
        rm -rf "$sources/$package"
        mkdir -p "$sources/$package"
        # Unpacked with Debian's patches applied, as the desktop's libraries are.
        (cd "$sources/$package" && apt-get source "$package" >source.log 2>&1 &&
            for dir in ./*/; do ln -s "$dir" tree; break; done) ||
            { tail -20 "$sources/$package/source.log"; exit 1; }
        touch "$sources/.$package.fetched"
    done
}
fetch_sources

# Each library is built once; its stamp says so.
built() { [ -f "$prefix/.$1.built" ]; }
mark_built() { touch "$prefix/.$1.built"; }
cmake_library() {
    name="$1"; shift
    built "$name" && return 0
    echo "web.sh: building $name for the browser"
    rm -rf "$cache/build/$name"
    emcmake cmake -S "$sources/$name/tree" -B "$cache/build/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" \
        >"$cache/build-$name.log" 2>&1 || { tail -40 "$cache/build-$name.log"; exit 1; }
    cmake --build "$cache/build/$name" -j "$jobs" --target install \
        >>"$cache/build-$name.log" 2>&1 || { tail -40 "$cache/build-$name.log"; exit 1; }
    mark_built "$name"
}

cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
# The game makes its sounds as PCM and hands them over as WAV: no decoders.
cmake_library libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON
# Single precision, as Debian's own build.
cmake_library bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake_library recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite: Debian ships the source tree, not the amalgamation; the host makes
# sqlite3.c from it (with tclsh), emcc compiles that one file.
if ! built sqlite3; then
    echo "web.sh: building sqlite3 for the browser"
    tree="$sources/sqlite3/tree"
    mkdir -p "$cache/build/sqlite3"
    (cd "$cache/build/sqlite3" && [ -f sqlite3.c ] ||
        { "$tree/configure" >"$cache/build-sqlite3.log" 2>&1 &&
            make sqlite3.c >>"$cache/build-sqlite3.log" 2>&1; }) ||
        { tail -40 "$cache/build-sqlite3.log"; exit 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
        -c "$cache/build/sqlite3/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
    cp "$cache/build/sqlite3/sqlite3.h" "$prefix/include/"
    mark_built sqlite3
fi

# Header-only libraries come from the host's Debian packages: only their
# folders, so the host's other headers stay out of the browser build.
for header_dir in nlohmann glm CLI stb; do
    [ -e "$prefix/include/$header_dir" ] || ln -s "/usr/include/$header_dir" "$prefix/include/$header_dir"
done

# --- The game.

emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVELA_WERROR=ON \
    -DOVELA_WEB_PREFIX="$prefix" -DOVELA_BUILD_TESTS=OFF -DOVELA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target ovela_web
echo "web.sh: built $build_dir/web/"

if [ "$test" -eq 1 ]; then
    node "$checkout/tests/web/smoke.js" "$build_dir/web"
fi

if [ "$serve" -eq 1 ]; then
    exec python3 "$checkout/scripts/web_serve.py" --host "$host" --port "$port" \
        "$checkout/$build_dir/web"
fi
