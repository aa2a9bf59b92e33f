;;; structure.el --- eglot on the structure features of `vork lsp'.
;; Flymake's diagnostics from the server, a quick fix applied, references
;; through xref, the highlight eglot draws, the signature eldoc shows and a
;; rename across files, each written into OUT for structure.sh to compare.
(load (expand-file-name "session.el" (file-name-directory load-file-name)) nil t)
;; The files are DOS programs: code page 437, CR LF.
(modify-coding-system-alist 'file "\\.[pP][rR][gG]\\'" 'cp437-dos)

(defun write-out (name lines)
  (with-temp-file (expand-file-name name out)
    (insert (mapconcat #'identity lines "\n") "\n")))

(defun wait-for (what test)
  (let ((tries 400))
    (while (and (> tries 0) (not (funcall test)))
      (accept-process-output nil 0.05)
      (setq tries (1- tries)))
    (unless (funcall test) (message "FAIL: %s" what) (kill-emacs 1))))

(defun goto (line column)
  (goto-char (point-min))
  (forward-line (1- line))
  (forward-char column))

(defun shown-diagnostics ()
  (sort (mapcar (lambda (d)
                  (format "%d: %s" (line-number-at-pos (flymake-diagnostic-beg d))
                          (flymake-diagnostic-text d)))
                (flymake-diagnostics))
        #'string<))

(find-file (expand-file-name "ORDERS.PRG" workspace))
(switch-to-buffer (current-buffer))
(apply #'eglot (eglot--guess-contact))
(flymake-mode 1)
(wait-for "diagnostics" (lambda () (= (length (flymake-diagnostics)) 3)))
(write-out "diagnostics.txt" (shown-diagnostics))

;; The quick fix on ENDI, as M-x eglot-code-actions offers it.
(goto 13 1)
(let ((fix (car (eglot-code-actions (point) (point) "quickfix"))))
  (unless fix (message "FAIL: no quick fix") (kill-emacs 1))
  (eglot--apply-workspace-edit (plist-get fix :edit)))
;; What eglot's idle timer sends, which never fires in batch mode.
(eglot--signal-textDocument/didChange)
(wait-for "diagnostics after the fix" (lambda () (= (length (flymake-diagnostics)) 1)))
(write-out "quickfix.txt" (cons (buffer-substring (line-beginning-position) (line-end-position)) (shown-diagnostics)))

;; M-? on the definition of Total.
(goto 16 11)
(write-out "references.txt"
           (mapcar (lambda (x)
                     (let ((location (xref-item-location x)))
                       (format "%s:%d" (file-name-nondirectory (xref-location-group location))
                               (xref-location-line location))))
                   (xref-backend-references 'eglot (xref-backend-identifier-at-point 'eglot))))

;; The highlight eglot draws on OTHERWISE, and the signature eldoc shows.
(goto 10 4)
(eglot--highlight-piggyback nil)
(wait-for "highlights" (lambda () eglot--highlights))
(let (signature)
  (goto 9 20)
  (eglot-signature-eldoc-function (lambda (doc &rest _) (setq signature doc)))
  (wait-for "signature" (lambda () signature))
  (write-out "highlight_signature.txt"
             (append (sort (mapcar (lambda (o) (format "%d:%d-%d" (line-number-at-pos (overlay-start o))
                                                        (save-excursion (goto-char (overlay-start o)) (current-column))
                                                        (save-excursion (goto-char (overlay-end o)) (current-column))))
                                   eglot--highlights)
                           #'string<)
                     (list (substring-no-properties signature)))))

;; M-x eglot-rename from the call of Post: the files it names are visited,
;; changed and saved (the prompt for files not yet visited answered yes).
(goto 9 7)
(cl-letf (((symbol-function 'y-or-n-p) (lambda (&rest _) t)))
  (eglot-rename "Book"))
(save-some-buffers t)
(kill-emacs 0)
