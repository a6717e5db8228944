# A private three-node MariaDB Galera cluster on loopback ports, with a private haproxy in front
# of it, for the tests and the benchmarks; sourced by scripts/test and bench/run after
# scripts/mariadb.sh (it uses free_port). Needs bash.
#
# The nodes run as the system user mysql: the rsync state transfer refuses root. Every node has
# a settings file of its own (the state transfer script reads it) and a start script that a test
# runs to bring a killed node back: it first recovers the node's last committed position
# (--wsrep-recover), so that the node catches up by an incremental transfer from a live node.

# A free loopback port that none of the ports already taken by this cluster ($galera_taken) is,
# below the system's range of outgoing ports (from 32768): a node's group, transfer and client
# ports are bound one after the other while it starts, and one that an outgoing connection took
# meanwhile would keep the node from joining.
galera_port() {
    local p
    for _ in $(seq 1 50); do
        p=$((20000 + RANDOM % 12000))
        port_free "$p" || continue
        case " $galera_taken " in *" $p "*) continue ;; esac
        galera_taken="$galera_taken $p"
        echo "$p"
        return 0
    done
    return 1
}

galera_wait_synced() {
    local sock=$1
    for _ in $(seq 1 240); do
        [ "$(mariadb --no-defaults -S "$sock" -uroot -N -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null |
            cut -f2)" = Synced ] && return 0
        sleep 0.25
    done
    return 1
}

# Starts the cluster with its data in folder $1/galera (the caller removes $1 and stops what runs
# by the pids in $1/mariadb-*.pid, as for the private servers: links to the nodes' and the
# proxy's pid files, which a restarted node writes anew) and exports
# INVENTORY_TEST_GALERA_NODES (host:port of the three nodes, separated by spaces),
# INVENTORY_TEST_GALERA_PROXY (host:port of the proxy: it sends every connection to the third
# node while that node is up, and to the first or the second while it is down),
# INVENTORY_TEST_GALERA_DIR (node-N.pid and node-N.start of node N = 1, 2, 3) and the account
# INVENTORY_TEST_GALERA_USER / INVENTORY_TEST_GALERA_PASSWORD. A cluster that does not come up
# leaves them unset and says why on stderr (the end of the node's log); its tests then fail, as
# INVENTORY_TEST_GALERA_WANTED=1 tells them a cluster was meant to be there.
start_private_galera() {
    local dir=$1/galera n port gport ist sst nodes="" cluster="" password
    # Its test fails instead of skipping when the cluster was meant to run and did not come up.
    export INVENTORY_TEST_GALERA_WANTED=1
    chmod o+x "$1"   # the nodes, as user mysql, reach their folder through it
    mkdir -p "$dir"
    chown mysql:mysql "$dir"
    for n in 1 2 3; do ln -sf "$dir/node-$n.pid" "$1/mariadb-galera-$n.pid"; done
    ln -sf "$dir/haproxy.pid" "$1/mariadb-galera-proxy.pid"
    local -a ports gports
    galera_taken=""
    for n in 1 2 3; do
        ports[n]=$(galera_port); gports[n]=$(galera_port)
        cluster="$cluster${cluster:+,}127.0.0.1:${gports[n]}"
    done
    for n in 1 2 3; do
        ist=$(galera_port); sst=$(galera_port)
        mkdir -p "$dir/node-$n" "$dir/node-$n.tmp"
        cat >"$dir/node-$n.cnf" <<CNF
[mysqld]
datadir=$dir/node-$n
socket=$dir/node-$n.sock
pid-file=$dir/node-$n.pid
log-error=$dir/node-$n.log
tmpdir=$dir/node-$n.tmp
port=${ports[n]}
bind-address=127.0.0.1
user=mysql
lower_case_table_names=1
binlog_format=ROW
innodb_autoinc_lock_mode=2
innodb_flush_log_at_trx_commit=1
innodb_buffer_pool_size=64M
innodb_log_file_size=48M
skip-name-resolve
wsrep_on=ON
wsrep_provider=/usr/lib/galera/libgalera_smm.so
wsrep_slave_threads=4
wsrep_cluster_name=inventory_test
wsrep_cluster_address=gcomm://$cluster
wsrep_node_address=127.0.0.1:${gports[n]}
wsrep_node_name=node$n
wsrep_provider_options="base_port=${gports[n]};ist.recv_addr=127.0.0.1:$ist;gcache.size=128M;evs.inactive_timeout=PT6S;evs.suspect_timeout=PT3S"
wsrep_sst_method=rsync
wsrep_sst_receive_address=127.0.0.1:$sst
CNF
        # A killed node comes back from its own last commit, by an incremental transfer.
        cat >"$dir/node-$n.start" <<START
#!/bin/sh
pos=\$(mariadbd --defaults-file=$dir/node-$n.cnf --wsrep-recover --log-error=$dir/node-$n.recover.log >/dev/null 2>&1;
      sed -n 's/.*WSREP: Recovered position: *//p' $dir/node-$n.recover.log | tail -n 1)
mariadbd --defaults-file=$dir/node-$n.cnf \${pos:+--wsrep-start-position=\$pos} >/dev/null 2>&1 &
START
        chmod 755 "$dir/node-$n.start"
        nodes="$nodes${nodes:+ }127.0.0.1:${ports[n]}"
    done
    chown -R mysql:mysql "$dir"
    mariadb-install-db --defaults-file="$dir/node-1.cnf" --user=mysql --auth-root-authentication-method=normal \
        >"$dir/install.log" 2>&1
    (mariadbd --defaults-file="$dir/node-1.cnf" --wsrep-new-cluster >/dev/null 2>&1 &)
    if ! galera_wait_synced "$dir/node-1.sock"; then
        echo "The private Galera cluster did not start:" >&2
        tail -n 20 "$dir/node-1.log" >&2
        return 0
    fi
    password=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    mariadb --no-defaults -S "$dir/node-1.sock" -uroot -e "
        CREATE USER 'inventory'@'127.0.0.1' IDENTIFIED BY '$password';
        GRANT ALL PRIVILEGES ON *.* TO 'inventory'@'127.0.0.1';"
    # The two others join by a full state transfer from the first, one after the other: a
    # joiner is no donor until it is synced.
    for n in 2 3; do
        chown mysql:mysql "$dir/node-$n"
        (mariadbd --defaults-file="$dir/node-$n.cnf" >/dev/null 2>&1 &)
        if ! galera_wait_synced "$dir/node-$n.sock"; then
            echo "Galera node $n did not join:" >&2
            tail -n 20 "$dir/node-$n.log" >&2
            return 0
        fi
    done
    port=$(galera_port)
    cat >"$dir/haproxy.cfg" <<CFG
global
    maxconn 512
defaults
    mode tcp
    timeout connect 2s
    timeout client 10m
    timeout server 10m
listen inventory
    bind 127.0.0.1:$port
    option tcpka
    default-server inter 300ms fall 2 rise 2 on-marked-down shutdown-sessions
    server node3 127.0.0.1:${ports[3]} check
    server node1 127.0.0.1:${ports[1]} check backup
    server node2 127.0.0.1:${ports[2]} check backup
CFG
    haproxy -D -f "$dir/haproxy.cfg" -p "$dir/haproxy.pid" >"$dir/haproxy.log" 2>&1
    export INVENTORY_TEST_GALERA_NODES="$nodes"
    export INVENTORY_TEST_GALERA_PROXY="127.0.0.1:$port"
    export INVENTORY_TEST_GALERA_DIR="$dir"
    export INVENTORY_TEST_GALERA_USER=inventory
    export INVENTORY_TEST_GALERA_PASSWORD="$password"
}
