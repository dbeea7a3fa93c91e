#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips the ones already there.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config xvfb xauth libsdl2-dev libepoxy-dev
  libgl1-mesa-dri mesa-utils libstb-dev libbullet-dev librecast-dev libopenal-dev openal-info sox
  libfreetype-dev fonts-dejavu-core nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libcpp-httplib-dev libssl-dev openssl ca-certificates libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev libfmt-dev libglm-dev libtinygltf-dev clang libclang-rt-14-dev locales
  libfribidi-dev)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The tests run the game under a German locale (a decimal comma).
generate_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  echo "install-deps: generating de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  generate_locale
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
generate_locale
