#!/usr/bin/env bash
# Builds the calculator and starts it. Installs whatever is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh run
cmake --preset app >/dev/null
cmake --build --preset app

program=build/app/app/corvanel
if [ ! -x "$program" ]; then
  echo "Built the calculation core; the window is not built yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: starting the calculator on a virtual screen (Ctrl+C ends it)."
  . tools/window.sh
  QT_QPA_PLATFORM=xcb exec xvfb-run -a "${XVFB_SCREEN[@]}" "$program"
fi
exec "$program"
