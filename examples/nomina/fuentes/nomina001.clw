   MEMBER('nomina.clw')

Nom:Liquidar PROCEDURE

LOC:DIAS     LONG
LOC:PERIODO  STRING(1)
Ventana      WINDOW('Liquidación de nómina (quincenal)'),AT(,,200,80)
               BUTTON('Liquidar'),AT(140,60),USE(?Liquidar)
             END

  CODE
  LOC:DIAS = LeerVsv('Pagos:Dias',0,'Días del periodo','Numerica',15)
  LOC:PERIODO = LeerVsv('Pagos:Periodo',0,'Periodo de pago','Texto','Q')
  IF LOC:DIAS >30
    MESSAGE('El periodo no puede pasar de un mes')
    RETURN
  END
  CASE LOC:PERIODO
  OF 'Q'
    Quincena()
  OF 'M'
    Mes()
  END
