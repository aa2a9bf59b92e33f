DO post
? 'Post('
=POST(1, 2)
