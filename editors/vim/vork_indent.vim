" = through vork indent for FoxPro buffers: the whole buffer goes in, and only
" the lines = covers change, each to the indentation the whole file gives it.
" (With equalprg Vim would pipe the lines alone, and a fragment has no
" structure before it.) Source this file from your vimrc.
function! VorkIndentLines(first, last) abort
  let command = 'vork indent --lines ' . a:first . ':' . a:last
  if expand('%') !=# ''
    let command .= ' --stdin-filename ' . shellescape(expand('%:p'))
  endif
  let lines = systemlist(command . ' 2>/dev/null', getline(1, '$'))
  if v:shell_error || len(lines) != line('$')
    echoerr 'vork indent failed: ' . system(command . ' 2>&1 >/dev/null', getline(1, '$'))
    return
  endif
  let changed = range(a:first, a:last)
  call filter(changed, 'getline(v:val) !=# lines[v:val - 1]')
  for number in changed
    call setline(number, lines[number - 1])
  endfor
endfunction

function! VorkIndentOperator(type) abort
  call VorkIndentLines(line("'["), line("']"))
endfunction

function! s:VorkIndentMaps() abort
  nnoremap <buffer> <silent> = :set operatorfunc=VorkIndentOperator<CR>g@
  nnoremap <buffer> <silent> == :<C-u>call VorkIndentLines(line('.'), line('.') + v:count1 - 1)<CR>
  xnoremap <buffer> <silent> = :<C-u>call VorkIndentLines(line("'<"), line("'>"))<CR>
endfunction

augroup vork_indent
  autocmd!
  autocmd BufRead,BufNewFile *.prg,*.PRG call s:VorkIndentMaps()
augroup END
