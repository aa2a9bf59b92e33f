" = through vork indent for FoxPro buffers: the whole buffer goes in, and only
" the lines = covers change, each to the indentation the whole file gives it.
" (With equalprg Vim would pipe the lines alone, and a fragment has no
" structure before it.) Source this file from your vimrc.
function! VorkIndentLines(first, last) abort
  let command = 'vork indent --lines ' . a:first . ':' . a:last
  if expand('%') !=# ''
    let command .= ' --stdin-filename ' . shellescape(expand('%:p'))
  endif
  let errors = tempname()
  " Split keeping empty items: a last empty line is a line too.
  let lines = split(system(command . ' 2>' . shellescape(errors), join(getline(1, '$'), "\n")), "\n", 1)
  let failed = v:shell_error || len(lines) != line('$')
  let message = join(filereadable(errors) ? readfile(errors) : [], ' ')
  call delete(errors)
  if failed
    echoerr 'vork indent failed: ' . message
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
