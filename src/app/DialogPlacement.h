// Transitional, until every folder includes it from shell/ itself.
#pragma once
#include "shell/DialogPlacement.h"
