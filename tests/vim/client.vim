" Vim's ALE driving `vork lsp` on a scratch workspace; what the editor ends up
" with goes into $OUT for run.sh to compare with vork indent and vork procs.
set nocompatible nomore
let &runtimepath = '/usr/share/vim-ale,' . &runtimepath
filetype on
runtime plugin/ale.vim
let g:ale_lint_on_enter = 0
let g:ale_lint_on_text_changed = 'never'
let g:ale_linters = {'foxpro': ['vork']}
call ale#linter#Define('foxpro', {'name': 'vork', 'lsp': 'stdio', 'executable': $VORK,
\   'command': '%e lsp', 'project_root': $WORKSPACE})
" ALE formats through fixers, programs it runs: vork indent.
function! VorkIndent(buffer) abort
  return {'command': ale#Escape($VORK) . ' indent --stdin-filename %s -'}
endfunction
let g:ale_fixers = {'foxpro': ['VorkIndent']}

function! WaitFor(condition) abort
  for i in range(200)
    if eval(a:condition) | return | endif
    sleep 50m
  endfor
endfunction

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
