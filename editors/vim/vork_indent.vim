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
  " Every line with its line end, so an empty last line is a line too.
  let input = join(getline(1, '$'), "\n") . "\n"
  let lines = split(system(command . ' 2>' . shellescape(errors), input), "\n", 1)[: -2]
  " The lines after the range come back as they were; with vork_drop_blank
  " the range itself may come back shorter.
  let after = line('$') - a:last
  let failed = v:shell_error || len(lines) < a:first - 1 + after
  let message = join(filereadable(errors) ? readfile(errors) : [], ' ')
  call delete(errors)
  if failed
    echoerr 'vork indent failed: ' . message
    return
  endif
  let indented = lines[a:first - 1 : len(lines) - after - 1]
  let covered = a:last - a:first + 1
  for i in range(min([covered, len(indented)]))
    if getline(a:first + i) !=# indented[i]
      call setline(a:first + i, indented[i])
    endif
  endfor
  if len(indented) < covered
    silent execute (a:first + len(indented)) . ',' . a:last . 'delete _'
  endif
endfunction

function! VorkIndentOperator(type) abort
  call VorkIndentLines(line("'["), line("']"))
endfunction

function! s:VorkIndentMaps() abort
  nnoremap <buffer> <silent> = :set operatorfunc=VorkIndentOperator<CR>g@
  nnoremap <buffer> <silent> == :<C-u>call VorkIndentLines(line('.'), min([line('$'), line('.') + v:count1 - 1]))<CR>
  xnoremap <buffer> <silent> = :<C-u>call VorkIndentLines(line("'<"), line("'>"))<CR>
endfunction

augroup vork_indent
  autocmd!
  autocmd BufRead,BufNewFile *.[pP][rR][gG] call s:VorkIndentMaps()
augroup END
