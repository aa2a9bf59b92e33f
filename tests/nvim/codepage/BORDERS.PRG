* Rahmen ͻ
@ 1,1 SAY "Ŀ"
x = "Ä"
return x
