#include "CStrUtil.h"
