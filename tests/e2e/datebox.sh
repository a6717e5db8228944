#!/usr/bin/env bash
# The date box typed with a real keyboard and mouse: the date box test's real-key case under
# Xvfb with the openbox window manager, each figure sent by xdotool as a key of the X server.
# Environment: DATEBOX_TEST (the date box test). Exits 77 (skipped) when Xvfb, openbox or
# xdotool are missing.
set -uo pipefail

for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/e2e-datebox.XXXXXX")
pids=()
cleanup() {
    ((${#pids[@]})) && { kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 60))
until [ -s "$work/display" ]; do
    ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    ((SECONDS < deadline)) || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done

QT_QPA_PLATFORM=xcb "$DATEBOX_TEST" realKeysShowAsTyped
