;;; session.el --- what this folder's scripts share: Debian's eglot, the
;; environment run_emacs gives them, and a FoxPro mode whose buffers eglot
;; serves with `vork lsp'.
(dolist (dir (file-expand-wildcards "/usr/share/emacs/site-lisp/elpa/*"))
  (add-to-list 'load-path dir))
(require 'eglot)
(require 'cl-lib)
(defvar vork (getenv "VORK"))
(defvar workspace (getenv "WORKSPACE"))
(defvar out (getenv "OUT"))
(define-derived-mode foxpro-mode prog-mode "FoxPro")
(add-to-list 'auto-mode-alist '("\\.[pP][rR][gG]\\'" . foxpro-mode))
(add-to-list 'eglot-server-programs `(foxpro-mode . (,vork "lsp")))
(setq eglot-sync-connect t eglot-autoreconnect nil)
