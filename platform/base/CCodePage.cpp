#include "CCodePage.h"
