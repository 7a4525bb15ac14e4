#include "AcGeVector3d.h"
