// A report over a file format: allowed.
#include "files/Log.h"
