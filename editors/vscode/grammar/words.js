// The words the grammar knows, by kind. FoxPro takes a command, clause or
// function name cut to its first four letters or more, so each word here
// also stands for those short forms (make-grammar.js writes them out).
// The structure keywords are the library's own: test/structure.test.js checks
// them against the keyword table the re-indentation engine uses.
'use strict';

// Lines that open, continue or close a structure, as the engine re-indents them.
const structure = [
  'IF', 'ELSE', 'ENDIF', 'END', 'DO', 'WHILE', 'CASE', 'OTHERWISE', 'ENDCASE', 'ENDDO',
  'FOR', 'ENDFOR', 'NEXT', 'SCAN', 'ENDSCAN', 'TEXT', 'ENDTEXT',
];

// Leave a structure or a routine.
const flow = ['RETURN', 'EXIT', 'LOOP', 'QUIT', 'CANCEL', 'RETRY', 'RESUME', 'SUSPEND'];

// Begin a routine; the next word is its name.
const definitions = ['PROCEDURE', 'FUNCTION'];

// The first word of a statement.
const commands = [
  'ACCEPT', 'ACTIVATE', 'APPEND', 'AVERAGE', 'BROWSE', 'BUILD', 'CALCULATE', 'CALL', 'CHANGE',
  'CLEAR', 'CLOSE', 'COMPILE', 'CONTINUE', 'COPY', 'COUNT', 'CREATE', 'DEACTIVATE', 'DECLARE',
  'DEFINE', 'DELETE', 'DIMENSION', 'DIRECTORY', 'DISPLAY', 'EDIT', 'EJECT', 'ENDPRINTJOB',
  'ERASE', 'EXPORT', 'EXTERNAL', 'FILER', 'FIND', 'FLUSH', 'GATHER', 'GETEXPR', 'GOTO', 'GO',
  'HELP', 'HIDE', 'IMPORT', 'INDEX', 'INPUT', 'INSERT', 'JOIN', 'KEYBOARD', 'LABEL', 'LIST',
  'LOAD', 'LOCATE', 'MENU', 'MODIFY', 'MOVE', 'ON', 'PACK', 'PARAMETERS', 'PLAY', 'POP',
  'PRINTJOB', 'PRIVATE', 'PUBLIC', 'PUSH', 'READ', 'RECALL', 'REGIONAL', 'REINDEX', 'RELEASE',
  'RENAME', 'REPLACE', 'REPORT', 'RESTORE', 'RUN', 'SAVE', 'SCATTER', 'SCROLL', 'SEEK',
  'SELECT', 'SET', 'SHOW', 'SIZE', 'SKIP', 'SORT', 'STORE', 'SUM', 'TOTAL', 'TYPE', 'UNLOCK',
  'UPDATE', 'USE', 'WAIT', 'ZAP', 'ZOOM',
];

// Words inside a statement.
const clauses = [
  'ADDITIVE', 'ALIAS', 'ALL', 'FOR', 'WHILE', 'NEXT', 'AGAIN', 'BAR', 'BLANK', 'BOX', 'COLOR', 'DEFAULT', 'EXCLUSIVE',
  'FIELDS', 'FILE', 'FROM', 'GET', 'IN', 'INTO', 'KEY', 'MEMO', 'MESSAGE', 'NOWAIT', 'OF', 'OFF',
  'ORDER', 'PAD', 'PICTURE', 'POPUP', 'PROMPT', 'RANGE', 'RECORD', 'REST', 'SAY', 'SHARED',
  'TAG', 'TIMEOUT', 'TO', 'VALID', 'WHEN', 'WINDOW', 'WITH', 'NOUPDATE', 'NOCLEAR', 'NOMENU',
  'NOMODIFY', 'NOAPPEND', 'NODELETE', 'NOEDIT', 'NOFOLLOW', 'NOLINK', 'NOOPTIMIZE',
];

// Functions of the language, highlighted where a '(' follows.
const functions = [
  'ABS', 'ACOPY', 'ADEL', 'ADIR', 'AELEMENT', 'AFIELDS', 'AINS', 'ALEN', 'ALIAS', 'ALLTRIM',
  'ASC', 'ASCAN', 'ASORT', 'ASUBSCRIPT', 'AT', 'ATC', 'ATCLINE', 'ATLINE', 'BAR', 'BETWEEN',
  'BOF', 'CAPSLOCK', 'CDOW', 'CDX', 'CEILING', 'CHR', 'CHRSAW', 'CHRTRAN', 'CMONTH', 'CNTBAR',
  'CNTPAD', 'COL', 'COS', 'CTOD', 'CURDIR', 'DATE', 'DAY', 'DBF', 'DELETED', 'DESCENDING',
  'DIFFERENCE', 'DISKSPACE', 'DMY', 'DOW', 'DTOC', 'DTOS', 'EMPTY', 'EOF', 'ERROR', 'EVALUATE',
  'EXP', 'FCLOSE', 'FCOUNT', 'FCREATE', 'FEOF', 'FERROR', 'FFLUSH', 'FGETS', 'FIELD', 'FILE',
  'FILTER', 'FKLABEL', 'FLOCK', 'FLOOR', 'FOPEN', 'FOUND', 'FPUTS', 'FREAD', 'FSEEK',
  'FULLPATH', 'FV', 'FWRITE', 'GETENV', 'GETFILE', 'GOMONTH', 'HEADER', 'IIF', 'INKEY',
  'INLIST', 'INT', 'ISALPHA', 'ISDIGIT', 'ISLOWER', 'ISUPPER', 'KEY', 'LASTKEY', 'LEFT',
  'LEN', 'LIKE', 'LINENO', 'LOCK', 'LOG', 'LOOKUP', 'LOWER', 'LTRIM', 'LUPDATE', 'MAX', 'MDY',
  'MEMLINES', 'MESSAGE', 'MIN', 'MLINE', 'MOD', 'MONTH', 'NDX', 'OCCURS', 'ORDER', 'OS', 'PADC',
  'PADL', 'PADR', 'PARAMETERS', 'PCOL', 'PI', 'POPUP', 'PRMBAR', 'PRMPAD', 'PROGRAM', 'PROMPT',
  'PROPER', 'PROW', 'PUTFILE', 'RAND', 'RAT', 'RECCOUNT', 'RECNO', 'RECSIZE', 'RELATION',
  'REPLICATE', 'RIGHT', 'RLOCK', 'ROUND', 'ROW', 'RTRIM', 'SCHEME', 'SCOLS', 'SECONDS', 'SEEK',
  'SELECT', 'SIGN', 'SIN', 'SOUNDEX', 'SPACE', 'SQRT', 'SROWS', 'STR', 'STRTRAN', 'STUFF',
  'SUBSTR', 'SYS', 'TAG', 'TAN', 'TIME', 'TRANSFORM', 'TRIM', 'TYPE', 'UPDATED', 'UPPER',
  'USED', 'VAL', 'VARREAD', 'VERSION', 'WCOLS', 'WEXIST', 'WONTOP', 'WOUTPUT', 'WROWS', 'YEAR',
];

const directives = ['DEFINE', 'UNDEF', 'INCLUDE', 'IF', 'IFDEF', 'IFNDEF', 'ELIF', 'ELSE', 'ENDIF'];

module.exports = { structure, flow, definitions, commands, clauses, functions, directives };
