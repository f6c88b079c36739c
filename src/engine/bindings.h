#pragma once
#include "engine/settings.h"
