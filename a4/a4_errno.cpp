// Where the compatibility layer reports error codes. It points at a private
// int until the system start-up redirects it to the C library's errno.
#include "a4/a4_errno.h"

namespace {
int early_errno = 0;
}

int* allegro_errno = &early_errno;
