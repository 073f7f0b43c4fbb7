# Sourced by the scripts that need a virtual X server.
#
# start_xvfb FOLDER: starts Xvfb on a display of its own, beside any other X server, keeps its
# display number and log in FOLDER, sets xvfb_pid for the caller to end it, and exports DISPLAY.
# Fails, with the server's log on standard error, when no display comes up within 10 seconds.
start_xvfb() {
  local folder=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
}
