# Writes `policies` policies of 150 lines, each calling ten of the hundred 20-line sections of one user model:
# as policies.sql and Grande.Mdl for the generator, and as m4/*.in and macros.m4 for m4.
function code_line(n) {
  if (n % 5 == 0) return "  EMP:SUELDO = Redondear(NOV:VALOR * " n ", 100)"
  if (n % 5 == 1) return "  If Total > " n " Then Total = Total - Cuota."
  if (n % 5 == 2) return "  Get(CPT, CPT:CPTLLAVE)"
  if (n % 5 == 3) return "  Dias = Dias360(Desde, Corte) + " n
  return "  ! Paso " n " de la liquidacion"
}

# The generator names a program by the first five characters of its policy: four more after "P" in base 36 keep
# 1,679,616 policies apart.
function code(n, digits, text) {
  for (text = ""; digits > 0; digits--) {
    text = substr("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", n % 36 + 1, 1) text
    n = int(n / 36)
  }
  return "P" text
}

BEGIN {
  if (policies > 36 ^ 4) {
    print "at most " 36 ^ 4 " policies have codes of their own" >"/dev/stderr"
    exit 1
  }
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
    name = code(policy, 4)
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
