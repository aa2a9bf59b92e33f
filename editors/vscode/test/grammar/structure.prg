&& SYNTAX TEST "source.foxpro" "structures, definitions and calls"
PROCEDURE Post_Orders
&& <--------- keyword.other.definition.foxpro
&&        ^^^^^^^^^^^ entity.name.function.foxpro
PARAMETERS m.lnCount
&& <---------- keyword.other.command.foxpro
&&         ^^^^^^^^^ variable.other.memory.foxpro
proc short_name
&& <---- keyword.other.definition.foxpro
&&   ^^^^^^^^^^ entity.name.function.foxpro
   IF m.lnCount > 0
&& ^^ keyword.control.structure.foxpro
      DO CASE
&&    ^^^^^^^ keyword.control.structure.foxpro
      CASE x
&&    ^^^^ keyword.control.structure.foxpro
      OTHE
&&    ^^^^ keyword.control.abbreviated.foxpro
      ENDCASE
&&    ^^^^^^^ keyword.control.structure.foxpro
      do while .t.
&&    ^^^^^^^^ keyword.control.structure.foxpro
&&             ^^^ constant.language.boolean.foxpro
      ENDDO
&&    ^^^^^ keyword.control.structure.foxpro
   ENDI
&& ^^^^ keyword.control.abbreviated.foxpro
   DO Post_Lines WITH 1
&& ^^ keyword.control.flow.foxpro
&&    ^^^^^^^^^^ entity.name.function.call.foxpro
&&               ^^^^ keyword.other.clause.foxpro
&&                    ^ constant.numeric.foxpro
   LIST FOR x
&& ^^^^ keyword.other.command.foxpro
&&      ^^^ keyword.other.clause.foxpro
   SCAN
&& ^^^^ keyword.control.structure.foxpro
   ENDSCAN
&& ^^^^^^^ keyword.control.structure.foxpro
   FOR i = 1 TO 3
&& ^^^ keyword.control.structure.foxpro
&&           ^^ keyword.other.clause.foxpro
   NEXT
&& ^^^^ keyword.control.structure.foxpro
RETURN
&& <------ keyword.control.flow.foxpro
