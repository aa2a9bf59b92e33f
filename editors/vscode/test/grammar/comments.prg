&& SYNTAX TEST "source.foxpro" "comments, strings, numbers and directives"
* a comment line with IF inside
&& <------------------------------- comment.line.asterisk.foxpro
   * indented, and it goes on ;
     on this line too
&&   ^^^^^^^^^^^^^^^^ comment.line.asterisk.foxpro
NOTE an old-style comment
&& <------------------------- comment.line.note.foxpro
x = 1   && ENDIF here is a comment
&&^ keyword.operator.foxpro
&&  ^ constant.numeric.foxpro
&&      ^^^^^^^^^^^^^^^^^^^^^^^^^^ comment.line.double-ampersand.foxpro
? 'it''s', "say [it]", [quoted "too"]
&&^^^^ string.quoted.single.foxpro
&&         ^^^^^^^^^^ string.quoted.double.foxpro
&&                     ^^^^^^^^^^^^^^ string.quoted.other.brackets.foxpro
laItems[2] = 3.25
&&     ^^^ source.foxpro - string.quoted.other.brackets.foxpro
&&           ^^^^ constant.numeric.foxpro
IF .NOT. EMPTY(lcName) .AND. ALLT(lcName) == "X"
&& ^^^^^ keyword.operator.logical.foxpro
&&       ^^^^^ support.function.foxpro
&&                     ^^^^^ keyword.operator.logical.foxpro
&&                           ^^^^ support.function.foxpro
&&                                        ^^ keyword.operator.foxpro
#DEFINE MAXLINES 60
&& <------- keyword.control.directive.foxpro
#INCLUDE "CONST.H"
&& <-------- keyword.control.directive.foxpro
&&       ^^^^^^^^^ string.quoted.double.foxpro
@ 2,10 SAY "Total" GET lnTotal PICTURE "999.99"
&& <- keyword.other.command.foxpro
&&     ^^^ keyword.other.clause.foxpro
&&                 ^^^ keyword.other.clause.foxpro
&&                             ^^^^^^^ keyword.other.clause.foxpro
MODI COMM orders.prg
&& <---- keyword.other.command.foxpro
d = {01/02/94}
&&  ^^^^^^^^^^ constant.other.date.foxpro
x = m.total
&&  ^^^^^^^ variable.other.memory.foxpro
