#include "AcGePoint3d.h"
