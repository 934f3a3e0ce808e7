#!/usr/bin/env bash
# A private PostgreSQL server that stands in for SQL Server in the tests and benchmarks:
#   pgserver.sh start DIR   initialises DIR, starts the server on a free port of 127.0.0.1,
#                           creates the test login and both databases from data/sql/postgresql,
#                           registers psqlODBC as "SQL Server" (DIR/odbc, and DIR/odbc-pooled
#                           with the driver manager's pooling on, for the benchmark) and writes
#                           DIR/env
#   pgserver.sh restart DIR restarts it on the same port (client connections are cut)
#   pgserver.sh stop DIR    stops it and removes DIR
# Logins over TCP need their password (scram-sha-256), so a wrong one fails as it would on
# SQL Server. Without PostgreSQL or psqlODBC, start writes no env file and exits 0, and the
# tests that need the server skip, unless VASTELIN_REQUIRE_SQL is 1.
set -uo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
here=$(cd "$(dirname "$0")" && pwd)
ddl="$here/../../../data/sql/postgresql"

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

unavailable() {
  echo "pgserver: $*" >&2
  if [ "${VASTELIN_REQUIRE_SQL:-0}" = 1 ]; then exit 1; fi
  echo "pgserver: the tests that need the SQL server will skip" >&2
  exit 0
}

stop() {
  local home="$dir"
  [ -f "$dir/home" ] && home=$(cat "$dir/home")
  if [ -f "$home/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$home/data" -m immediate -w stop >/dev/null 2>&1
  fi
  [ "$home" != "$dir" ] && rm -rf "$home"
  rm -rf "$dir"
}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -n "$bindir" ] || bindir=$(dirname "$(command -v pg_ctl 2>/dev/null || echo /nonexistent/pg_ctl)")

if [ "$cmd" = stop ]; then stop; exit 0; fi
if [ "$cmd" = restart ]; then
  home="$dir"
  [ -f "$dir/home" ] && home=$(cat "$dir/home")
  # pg_ctl starts it again with the options it was last started with.
  as_owner "$bindir/pg_ctl" -D "$home/data" -l "$home/data/server.log" -m fast -w -t 30 \
    restart >/dev/null 2>&1
  exit $?
fi

[ -x "$bindir/initdb" ] && [ -x "$bindir/pg_ctl" ] || unavailable "PostgreSQL is not installed"
driver=""
for d in /usr/lib/*/odbc/psqlodbcw.so /usr/lib/odbc/psqlodbcw.so /usr/lib64/psqlodbcw.so; do
  [ -f "$d" ] && { driver=$d; break; }
done
[ -n "$driver" ] || unavailable "psqlODBC (odbc-postgresql) is not installed"

stop
mkdir -p "$dir/odbc"
# The server's files live in DIR, or in a folder of /tmp when the postgres user cannot reach
# DIR (a build tree under a private home folder).
home="$dir"
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || unavailable "no postgres user to run the server"
  if ! runuser -u postgres -- test -x "$dir"; then
    home=$(mktemp -d /tmp/vastelin-pgserver.XXXXXX) || unavailable "no folder for the server"
    chmod 755 "$home"
    echo "$home" >"$dir/home"
  fi
fi
mkdir -p "$home/data" "$home/sock"
if [ "$(id -u)" -eq 0 ]; then
  chown -R postgres "$home/data" "$home/sock"
fi
chmod 700 "$home/data" "$home/sock"

as_owner "$bindir/initdb" -D "$home/data" -U postgres --auth-local=trust \
  --auth-host=scram-sha-256 -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 \
  || unavailable "initdb failed: $(tail -n3 "$dir/initdb.log")"

port=""
for _ in $(seq 1 20); do
  try=$((20000 + RANDOM % 40000))
  if as_owner "$bindir/pg_ctl" -D "$home/data" -l "$home/data/server.log" -w -t 30 \
      -o "-p $try -k $home/sock -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null 2>&1; then
    port=$try; break
  fi
done
[ -n "$port" ] || unavailable "the server did not start: $(tail -n3 "$home/data/server.log" 2>/dev/null)"

user=vastelin_test
password='Se;cr}et{1'
psql() { as_owner "$bindir/psql" -h "$home/sock" -p "$port" -U postgres -v ON_ERROR_STOP=1 -q "$@"; }
psql -d postgres <<SQL >"$dir/setup.log" 2>&1 || unavailable "setup failed: $(tail -n3 "$dir/setup.log")"
CREATE ROLE $user LOGIN PASSWORD '$password';
CREATE DATABASE "Vastelin_computers" OWNER $user;
CREATE DATABASE "Vastelin_Inventories" OWNER $user;
SQL
for db in Vastelin_computers Vastelin_Inventories; do
  f="$ddl/$db.sql"
  [ -f "$f" ] || unavailable "missing $f"
  # The tables belong to the test login, as an administrator's would.
  { echo "SET ROLE $user;"; grep -v '^CREATE DATABASE\|^\\connect' "$f"; } \
    | psql -d "$db" >>"$dir/setup.log" 2>&1 || unavailable "DDL $db failed: $(tail -n3 "$dir/setup.log")"
done

# The console keeps its own sessions; the driver manager's pooling is an option, with a
# registration of its own (odbc-pooled) that the benchmark compares.
mkdir -p "$dir/odbc-pooled"
printf '[ODBC]\nPooling=No\n\n[SQL Server]\nDriver=%s\n' "$driver" >"$dir/odbc/odbcinst.ini"
printf '[ODBC]\nPooling=Yes\n\n[SQL Server]\nDriver=%s\nCPTimeout=60\n' "$driver" \
  >"$dir/odbc-pooled/odbcinst.ini"
: >"$dir/odbc/odbc.ini"
: >"$dir/odbc-pooled/odbc.ini"
{
  echo "ODBCSYSINI=$dir/odbc"
  echo "ODBCSYSINI_POOLED=$dir/odbc-pooled"
  echo "POSTMASTER_PID_FILE=$home/data/postmaster.pid"
  echo "PGPORT=$port"
  echo "SQL_USER=$user"
  echo "SQL_PASSWORD=$password"
} >"$dir/env.tmp" && mv "$dir/env.tmp" "$dir/env"
echo "pgserver: PostgreSQL on 127.0.0.1:$port ($home)"
