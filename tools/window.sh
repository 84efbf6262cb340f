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

# The middle of a control ("Text1", "Command1", ...), from the window's own layout, as the build's
# corvanel_print_layout prints it: the one in CORVANEL_BUILD, else the first build found.
control_middle() {
  local tool
  for tool in ${CORVANEL_BUILD:+"$CORVANEL_BUILD/tools/corvanel_print_layout"} \
              "$(dirname "${BASH_SOURCE[0]}")"/../build/*/tools/corvanel_print_layout; do
    if [ -x "$tool" ]; then
      "$tool" | awk -v name="$1" '$1 == name { print $2, $3 }'
      return 0
    fi
  done
  echo "no build of corvanel_print_layout to read the layout from" >&2
  return 1
}

# Clicks the middle of a control.
click_control() {
  local at
  at=$(control_middle "$2") || return 1
  # shellcheck disable=SC2086
  click_at "$1" $at
}
click_text1() { click_control "$1" Text1; }
click_text2() { click_control "$1" Text2; }
click_calculate() { click_control "$1" Command1; }
click_exit() { click_control "$1" Command2; }
