# Sourced by scripts/test and scripts/run: start_xvfb gives the web engine a display
# when there is none (DISPLAY unset): an Xvfb of its own on a free display number
# (-displayfd); stop_xvfb ends it (call it on exit).
xvfb_pid=""
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb: web pages will not run" >&2; return 0; }
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start: web pages will not run" >&2
    return 0
  fi
  export DISPLAY=":$number"
}
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
