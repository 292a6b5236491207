// Wildcard patterns of file listings: '*' any run, '?' one whole UTF-8
// character, ASCII letters compared without case. "*.*" matches every name
// and "x.*" also matches "x".
#pragma once

bool a4_wildcard_match(const char* pattern, const char* name);
