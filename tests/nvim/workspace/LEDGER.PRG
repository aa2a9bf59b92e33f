* LEDGER.PRG - postings, with names longer than the procedure list shows
PRIVATE m.balance
    m.balance = 0
DO PostAllOpenLedgerEntries WITH m.balance
  IF m.balance < 0
DO WHILE .T.
        m.balance = m.balance + 1
  IF m.balance >= 0
EXIT
      ENDIF
ENDDO
    ENDIF
= Rounded(m.balance)
DO Archive WITH m.balance
RETURN

PROCEDURE PostAllOpenLedgerEntries
PARAMETERS m.total
  SCAN FOR posted = .F.
m.total = m.total + amount
        REPLACE posted WITH .T.
    ENDSCAN
RETURN

FUNCTION Rounded(m.value)
DO CASE
CASE m.value < 0
      RETURN -ROUND(-m.value, 2)
  OTHERWISE
RETURN ROUND(m.value, 2)
    ENDCASE
