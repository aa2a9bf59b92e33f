;;; codepage.el --- eglot on a CP437 program read as Emacs decodes it.
;; SETUP is the encoding setting (a form, as the README gives it), FILE the
;; program and READ the coding Emacs must have read it in. The line commands
;; run as code actions, then the file is saved, for codepage.sh to compare.
(load (expand-file-name "session.el" (file-name-directory load-file-name)) nil t)
(eval (car (read-from-string (getenv "SETUP"))))

(find-file (getenv "FILE"))
(unless (eq buffer-file-coding-system (intern (getenv "READ")))
  (message "FAIL: read as %s" buffer-file-coding-system)
  (kill-emacs 1))
(apply #'eglot (eglot--guess-contact))

(defun act (title first last)
  "The action TITLE on lines FIRST to LAST (from 1), as eglot-code-actions applies it."
  (let* ((beg (progn (goto-char (point-min)) (forward-line (1- first)) (point)))
         (end (progn (forward-line (1+ (- last first))) (point)))
         (action (cl-find-if (lambda (a) (string-prefix-p title (plist-get a :title)))
                             (eglot-code-actions beg end))))
    (unless action (message "FAIL: no action %s" title) (kill-emacs 1))
    (eglot--apply-workspace-edit (plist-get action :edit))
    ;; What eglot's idle timer sends, which never fires in batch mode.
    (eglot--signal-textDocument/didChange)))

(act "Comment the lines" 2 3)
(act "Upper case" 4 4)
(save-buffer)
(kill-emacs 0)
