# Sourced by the real-window tests: waits on what a host program writes to its
# log. Expects $log (the log file) and $host_pid (the host's process).

# Waits until the log has a line matching the pattern; fails after the time-out (seconds).
wait_for() {
    deadline=$(( $(date +%s) + $2 ))
    while ! grep -q -- "$1" "$log"; do
        if ! kill -0 "$host_pid" 2>/dev/null; then
            echo "the host quit:"; cat "$log"; exit 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "timed out waiting for: $1"; cat "$log"; exit 1
        fi
        sleep 0.1
    done
}
