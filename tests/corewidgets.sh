#!/usr/bin/env bash
# Fails when a logic library refers to a widget: its objects must link without Qt Widgets.
set -euo pipefail
found=0
for lib in "$@"; do
    if nm -C --undefined-only "$lib" | grep -E '\b(QWidget|QApplication|QDialog|QMessageBox|QAbstractButton|QLayout|QFileDialog|QPrinter)\b' >/tmp/corewidgets.$$ ; then
        echo "$(basename "$lib") refers to widgets:"; sort -u /tmp/corewidgets.$$ | head -20
        found=1
    else
        echo "$(basename "$lib"): no widget symbol"
    fi
done
rm -f /tmp/corewidgets.$$
exit $found
