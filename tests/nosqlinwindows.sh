#!/usr/bin/env bash
# Fails when a window file holds SQL text: windows read widgets and call the core, which owns
# every statement. Scans every */ui/ source and header below the given tree.
set -euo pipefail
root=${1:?tree to scan}
pattern='"[[:space:]]*(select|SELECT|insert[[:space:]]+into|INSERT INTO|update[[:space:]]+[a-z0-9_]+[[:space:]]+set|UPDATE [A-Za-z0-9_%]+ SET|delete[[:space:]]+from|DELETE FROM)[[:space:]]'
cd "$root"
files=$(find . -path './build*' -prune -o -path '*/ui/*' -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ -z "$files" ]; then
    echo "no window files found below $root"
    exit 1
fi
# shellcheck disable=SC2086
if grep -nE "$pattern" $files; then
    echo "window files above hold SQL text"
    exit 1
fi
echo "$(echo "$files" | wc -l) window files, no SQL text"
