;;; client.el --- Emacs's eglot driving `vork lsp' on a scratch workspace.
;; Each step writes what the editor ends up with into OUT, for run.sh to
;; compare with vork indent and vork procs on the same files.
(load (expand-file-name "session.el" (file-name-directory load-file-name)) nil t)

(defun write-out (name text)
  (with-temp-file (expand-file-name name out) (insert text)))

;; Formatting, as M-x eglot-format-buffer.
(find-file (expand-file-name "LEDGER.PRG" workspace))
(apply #'eglot (eglot--guess-contact))
(eglot-format-buffer)
(write-region nil nil (expand-file-name "formatted_LEDGER.PRG" out))

;; The outline imenu gets: one "LINE: name" a definition.
(write-out "symbols_LEDGER.txt"
           (mapconcat (lambda (entry)
                        (format "%d: %s\n" (line-number-at-pos (cdr entry)) (car entry)))
                      (cdr (car (funcall imenu-create-index-function))) ""))

;; M-. on a call of a procedure in a file never opened.
(goto-char (point-min))
(search-forward "DO Archive")
(backward-char 2)
(let ((xref-prompt-for-identifier nil))
  (call-interactively #'xref-find-definitions))
(write-out "definition_Archive.txt"
           (format "%s:%d\n" (file-name-nondirectory buffer-file-name) (line-number-at-pos)))
;; A format of 47,000 lines, timed as the user waits for it (the figure goes
;; to the README; it is no assertion).
(find-file (expand-file-name "BIG.PRG" workspace))
(unless (eglot-managed-p) (error "BIG.PRG is not served"))
(let ((start (float-time)))
  (eglot-format-buffer)
  (write-out "big_seconds.txt" (format "%.2f\n" (- (float-time) start))))
(write-region nil nil (expand-file-name "formatted_BIG.PRG" out))
;; A completion: "useo" typed in lower case at the end of REPORT.PRG and
;; completed by completion-at-point, the abbreviation file's USEO entry as plain
;; text with its prompts' defaults (eglot without yasnippet takes no snippets).
(find-file (expand-file-name "REPORT.PRG" workspace))
(goto-char (point-max))
(insert "useo")
(eglot--signal-textDocument/didChange)
(completion-at-point)
(write-out "completion.txt" (concat (buffer-substring (line-beginning-position) (line-end-position)) "\n"))
(kill-emacs 0)
