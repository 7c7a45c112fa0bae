# A report's time grows with its rows, and its memory doesn't: pages go to disk as they are made.
printf 'call Quor:RptWRK\ntype ?QYV:DESTINO MetaFile\npress Aceptar\npress Continuar\npress Imprimir\n' >report.script
for rows in 10000 100000; do
  empty_database $rows.db
  quor_sql $rows.db "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
    INSERT INTO WRK (CNS, NOMBRE, DESCRIPCION, ATRIBUTO, TIPO, SUBTIPO)
    SELECT printf('V%06d', i), 'Variable' || i, 'Descripción de la variable ' || i, 'LONG', 'Variables', 'S' || (i % 20) FROM n"
done
remove_pages() { rm -f Reporte*; }

measure remove_pages "$host" --db 10000.db --script report.script
small_ms=$ms
measure remove_pages "$host" --db 100000.db --script report.script
[[ -s Reporte1600.wmf ]]
ratio 'Report: 100,000 work variables / 10,000' "$ms" "$small_ms" ms 12
memory 'Report: memory' 150
