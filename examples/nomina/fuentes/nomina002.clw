   MEMBER('nomina.clw')

Nom:Planilla PROCEDURE

LOC:FIRMA    STRING(40)
Avance       WINDOW('Generando Reporte ...'),AT(,,140,50)
             END

  CODE
  LOC:FIRMA = LeerVsv('Planilla:Firma',0,'Quién firma la planilla','Texto')
  IF LOC:FIRMA = '' THEN LOC:FIRMA = GLO:USUARIO.
