#!/usr/bin/env bash
# Makes assets/screenshot.png: the window after a press with X = 1 and Y = 360.
# Usage: tools/make_screenshot.sh [PROGRAM] [OUTPUT] [X] [Y]
# QT_SCALE_FACTOR, where set, scales the window as it would on a high-density screen.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/default/app/corvanel}
export CORVANEL_BUILD=${CORVANEL_BUILD:-$(dirname "$(dirname "$program")")} # its layout
output=${2:-assets/screenshot.png}
x=${3:-1}
y=${4:-360}

. tools/window.sh
if [ -z "${CORVANEL_UNDER_XVFB:-}" ]; then
  CORVANEL_UNDER_XVFB=1 exec xvfb-run -a "${XVFB_SCREEN[@]}" "$0" "$@"
fi

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
id=$(wait_for_window)
sleep 0.3
click_text1 "$id"
xdotool type --delay 30 "$x"
click_text2 "$id"
xdotool type --delay 30 "$y"
click_calculate "$id"
sleep 0.5
import -window "$id" "$output"
echo "wrote $output"
