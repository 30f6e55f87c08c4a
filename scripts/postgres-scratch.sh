# SPDX-License-Identifier: GPL-3.0-or-later
# A throwaway PostgreSQL cluster for the server tests: initdb into a temporary folder,
# served on a Unix socket in that folder only (no TCP), stopped and deleted on exit.
# Sourced by scripts/test. PostgreSQL refuses to run as root, so as root the cluster runs
# as the unprivileged user "nobody".

NUMORA_PG_BIN=${NUMORA_PG_BIN:-/usr/lib/postgresql/15/bin}

numora_pg_run() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

numora_postgres_stop() {
  [ -n "${NUMORA_PG_DIR:-}" ] || return 0
  numora_pg_run "$NUMORA_PG_BIN/pg_ctl" -D "$NUMORA_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$NUMORA_PG_DIR"
  NUMORA_PG_DIR=
}

# Starts the cluster and exports NUMORA_TEST_POSTGRES (a libpq address) for the tests.
numora_postgres_start() {
  NUMORA_PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/numora-pg.XXXXXX")
  chmod 755 "$NUMORA_PG_DIR"
  [ "$(id -u)" -eq 0 ] && chown nobody "$NUMORA_PG_DIR"
  trap numora_postgres_stop EXIT
  numora_pg_run "$NUMORA_PG_BIN/initdb" -D "$NUMORA_PG_DIR/data" -U numora --auth=trust -E UTF8 --no-sync \
    >"$NUMORA_PG_DIR/initdb.log" 2>&1 || { cat "$NUMORA_PG_DIR/initdb.log" >&2; echo "numora: initdb failed" >&2; exit 1; }
  # fsync off: a scratch cluster for tests loses nothing worth keeping on a crash.
  numora_pg_run "$NUMORA_PG_BIN/pg_ctl" -D "$NUMORA_PG_DIR/data" -l "$NUMORA_PG_DIR/server.log" -w \
    -o "-c listen_addresses= -k $NUMORA_PG_DIR -c fsync=off -c max_connections=200" start >/dev/null ||
    { cat "$NUMORA_PG_DIR/server.log" >&2; echo "numora: the PostgreSQL test cluster did not start" >&2; exit 1; }
  export NUMORA_TEST_POSTGRES="postgresql:///postgres?host=$NUMORA_PG_DIR&user=numora"
}
