#!/usr/bin/env bash
# Runs a command against a private PostgreSQL server made for it: a cluster made with initdb in a
# temporary folder (as the postgres user when run as root), listening on a Unix socket in that
# folder and on no TCP port, with a database "sequora". The command sees
#   SQ_PG_URI    a libpq URI of that database
#   SQ_PG_DATA   the cluster's data folder, SQ_PG_LOG its server log
#   SQ_PG_BIN    the folder of pg_ctl, psql, …
#   SQ_PG_RUNAS  the prefix that runs them as the cluster's owner ("runuser -u postgres --" or "")
# so that it can stop and start the server. The server is stopped and the folder removed however
# the command ends. Without PostgreSQL installed: status 77 (skipped).
# Usage: with_postgres.sh COMMAND [ARGUMENTS...]
set -u
bin=
for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && bin=$d
done
if [ -z "$bin" ]; then
    echo "with_postgres.sh: PostgreSQL is not installed (postgresql); skipped" >&2
    exit 77
fi
# Under /tmp, not TMPDIR: the postgres user must reach the folder, and a socket's path is short.
base=$(mktemp -d /tmp/sqpg.XXXXXXXX) || exit 1
runas=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    runas=(runuser -u postgres --)
    user=postgres
    chown postgres "$base"
fi
cleanup() {
    "${runas[@]}" "$bin/pg_ctl" -D "$base/data" -m immediate stop >/dev/null 2>&1
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() {
    echo "with_postgres.sh: $1" >&2
    cat "$base"/*.log >&2 2>/dev/null
    exit 1
}
"${runas[@]}" "$bin/initdb" -D "$base/data" -U "$user" --auth=trust -E UTF8 --no-sync \
    >"$base/initdb.log" 2>&1 || fail "initdb failed"
cat >>"$base/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$base'
max_connections = 40
CONF
"${runas[@]}" "$bin/pg_ctl" -D "$base/data" -w -l "$base/server.log" start >/dev/null ||
    fail "the server did not start"
"${runas[@]}" "$bin/createdb" -h "$base" -U "$user" sequora || fail "createdb failed"
export SQ_PG_URI="postgresql:///sequora?host=$base&user=$user"
export SQ_PG_DATA="$base/data" SQ_PG_LOG="$base/server.log" SQ_PG_BIN="$bin"
export SQ_PG_RUNAS="${runas[*]}"
"$@"
exit $?
