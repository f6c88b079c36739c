#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's own source
# packages, into $WEB_DEPS/prefix. Sourced settings: EMCC env from web.sh.
# Each library is built once per Debian version and build flags; the source
# packages are fetched once into $WEB_CACHE/src.
set -euo pipefail

: "${WEB_CACHE:?}" "${WEB_DEPS:?}"
src_dir=$WEB_CACHE/src
work=$WEB_DEPS/work
prefix=$WEB_DEPS/prefix
mkdir -p "$src_dir" "$work" "$prefix/lib" "$prefix/include"
jobs=$(nproc)

# Debian source package, the version built, and a stamp of how.
packages=(
  "zlib 1:1.2.13.dfsg-1"
  "libsdl2 2.26.5+dfsg-1"
  "freetype 2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf 2.20.1+dfsg-2"
  "libsdl2-mixer 2.6.2+dfsg-2"
  "box2d 2.4.1-3"
  "sqlite3 3.40.1-2+deb12u2"
)
flags_stamp="emcc $(emcc --version | head -1) -O2 v1"

fetch() {
  local name=$1 version=$2 dsc=${2#*:}
  dsc=$src_dir/${name}_${dsc}.dsc
  [[ -f "$dsc" ]] && return
  echo "web: fetching the source of $name $version"
  (cd "$src_dir" && apt-get source --download-only -qq "$name=$version" >/dev/null)
  [[ -f "$dsc" ]] || { echo "web: apt-get gave no $dsc" >&2; exit 1; }
}

unpack() {
  local name=$1 version=$2 dsc=${2#*:}
  local dir=$work/$name
  rm -rf "$dir"
  dpkg-source --no-check -x "$src_dir/${name}_${dsc}.dsc" "$dir" >/dev/null
  echo "$dir"
}

cmake_lib() {
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 "$@" >"$dir/configure.log" 2>&1 ||
    { tail -30 "$dir/configure.log" >&2; return 1; }
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; return 1; }
  cmake --install "$dir/build" >/dev/null
}

build_zlib() {
  # Its CMake file does not work on Debian's trimmed tree; the sources are plain C.
  local dir=$1 objs=()
  for c in "$dir"/*.c; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$c" -o "${c%.c}.o"
    objs+=("${c%.c}.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

build_libsdl2() {
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  cmake_lib "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_libsdl2-ttf() {
  cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_libsdl2-mixer() {
  # The game mixes raw chunks: no decoder at all.
  cmake_lib "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=OFF
}

build_box2d() {
  cmake_lib "$1" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sqlite3() {
  # The amalgamation is made by the source tree's own native tools.
  local dir=$1
  (cd "$dir" && ./configure --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1) ||
    { tail -30 "$dir/make.log" >&2; return 1; }
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
}

for entry in "${packages[@]}"; do
  read -r name version <<<"$entry"
  stamp=$prefix/.built-$name
  want="$version $flags_stamp"
  [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]] && continue
  fetch "$name" "$version"
  echo "web: building $name $version for the browser"
  dir=$(unpack "$name" "$version")
  "build_$name" "$dir"
  echo "$want" >"$stamp"
done

# Header-only libraries come from the installed Debian packages.
mkdir -p "$prefix/include/stb"
cp -r /usr/include/toml++ "$prefix/include/"
cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
