# Helpers for starting the calculator on a virtual X screen and driving it with xdotool, as a
# person would. Source it; the functions that drive the window run under xvfb-run.

# The xvfb-run arguments for a virtual screen the window fits on, at QT_SCALE_FACTOR where set:
#   xvfb-run -a "${XVFB_SCREEN[@]}" PROGRAM
xvfb_screen_size() {
  awk -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%dx%d", (s > 1.2 ? 1024 * s : 1024), (s > 1.2 ? 768 * s : 768) }'
}
XVFB_SCREEN=(-s "-screen 0 $(xvfb_screen_size)x24 -noreset")

# Waits up to ten seconds for the window captioned "Corvanel" and prints its id.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Corvanel$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "the window did not appear" >&2
  return 1
}

# Clicks at a point of the window given in logical pixels of its client area.
click_at() {
  local id=$1 x=$2 y=$3 scale=${QT_SCALE_FACTOR:-1}
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove "$(awk -v a="$X" -v b="$x" -v s="$scale" 'BEGIN { printf "%d", a + b * s }')" \
    "$(awk -v a="$Y" -v b="$y" -v s="$scale" 'BEGIN { printf "%d", a + b * s }')" click 1
}

# The middles of the controls the scripts press.
click_text1() { click_at "$1" 80 281; }
click_text2() { click_at "$1" 152 281; }
click_calculate() { click_at "$1" 412 508; }
click_exit() { click_at "$1" 728 500; }
