#include "CNumText.h"
