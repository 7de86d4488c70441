# Stage timing for the build scripts: `stage_begin NAME` ... `stage_end`
# prints "stage NAME: S s" so every log shows where the time goes.
stage_begin() {
  QM_STAGE_NAME=$1
  QM_STAGE_START=$(date +%s.%N)
}
stage_end() {
  local now
  now=$(date +%s.%N)
  awk -v n="$QM_STAGE_NAME" -v a="$QM_STAGE_START" -v b="$now" \
    'BEGIN { printf "stage %s: %.1f s\n", n, b - a }'
}
