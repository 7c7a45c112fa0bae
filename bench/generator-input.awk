# Writes `policies` policies of 150 lines, each calling ten of the hundred 20-line sections of one user model:
# as policies.sql and Grande.Mdl for the generator, and as m4/*.in and macros.m4 for m4.
function code_line(n) {
  if (n % 5 == 0) return "  EMP:SUELDO = Redondear(NOV:VALOR * " n ", 100)"
  if (n % 5 == 1) return "  If Total > " n " Then Total = Total - Cuota."
  if (n % 5 == 2) return "  Get(CPT, CPT:CPTLLAVE)"
  if (n % 5 == 3) return "  Dias = Dias360(Desde, Corte) + " n
  return "  ! Paso " n " de la liquidacion"
}

BEGIN {
  for (section = 0; section < 100; section++) {
    print "*Seccion" section "*" >"Grande.Mdl"
    printf "define(`Seccion%d', `", section >"macros.m4"
    for (n = 0; n < 20; n++) {
      print code_line(section + n) >"Grande.Mdl"
      print code_line(section + n) >"macros.m4"
    }
    print "')dnl" >"macros.m4"
  }
  print "BEGIN; DELETE FROM PLM; DELETE FROM PLT;" >"policies.sql"
  for (policy = 0; policy < policies; policy++) {
    name = sprintf("P%04d", policy)
    text = "  CODE"
    for (n = 1; n < 150; n++) text = text "\n" (n % 15 == 7 ? "%Seccion" (policy + n) % 100 "%" : code_line(policy + n))
    printf "INSERT INTO PLT (POLITICA, TIPO, USERMDL, INSTRUCCION) VALUES ('%s', 'Politica', 'Grande', '%s');\n",
      name, text >"policies.sql"
    gsub("%", "", text)
    print text >("m4/" name ".in")
    close("m4/" name ".in")
  }
  print "COMMIT;" >"policies.sql"
}
