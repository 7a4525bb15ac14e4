#include "AcGePoint2d.h"
