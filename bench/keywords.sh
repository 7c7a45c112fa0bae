# Importing 100,000 new words beside 100,000 that exist, against the sqlite3 shell adding the same rows.
awk 'BEGIN { for (n = 0; n < 200000; n++) { word = "palabra" n * 7919 % 200003
  if (n < 100000) print "0," word ",P," word >"old.csv"
  else { print "0," word ",P," word >"new.csv"; printf "%s%s", word, n % 10 == 9 ? "\r\n" : ", " >"palabrasclaves.txt" } } }'
printf '%s\n' 'call Zeb:WinMnuCatloga' 'press ?Button4' 'choose Palabras Claves' 'press Importacion' 'press Importar' \
  'answer yes' >import.script

empty_database old.db
quor_sql -csv old.db '.import old.csv DKCT'
plain_database plain-old.db
sqlite3 -csv plain-old.db '.import old.csv DKCT'

measure 'cp old.db quor.db' "$host" --script import.script
ours=$ms
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM DKCT') == 200000 ]]

measure 'cp plain-old.db plain.db' sqlite3 -csv plain.db '.import new.csv DKCT'
ratio 'Keyword import: 100,000 words against 100,000 / sqlite3 .import' "$ours" "$ms" ms 3
