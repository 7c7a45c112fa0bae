   MEMBER('nomina.clw')

Nom:Auxilio  PROCEDURE

LOC:TOPE     REAL

  CODE
  ! El auxilio de transporte se paga hasta cierto número de salarios mínimos.
  LOC:TOPE = VarCptGen(EMP:EMPLEADO,CPT:CONCEPTO,GLO:FECHA,'TopeAuxilio')
  IF LOC:TOPE <= 2.5
    Pagar('AUXT')
  END
