# game_run.sh: shell helpers of the tests that run the real game (sourced, not run).

# wait_for_log LOG TEXT PID TENTHS: waits until LOG holds TEXT, the game PID has ended, or TENTHS
# tenths of a second have passed; true only when LOG holds TEXT.
wait_for_log() {
  local log=$1 text=$2 pid=$3 tenths=$4
  for _ in $(seq 1 "$tenths"); do
    grep -qs -- "$text" "$log" && return 0
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  grep -qs -- "$text" "$log"
}
