#!/usr/bin/env bash
# Starts the app headless under a throwaway home, checks it stays up, sends SIGTERM and expects a
# clean exit with status 0.
set -uo pipefail
app="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
       QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1

"$app" >"$home/app.log" 2>&1 &
pid=$!
# A slow start (an instrumented build, a loaded machine) must not receive the signal before the app
# handles it: wait until the process catches SIGTERM (bit 15 of SigCgt), then check it stays up.
# Until the exec the process is a copy of this shell, whose own handlers must not count.
app_path=$(readlink -f "$app")
catches_term() { local mask
                 [[ $(readlink -f "/proc/$pid/exe" 2>/dev/null) == "$app_path" ]] || return 1
                 mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
                 [[ -n $mask ]] && (( (16#$mask >> 14) & 1 )); }
for _ in $(seq 1 300); do
  catches_term && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null && ! catches_term; then
  kill -KILL "$pid"; echo "the app did not start handling SIGTERM within 30 s"; cat "$home/app.log"; exit 1
fi
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"; status=$?
  echo "the app ended by itself within 2 s (status $status)"; cat "$home/app.log"; exit 1
fi
kill -TERM "$pid"
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"; echo "the app did not quit within 20 s of SIGTERM"; cat "$home/app.log"; exit 1
fi
wait "$pid"; status=$?
if [[ $status -ne 0 ]]; then echo "exit status $status"; cat "$home/app.log"; exit 1; fi
echo "quit cleanly on SIGTERM"
