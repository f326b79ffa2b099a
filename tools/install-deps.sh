#!/usr/bin/env bash
# install-deps.sh: installs the Debian 12 packages the game needs to build, run and be tested.
# Installs only what is missing, as root directly or through sudo; safe to run again.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libx11-dev libsdl2-mixer-dev
  googletest libgtest-dev libgmock-dev dpkg-dev file
  # run: MIDI patches for the mixer and the Japanese faces
  timidity freepats fonts-ipafont-gothic fonts-ipafont-mincho
  # tests: a private X display, synthetic input and screenshots
  xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream
  pulseaudio pulseaudio-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
