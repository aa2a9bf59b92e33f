*******************************************************************
* ORDERS.PRG - order entry for the sales office
*******************************************************************
SET TALK OFF
SET EXACT OFF
PRIVATE m.choice
USE customer IN 0 ORDER cust_id
USE orders IN 0 ORDER order_id
m.choice = 0
DO WHILE m.choice <> 9
	m.choice = MainMenu()
	DO CASE
	CASE m.choice = 1
		DO NewOrder
	CASE m.choice = 2
		DO ListOpen WITH DATE() - 30
	CASE m.choice = 3
		DO CloseOrders
	OTHERWISE
		WAIT WINDOW "Goodbye" NOWAIT
	ENDCASE
ENDDO
CLOSE DATABASES
RETURN

FUNCTION MainMenu
	PRIVATE m.pick
	m.pick = 0
	@ 2,10 SAY "1  New order"
	@ 3,10 SAY "2  Open orders of the last month"
	@ 4,10 SAY "3  Close delivered orders"
	@ 5,10 SAY "9  Quit"
	@ 7,10 SAY "Choice:" GET m.pick PICTURE "9"
	READ
	RETURN m.pick

PROCEDURE NewOrder
	PRIVATE m.cust, m.amount
	m.cust = SPACE(6)
	m.amount = 0
	@ 10,10 SAY "Customer:" GET m.cust PICTURE "@!"
	@ 11,10 SAY "Amount:  " GET m.amount PICTURE "99999.99"
	READ
	IF LASTKEY() = 27 OR EMPTY(m.cust)
		RETURN
	ENDIF
	SELECT customer
	IF !SEEK(m.cust)
		WAIT WINDOW "No customer " + m.cust
		RETURN
	ENDIF
	SELECT orders
	APPEND BLANK
	REPLACE order_id WITH NextId(), cust_id WITH m.cust, ;
		amount WITH m.amount, placed WITH DATE(), status WITH "O"
	RETURN

PROCEDURE ListOpen
	PARAMETERS m.since
	PRIVATE m.count
	m.count = 0
	SELECT orders
	SCAN FOR status = "O" AND placed >= m.since
		m.count = m.count + 1
		? order_id, cust_id, amount, placed
	ENDSCAN
	IF m.count = 0
		? "No open orders since", DTOC(m.since)
	ELSE
		? m.count, "open orders"
	ENDIF
	RETURN

PROCEDURE CloseOrders
	SELECT orders
	SCAN FOR status = "D"
		REPLACE status WITH "C"
	ENDSCAN
	RETURN

FUNCTION NextId
	PRIVATE m.last
	SELECT orders
	GO BOTTOM
	m.last = IIF(EOF(), 0, VAL(order_id))
	RETURN PADL(LTRIM(STR(m.last + 1)), 6, "0")
