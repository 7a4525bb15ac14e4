#include "AcGeMatrix3d.h"
