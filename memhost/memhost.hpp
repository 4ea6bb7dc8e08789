// The in-memory host's header lives with the installed headers, in
// include/dorvane/; this path keeps the project's own includes.
#pragma once

#include "../include/dorvane/memhost.hpp"
