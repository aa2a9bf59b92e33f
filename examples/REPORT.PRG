* REPORT.PRG - monthly sales report by customer
* (this file keeps LF-only line ends: vork edit saves it back that way)
PARAMETERS m.month, m.year
PRIVATE m.total, m.lines
IF PARAMETERS() < 2
m.month = MONTH(DATE())
m.year = YEAR(DATE())
ENDIF
SELECT orders
SET ORDER TO cust_id
m.total = 0
m.lines = 0
DO PrintHeading
SCAN FOR MONTH(placed) = m.month AND YEAR(placed) = m.year
DO CASE
CASE status = "C"
m.total = m.total + amount
DO PrintLine WITH cust_id, amount
CASE status = "O"
IF amount > 1000
DO PrintLine WITH cust_id, amount
ENDIF
ENDCASE
ENDSCAN
? "Total:", m.total
RETURN

PROCEDURE PrintHeading
? "Sales for", STR(m.month, 2) + "/" + STR(m.year, 4)
? REPLICATE("-", 40)
RETURN

PROCEDURE PrintLine
PARAMETERS m.cust, m.amount
m.lines = m.lines + 1
IF m.lines > 55
EJECT
m.lines = 0
DO PrintHeading
ENDIF
? m.cust, TRANSFORM(m.amount, "99,999.99")
RETURN
