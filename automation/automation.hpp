// The automation platform's header lives with the installed headers, in
// include/dorvane/; this path keeps the project's own includes.
#pragma once

#include "../include/dorvane/automation.hpp"
