# private-display.sh: a virtual X screen of the script's own and the clean-up after it, for the
# scripts that drive the real game. Sourced; needs the Debian package xvfb.

# start_private_display SCRATCH_DIR: Xvfb picks a free display number itself and reports it, so
# such scripts may run side by side. PRIVATE_SCREEN sets the screen (default 1024x768x24).
# Sets and exports DISPLAY, sets XVFB_PID; fails when Xvfb does not come up.
start_private_display() {
  local report="$1/display"
  # -noreset: an X server whose last client leaves starts anew, and refuses connections while it
  # does; the game's own display check is such a client, so on a bare screen, under load, Qt's
  # connection right after it was refused.
  Xvfb -displayfd 3 -screen 0 "${PRIVATE_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$report" 2>/dev/null &
  XVFB_PID=$!
  # A minute on the clock, what a loaded machine may take; an Xvfb that ended stops the wait.
  local deadline=$((SECONDS + 60))
  while [ ! -s "$report" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$XVFB_PID" 2>/dev/null; do sleep 0.05; done
  [ -s "$report" ] || return 1
  DISPLAY=":$(head -n1 "$report")"
  export DISPLAY
}

# end_private_session GAME_PID XVFB_PID SCRATCH_DIR: stops the game and the display, waits for
# them and removes the scratch folder; either pid may be empty.
# Runs from exit traps of scripts under set -e, so no command here may fail.
end_private_session() {
  if [ -n "$1" ]; then kill "$1" 2>/dev/null || true; fi
  if [ -n "$2" ]; then kill "$2" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$3"
}

# clean_up_on_exit FUNCTION: runs FUNCTION when the script ends, also when a timeout's signal
# ends it: the signal exits, so that the EXIT trap runs.
clean_up_on_exit() {
  trap "$1" EXIT
  trap 'exit 1' HUP INT TERM
}
