* Caf‚ Ol‚
? "CAF"
