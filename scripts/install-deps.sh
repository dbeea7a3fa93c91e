#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips the ones already there.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config xvfb xauth libsdl2-dev libepoxy-dev
  libgl1-mesa-dri mesa-utils libstb-dev libbullet-dev librecast-dev libopenal-dev openal-info sox
  libfreetype-dev fonts-dejavu-core nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libcpp-httplib-dev libssl-dev openssl ca-certificates libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev libfmt-dev libglm-dev libtinygltf-dev clang libclang-rt-14-dev
  libfribidi-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
