# A private MariaDB server for the tests and the benchmarks, sourced by scripts/test and
# bench/run. Needs bash.

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
    local p
    for _ in $(seq 1 50); do
        p=$((20000 + RANDOM % 20000))
        port_free "$p" && { echo "$p"; return 0; }
    done
    return 1
}

# Starts $2 servers (default one), each on a free loopback port with its data (its temporary
# files as well, in a folder of their own beside its tables) in folder $1
# (made by the caller, who stops them by the pids in $1/mariadb-*.pid and removes the folder),
# with one user of a random password on all, and exports what the programs read:
# INVENTORY_TEST_MARIADB (host:port of the first), INVENTORY_TEST_MARIADB_SERVERS (host:port of
# each, separated by spaces; a test program takes one of them for its run),
# INVENTORY_TEST_DB_USER, INVENTORY_TEST_DB_PASSWORD and INVENTORY_TEST_MARIADB_PRIVATE=1 (their
# databases may be dropped). Table names are compared without regard to case, as the program
# expects of a server.
start_private_mariadb() {
    local dir=$1 count=${2:-1} n password name servers=""
    mariadb-install-db --no-defaults --datadir="$dir/mysql" --user=root \
        --auth-root-authentication-method=normal >"$dir/mariadb-install.log" 2>&1
    # Every further server starts from a copy of the first one's new, never started, data.
    for n in $(seq 1 $((count - 1))); do
        cp -a "$dir/mysql" "$dir/mysql-$n"
    done
    password=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    local -a ports
    local taken="" tries alive
    # Server $1 on a port no other server of this run took and below the system's range of
    # outgoing ports: a port another program takes between the look and the server's bind
    # leaves the server dead, and it is started again on another.
    mariadb_start_one() {
        local n=$1 name=mysql p
        [ "$n" -gt 0 ] && name="mysql-$n"
        for _ in $(seq 1 50); do
            p=$((20000 + RANDOM % 12000))
            case " $taken " in *" $p "*) continue ;; esac
            port_free "$p" && break
        done
        taken="$taken $p"
        ports[n]=$p
        # Not the machine's shared temporary folder, which others clean up under a running server.
        mkdir -p "$dir/$name.tmp"
        mariadbd --no-defaults --datadir="$dir/$name" --tmpdir="$dir/$name.tmp" --user=root --socket="$dir/$name.sock" \
            --port="$p" --bind-address=127.0.0.1 --lower-case-table-names=1 --skip-log-bin \
            --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0 \
            --innodb-flush-method=nosync --pid-file="$dir/mariadb-$n.pid" >>"$dir/$name.log" 2>&1 &
        echo $! >"$dir/mariadb-$n.pid"
    }
    for n in $(seq 0 $((count - 1))); do
        mariadb_start_one "$n"
    done
    for n in $(seq 0 $((count - 1))); do
        name=mysql; [ "$n" -gt 0 ] && name="mysql-$n"
        tries=1
        # Up to two minutes: on a loaded machine a new server's first start takes a while.
        for _ in $(seq 1 240); do
            mariadb --no-defaults -S "$dir/$name.sock" -uroot -e 'select 1' >/dev/null 2>&1 && break
            alive=$(cat "$dir/mariadb-$n.pid" 2>/dev/null)
            if ! kill -0 "$alive" 2>/dev/null && [ "$tries" -lt 3 ]; then
                tries=$((tries + 1))
                mariadb_start_one "$n"
            fi
            sleep 0.5
        done
        if ! mariadb --no-defaults -S "$dir/$name.sock" -uroot -e "
            CREATE USER 'inventory'@'127.0.0.1' IDENTIFIED BY '$password';
            GRANT ALL PRIVILEGES ON *.* TO 'inventory'@'127.0.0.1';"; then
            echo "The private MariaDB server $name did not start:" >&2
            tail -n 20 "$dir/$name.log" >&2
            return 1
        fi
        [ "$n" -eq 0 ] && export INVENTORY_TEST_MARIADB="127.0.0.1:${ports[0]}"
        servers="$servers${servers:+ }127.0.0.1:${ports[n]}"
    done
    export INVENTORY_TEST_MARIADB_SERVERS="$servers"
    export INVENTORY_TEST_DB_USER=inventory
    export INVENTORY_TEST_DB_PASSWORD="$password"
    # The programs drop and recreate databases; they do so only on a server marked as the run's own.
    export INVENTORY_TEST_MARIADB_PRIVATE=1
}
