#include "AcDbExtents.h"
