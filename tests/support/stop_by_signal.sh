# Sourced by test scripts that stop a program they started themselves, by its PID, with a
# signal, and that must see it exit within a time limit.
#
#   start_catching SIGNAL CMD...       runs CMD in the background with SIGNAL at its default
#                                      disposition; sets `pid`
#   stop_within PID SIGNAL LIMIT_MS    sends SIGNAL and polls until the process has exited, at
#                                      most LIMIT_MS; sets `took_ms`; status 1 when it is still
#                                      running then (the caller decides what to do with it)
#   has_exited PID                     whether the process has ended (a zombie only waits to be
#                                      reaped)

start_catching() {
    local signal=$1
    shift
    # A shell starts its background jobs with SIGINT ignored, and the program leaves an ignored
    # signal alone (as nohup wants); the one the test sends must reach it.
    env --default-signal="$signal" "$@" &
    pid=$!
}

has_exited() {
    local state=""
    [ -r "/proc/$1/stat" ] && read -r _ _ state _ <"/proc/$1/stat"
    [ -z "$state" ] || [ "$state" = Z ]
}

stop_within() {
    local target=$1 signal=$2 limit_us=$(($3 * 1000))
    local sent_at=${EPOCHREALTIME/./}
    kill -s "$signal" "$target"
    local waited_us=0
    while ! has_exited "$target"; do
        [ "$waited_us" -le "$limit_us" ] || break
        sleep 0.01
        waited_us=$((${EPOCHREALTIME/./} - sent_at))
    done
    waited_us=$((${EPOCHREALTIME/./} - sent_at))
    took_ms=$((waited_us / 1000))
    has_exited "$target" && [ "$waited_us" -le "$limit_us" ]
}
