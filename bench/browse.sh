# Opening a browse and locating a name, or a description typed without its accent, must not depend on the size of
# its table.
for rows in 200 200000; do
  empty_database $rows.db
  quor_sql $rows.db "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
    INSERT INTO FRF (NOMBRE_F, NOMBRE_EXT, DESCRIPCION) SELECT printf('F%06d', i), 'EXT' || i, 'Funcion ' || i FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
    INSERT INTO PLT (POLITICA, DESCRIPCION, TIPO) SELECT printf('P%06d', i), printf('Descripción %06d', i), 'Relacion' FROM n"
  printf 'call vask:BrwFRF\ntype ?FRF:NOMBRE_F F%06d\nshow\n' $((rows / 2)) >$rows.script
  printf 'call vask:BrwPLT\npress Por Descripción\ntype ?PLT:DESCRIPCION descripcion %06d\nshow\n' $((rows / 2)) \
    >$rows-description.script
done

measure true "$host" --db 200.db --script 200.script
small_ms=$ms small_kb=$kb
measure true "$host" --db 200000.db --script 200000.script
grep -q '\* F100000' .output
ratio 'Browse: time among 200,000 rows / among 200' "$ms" "$small_ms" ms 1.5
ratio 'Browse: memory among 200,000 rows / among 200' "$kb" "$small_kb" kB 1.5

measure true "$host" --db 200.db --script 200-description.script
small_ms=$ms
measure true "$host" --db 200000.db --script 200000-description.script
grep -q '\* P1000 | Descripción 100000 |' .output
ratio 'Browse: a description without its accent, 200,000 rows / 200' "$ms" "$small_ms" ms 1.5
