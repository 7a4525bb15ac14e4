#include "CFilePath.h"
