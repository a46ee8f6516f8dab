// A file format that reaches up into the reports: the check must refuse it.
#include "audit/Report.h"
