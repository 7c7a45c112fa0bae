   PROGRAM

   MAP
     MODULE('nomina001.clw')
Nom:Liquidar PROCEDURE()
     END
     MODULE('nomina002.clw')
Nom:Planilla PROCEDURE()
     END
     MODULE('nomina003.clw')
Nom:Auxilio  PROCEDURE()
     END
   END

  CODE
  Nom:Liquidar()
