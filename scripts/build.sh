#!/usr/bin/env bash
# Installs whichever Debian packages are missing, then builds into build/<preset>.
# usage: build.sh [release|asan|tsan] [target...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=${1:-release}
targets=("${@:2}")

packages=(
  clang-16 libclang-rt-16-dev cmake ninja-build pkg-config
  libcurl4-openssl-dev ca-certificates libssl-dev libzip-dev zlib1g-dev nlohmann-json3-dev libfmt-dev
  libkissfft-dev default-jdk-headless libutfcpp-dev
  libcli11-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libcpp-httplib-dev clang-format xvfb xdotool
  # The tests open archives that these write.
  python3 zip libarchive-tools p7zip-full
)
# The benchmark's yardsticks. Only on request, since Debian starts nginx as a service when it is installed.
[[ -z ${WITH_YARDSTICKS:-} ]] || packages+=(nginx-light curl openssl unzip)

install_missing_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "Not a Debian system. The build needs the equivalents of: ${packages[*]}" >&2
    return
  fi
  local package missing=() as_root=()
  for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}" >&2
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing_packages
# CMake keeps none of a preset's settings when the cache names another compiler: such a directory starts afresh.
fresh=()
cache=build/$preset/CMakeCache.txt
[[ ! -f $cache ]] || grep -q '^CMAKE_CXX_COMPILER:.*clang++-16$' "$cache" || fresh=(--fresh)
cmake --preset "$preset" "${fresh[@]}" --log-level=WARNING >/dev/null
cmake --build "build/$preset" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
