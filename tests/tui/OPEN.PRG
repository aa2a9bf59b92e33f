IF a
  x = 1
DO WHILE .T.
  y = 2
ENDDO
ENDIF
ENDIF
DO CASE
CASE b
