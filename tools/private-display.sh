# private-display.sh: a virtual X screen of the script's own, for the scripts that drive the
# real game. Sourced; needs the Debian package xvfb.

# start_private_display SCRATCH_DIR: Xvfb picks a free display number itself and reports it, so
# such scripts may run side by side. PRIVATE_SCREEN sets the screen (default 1024x768x24).
# Sets and exports DISPLAY, sets XVFB_PID; fails when Xvfb does not come up.
start_private_display() {
  local report="$1/display"
  Xvfb -displayfd 3 -screen 0 "${PRIVATE_SCREEN:-1024x768x24}" -nolisten tcp 3>"$report" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$report" ] && break; sleep 0.05; done
  [ -s "$report" ] || return 1
  DISPLAY=":$(head -n1 "$report")"
  export DISPLAY
}
