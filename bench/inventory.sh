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
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM WRK') == 30000 ]]
memory 'Source scan: memory' 150

quor_sql -csv quor.db 'SELECT * FROM WRK' >WRK.csv
measure 'plain_database plain.db' sh -c "grep -rni -e LeerVsv -e 'IF ' -e 'CASE ' src && sqlite3 -csv plain.db '.import WRK.csv WRK'"
ratio 'Source scan: 40 MB, 30,000 rows / grep + sqlite3 .import' "$ours" "$ms" ms 6

# "ProcedimientosDll" over 2,000 policy libraries: all of them marked, against "Todos".
mkdir dll
awk 'BEGIN {
  for (policy = 1; policy <= 2000; policy++) {
    printf "EXPORTS\r\n  P%d@F @1\r\n", policy >(file = "dll/P" policy ".Exp"); close(file)
    printf "  PROGRAM\r\n  CODE\r\n" >(file = "dll/P" policy ".Clw"); close(file)
    printf "  MEMBER(\047P%d\047)\r\n", policy >(file = "dll/P" policy "_SF.Clw"); close(file)
    printf "  MEMBER(\047P%d\047)\r\nP%d PROCEDURE\r\n  CODE\r\n", policy, policy >(file = "dll/P" policy "001.clw"); close(file)
  }
}'
list_libraries() {
  printf '%s\n' 'call vask:GenVar' 'type ?LOC:TIPOWRK ProcedimientosDll' 'press Generar' 'type ?GLO:MDLS dll' "$@"
}
list_libraries 'press Invertir Marcas' 'press Procesar Marcados' >marked.script
list_libraries 'press Todos' >all.script

measure 'empty_database quor.db' "$host" --script marked.script
ours=$ms
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM WRK') == 2000 ]]
measure 'empty_database quor.db' "$host" --script all.script
ratio 'Procedures: 2,000 libraries, all marked / "Todos"' "$ours" "$ms" ms 2

# "Variables" over one module of 25,000 calls, each with a name and a receiver of its own, against the same calls over
# 25 modules.
rm -rf one many && mkdir one many
awk 'BEGIN {
  printf "   MEMBER(\047app.clw\047)\r\nProceso PROCEDURE\r\n  CODE\r\n" >"one/all.clw"
  for (call = 0; call < 25000; call++) {
    if (call % 1000 == 0) {
      file = sprintf("many/app%02d.clw", call / 1000)
      printf "   MEMBER(\047app.clw\047)\r\nProceso%d PROCEDURE\r\n  CODE\r\n", call / 1000 >file
    }
    line = sprintf("  LOC:V%d = LeerVsv(\047Var%d\047,0,\047Una variable\047,\047Numerica\047,1)\r\n", call, call)
    line = line sprintf("  IF LOC:V%d >= %d\r\n    Pagar()\r\n  END\r\n", call, call)
    printf "%s", line >file
    printf "%s", line >"one/all.clw"
  }
}'
for folder in one many; do
  printf '%s\n' 'call vask:GenVar' 'type ?LOC:TIPOWRK Variables' 'press Generar' "type ?GLO:MDLS $folder" 'press Todos' \
    >$folder.script
done
measure 'empty_database quor.db' "$host" --script one.script
ours=$ms
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM WRK') == 50000 ]]
measure 'empty_database quor.db' "$host" --script many.script
ratio 'Source scan: 25,000 calls in one module / in 25' "$ours" "$ms" ms 1.5

# "Documento" over an application text of 284,000 lines: 1,000 relations of 140 fields, 140,000 rows.
awk 'BEGIN {
  file = "RELACION.TXA"
  printf "[PROCEDURE]\r\nNAME O_RelacionBsc\r\n[SOURCE]\r\n" >file
  for (relation = 0; relation < 1000; relation++) printf "  Do RelacionR%03d\r\n", relation >file
  for (relation = 0; relation < 1000; relation++) {
    printf "RelacionR%03d ROUTINE\r\n  CASE UPPER(Campo)\r\n", relation >file
    for (field = 0; field < 140; field++)
      printf "  OF UPPER(\047Campo%d\047)\r\n    Dato = R%03d:Campo%d\r\n", field, relation, field >file
    printf "  END\r\n" >file
  }
  printf "[ADDITION]\r\n" >file
}'
printf '%s\n' 'call vask:GenVar' 'type ?LOC:TIPOWRK Documento' 'type ?InputFileName RELACION.TXA' 'press Generar' \
  >document.script
measure 'empty_database quor.db' "$host" --script document.script
[[ $(quor_sql quor.db 'SELECT COUNT(*) FROM WRK') == 140000 ]]
memory 'Documento: memory for 140,000 rows' 100
