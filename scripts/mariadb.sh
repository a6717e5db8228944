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

# Starts a server on a free loopback port with its data in folder $1 (made by the caller, who
# stops the server by the pid in $1/mariadb.pid and removes the folder), with a user of a
# random password, and exports what the programs read: INVENTORY_TEST_MARIADB (host:port),
# INVENTORY_TEST_DB_USER, INVENTORY_TEST_DB_PASSWORD, and INVENTORY_TEST_MARIADB_PRIVATE=1
# (its databases may be dropped). Table names are compared without regard to case, as the
# program expects of a server.
start_private_mariadb() {
    local dir=$1 port password
    port=$(free_port)
    mariadb-install-db --no-defaults --datadir="$dir/mysql" --user=root \
        --auth-root-authentication-method=normal >"$dir/mariadb-install.log" 2>&1
    mariadbd --no-defaults --datadir="$dir/mysql" --user=root --socket="$dir/mysql.sock" \
        --port="$port" --bind-address=127.0.0.1 --lower-case-table-names=1 --skip-log-bin \
        --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0 \
        --innodb-flush-method=nosync --pid-file="$dir/mariadb.pid" >"$dir/mariadb.log" 2>&1 &
    for _ in $(seq 1 60); do
        mariadb --no-defaults -S "$dir/mysql.sock" -uroot -e 'select 1' >/dev/null 2>&1 && break
        sleep 0.5
    done
    password=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    mariadb --no-defaults -S "$dir/mysql.sock" -uroot -e "
        CREATE USER 'inventory'@'127.0.0.1' IDENTIFIED BY '$password';
        GRANT ALL PRIVILEGES ON *.* TO 'inventory'@'127.0.0.1';"
    export INVENTORY_TEST_MARIADB="127.0.0.1:$port"
    export INVENTORY_TEST_DB_USER=inventory
    export INVENTORY_TEST_DB_PASSWORD="$password"
    # The programs drop and recreate databases; they do so only on a server marked as the run's own.
    export INVENTORY_TEST_MARIADB_PRIVATE=1
}
