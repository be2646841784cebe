# Sourced by the bench/window-* scripts: X servers of their own for the real window.
#   start_display DIR   starts an Xvfb (a screen large enough for a 720x1280 window) and sets
#                       DISPLAY to it; its log goes to DIR/xvfb.log. Two windows that run at
#                       once need a server each: a window that loses the focus pauses its game.
#   stop_display        ends every one started
# Mesa draws the window's GL in software (llvmpipe), as on a machine without a GPU.
xvfb_pids=()

start_display() {
    command -v Xvfb >/dev/null || { echo "no Xvfb: install xvfb" >&2; exit 2; }
    local dir=$1 fifo="$1/displayfd"
    mkdir -p "$dir"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1600x24 -nolisten tcp 3>"$fifo" 2>"$dir/xvfb.log" &
    xvfb_pids+=($!)
    local number
    read -r -t 10 number <"$fifo" || { echo "Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    export LIBGL_ALWAYS_SOFTWARE=1
}

stop_display() {
    local pid
    for pid in "${xvfb_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    xvfb_pids=()
}
