#!/usr/bin/env bash
# Makes assets/screenshot.png: the window after a press with X = 1 and Y = 360.
# Usage: tools/make_screenshot.sh [PROGRAM] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/default/app/corvanel}
output=${2:-assets/screenshot.png}

if [ -z "${CORVANEL_UNDER_XVFB:-}" ]; then
  CORVANEL_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
. tools/window.sh

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
id=$(wait_for_window)
sleep 0.3
click_text1 "$id"
xdotool type --delay 30 1
click_text2 "$id"
xdotool type --delay 30 360
click_calculate "$id"
sleep 0.5
import -window "$id" "$output"
echo "wrote $output"
