# Importing 100,000 fields into a server, against psql copying the same rows into the same tables with their unique keys
# and none of the indexes of the lists' order.
[[ -v QUOR_TEST_SERVER ]] || { "$root/tools/throwaway-server" run "$root/bench/run" postgresql; return; }

export PGHOST=$QUOR_TEST_SERVER PGDATABASE=bench PGOPTIONS=--client-min-messages=warning
awk -f "$root/bench/dictionary-text.awk" >big.txd
printf 'call vask:Genarch\ntype ?InputFileName big.txd\npress Generar\n' >import.script

empty_server_database() {
  dropdb --if-exists bench
  createdb --template=template0 --locale-provider=libc --locale=C bench
  : >.nothing
  "$host" --db postgresql:// --script .nothing
}

measure empty_server_database "$host" --db postgresql:// --script import.script
ours=$ms
[[ $(psql -XAtc 'SELECT COUNT(*) FROM VRH') == 100000 ]]

for table in VRF VRK VRH; do psql -Xqc "\\copy $table TO $table.rows"; done
plain_server_database() {
  empty_server_database
  psql -XAtc "SELECT 'DROP INDEX ' || indexname || ';' FROM pg_indexes WHERE indexname LIKE E'%\\\\_es'" | psql -Xq
}
measure plain_server_database psql -X1 -c '\copy VRF FROM VRF.rows' -c '\copy VRK FROM VRK.rows' -c '\copy VRH FROM VRH.rows'
ratio 'Dictionary import on PostgreSQL: 100,000 fields / psql copy' "$ours" "$ms" ms 4
