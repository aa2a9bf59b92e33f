DO Book
? 'Post('
=Book(1, 2)
