#!/usr/bin/env bash
# Builds the whole game and its tests for 64-bit ARM (the phone's processor) and checks the
# build under qemu-user: the engine and persistence unit tests, the first level played
# headless with its screenshot compared with the x86-64 one, and a save written on each
# architecture read on the other.
#
#   bash scripts/arm64.sh            (about 15-25 minutes on a shared machine; see README)
#
# What it installs: the cross compiler and qemu-user (amd64 packages), and Debian's arm64
# SDL2, OpenSSL and GoogleTest packages unpacked into build/arm64-sysroot (never installed
# next to the amd64 ones: on this Debian that would replace amd64 packages).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${SLEUTH_JOBS:-4}
sysroot="$root/build/arm64-sysroot"
out="$root/build/arm64-check"
started=$(date +%s)
step() { echo "arm64: $* ($(( $(date +%s) - started )) s)"; }

# ---- tools and the arm64 packages ----
bash scripts/install_deps.sh
export DEBIAN_FRONTEND=noninteractive
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
host_tools=(g++-aarch64-linux-gnu qemu-user-static)
missing=()
for p in "${host_tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

wanted=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libssl-dev libgtest-dev libgmock-dev)
if [ ! -f "$sysroot/.complete" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    step "adding the arm64 package lists"
    $SUDO dpkg --add-architecture arm64
    $SUDO apt-get update -qq
  elif ! apt-cache show libsdl2-dev:arm64 >/dev/null 2>&1; then
    $SUDO apt-get update -qq
  fi
  step "unpacking arm64 packages into $sysroot"
  rm -rf "$sysroot" "$root/build/arm64-debs"
  mkdir -p "$sysroot" "$root/build/arm64-debs"
  # Every arm64 package the wanted ones need, except the C and C++ runtimes (the cross
  # compiler brings its own); packages for every architecture only where the build needs one.
  names=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
            --no-replaces --no-enhances "${wanted[@]/%/:arm64}" \
          | grep -v '^[ <]' | grep ':arm64$' | sort -u \
          | grep -vE '^(libc6|libc6-dev|libgcc-s1|libstdc\+\+6|libgcc-12-dev|libstdc\+\+-12-dev|linux-libc-dev|libc-dev-bin|gcc-12-base|libcrypt1|libcrypt-dev):arm64$')
  (cd "$root/build/arm64-debs" && apt-get download -qq $names nlohmann-json3-dev)
  for deb in "$root"/build/arm64-debs/*.deb; do dpkg -x "$deb" "$sysroot"; done
  # Absolute symbolic links point into the folder, not at the machine's own files.
  find "$sysroot" -type l | while read -r link; do
    target=$(readlink "$link")
    case "$target" in /*) ln -sfn "$sysroot$target" "$link" ;; esac
  done
  touch "$sysroot/.complete"
fi

# ---- the arm64 build, and the x86-64 program to compare with ----
step "configuring and building for arm64"
export SLEUTH_ARM64_SYSROOT="$sysroot"
# A new toolchain file only counts on a fresh configuration (the objects are kept).
if [ build/arm64/CMakeCache.txt -ot cmake/aarch64-linux-gnu.cmake ]; then rm -f build/arm64/CMakeCache.txt; fi
cmake -S . -B build/arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSLEUTH_BUILD_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DSLEUTH_ARM64_SYSROOT="$sysroot" >/dev/null
cmake --build build/arm64 -j "$jobs"
# The x86-64 side: the sanitizer build when it is there (its pictures are the same as an
# optimised build's: no option here lets the compiler reorder floating-point arithmetic),
# otherwise an optimised build of the three programs.
if [ -x build/asan/app/sleuth ] && [ -z "${SLEUTH_X86_BUILD:-}" ]; then
  x86=build/asan
  step "updating the x86-64 programs to compare with ($x86)"
  cmake --build "$x86" -j "$jobs" --target sleuth savetool png_compare
else
  x86=${SLEUTH_X86_BUILD:-build/release}
  step "building the x86-64 programs to compare with ($x86)"
  [ "$x86" = build/release ] && cmake --preset release >/dev/null
  cmake --build "$x86" -j "$jobs" --target sleuth savetool png_compare
fi

lib_path="$sysroot/usr/lib/aarch64-linux-gnu:$sysroot/lib/aarch64-linux-gnu:$sysroot/usr/lib/aarch64-linux-gnu/pulseaudio"
on_arm() { env QEMU_LD_PREFIX=/usr/aarch64-linux-gnu LD_LIBRARY_PATH="$lib_path" qemu-aarch64-static "$@"; }
readelf -h build/arm64/app/sleuth | grep -q AArch64 || { echo "arm64: the program is not an arm64 program"; exit 1; }

# ---- unit tests of the engine and persistence under qemu ----
step "engine and persistence tests under qemu"
ctest --test-dir build/arm64 -L arm64 -j "$jobs" --timeout 900 --output-on-failure

# ---- the first level, played on each architecture ----
step "the first level on both architectures"
rm -rf "$out" && mkdir -p "$out"/{x86,arm}/{data,shots}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
play() {  # play PROGRAM... -- DIR
  local dir=$1; shift
  "$@" --headless --content content --data-dir "$dir/data" --script tests/scenarios/first_level.script \
       --screenshot-dir "$dir/shots" > "$dir/run.log" 2>&1 || { cat "$dir/run.log"; return 1; }
}
play "$out/x86" "$x86/app/sleuth"
play "$out/arm" on_arm build/arm64/app/sleuth

# Pixel for pixel within 4 of 255 in each channel: the game's own arithmetic rounds alike on
# both (floating-point fusion is off in the arm64 build), but the libraries are Debian's:
# SDL_image's SVG rasteriser, built for arm64 with fused multiply-adds, and SDL's stretch
# code (SSE2 on x86-64, NEON on arm64) round the anti-aliased edges of vector art a little
# differently. Measured: at most 4, on 5-7% of the pixels, all on such edges (text and flat
# areas are equal). A missing or misplaced sprite differs by far more.
tolerance=4
step "comparing screenshots (tolerance $tolerance)"
count=0
for shot in "$out"/x86/shots/*.png; do
  name=$(basename "$shot")
  "$x86/tools/png_compare/png_compare" --tolerance "$tolerance" "$shot" "$out/arm/shots/$name"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "arm64: the run took no screenshot"; exit 1; }

step "reading each architecture's save on the other"
# The dumps name the file they read; everything else must be the same.
dump_x86() { "$x86/tools/savetool/savetool" dump --data-dir "$1" | grep -v '^  "file": '; }
dump_arm() { on_arm build/arm64/tools/savetool/savetool dump --data-dir "$1" | grep -v '^  "file": '; }
dump_x86 "$out/x86/data" > "$out/x86-save-by-x86.json"
dump_arm "$out/x86/data" > "$out/x86-save-by-arm.json"
dump_x86 "$out/arm/data" > "$out/arm-save-by-x86.json"
cmp "$out/x86-save-by-x86.json" "$out/x86-save-by-arm.json" || { echo "arm64: the x86-64 save reads differently on arm64"; exit 1; }
cmp "$out/x86-save-by-x86.json" "$out/arm-save-by-x86.json" || { echo "arm64: the arm64 save differs from the x86-64 one"; exit 1; }

step "done: $count screenshot(s) alike within $tolerance of 255, saves read across"
