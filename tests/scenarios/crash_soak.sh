#!/usr/bin/env bash
# Crash soak: the autoplay plays in one data folder and is killed (SIGKILL) at a random
# moment, ROUNDS times, each round starting from what the last one left. After every kill
# the folder is opened as the next start would open it (salvo_state_check), and must hold:
#   - money no lower than the last result panel showed ("attempt ... money M" lines);
#   - both files loaded: nothing moved aside, no error written;
#   - at least the last commit the game reported ("saved generation ..." lines, printed once
#     on stderr once a result panel's state is on disk): generation, mission counter, warship level and
#     money no lower;
#   - one commit whole: the preferences' generation is one the game reported, with that
#     commit's mission counter and warship level and exactly its records (a hash of
#     save.json's records), or the one commit after the last reported (killed between the
#     write and the report).
# Usage: crash_soak.sh [ROUNDS] [BUILD_DIR]   (30 rounds and ./build by default); each
# round lasts up to CRASH_SOAK_MAX_SECONDS (2 by default).
set -euo pipefail
rounds=${1:-30}
max_ms=$(awk -v s="${CRASH_SOAK_MAX_SECONDS:-2}" 'BEGIN {printf "%d", s * 1000}')
build=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}
salvo=$build/salvo
check=$build/tests/scenarios/salvo_state_check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
saved=$work/saved
: >"$saved"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

fail() {
  echo "crash soak: round $round: $*" >&2
  echo "last reported: $(tail -n 1 "$saved")" >&2
  echo "on disk:       $state" >&2
  exit 1
}

# Field $2 of a "key value key value" line $1.
field() { awk -v k="$2" '{for (i = 1; i < NF; i++) if ($i == k) {print $(i + 1); exit}}' <<<"$1"; }

kills_after_commit=0
for round in $(seq 1 "$rounds"); do
  "$salvo" --headless --autoplay --attempts 1000000 --seed "$round" --data-dir "$data" \
    >"$work/out" 2>"$work/err" &
  pid=$!
  # Anywhere from the loading at start to several attempts in (a release build plays an
  # attempt in a fraction of a second).
  sleep "$(awk -v r="$RANDOM" -v m="$max_ms" 'BEGIN {printf "%.3f", (r % m) / 1000}')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep '^saved ' "$work/err" >>"$saved" || true
  # An attempt is reported once its continue was pressed, after its panel was shown.
  attempt=$(grep '^attempt ' "$work/out" | tail -n 1 || true)
  [ -z "$attempt" ] || shown_money=$(field "$attempt" money)
  if grep -q '^\[error\]' "$work/err"; then
    state=""
    fail "the game wrote an error: $(grep -m1 '^\[error\]' "$work/err")"
  fi

  state=$("$check" "$data")
  [ "$(field "$state" quarantined)" = 0 ] || fail "a file was moved aside"
  [ "$(field "$state" errors)" = 0 ] || fail "opening the folder wrote errors"
  generation=$(field "$state" generation)
  [ "$(field "$state" money)" -ge "${shown_money:-0}" ] ||
    fail "money on disk is below the last result panel's ($shown_money)"
  last=$(tail -n 1 "$saved")
  [ -n "$last" ] || { [ "$generation" -le 1 ] || fail "a commit nobody reported"; continue; }
  for key in generation mission battleshipLevel money; do
    [ "$(field "$state" $key)" -ge "$(field "$last" $key)" ] ||
      fail "$key on disk is below the last commit"
  done
  match=$(grep "^saved generation $generation " "$saved" | tail -n 1 || true)
  if [ -z "$match" ]; then
    [ "$generation" -eq $(($(field "$last" generation) + 1)) ] ||
      fail "generation $generation was never reported"
    kills_after_commit=$((kills_after_commit + 1))
    continue
  fi
  for key in mission battleshipLevel records; do
    [ "$(field "$state" $key)" = "$(field "$match" $key)" ] ||
      fail "$key on disk is not that of commit $generation"
  done
done
last=$(tail -n 1 "$saved")
echo "crash soak: $rounds rounds, $(wc -l <"$saved") commits reported, last: ${last#saved }," \
  "$kills_after_commit kills between a commit and its report"
