#include "CSafeFile.h"
