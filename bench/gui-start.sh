#!/usr/bin/env bash
# Times the cold start of planimar under a virtual X server: the median of 10 starts (or the
# count given) from the program's start to its main window mapped, and the peak resident memory
# of a start. The goal is under 300 ms and 60 MB.
#
#     bench/gui-start.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10}
program=$PWD/build/bin/planimar
if [ ! -x "$program" ]; then
  echo "Build first: cmake --preset default && cmake --build --preset default" >&2
  exit 1
fi
scripts/ensure-packages xvfb python3

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source scripts/lib/xvfb.sh
start_xvfb "$work"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# In a folder of its own, so the settings file is the default one.
cd "$work"
python3 "$OLDPWD/bench/gui_start.py" "$count" "$program"
