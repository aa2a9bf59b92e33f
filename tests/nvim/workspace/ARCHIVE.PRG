* ARCHIVE.PRG - never opened in the editor: found through the workspace

PROCEDURE Archive
PARAMETERS m.amount
INSERT INTO archive VALUES (DATE(), m.amount)
RETURN
