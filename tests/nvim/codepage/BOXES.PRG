* Auftr„ge ”ffnen
@ 2,10 SAY "³ 1 Auftr„ge ³"
@ 3,10 SAY "ÉÍÍÍ»"
@ 4,10 say "Gr”áe «"
RETURN
