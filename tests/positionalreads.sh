#!/usr/bin/env bash
# Fails when a core folder reads more values of a second or later column by position than it
# did: a row of several columns is read by name (RowReader), so a statement and its reader that
# disagree fail loudly instead of reading a neighbour's value. A single value (a count, a sum)
# is column 0 and is not counted. Lower a number here when a folder reads fewer.
set -euo pipefail
root=${1:?tree to scan}
cd "$root"
declare -A allowed=(
    [cashier/core]=0
    [cooperative/core]=0
    [journals/core]=0
    [ledger/core]=0
    [masters/core]=20
    [pos/core]=32
    [purchasing/core]=13
    [reports/core]=7
    [shell/core]=7
    [stock/core]=18
)
status=0
for dir in $(find . -path './build*' -prune -o -type d -path '*/core' -print | sed 's|^\./||' | sort); do
    count=0
    files=$(find "$dir" -maxdepth 1 -name '*.cpp' | sort)
    if [ -n "$files" ]; then
        # shellcheck disable=SC2086
        count=$(grep -oE '\.value\([[:space:]]*[1-9][0-9]*[[:space:]]*\)' $files | wc -l || true)
    fi
    limit=${allowed[$dir]:-0}
    if [ "$count" -gt "$limit" ]; then
        echo "$dir reads $count later columns by position, more than $limit:"
        # shellcheck disable=SC2086
        grep -nE '\.value\([[:space:]]*[1-9][0-9]*[[:space:]]*\)' $files || true
        status=1
    else
        echo "$dir: $count positional reads of a later column (at most $limit)"
    fi
done
exit $status
