#!/usr/bin/env bash
# install-deps.sh: installs the Debian 12 packages that are missing, as root directly or through
# sudo; safe to run again.
#   tools/install-deps.sh play   what building and playing the game needs
#   tools/install-deps.sh [test] that and the test tools (the default: everything)
set -euo pipefail

# One line per group; a new need goes on the line of its group, or on a line of its own.
play_packages=(
  cmake ninja-build g++ pkg-config                 # build tools
  qt6-base-dev libgl-dev libx11-dev qt6-qpa-plugins # Qt 6 widgets and its X11 platform plugin
  qt6-wayland                                      # Qt's Wayland plugin, for a Wayland desktop without X11
  libsdl2-dev libpulse-dev libpipewire-0.3-dev     # sound: the strike on PipeWire, libpulse, or SDL2 without a sound server
  fonts-ipafont-gothic fonts-ipafont-mincho        # the Japanese faces
)
test_packages=(
  googletest libgtest-dev libgmock-dev             # unit tests
  xvfb xauth xdotool x11-utils imagemagick         # a private X display, synthetic input, screenshots
  openbox libxfixes-dev                            # a window manager for the end-to-end tests, and the cursor-image helper
  pulseaudio pulseaudio-utils                      # a sound server for the sound tests
  pipewire pipewire-bin wireplumber pipewire-pulse # the other sound server, Debian GNOME's: the sound test and the benchmark
  dbus-daemon                                      # private D-Bus sessions for PipeWire and the compositors
  libxdamage-dev libxtst-dev                       # the benchmark's player: what changed on the screen, and its presses
  mutter xwayland weston                           # GNOME's compositor with Xwayland, and weston, for the Wayland tests
  libsdl2-mixer-dev timidity freepats              # the players the game never calls, on SDL2_mixer, and MIDI patches for their tests
  desktop-file-utils appstream man-db              # checks of the menu entry, metainfo and manual page
  dpkg-dev file lintian                            # building and checking the Debian package
)

set_name=${1:-test}
case $set_name in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2 ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: nothing to install: every package of the $set_name set is there" >&2
  exit 0
fi

# The command a user without sudo gives to root, quoted only when the path needs it.
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
as_root_command="$self $set_name"
if [[ $as_root_command =~ ^[A-Za-z0-9_./+:@%=-]+\ [a-z]+$ ]]; then
  su_line="su -c '$as_root_command'"
else
  su_line="su -c $(printf '%q' "$(printf '%q' "$self") $set_name")"
fi
tell_root() {
  echo "install-deps: $1: ${missing[*]}; to install them, run once as root: $su_line" >&2
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  # Without a terminal a password could not be asked for; only a password-less sudo is tried.
  as_root=(sudo)
else
  tell_root "missing Debian packages"
fi

# apt-get's own output, some 1,300 lines on a fresh machine, goes to a log of its own; the
# terminal is told what is installed, where the log is, and the log's end when apt-get fails.
log=$(mktemp "${TMPDIR:-/tmp}/zubi-install-deps.XXXXXX")
echo "install-deps: installing ${missing[*]}; apt-get's full output: $log" >&2
export DEBIAN_FRONTEND=noninteractive
if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
     >"$log" 2>&1; then
  echo "install-deps: the end of $log:" >&2
  tail -n 5 "$log" | sed 's/^/  /' >&2
  [ ${#as_root[@]} -eq 0 ] && { echo "install-deps: apt-get failed; not installed: ${missing[*]}" >&2; exit 1; }
  tell_root "apt-get through sudo failed; not installed"
fi

# Only what dpkg now reports installed is called installed.
still=()
for p in "${missing[@]}"; do
  installed "$p" || still+=("$p")
done
if [ ${#still[@]} -gt 0 ]; then
  echo "install-deps: apt-get ended without installing: ${still[*]} (its output: $log)" >&2
  exit 1
fi
echo "install-deps: installed ${missing[*]}" >&2
