#include "CTempFolder.h"
