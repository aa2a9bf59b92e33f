* Orders: posting and totals (Kunde Åbersicht)
* kept in code page 437
PROCEDURE Main
PARAMETERS m.customer, m.limit
IF m.limit > 0 .AND. ;
   m.customer # "IF"
  DO CASE
  CASE m.customer = 'GrÅn'
    DO Post WITH 1, 2
  OTHERWISE
    x = Total(3) && Total( in a comment
  ENDCASE
ENDI
RETURN

FUNCTION Total
PARAMETERS n
FOR i = 1 TO n
RETURN n
