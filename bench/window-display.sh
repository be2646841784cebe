# Sourced by the bench/window-* scripts: an X server of their own for the real window.
#   start_display DIR   starts Xvfb (a screen large enough for a 720x1280 window) and sets
#                       DISPLAY; its log goes to DIR/xvfb.log
#   stop_display        ends it
# Mesa draws the window's GL in software (llvmpipe), as on a machine without a GPU.
xvfb_pid=

start_display() {
    command -v Xvfb >/dev/null || { echo "no Xvfb: install xvfb" >&2; exit 2; }
    local dir=$1 fifo="$1/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1600x24 -nolisten tcp 3>"$fifo" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    local number
    read -r -t 10 number <"$fifo" || { echo "Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    export LIBGL_ALWAYS_SOFTWARE=1
}

stop_display() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
