" What this folder's scripts share: Debian's ALE with vork lsp as the linter
" of foxpro buffers, and a wait for a condition that writes $OUT/fail when the
" condition never holds, for the runner to tell.
set nocompatible nomore
let &runtimepath = '/usr/share/vim-ale,' . &runtimepath
filetype on
runtime plugin/ale.vim
let g:ale_lint_on_enter = 0
let g:ale_lint_on_text_changed = 'never'
let g:ale_linters = {'foxpro': ['vork']}
call ale#linter#Define('foxpro', {'name': 'vork', 'lsp': 'stdio', 'executable': $VORK,
\   'command': '%e lsp', 'project_root': $WORKSPACE})

function! WaitFor(condition) abort
  for i in range(200)
    if eval(a:condition) | return 1 | endif
    sleep 50m
  endfor
  call writefile(['never: ' . a:condition], $OUT . '/fail', 'a')
  return 0
endfunction
