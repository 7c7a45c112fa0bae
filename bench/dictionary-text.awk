# A dictionary text export of 2,000 files with 50 fields each.
BEGIN {
  print "[FILES]"
  for (file = 1; file <= 2000; file++) {
    printf "T%04d                FILE,DRIVER('ODBC'),PRE(T%04d),THREAD !Tabla %d\r\n", file, file, file
    printf "LLAVE                    KEY(T%04d:CAMPO01),PRIMARY\r\nRecord                   RECORD,PRE()\r\n", file
    for (field = 1; field <= 50; field++) {
      printf "CAMPO%02d                     STRING(20)                     !Campo %d de la tabla\r\n", field, field
      printf "!!> IDENT(%d),PROMPT('Campo %d:'),HEADER('Campo'),PICTURE(@s20)\r\n", file * 50 + field, field
    }
    printf "                         END\r\n                     END\r\n"
  }
}
