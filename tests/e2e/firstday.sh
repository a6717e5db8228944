#!/usr/bin/env bash
# A shop's first day with the real program as a person works it: under Xvfb with the openbox
# window manager, typed with xdotool, at 1366 x 768 and at 1024 x 768. A new database, the
# login, sales by keyboard only, a void, a sale through the payment dialog paid from the
# member's wallet with a gift, its receipt through the test CUPS queue, a credit sale with a gift
# whose notice leaves the keyboard to the next sale's scans, the shift closed and its
# cash deposited, a sale posted again by "Posting Semua" while another program holds the
# database, a return, a purchase, the item dialog. After each step the stored rows are
# checked and every window's frame, title bar included, must lie on the screen. Every wait is
# for a condition, with a generous bound for a loaded machine. A failed step leaves a
# screenshot of the whole screen in the folder printed at the start.
#
# Environment: INVENTORY_BINARY (the program), E2E_SHOP (the stocking helper), E2E_GOLDEN (the
# expected receipts); INVENTORY_TEST_CUPS_SERVER, INVENTORY_TEST_CUPS_QUEUE and
# INVENTORY_TEST_PRINTER_FILE (scripts/test's CUPS queue; without them the receipt is not
# compared); E2E_OUTPUT, the folder that keeps what a failed run leaves, and the picture of the
# posting's progress window while it waits. Exits 77 (skipped)
# when Xvfb, openbox, xdotool, the X tools or ImageMagick are missing.
set -uo pipefail

for tool in Xvfb openbox xdotool xwininfo xprop sqlite3 import compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

mkdir -p "${E2E_OUTPUT:-${TMPDIR:-/tmp}}"
work=$(mktemp -d "${E2E_OUTPUT:-${TMPDIR:-/tmp}}/e2e-firstday.XXXXXX")
shots="$work/screenshots"
mkdir -p "$shots"
echo "Screenshots of failed steps, logs: $work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

WAIT=${E2E_WAIT_SECONDS:-60}   # the bound of every wait
size=""
step=""
failed=0

fail() {
    echo "FAIL [$size] $step: $*" >&2
    local shot="$shots/${size}-${step// /_}.png"
    import -window root "$shot" 2>/dev/null && echo "  screenshot: $shot" >&2
    echo "  windows:" >&2
    xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | sed 's/^/    /' >&2
    failed=1
    return 1
}

# Polls `condition` (a command) every 50 ms until it succeeds or WAIT seconds pass.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + WAIT))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            fail "waited ${WAIT}s for $what"
            return 1
        fi
        sleep 0.05
    done
}

active_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
active_is() { [[ "$(active_name)" =~ $1 ]]; }
# The active window's name matches `regex`.
wait_active() { wait_for "the active window \"$1\" (it is \"$(active_name)\")" active_is "$1"; }

query() { sqlite3 -batch -noheader "$db" "$1" 2>/dev/null; }
query_is() { [[ "$(query "$1")" == "$2" ]]; }
# The database answers `sql` with `expected`: the program commits before it shows the notice,
# a second connection sees it once the commit is done.
wait_rows() { wait_for "\"$1\" = \"$2\" (it is \"$(query "$1")\")" query_is "$1" "$2"; }

# The window that holds the active window on the root: its frame, title bar included.
frame_of() {
    local w=$1 tree
    for _ in 1 2 3 4 5 6 7 8; do
        tree=$(xwininfo -tree -id "$w") || return 1
        grep -q 'Parent window id: .*(the root window)' <<<"$tree" && break
        w=$(sed -n 's/.*Parent window id: \(0x[0-9a-fA-F]*\).*/\1/p' <<<"$tree")
    done
    echo "$w"
}

# The geometry "WxH+X+Y" of the frame of the window with the keyboard.
active_frame() {
    local w frame info x y fw fh
    w=$(xdotool getwindowfocus 2>/dev/null) || return 1
    frame=$(frame_of "$w") || return 1
    info=$(xwininfo -id "$frame") || return 1
    x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    fw=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
    fh=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
    echo "${fw}x${fh}+${x}+${y}"
}
frame_on_screen() {
    local g fw fh x y
    g=$(active_frame) || return 1
    IFS='x+' read -r fw fh x y <<<"$g"
    ((x >= 0 && y >= 0 && x + fw <= screen_w && y + fh <= screen_h))
}
# The frame of the window with the keyboard, title bar included, lies on the screen (once the
# window manager and the program have placed it).
check_frame() {
    wait_for "the frame of \"$(active_name)\" ($(active_frame)) on the ${screen_w}x${screen_h} screen" frame_on_screen
}

key() { xdotool key --delay 40 "$@"; }
# A click at x,y of the window with the keyboard (its inside), as a person clicks a control.
click_at() { xdotool mousemove --window "$(xdotool getwindowfocus)" "$1" "$2" click 1; }
typed() { xdotool type --delay 40 "$1"; }
# What a barcode scanner does: the code and Enter, into whatever has the keyboard.
scan() {
    typed "$1"
    key Return
}

start_display() {
    local fd="$work/display-$size"
    Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp -noreset 3>"$fd" \
        >"$work/xvfb-$size.log" 2>&1 &
    pids+=($!)
    local deadline=$((SECONDS + WAIT))
    until [ -s "$fd" ]; do
        ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; cat "$work/xvfb-$size.log" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fd")"
    # E2E_NO_WM=1: a bare X server, as a till without a desktop runs it.
    [ -n "${E2E_NO_WM:-}" ] && return 0
    openbox >"$work/openbox-$size.log" 2>&1 &
    pids+=($!)
    wait_for "the window manager" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

new_shop() {
    app="$work/shop-$size"
    mkdir -p "$app/print"
    # The program folder is where the program lies: a copy of it with the shop's settings file.
    cp "$INVENTORY_BINARY" "$app/inventory"
    INVENTORY_ADMIN_PASSWORD=rahasia "$app/inventory" --create-database "$app/data" >"$work/create-$size.log" 2>&1 ||
        { fail "no new database: $(cat "$work/create-$size.log")"; return 1; }
    db="$app/data/inventory.db"
    {
        echo "[Setting]"
        echo "db=$app/data"
        echo "priv=$app/priv"
        echo "letakprog=$app/print/"
        if [ -n "${INVENTORY_TEST_CUPS_QUEUE:-}" ]; then
            echo "PrinterQueue=$INVENTORY_TEST_CUPS_QUEUE"
            echo "xl=0"
        fi
    } >"$app/Dravo 2010.ini"
    "$E2E_SHOP" "$app/" >"$work/shop-$size.log" 2>&1 || { fail "shop not stocked: $(cat "$work/shop-$size.log")"; return 1; }
}

start_program() {
    (cd "$app" && CUPS_SERVER="${INVENTORY_TEST_CUPS_SERVER:-}" exec ./inventory) >"$work/inventory-$size.log" 2>&1 &
    program=$!
    pids+=($program)
    if [ -n "${E2E_NO_WM:-}" ]; then
        # Without a window manager nothing gives a new window the keyboard: a person clicks it.
        timeout "$WAIT" xdotool search --sync --onlyvisible --name '^Velmora Vazur$' windowfocus --sync >/dev/null ||
            { fail "the main window did not show"; return 1; }
    fi
    wait_active '^Velmora Vazur$' || return 1
    main=$(xdotool getwindowfocus)
    check_frame
}

visible_windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l; }
more_windows_than() { (($(visible_windows) > $1)); }
active_is_not() { [ "$(xdotool getwindowfocus 2>/dev/null)" != "$1" ]; }
# A menu of the main menu bar opened by its Alt key (`1`), named `2`.
open_menu() {
    local before
    before=$(visible_windows)
    key "$1"
    wait_for "the $2 menu" more_windows_than "$before"
}

login() {
    open_menu alt+f File || return 1
    key l
    wait_for "the login dialog" active_is_not "$main" || return 1
    check_frame || return 1
    typed ADMIN
    key Tab
    typed rahasia
    key Return
    wait_active '^Velmora Vazur$'
}

open_till() {
    key F9
    wait_active '^KASIR :: ' && check_frame
}

# The notice after a save or a void, answered by Enter as it asks; the keyboard is then back
# in the till.
answer_notice() {
    wait_active '^Informasi' || return 1
    check_frame || return 1
    key Return
    wait_active '^KASIR :: '
}

# Scans, the pay key, the amount, Enter (to SIMPAN), Enter (the save), the notice's Enter.
# The amount is typed as written ("30.000": the dot groups thousands); its decimal comma, if
# it has one, by the keypad's decimal key.
sale_by_keys() {
    local paid=$1
    shift
    for code in "$@"; do
        scan "$code"
    done
    key KP_Add
    typed "${paid%%,*}"
    if [ "$paid" != "${paid%%,*}" ]; then
        key KP_Decimal
        typed "${paid#*,}"
    fi
    key Return
    key Return
    answer_notice
}

day() {
    step="start"
    start_display || return 1
    new_shop || return 1
    start_program || return 1
    step="login"
    login || return 1
    step="till"
    open_till || return 1

    step="first sale"
    sale_by_keys 30.000 BRG101 BRG102 BRG103 || return 1
    wait_rows "SELECT count(*), sum(totaljual) FROM G8_jual_1" "1|25350.0" || return 1
    step="second sale"
    sale_by_keys 20000,00 BRG102 BRG101 || return 1
    wait_rows "SELECT count(*) FROM G8_jual_1" "2" || return 1
    wait_rows "SELECT count(*) FROM G8_jualdtl_1" "5" || return 1

    step="void"
    scan BRG103
    key F9
    answer_notice || return 1
    wait_rows "SELECT count(*) FROM G8_jual_b" "1" || return 1
    wait_rows "SELECT count(*) FROM G8_jual_1" "2" || return 1

    step="wallet sale"
    wallet_sale || return 1
    step="credit sale with a gift"
    credit_sale_with_gift || return 1

    step="shift report"
    shift_report || return 1

    step="close the till"
    close_till || return 1
    step="deposit"
    deposit || return 1
    step="posting waits"
    posting_waits || return 1
    step="return"
    sale_return || return 1
    step="purchase"
    purchase || return 1
    step="item list"
    item_dialog || return 1
    return 0
}

# Master > "Barang & Jasa", and at once Alt+T: the list's "Tambah" opens the item dialog (not
# the main menu's Tools); Esc closes it.
item_dialog() {
    open_menu alt+m Master || return 1
    key Return
    wait_active '\[Barang\]' || return 1
    key alt+t
    wait_active '^Tambah Master Barang & Jasa' && check_frame || return 1
    no_sideways_scroll || return 1
    key Escape
    wait_active '\[Barang\]'
}

# A part "WxH+X+Y" of the window `w`, as a picture in `file`.
picture() { import -window "$1" -crop "$2" +repage "$3" 2>/dev/null; }
pictures_differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }
# The part `2` of the window `1` is no longer the picture `3`.
part_changed() { picture "$1" "$2" "$work/now.png" && pictures_differ "$3" "$work/now.png"; }
# The part `2` of the window `1` is the picture `3` taken a moment before (which it becomes).
part_settled() {
    picture "$1" "$2" "$work/now.png" || return 1
    [ -f "$3" ] && ! pictures_differ "$3" "$work/now.png" && return 0
    mv "$work/now.png" "$3"
    return 1
}

# The form of the window with the keyboard does not scroll sideways: a sideways wheel over its
# price columns leaves them where they were. The wheel has been handled once a button the mouse
# goes to next shows it is under the mouse: the program handles events in turn.
no_sideways_scroll() {
    local w WIDTH HEIGHT X Y SCREEN WINDOW
    w=$(xdotool getwindowfocus)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    # "Simpan" and "Batal", at the bottom right; the price columns right of the data column.
    local simpan="60x16+$((WIDTH - 160))+$((HEIGHT - 26))" batal="60x16+$((WIDTH - 80))+$((HEIGHT - 26))"
    local form="$((WIDTH * 55 / 100))x$((HEIGHT * 50 / 100))+$((WIDTH * 40 / 100))+$((HEIGHT * 25 / 100))"
    xdotool mousemove --window "$w" $((WIDTH * 70 / 100)) $((HEIGHT * 50 / 100))
    picture "$w" "$simpan" "$work/simpan.png" && picture "$w" "$batal" "$work/batal.png" || return 1
    xdotool mousemove --window "$w" $((WIDTH - 50)) $((HEIGHT - 18))
    wait_for "\"Batal\" under the mouse" part_changed "$w" "$batal" "$work/batal.png" || return 1
    picture "$w" "$form" "$work/form.png" || return 1
    xdotool mousemove --window "$w" $((WIDTH * 70 / 100)) $((HEIGHT * 50 / 100)) click --repeat 5 7
    xdotool mousemove --window "$w" $((WIDTH - 130)) $((HEIGHT - 18))
    wait_for "\"Simpan\" under the mouse" part_changed "$w" "$simpan" "$work/simpan.png" || return 1
    picture "$w" "$form" "$work/form-wheeled.png" || return 1
    pictures_differ "$work/form.png" "$work/form-wheeled.png" && { fail "the form scrolls sideways"; return 1; }
    return 0
}

# Pembelian (F10): a soap bought in cash. The save's refusals take the cashier to what is
# missing, the invoice number and the supplier, in turn.
purchase() {
    local stock="SELECT jumlah FROM G6_mbarang_1 m JOIN G5_barang b ON b.idbarang = m.idbarang WHERE b.kode = 'BRG101'"
    local before
    before=$(query "$stock")
    key F10
    wait_active '^Operator :: ' && check_frame || return 1
    scan BRG101
    key alt+s
    wait_active '^Pesan' || return 1
    key Return
    wait_active '^Operator :: ' || return 1
    typed F-001
    key alt+s
    wait_active '^Pesan' || return 1
    key Return
    wait_active '^Operator :: ' || return 1
    key Down
    key alt+s
    answer_box '^Informasi' '^Operator :: ' || return 1
    wait_rows "SELECT count(*), sum(totalbeli2), sum(bayar) FROM G7_beli WHERE nobeli = 'F-001'" "1|4000.0|4000.0" || return 1
    wait_rows "$stock" "$(awk -v n="$before" 'BEGIN { printf "%.1f", n + 1 }')" || return 1
    key Escape
    answer_box '^Konfirmasi' '^Velmora Vazur$'
}

# The box `box` answered by Enter; the keyboard is then in the window `back`.
answer_box() {
    wait_active "$1" && check_frame || return 1
    key Return
    wait_active "$2"
}

# The active window is a box named `1` other than the window `2`.
another_box_active() { active_is "$1" && active_is_not "$2"; }

# "LAPORAN KASIR" (the third of the till's tools at its bottom left, which takes no keyboard),
# "Tampilkan", the cash counted in the drawer, "Simpan"; the notices of the save and of the
# sending, each by Enter; Esc back to the till.
shift_report() {
    local w WIDTH HEIGHT X Y SCREEN WINDOW first
    w=$(xdotool getwindowfocus)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove --window "$w" 382 $((HEIGHT - 46)) click 1
    wait_active '^Laporan Kasir' && check_frame || return 1
    # From "Operator" the keyboard goes past the cashier's name, the paper and the figures to
    # "Tampilkan"; back from it, past "Laba" and "Selisih Uang Cash", the drawer's cash.
    key alt+o
    for _ in $(seq 22); do key Tab; done
    key space shift+Tab shift+Tab shift+Tab
    typed 88800
    key alt+s
    wait_active '^Informasi' || return 1
    wait_rows "SELECT count(*), uangdalamdrawer, selisih, posted_kas FROM G9_kas" "1|88800.0|0.0|0" || return 1
    first=$(xdotool getwindowfocus)
    key Return
    wait_for "the sending's notice" another_box_active '^Informasi' "$first" || return 1
    key Return
    wait_active '^Laporan Kasir' || return 1
    key Escape
    wait_active '^KASIR :: '
}

# Keuangan > Kas Masuk > "Penjualan ( Uang Kasir )": the closed shift, picked from the list by
# a double click on its row (the first row of the list right of the form, under the yellow
# band), into "Kas Toko" (the box at the form's bottom left, over the orange band); "Simpan".
deposit() {
    local w WIDTH HEIGHT X Y SCREEN WINDOW
    open_menu alt+k Keuangan || return 1
    key Down Right Return
    wait_active '^INPUT  :: ' && check_frame || return 1
    w=$(xdotool getwindowfocus)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove --window "$w" 490 168 click --repeat 2 --delay 80 1
    xdotool mousemove --window "$w" 275 $((HEIGHT - 76)) click 1
    typed "Kas Toko"
    key Return
    key alt+s
    answer_box '^Informasi' '^INPUT  :: ' || return 1
    wait_rows "SELECT count(*), sum(k.Masuk), min(a.namaakun) FROM G9_kaskeluar k JOIN glakun a ON a.idakungl = k.id_akun_gl
               WHERE k.keterangan = 'Setoran Kasir,Administrator'" "1|88800.0|Kas Toko" || return 1
    wait_rows "SELECT posted_kas FROM G9_kas" "1" || return 1
    key Escape
    wait_active '^Velmora Vazur$'
}

# Another program holds the database's write lock, as another workstation's long save does,
# until let_go: sqlite3 fed from a fifo.
hold_database() {
    rm -f "$work/hold"
    mkfifo "$work/hold" || return 1
    sqlite3 "$db" <"$work/hold" >"$work/hold-$size.log" 2>&1 &
    holder=$!
    pids+=($holder)
    exec {hold_fd}>"$work/hold"
    printf '.timeout 5000\nBEGIN IMMEDIATE;\n' >&"$hold_fd"
    wait_for "the other program's lock" database_held
}
database_held() { ! sqlite3 "$db" "BEGIN IMMEDIATE; ROLLBACK;" >/dev/null 2>&1; }
let_go() {
    printf 'ROLLBACK;\n' >&"$hold_fd"
    exec {hold_fd}>&-
    wait "$holder"
}

# Penjualan > "Daftar Penjualan": the list's first sale taken back by "Un Posting" of its popup
# (the Menu key), then "Posting Semua" while another program holds the database. The progress
# window shows on the screen and tells the seconds it waits (its picture is kept in the output
# folder); once the other program lets go the sale is posted and the window goes.
posting_waits() {
    local unposted="SELECT count(*) FROM G8_jual_1 WHERE posted = 0"
    local w WIDTH HEIGHT X Y SCREEN WINDOW
    local shot="${E2E_OUTPUT:-${TMPDIR:-/tmp}}/posting-waits-$size.png"
    open_menu alt+e Penjualan || return 1
    key Down Return
    wait_active '\[Daftar Penjualan\]' && check_frame || return 1
    # The popup's enabled commands of a posted sale: Refresh, "Un Posting", ...
    key Menu
    key Down Down Return
    answer_box '^Konfirmasi' '\[Daftar Penjualan\]' || return 1
    wait_rows "$unposted" "1" || return 1
    hold_database || return 1
    # ... and from the bottom of an unposted one's: "Ubah ke Sistem Angsuran", the prints,
    # "Posting Semua".
    key Menu
    key Up Up Up Return
    answer_box '^Konfirmasi' '^Posting Semua' || { let_go; return 1; }
    check_frame || { let_go; return 1; }
    # The text at its top counts the seconds waited while the other program holds on. The
    # window is painted between the tries for the lock, the first time a moment after it
    # shows: of two changes of the text, one at least is a second told.
    w=$(xdotool getwindowfocus)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    local text="${WIDTH}x$((HEIGHT * 2 / 5))+0+0"
    for _ in 1 2; do
        rm -f "$work/waiting.png"
        wait_for "the waiting window's text still" part_settled "$w" "$text" "$work/waiting.png" &&
            wait_for "the seconds waited told" part_changed "$w" "$text" "$work/waiting.png" || { let_go; return 1; }
    done
    import -window root "$shot" 2>/dev/null && echo "  the posting waiting: $shot"
    query_is "$unposted" "1" || { let_go; fail "posted while another program held the database"; return 1; }
    let_go || { fail "the other program did not let go: $(cat "$work/hold-$size.log")"; return 1; }
    wait_rows "$unposted" "0" || return 1
    answer_box '^Informasi' '\[Daftar Penjualan\]' || return 1
    xdotool search --onlyvisible --name '^Posting Semua' >/dev/null 2>&1 && { fail "the progress window stayed"; return 1; }
    key Escape
    wait_active '^Velmora Vazur$'
}

# Esc, and "Ya" to "Anda ingin keluar ?": the main window has the keyboard again.
close_till() {
    key Escape
    wait_active '^Konfirmasi' || return 1
    key Return
    # An empty till says there was no sale.
    wait_for "the till closed" bash -c '! xdotool search --onlyvisible --name "^KASIR :: " >/dev/null 2>&1 || xdotool getwindowfocus getwindowname | grep -qv "^KASIR :: \|^Konfirmasi"'
    active_is '^Velmora Vazur$' || { key Return; wait_active '^Velmora Vazur$'; }
}

# Penjualan > "Retur Penjualan": one soap brought back, stored with "Ganti Barang".
sale_return() {
    open_menu alt+e Penjualan || return 1
    key Down Down Return
    wait_active '^KASIR :: ' && check_frame || return 1
    scan BRG101
    key alt+s
    answer_notice || return 1
    wait_rows "SELECT count(*) FROM G8_jual_retur" "1" || return 1
    close_till
}

# The member's sale through the payment dialog: the television (100.000, which reaches the
# supplier's promotion), the member's code, her wallet for the whole thousands, 30.000 cash
# handed over; the saved notice, the gift notice over the dialog, F3 back to the till.
wallet_sale() {
    local before=0
    [ -n "${INVENTORY_TEST_PRINTER_FILE:-}" ] && before=$(stat -c %s "$INVENTORY_TEST_PRINTER_FILE")
    scan BRG104
    key F3
    wait_active '^SISTEM PEMBAYARAN' && check_frame || return 1
    # The dialog's controls where its layout puts them: member code, "DOMPET MEMBER",
    # "BAYAR CASH", "SIMPAN PENJUALAN".
    click_at 84 51
    typed M001
    click_at 602 422
    click_at 254 203
    key ctrl+a
    typed 30000
    key Tab
    click_at 342 489
    wait_active '^Informasi' || return 1
    key Return
    # The gift notice shows over the dialog, which keeps the keyboard.
    wait_for "the gift notice" gift_shown || return 1
    wait_active '^SISTEM PEMBAYARAN' || return 1
    key F3
    wait_active '^KASIR :: ' || return 1
    # Back in the till the notice stays over it, on the screen until the cashier has seen
    # it, and the till keeps the keyboard. (A bare X server stacks no windows of its own.)
    if [ -z "${E2E_NO_WM:-}" ]; then
        wait_for "the gift notice over the till (the stacking, bottom to top: $(stacking))" gift_over_till || return 1
    else
        wait_for "the gift notice" gift_shown || return 1
    fi
    active_is '^KASIR :: ' || { fail "the gift notice took the keyboard (\"$(active_name)\" has it)"; return 1; }
    wait_rows "SELECT count(*), sum(nonkas), sum(kas) FROM G8_jual_1 WHERE alatbayar = 'saldo'" "1|75000.0|25000.0" ||
        return 1
    wait_rows "SELECT saldo FROM G4_Dompet" "600.0" || return 1
    wait_rows "SELECT bayar_cash, kembali_cash FROM G4_Dompet_History" "30000.0|5000.0" || return 1
    [ -n "${INVENTORY_TEST_PRINTER_FILE:-}" ] || return 0
    compare_receipt "$before" "$E2E_GOLDEN/wallet-sale-75-1.txt"
}

gift_shown() { xdotool search --onlyvisible --name '^Hadiah' >/dev/null 2>&1; }

# The managed windows' names, bottom to top, as the window manager stacks them.
stacking() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
        printf '"%s" ' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}
# The gift notice is stacked above the till.
gift_over_till() {
    local gift till id at=0 gift_at=-1 till_at=-1
    gift=$(xdotool search --onlyvisible --name '^Hadiah' 2>/dev/null | head -n1)
    till=$(xdotool search --onlyvisible --name '^KASIR :: ' 2>/dev/null | head -n1)
    [ -n "$gift" ] && [ -n "$till" ] || return 1
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
        ((id == gift)) && gift_at=$at
        ((id == till)) && till_at=$at
        at=$((at + 1))
    done
    ((till_at >= 0 && gift_at > till_at))
}

# A credit sale of the television, which reaches the supplier's promotion: F6, the sale type
# "Kredit", nothing paid, SIMPAN. The gift notice shows over the till without taking the
# keyboard: the next sale's quick scans all go into the till's code cell, and that sale stores
# its three lines; its save closes the notice of the sale before.
credit_sale_with_gift() {
    scan BRG104
    key F6 Down
    key KP_Add
    typed 0
    key Return
    key Return
    answer_notice || return 1
    wait_rows "SELECT count(*) FROM G8_jual_1 WHERE jenisjual = 'Kredit'" "1" || return 1
    wait_for "the gift notice" gift_shown || return 1
    active_is '^KASIR :: ' || { fail "the gift notice took the keyboard (\"$(active_name)\" has it)"; return 1; }
    sale_by_keys 30000 BRG101 BRG102 BRG103 || return 1
    wait_rows "SELECT count(*) FROM G8_jualdtl_1 WHERE idJual = (SELECT max(idpenjualan) FROM G8_jual_1)" "3" || return 1
    wait_for "the gift notice closed" bash -c '! xdotool search --onlyvisible --name "^Hadiah" >/dev/null 2>&1'
}

# The bytes the test printer received since `before` are the golden receipt, whose receipt
# number, date and time are those the sale was stored with.
receipt_arrived() { (($(stat -c %s "$INVENTORY_TEST_PRINTER_FILE") > $1)) && [ -z "$(CUPS_SERVER=$INVENTORY_TEST_CUPS_SERVER lpstat -o 2>/dev/null)" ]; }
compare_receipt() {
    local before=$1 golden=$2 got="$work/receipt-$size.txt" want="$work/receipt-$size.expected" nota tgl jam
    wait_for "the receipt at the test printer" receipt_arrived "$before" || return 1
    tail -c +$((before + 1)) "$INVENTORY_TEST_PRINTER_FILE" >"$got"
    IFS='|' read -r nota tgl jam <<<"$(query "SELECT nojual, tgljual, jam FROM G8_jual_1 WHERE alatbayar = 'saldo'")"
    # The receipt prints the moment of printing, the second of the save or one or two after.
    for late in 0 1 2; do
        sed -e "s|@NOTA@|$nota|g" -e "s|@TANGGAL@|$(date -d "$tgl" +%d/%m/%Y)|g" \
            -e "s|@JAM@|$(date -d "$tgl $jam $late seconds" +%H:%M:%S)|g" "$golden" >"$want"
        cmp -s "$got" "$want" && return 0
    done
    fail "the receipt differs from $golden: $(diff <(cat -A "$want") <(cat -A "$got") | head -20)"
}

for screen in ${E2E_SIZES:-1366x768 1024x768}; do
    size=$screen
    screen_w=${screen%x*}
    screen_h=${screen#*x}
    echo "== $size"
    day || true
    cleanup
    pids=()
done

if ((failed)); then
    echo "The first day failed; screenshots and logs in $work" >&2
    exit 1
fi
rm -rf "$work"
echo "The first day passed at ${E2E_SIZES:-1366x768 1024x768}"
