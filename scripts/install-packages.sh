#!/usr/bin/env bash
# Installs whichever of the Debian packages that the build, the tests and the checks need are missing.
# WITH_YARDSTICKS=1 adds the benchmark's.
set -euo pipefail

packages=(
  clang-16 libclang-rt-16-dev cmake ninja-build pkg-config
  libcurl4-openssl-dev ca-certificates libssl-dev libzip-dev zlib1g-dev nlohmann-json3-dev libfmt-dev
  libkissfft-dev default-jdk-headless libutfcpp-dev libtsl-ordered-map-dev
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
