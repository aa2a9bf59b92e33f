SET PROCEDURE TO posting
DO other
#INCLUDE "orders.prg"
DO Missing
