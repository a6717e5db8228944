#!/usr/bin/env bash
# Fails when a logic library (a shared library or an archive) refers to a widget: it must
# link without Qt Widgets.
set -euo pipefail
found=0
for lib in "$@"; do
    # A shared library's own table lists what it takes from other libraries; an archive's
    # objects list it in theirs.
    case "$lib" in
        *.so|*.so.*) symbols=(nm -DC --undefined-only "$lib") ;;
        *) symbols=(nm -C --undefined-only "$lib") ;;
    esac
    if "${symbols[@]}" | grep -E '\b(QWidget|QApplication|QDialog|QMessageBox|QAbstractButton|QLayout|QFileDialog|QPrinter)\b' >/tmp/corewidgets.$$ ; then
        echo "$(basename "$lib") refers to widgets:"; sort -u /tmp/corewidgets.$$ | head -20
        found=1
    else
        echo "$(basename "$lib"): no widget symbol"
    fi
done
rm -f /tmp/corewidgets.$$
exit $found
