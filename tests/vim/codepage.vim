" Vim's ALE on CP437 programs read with the README's setting: the line
" commands applied as code actions (chosen as ALE's menu would), then :w.
" FILE is the program in $WORKSPACE; a step that fails is told in $OUT/fail.
set encoding=cp437 fileencodings=
execute 'source ' . $SOURCE . '/tests/vim/session.vim'

function! Offered(data, items) abort
  let g:offered = [a:data, a:items]
endfunction

" The action titled so over lines first to last (from 1).
function! Act(title, first, last) abort
  let g:offered = v:null
  call setpos("'<", [0, a:first, 1, 0])
  call setpos("'>", [0, a:last, col([a:last, '$']), 0])
  call ale#codefix#Execute(1, function('Offered'))
  call WaitFor('g:offered isnot v:null')
  for [kind, item] in g:offered is v:null ? [] : g:offered[1]
    if stridx(item.title, a:title) == 0
      call ale#codefix#ApplyLSPCodeAction(g:offered[0], item)
      return
    endif
  endfor
  call writefile(['no action ' . a:title], $OUT . '/fail', 'a')
endfunction

execute 'edit ' . $WORKSPACE . '/' . $FILE
set filetype=foxpro
call Act('Comment the lines', 2, 3)
call Act('Upper case', 4, 4)
silent! write
if v:errmsg !=# '' | call writefile([v:errmsg], $OUT . '/fail', 'a') | endif
qall!
