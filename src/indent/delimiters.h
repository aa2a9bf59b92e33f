// The characters that separate the tokens of a program line.
#pragma once

bool IsDelimiter(char c);
