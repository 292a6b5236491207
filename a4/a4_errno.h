// Error-code location of the compatibility layer.
#pragma once

extern int* allegro_errno;
