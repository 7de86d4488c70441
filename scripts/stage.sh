# Stage timing for the build scripts: `stage_begin NAME` ... `stage_end`
# prints "stage NAME: S s (cpu C s)" so every log shows where the time goes. The
# CPU time is that of the stage's finished child processes; on a loaded machine
# it says more about the work than the elapsed time does.
QM_STAGE_TIMES=$(mktemp "${TMPDIR:-/tmp}/qm-stage.XXXXXX")
trap 'rm -f "$QM_STAGE_TIMES"' EXIT
# Sets QM_CPU to the CPU seconds of this shell's finished children. `times` must
# run in this shell, not in a command substitution (a subshell has no children
# yet); its second line holds the children's user and system time.
qm_children_cpu() {
  times >"$QM_STAGE_TIMES"
  QM_CPU=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
                 printf "%.2f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$QM_STAGE_TIMES")
}
stage_begin() {
  QM_STAGE_NAME=$1
  QM_STAGE_START=$(date +%s.%N)
  qm_children_cpu
  QM_STAGE_CPU=$QM_CPU
}
stage_end() {
  local now cpu
  now=$(date +%s.%N)
  qm_children_cpu
  cpu=$QM_CPU
  awk -v n="$QM_STAGE_NAME" -v a="$QM_STAGE_START" -v b="$now" -v c0="$QM_STAGE_CPU" -v c1="$cpu" \
    'BEGIN { printf "stage %s: %.1f s (cpu %.1f s)\n", n, b - a, c1 - c0 }'
}
