#!/usr/bin/env bash
# Fails when a core folder reads more values of a second or later column by position than it
# did: a row of several columns is read by name (RowReader), so a statement and its reader that
# disagree fail loudly instead of reading a neighbour's value. A single value (a count, a sum)
# is column 0 and is not counted. Three forms are counted: a later column's number
# (`q.value(3)`), a number computed from a loop's counter (`q.value(k + 1)`), and a reading
# lambda over `value(i)` called with a later column's number (`m(3)`). Lower a number here when
# a folder reads fewer.
set -euo pipefail
root=${1:?tree to scan}
cd "$root"
declare -A allowed=(
    [cashier/core]=0
    [cooperative/core]=0
    [journals/core]=0
    [ledger/core]=0
    [masters/core]=0
    [pos/core]=32
    [purchasing/core]=13
    [reports/core]=7
    [shell/core]=7
    [stock/core]=18
)
# Prints each positional read of a later column in the files named, one per line.
positional_reads() {
    perl -0777 -ne '
        my $text = $_;
        my @hits;
        while ($text =~ /\.value\(\s*([1-9][0-9]*|[A-Za-z_][A-Za-z0-9_()]*\s*\+\s*[0-9]+)\s*\)/g) {
            push @hits, $&;
        }
        while ($text =~ /\b(?:const\s+)?auto\s+([A-Za-z_][A-Za-z0-9_]*)\s*=\s*\[[^\]]*\]\s*\(\s*int\s+([A-Za-z_][A-Za-z0-9_]*)\s*\)\s*\{[^}]*\.value\(\s*\2\s*\)/g) {
            my $name = $1;
            my $scan = $text;
            my $calls = () = $scan =~ /(?<![\w.>])\Q$name\E\(\s*[1-9][0-9]*\s*\)/g;
            push @hits, ("$name(n)") x $calls;
        }
        print "$ARGV: $_\n" for @hits;
    ' "$@"
}
status=0
for dir in $(find . -path './build*' -prune -o -type d -path '*/core' -print | sed 's|^\./||' | sort); do
    count=0
    files=$(find "$dir" -maxdepth 1 -name '*.cpp' | sort)
    reads=""
    if [ -n "$files" ]; then
        # shellcheck disable=SC2086
        reads=$(positional_reads $files)
        [ -n "$reads" ] && count=$(printf '%s\n' "$reads" | wc -l)
    fi
    limit=${allowed[$dir]:-0}
    if [ "$count" -gt "$limit" ]; then
        echo "$dir reads $count later columns by position, more than $limit:"
        printf '%s\n' "$reads"
        status=1
    else
        echo "$dir: $count positional reads of a later column (at most $limit)"
    fi
done
exit $status
