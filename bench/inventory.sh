# "Variables" over 2,000 modules of 500 lines with five calls each, against grep finding the keywords plus the sqlite3
# shell loading the same 30,000 rows.
mkdir src
awk 'BEGIN {
  for (module = 1; module <= 2000; module++) {
    file = sprintf("src/app%04d.clw", module)
    printf "   MEMBER(\047app.clw\047)\r\nProceso%d PROCEDURE\r\n  CODE\r\n", module >file
    for (call = 1; call <= 5; call++) {
      printf "  LOC:V%d = LeerVsv(\047Var%d:%d\047,0,\047Una variable\047,\047Numerica\047,1)\r\n", call, module, call >file
      printf "  IF LOC:V%d >= %d\r\n    Pagar()\r\n  ELSIF LOC:V%d = 0\r\n  END\r\n", call, module, call >file
      for (line = 1; line <= 94; line++) printf "  Loc:Total = Loc:Total + Valor(%6d)\r\n", module * line >file
    }
    printf "  Cerrar()\r\n  RETURN\r\n" >file
    close(file)
  }
}'
printf '%s\n' 'call vask:GenVar' 'type ?LOC:TIPOWRK Variables' 'press Generar' 'type ?GLO:MDLS src' 'press Todos' >scan.script

measure 'empty_database quor.db' "$host" --script scan.script
ours=$ms
[[ $(sqlite3 quor.db 'SELECT COUNT(*) FROM WRK') == 30000 ]]
memory 'Source scan: memory' 150

sqlite3 -csv quor.db 'SELECT * FROM WRK' >WRK.csv
measure 'empty_database plain.db' sh -c "grep -rni -e LeerVsv -e 'IF ' -e 'CASE ' src && sqlite3 -csv plain.db '.import WRK.csv WRK'"
ratio 'Source scan: 40 MB, 30,000 rows / grep + sqlite3 .import' "$ours" "$ms" ms 6
