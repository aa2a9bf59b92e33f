" Vim's ALE driving `vork lsp` on a scratch workspace; what the editor ends up
" with goes into $OUT for run.sh to compare with vork indent and vork procs.
execute 'source ' . $SOURCE . '/tests/vim/session.vim'
" ALE formats through fixers, programs it runs: vork indent.
function! VorkIndent(buffer) abort
  return {'command': ale#Escape($VORK) . ' indent --stdin-filename %s -'}
endfunction
let g:ale_fixers = {'foxpro': ['VorkIndent']}

execute 'edit ' . $WORKSPACE . '/LEDGER.PRG'
set filetype=foxpro
" :ALEGoToDefinition on a call of a procedure in a file never opened.
call search('DO Archive')
normal! 4l
ALEGoToDefinition
call WaitFor("expand('%:t') ==# 'ARCHIVE.PRG'")
call writefile([expand('%:t') . ':' . line('.')], $OUT . '/definition_Archive.txt')

" Whole-file formatting: ALE's fixer, vork indent.
execute 'edit! ' . $WORKSPACE . '/LEDGER.PRG'
set filetype=foxpro
ALEFix
call WaitFor('&modified')
execute 'write! ' . $OUT . '/formatted_LEDGER.PRG'

" The README's range formatting, ALE's stand-in for on-type formatting: = on
" lines 5 to 10 of the file as on disk.
execute 'source ' . $SOURCE . '/editors/vim/vork_indent.vim'
execute 'edit! ' . $WORKSPACE . '/LEDGER.PRG'
normal 5GV5j=
execute 'write! ' . $OUT . '/range_LEDGER.PRG'
qall!
