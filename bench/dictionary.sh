# Importing 100,000 fields, against the sqlite3 shell loading the same rows into plain tables with an index for each key.
awk -f "$root/bench/dictionary-text.awk" >big.txd
printf 'call vask:Genarch\ntype ?InputFileName big.txd\npress Generar\n' >import.script

measure 'empty_database quor.db' "$host" --script import.script
ours=$ms
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM VRH') == 100000 ]]
memory 'Dictionary import: memory' 100

for table in VRF VRK VRH; do quor_sql -csv quor.db "SELECT * FROM $table" >$table.csv; done
measure 'plain_database plain.db' sqlite3 -csv plain.db '.import VRF.csv VRF' '.import VRK.csv VRK' '.import VRH.csv VRH'
ratio 'Dictionary import: 100,000 fields / sqlite3 .import' "$ours" "$ms" ms 2
